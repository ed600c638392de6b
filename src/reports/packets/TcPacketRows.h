#pragma once

#include <QHash>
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
// Substance rows are read a page at a time, and what the rows look up (site
// texts, substance and fuel codes) is asked once per object: one object
// serves one export.
class TcPacketRows
{
public:
    using LineSink = std::function<void(const QString& row)>;

    TcPacketRows(const TQuarterModel& quarter, const TYearModel& year, const TOrgModel& org);

    // The rows of the packet; packets that carry none give an empty list, a
    // name that is no packet of the set raises TcError naming it.
    QStringList Rows(const QString& fileName) const;
    // The same rows handed to the sink one by one as they are made.
    void Write(const QString& fileName, const LineSink& sink) const;
    // About how many rows the packet will have when it has one per
    // substance row (the quarter's rows of its table), else 0; for progress.
    qint64 ExpectedRows(const QString& fileName) const;

private:
    struct SiteTexts
    {
        QString id;
        QString address;
        QString regnv;
        QString name;
    };

    using SectionVisitor = std::function<void(int n, const TcQuery& section)>;
    using RowVisitor = std::function<void(int n, const TcQuery& row)>;

    void ForEachSection(const SectionVisitor& visit) const;
    // The rows of a table of the section's data, by the section's key column.
    void ForEachRow(const QString& sqlHead, const QString& order, const RowVisitor& visit) const;
    // The columns of every row of a row table in the quarter's sections,
    // section after section; within a section by site and key when bySite,
    // else by key.
    void ForEachQuarterRow(const char* table, const char* columns, bool bySite, const RowVisitor& visit) const;
    QString Kodp(int n) const;
    QString Year() const;
    QString Quarter() const;
    void AddSite(TcPacketRow& row, int idProm) const;
    static SiteTexts ReadSite(int idProm);

    void Spisok(const LineSink& rows) const;
    void Spisokkr(const LineSink& rows) const;
    void B0002(const LineSink& rows) const;
    void Klotx(const LineSink& rows) const;
    void B0308(const LineSink& rows) const;
    void Bkf(const LineSink& rows) const;
    void B0501(const LineSink& rows) const;
    void PlataWaterData(const LineSink& rows) const;
    void WaterObjInfo(const LineSink& rows) const;
    void WasteFact(const LineSink& rows) const;
    void WastePayment(const LineSink& rows) const;

    static QString ClassOfDanger(const TcQuery& garbage);
    QString AirCode(const QString& name) const;
    QString FuelCode(const QString& fuelKind) const;

    const TQuarterModel& m_quarter;
    const TYearModel& m_year;
    const TOrgModel& m_org;
    // Look-ups answered so far, by what was looked up.
    mutable QHash<int, SiteTexts> m_sites;
    mutable QHash<QString, QString> m_airCodes;
    mutable QHash<QString, QString> m_fuelCodes;
    mutable QHash<QString, qint64> m_expected;
};
