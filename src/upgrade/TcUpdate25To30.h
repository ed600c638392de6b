#pragma once

#include <QString>
#include <QStringList>

#include <functional>

// The step from the oldest layout (no settings table) to 3.0: the tables of
// substance rows and of the hierarchy get their coefficient and money
// columns, the permit tables, custom wastes and fixed sites are created and
// filled, and the installation settings are written.
class TcUpdate25To30
{
public:
    using WaitWindow = std::function<void(bool shown)>;

    // Runs the step when the data database has no table [local_config],
    // with the wait window (when given) shown throughout.
    static bool CheckAndPerform(const WaitWindow& wait = {});

    static void Fix25Tables();
    static void Create30Tables();
    static void PerformCustomFkko();
    static void PerformCertMappings();
    static void PerformCertificates();

private:
    struct RowTable
    {
        QString name;
        QStringList amounts;
        QStringList factors;
        QStringList money;
    };
    static const QList<RowTable>& RowTables();
    static void Update25To30();
    static void FixRowTable(const RowTable& table);
    static void FixGarbage();
    static void FixProm();
    static void FixDecimalSeparator();
    static void FixHierarchyTable(const QString& table, bool expanded);
    static void FixPeriods();
    static void CreateFixedSites();
    static void CreateFixedSites(int orgId);
    static void WriteSettings();
    static void RemoveOldCustomWastes();
    static void MarkCustom(const QString& table);
    static void SetDefault(const QString& table, const QString& column, const QString& value, bool zeroToo);
};
