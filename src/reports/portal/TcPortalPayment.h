#pragma once

#include <QHash>
#include <QPair>
#include <QString>
#include <QStringList>

#include <functional>
#include <initializer_list>

class TcPortalWriter;
class TcQuery;
class TOrgModel;
class TQuarterModel;
class TYearModel;

// CALC_PAYMENT of the federal-portal report: the signatories of the quarter
// and one TOTAL_CALC per OKTMO section with its totals, coefficients and the
// payments of its air sites, transport, water sites and waste sites, down to
// every substance row. The models belong to the caller. Substance rows are
// read a page at a time; the portal codes of substances and the permit
// bindings of a site are asked once, not once per row.
class TcPortalPayment
{
public:
    // Called after each substance row written.
    using RowWritten = std::function<void()>;

    TcPortalPayment(TcPortalWriter& writer, TQuarterModel& quarter, TYearModel& year, TOrgModel& org,
                    RowWritten rowWritten = {});

    void Write();

private:
    void WriteHeader();
    void WriteTotalCalc(const TcQuery& section);
    void WriteSectionSums(const TcQuery& section);

    void WriteAirSite(const TcQuery& site);
    void WriteAirFact(const TcQuery& row, int siteId);
    void WriteVehicles(int sectionId);
    void WriteVehicleFact(const TcQuery& row);
    void WriteWaterSite(const TcQuery& site);
    void WriteWaterFact(const TcQuery& row, int siteId);
    void WriteWasteSite(const TcQuery& site);
    void WriteWasteFact(const TcQuery& row, int siteId);

    // Every site of kind (1 air, 3 water, 4 waste) in the section, in turn.
    void ForEachSite(int sectionId, int kind, void (TcPortalPayment::*write)(const TcQuery&));
    // Every row of the table that belongs to the site, in turn.
    void ForEachRow(const QString& table, const char* columns, int siteId,
                    void (TcPortalPayment::*write)(const TcQuery&, int));
    // One element per binding of the site to a permit, holding its uuid.
    void WriteDocRefs(int siteId, const QString& element, const QString& idElement);
    const QStringList& Bindings(int siteId);
    int PortalCode(const QString& table, int idSubstance);
    void RowDone();
    // Element and column of one sum of a site's rows.
    struct SiteSum
    {
        const char* element;
        const char* column;
    };
    // The site's sums of the columns over the table's rows.
    void WriteSiteSums(const QString& table, int siteId, std::initializer_list<SiteSum> sums);
    // "5.00" when the above-limit part is positive, else "1.00".
    void WriteOverLimitFactor(double overLimit);

    TcPortalWriter& m_writer;
    TQuarterModel& m_quarter;
    TYearModel& m_year;
    TOrgModel& m_org;
    RowWritten m_rowWritten;
    // The bindings of the site whose rows are being written.
    int m_bindingsSite = -1;
    QStringList m_bindings;
    // Portal codes answered so far, by table and substance.
    QHash<QPair<QString, int>, int> m_portalCodes;
};
