#pragma once

#include <QString>
#include <QStringList>

// The step from 3.4 to 3.6: uuids, the coefficient keys that replace the old
// coefficient columns, the agency and address of organisations, the waste
// codes of the 2014 catalogue; and, at a start that finds 3.6, the one-time
// refresh of waste names from the catalogue.
class TUpdate34To36
{
public:
    static void RefreshWasteNames();
    static void Update34To36();

private:
    static void AddUuids(const QString& table, const QString& key);
    static void ConvertFactors(const QString& table, const QString& key);
    static QVariant WaterFactor(const QVariant& cb4, const QVariant& cb5, const QVariant& cb6,
                                const QVariant& fallback);
    static void ConvertOrg();
    static QStringList OrgColumns();
    // Returns the number of rows whose old code has no single conversion.
    static int ConvertWasteCodes(const QString& table, bool named);
};
