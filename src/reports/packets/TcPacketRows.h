#pragma once

#include <QString>
#include <QStringList>

#include <functional>

class TcPacketRow;
class TcQuery;
class TOrgModel;
class TQuarterModel;
class TYearModel;

// The <ROW/> lines of the data packets of one quarter. Every packet that
// goes over the quarter's OKTMO sections reads them in the same unsorted
// order and numbers them 1, 2, ...; KODP(n) is the INN followed by n.
class TcPacketRows
{
public:
    TcPacketRows(const TQuarterModel& quarter, const TYearModel& year, const TOrgModel& org);

    // The rows of the packet; packets that carry none give an empty list, a
    // name that is no packet of the set raises TcError naming it.
    QStringList Rows(const QString& fileName) const;

private:
    using SectionVisitor = std::function<void(int n, const TcQuery& section)>;
    using RowVisitor = std::function<void(int n, const TcQuery& row)>;

    void ForEachSection(const SectionVisitor& visit) const;
    // The rows of a table of the section's data, by the section's key column.
    void ForEachRow(const QString& sqlHead, const QString& order, const RowVisitor& visit) const;
    QString Kodp(int n) const;
    QString Year() const;
    QString Quarter() const;
    void AddSite(TcPacketRow& row, int idProm) const;

    QStringList Spisok() const;
    QStringList Spisokkr() const;
    QStringList B0002() const;
    QStringList Klotx() const;
    QStringList B0308() const;
    QStringList Bkf() const;
    QStringList B0501() const;
    QStringList PlataWaterData() const;
    QStringList WaterObjInfo() const;
    QStringList WasteFact() const;
    QStringList WastePayment() const;

    static QString ClassOfDanger(const TcQuery& garbage);
    static QString AirCode(const QString& name);
    static QString FuelCode(const QString& fuelKind);

    const TQuarterModel& m_quarter;
    const TYearModel& m_year;
    const TOrgModel& m_org;
};
