/*
 * Writes the CALC_PAYMENT part of the portal report inside an open ORG_INFO. It starts with a
 * header holding the period, agency and signatories. Then comes one TOTAL_CALC per row of [object]
 * in the quarter, holding the section's factors and stored sums, its air sites, its vehicles, its
 * water sites and its waste sites. Each site writes its sums from one aggregate query, then one
 * fact element per row of its table, and each fact row written calls the progress callback through
 * RowDone. Two caches last for one object: portal codes by table and substance, and the bindings
 * of the last site read.
 */
#include "reports/portal/TcPortalPayment.h"

#include "base/TcFieldValue.h"
#include "calc/factors/TcFactors.h"
#include "calc/hierarchy/TcNodeLevel.h"
#include "model/TOrgModel.h"
#include "model/TQuarterModel.h"
#include "model/TYearModel.h"
#include "reports/TcReportFormat.h"
#include "reports/portal/TcPortalDocument.h"
#include "reports/portal/TcPortalWriter.h"
#include "storage/TcDatabase.h"
#include "storage/TcQuery.h"
#include "storage/TcStorage.h"

#include <initializer_list>

namespace {
// Values of [type_nv].[num]; 2 marks transport rows, which are read per section rather than per
// site.
constexpr int kAir = 1;
constexpr int kTransport = 2;
constexpr int kWater = 3;
constexpr int kWaste = 4;

// Tonnes, one Cyrillic capital letter.
const QString kTonnes = QStringLiteral("Т");

QString Id(int id)
{
    return QString::number(id);
}

// One element holding a stored number with a fixed count of decimals.
struct Column
{
    // element is the name written, column the field read from the row, and decimals the count
    // handed to Fixed.
    const char* element;
    const char* column;
    int decimals;
};

// Elements come out in the list's order, which fixes their order in the XML.
void WriteColumns(TcPortalWriter& writer, const TcQuery& row, std::initializer_list<Column> columns)
{
    for (const Column& c : columns)
        writer.Fixed(QString::fromLatin1(c.element), row.GetDouble(QString::fromLatin1(c.column)), c.decimals);
}

// The field "s" of the statement; a sum over no rows (null) reads as 0.
double Sum(const QString& sql)
{
    return TcFieldValue::AsDouble(TcStorage::Data().Scalar(QStringLiteral("s"), sql));
}

// The hazard kind of the industry: "1. Прочие виды" is 3, "2. …" 2, "3. …" 1.
QString IndustryKind(const QString& dangerType)
{
    // Only the first character counts: "12. x" starts with '1' and so gives "3". Any other first
    // character, or an empty text, gives the empty text.
    if (dangerType.isEmpty())
        return QString();
    switch (dangerType.at(0).unicode()) {
    case '1':
        return QStringLiteral("3");
    case '2':
        return QStringLiteral("2");
    case '3':
        return QStringLiteral("1");
    default:
        return QString();
    }
}
}

TcPortalPayment::TcPortalPayment(TcPortalWriter& writer, TQuarterModel& quarter, TYearModel& year, TOrgModel& org,
                                 RowWritten rowWritten)
    : m_writer(writer), m_quarter(quarter), m_year(year), m_org(org), m_rowWritten(std::move(rowWritten))
{
}

// Called after every fact row: air, water and waste rows through ForEachRow, transport rows in
// WriteVehicles. An empty callback is skipped.
void TcPortalPayment::RowDone()
{
    if (m_rowWritten)
        m_rowWritten();
}

// Each code is fetched from the reference database once per (table, id) and kept for the life of
// this object. A missing code is kept as 0 as well, so a site with 300 rows of one substance costs
// one query.
int TcPortalPayment::PortalCode(const QString& table, int idSubstance)
{
    const QPair<QString, int> key(table, idSubstance);
    auto found = m_portalCodes.constFind(key);
    if (found == m_portalCodes.constEnd())
        found = m_portalCodes.insert(key, TcPortalDocument::PortalCode(table, idSubstance));
    return *found;
}

void TcPortalPayment::Write()
{
    // CALC_PAYMENT stays open across all sections and is closed below. [object] is read with every
    // column because the section writers use its id_object, oktmo, kbk and stored sums; its rows
    // come in the order the query returns them.
    m_writer.Start(QStringLiteral("CALC_PAYMENT"));
    WriteHeader();
    const std::unique_ptr<TcQuery> sections = TcStorage::Query(
        QStringLiteral("SELECT * FROM [object] WHERE [id_quarter] = ") + Id(m_quarter.Id));
    while (sections->Next())
        WriteTotalCalc(*sections);
    m_writer.End();
}

void TcPortalPayment::WriteHeader()
{
    m_writer.Integer(QStringLiteral("YEAR"), m_year.Year);
    m_writer.Integer(QStringLiteral("RPT_PERIOD"), m_quarter.Quarter);
    // TYPE_DOC repeats the root's CALC_TYPE: 2 for a correction, which also gets NUMB_COR_RPT, and
    // 1 otherwise.
    m_writer.Text(QStringLiteral("TYPE_DOC"), m_quarter.IsCorrection ? QStringLiteral("2") : QStringLiteral("1"));
    if (m_quarter.IsCorrection)
        m_writer.Integer(QStringLiteral("NUMB_COR_RPT"), m_quarter.CorrectionIndex);
    // An agency without a code writes 0; an agency without a row also writes an empty ROSPRIR.
    m_writer.Integer(QStringLiteral("RPN_CODE"), TcPortalDocument::RpnCode(m_org.IdAgency));
    m_writer.Text(QStringLiteral("ROSPRIR"), TcPortalDocument::RpnName(m_org.IdAgency));
    m_writer.Text(QStringLiteral("FNAME"), m_org.Title);
    // trimmed drops the joining blank when one part is empty: an empty region and the street "A"
    // give "A", not " A".
    m_writer.Text(QStringLiteral("ADDR_STR"), (m_org.AddressRegion + QLatin1Char(' ') + m_org.AddressStreet).trimmed());
    m_writer.Text(QStringLiteral("PHONE"), m_org.Phone);
    // The quarter's signatories, not the organisation's.
    m_writer.Text(QStringLiteral("CHIEF"), m_quarter.DirectorName);
    m_writer.Text(QStringLiteral("CHIEF_SDATE"), m_quarter.GetDirectorSignDateString());
    m_writer.Text(QStringLiteral("ACNTG"), m_quarter.BookerName);
    m_writer.Text(QStringLiteral("ACNTG_SDATE"), m_quarter.GetBookerSignDateString());
}

void TcPortalPayment::WriteTotalCalc(const TcQuery& section)
{
    // Section-level factors: CF_ES_EM comes from AtmosphereFactor and CF_ES_WS from GroundFactor,
    // both with 2 decimals.
    const int sectionId = section.GetInteger(QStringLiteral("id_object"));
    const std::unique_ptr<TcFactors> factors = TcFactors::Get(sectionId, TcNodeLevel::OktmoSection);
    m_writer.Start(QStringLiteral("TOTAL_CALC"));
    m_writer.Text(QStringLiteral("OKATO"), section.GetString(QStringLiteral("oktmo")));
    m_writer.Fixed(QStringLiteral("CF_ES_EM"), factors->AtmosphereFactor, 2);
    m_writer.Fixed(QStringLiteral("CF_ES_WS"), factors->GroundFactor, 2);
    m_writer.Text(QStringLiteral("KBK"), section.GetString(QStringLiteral("kbk")));
    // The order of the children of TOTAL_CALC is fixed: section sums, air sites, vehicles, water
    // sites, waste sites.
    WriteSectionSums(section);
    ForEachSite(sectionId, kAir, &TcPortalPayment::WriteAirSite);
    WriteVehicles(sectionId);
    ForEachSite(sectionId, kWater, &TcPortalPayment::WriteWaterSite);
    ForEachSite(sectionId, kWaste, &TcPortalPayment::WriteWasteSite);
    m_writer.End();
}

void TcPortalPayment::WriteSectionSums(const TcQuery& section)
{
    // These are stored totals of the section row. They are current only if the section recount ran
    // first, as TcAdicomXMLExport::Perform does in the same transaction.
    WriteColumns(m_writer, section,
                 {{"S_NOPRIV", "sum_noprivelege", 2},
                  {"S_AIRPDV", "pdv", 2},
                  {"S_AIRVSV", "vsv", 2},
                  {"S_AIRLIM", "slv", 2},
                  {"S_TRANSP", "pay_transport", 2},
                  {"S_WTPDS", "pds", 2},
                  {"S_WTVSS", "vss", 2},
                  {"S_WTLIM", "sls", 2},
                  {"S_WSINLIM", "garbage_lim", 2},
                  {"S_WSNOLIM", "garbage_overlim", 2}});
    // S_PAY alone goes out in General form rather than with 2 fixed decimals, and it sits between
    // the charges and the privilege sums.
    m_writer.Text(QStringLiteral("S_PAY"), TcReportFormat::General(section.GetDouble(QStringLiteral("total"))));
    WriteColumns(
        m_writer, section,
        {{"S_ACTION", "privelege_mp", 2}, {"S_SOCIAL", "privelege_scb", 2}, {"S_SEWAGE", "privelege_sewage", 2}});
}

// Runs write once per site of the section and kind. The columns cover what any of the three site
// writers reads, such as factor_place, which only the waste writer uses.
void TcPortalPayment::ForEachSite(int sectionId, int kind, void (TcPortalPayment::*write)(const TcQuery&))
{
    const std::unique_ptr<TcQuery> sites = TcStorage::Query(
        QStringLiteral("select [prom].[id], [prom].[name], [prom].[uuid], [prom].[address], [prom].[prom_zona], "
                       "[prom].[factor_place], [prom].[spec_polygon] "
                       "from [prom] inner join [type_nv] on [type_nv].[id_type] = [prom].[id_type] "
                       "where [prom].[id_object] = ")
        + Id(sectionId) + QStringLiteral(" and [type_nv].[num] = ") + Id(kind));
    while (sites->Next())
        (this->*write)(*sites);
}

// Calls write with the site id so the fact can add its document references, then RowDone, so each
// row of atmosphere, water and garbage moves the progress once.
void TcPortalPayment::ForEachRow(const QString& table, const char* columns, int siteId,
                                 void (TcPortalPayment::*write)(const TcQuery&, int))
{
    // Only the columns the element prints, not every column of a wide row.
    TcStorage::ForEachRow(QStringLiteral("SELECT ") + QLatin1String(columns) + QStringLiteral(" FROM [") + table
                              + QStringLiteral("] WHERE [id_prom] = ") + Id(siteId),
                          [&](const TcQuery& row) {
                              (this->*write)(row, siteId);
                              RowDone();
                          });
}

// Writes one element per binding of the site, the same list under every fact row of that site; a
// site with no binding writes none.
void TcPortalPayment::WriteDocRefs(int siteId, const QString& element, const QString& idElement)
{
    for (const QString& uuid : Bindings(siteId)) {
        m_writer.Start(element);
        m_writer.Text(idElement, uuid);
        m_writer.End();
    }
}

// Every row of a site refers to the same bindings: read once per site.
const QStringList& TcPortalPayment::Bindings(int siteId)
{
    // A one-entry cache: the rows of a site come together, so only the first row of each site
    // queries [cert_mappings]. The returned list changes on the next call for another site.
    if (siteId == m_bindingsSite)
        return m_bindings;
    m_bindings.clear();
    const std::unique_ptr<TcQuery> bindings = TcStorage::Query(
        QStringLiteral("SELECT [uuid] FROM [cert_mappings] WHERE [id_prom] = ") + Id(siteId));
    while (bindings->Next())
        m_bindings << bindings->GetString(QStringLiteral("uuid"));
    m_bindingsSite = siteId;
    return m_bindings;
}

// All sums of a site from one pass over its rows.
void TcPortalPayment::WriteSiteSums(const QString& table, int siteId, std::initializer_list<SiteSum> sums)
{
    QStringList columns;
    // Aliases are s0, s1, … by position, because columns.size() is taken before the append. For
    // example, {pay_pdv, pay_vsv, pay_slv, total} gives "sum(pay_pdv) as s0, …, sum(total) as s3".
    for (const SiteSum& sum : sums)
        columns << QStringLiteral("sum(%1) as s%2").arg(QLatin1String(sum.column)).arg(columns.size());
    const std::unique_ptr<JetRecordset> row = TcStorage::Data().Query(
        QStringLiteral("SELECT ") + columns.join(QStringLiteral(", ")) + QStringLiteral(" FROM [") + table
        + QStringLiteral("] WHERE [id_prom] = ") + Id(siteId));
    int i = 0;
    // Values are read back by position, in the same order as the aliases, so each element stays
    // paired with its sum.
    for (const SiteSum& sum : sums) {
        // A sum over no rows (null) reads as 0.
        m_writer.Fixed(QLatin1String(sum.element), TcFieldValue::AsDouble(row->Value(i++)), 2);
    }
}

void TcPortalPayment::WriteOverLimitFactor(double overLimit)
{
    // Writes 5.00 for any positive over-limit amount, and 1.00 for zero or a negative one.
    m_writer.Text(QStringLiteral("CF_SP"), overLimit > 0 ? QStringLiteral("5.00") : QStringLiteral("1.00"));
}

void TcPortalPayment::WriteAirSite(const TcQuery& site)
{
    const int siteId = site.GetInteger(QStringLiteral("id"));
    // Site factors: CF_PA comes from Factor2 and CF_UA from Factor12.
    const std::unique_ptr<TcFactors> factors = TcFactors::Get(siteId, TcNodeLevel::Site);
    const QString table = QStringLiteral("atmosphere");
    m_writer.Start(QStringLiteral("STATOBJ_EMISS"));
    m_writer.Text(QStringLiteral("ID_EO"), site.GetString(QStringLiteral("uuid")));
    m_writer.Fixed(QStringLiteral("CF_PA"), factors->Factor2, 2);
    m_writer.Fixed(QStringLiteral("CF_UA"), factors->Factor12, 2);
    m_writer.Text(QStringLiteral("ADDR_EO"), site.GetString(QStringLiteral("address")));
    // The site totals come before the fact rows and reuse the element names that each fact carries
    // for its own share.
    WriteSiteSums(table, siteId,
                  {{"SUMRSG1", "pay_pdv"}, {"SUMRSG2", "pay_vsv"}, {"SUMLIMG", "pay_slv"}, {"S_EMISS", "total"}});
    ForEachRow(table,
               "[id_substance], [ust_pdv], [ust_vsv], [fact_emmision], [incl_pdv], [incl_vsv], [incl_slv], "
               "[norm_pay_pdv], [norm_pay_vsv], [factor_infl], [pay_pdv], [pay_vsv], [pay_slv], [total], [name]",
               siteId, &TcPortalPayment::WriteAirFact);
    m_writer.End();
}

void TcPortalPayment::WriteAirFact(const TcQuery& row, int siteId)
{
    m_writer.Start(QStringLiteral("STATOBJ_EMISS_FACT"));
    // The portal code comes through the cache; a substance without one is written as 0.
    m_writer.Integer(QStringLiteral("KDZV"),
                     PortalCode(QStringLiteral("DirAtmosphere"), row.GetInteger(QStringLiteral("id_substance"))));
    m_writer.Text(QStringLiteral("EI"), kTonnes);
    // Amounts and included amounts carry 12 decimals; the standard rates carry 2.
    WriteColumns(m_writer, row,
                 {{"PDV", "ust_pdv", 12},
                  {"VSV", "ust_vsv", 12},
                  {"MOG", "fact_emmision", 12},
                  {"RSG1", "incl_pdv", 12},
                  {"RSG2", "incl_vsv", 12},
                  {"LIMG", "incl_slv", 12},
                  {"NPLATA_PDV", "norm_pay_pdv", 2},
                  {"NPLATA_VSV", "norm_pay_vsv", 2}});
    // CF_SP sits between the rates and CF_FB, which is why the columns are written in two lists.
    WriteOverLimitFactor(row.GetDouble(QStringLiteral("incl_slv")));
    WriteColumns(m_writer, row,
                 {{"CF_FB", "factor_infl", 2},
                  {"SUMRSG1", "pay_pdv", 2},
                  {"SUMRSG2", "pay_vsv", 2},
                  {"SUMLIMG", "pay_slv", 2},
                  {"S_EMISS", "total", 2}});
    m_writer.Text(QStringLiteral("KDZV_REFNAME"), row.GetString(QStringLiteral("name")));
    // The permits of the site close each fact, after all its values.
    WriteDocRefs(siteId, QStringLiteral("DOC_EMISS_FACT"), QStringLiteral("ID_ED"));
    m_writer.End();
}

// Written only for a section that has transport rows: the element opens
// with the first row.
void TcPortalPayment::WriteVehicles(int sectionId)
{
    // open records whether VEHICLES_EMISS has been started. It is started at the first transport
    // row, so a section without transport writes no element at all.
    bool open = false;
    TcStorage::ForEachRow(
        QStringLiteral("select [transport].[code], [transport].[fuel_kind], [transport].[fuel_fact], "
                       "[transport].[unit_measure], [transport].[norm_pay], [transport].[addit_factor2], "
                       "[transport].[addit_factor12], [transport].[factor_infl], [transport].[total] "
                       "from [transport] inner join [type_nv] on [type_nv].[id_type] = [transport].[id_type] "
                       "where [type_nv].[id_object] = ")
            + Id(sectionId) + QStringLiteral(" and [type_nv].[num] = ") + Id(kTransport),
        [&](const TcQuery& row) {
            if (!open) {
                // The section total is read by one extra query on the first row only, over the
                // [transport] rows whose [id_obj] is the section.
                const double sum = Sum(QStringLiteral("SELECT sum(total) as s FROM [transport] WHERE [id_obj] = ")
                                       + Id(sectionId));
                m_writer.Start(QStringLiteral("VEHICLES_EMISS"));
                // Written in General form like S_PAY, while each vehicle's own S_VEMISS has 2
                // decimals.
                m_writer.Text(QStringLiteral("S_VEMISS"), TcReportFormat::General(sum));
                open = true;
            }
            WriteVehicleFact(row);
            RowDone();
        });
    // Closes the element only if a row opened it.
    if (open)
        m_writer.End();
}

void TcPortalPayment::WriteVehicleFact(const TcQuery& row)
{
    // Only this exact unit text gives thousands of cubic metres; any other text, empty included,
    // is written as tonnes.
    const bool cubicMetres = row.GetString(QStringLiteral("unit_measure")) == QStringLiteral("тысяча куб. метров");
    m_writer.Start(QStringLiteral("VEHICLES_EMISS_FACT"));
    m_writer.Text(QStringLiteral("KOD"), row.GetString(QStringLiteral("code")));
    m_writer.Fixed(QStringLiteral("RASX"), row.GetDouble(QStringLiteral("fuel_fact")), 3);
    m_writer.Text(QStringLiteral("EI"), cubicMetres ? QStringLiteral("ТЫС М3") : kTonnes);
    WriteColumns(m_writer, row,
                 {{"NPLATA_FU", "norm_pay", 2},
                  {"CF_PA", "addit_factor2", 2},
                  {"CF_UA", "addit_factor12", 2},
                  {"CF_FB", "factor_infl", 2},
                  {"S_VEMISS", "total", 2}});
    m_writer.End();
}

void TcPortalPayment::WriteWaterSite(const TcQuery& site)
{
    const int siteId = site.GetInteger(QStringLiteral("id"));
    const std::unique_ptr<TcFactors> factors = TcFactors::Get(siteId, TcNodeLevel::Site);
    const QString table = QStringLiteral("water");
    m_writer.Start(QStringLiteral("WATER_PAYMENT"));
    m_writer.Text(QStringLiteral("ID_WO"), site.GetString(QStringLiteral("uuid")));
    // Water site factors: CF_ES_WT comes from WaterFactor, CF_PA from Factor2 and CF_PI from sDop.
    m_writer.Fixed(QStringLiteral("CF_ES_WT"), factors->WaterFactor, 2);
    m_writer.Fixed(QStringLiteral("CF_PA"), factors->Factor2, 2);
    m_writer.Fixed(QStringLiteral("CF_PI"), factors->sDop, 2);
    m_writer.Text(QStringLiteral("ADDR_WO"), site.GetString(QStringLiteral("address")));
    WriteSiteSums(table, siteId,
                  {{"SPDS", "pay_pds"}, {"SLIM", "pay_vss"}, {"SSVLIM", "pay_sls"}, {"S_WATER", "total"}});
    ForEachRow(table,
               "[id_substance], [ust_pds], [ust_vss], [fact_dump], [incl_pds], [incl_vss], [incl_sls], "
               "[norm_pay_pds], [norm_pay_vss], [factor_subst], [factor_infl], [pay_pds], [pay_vss], [pay_sls], "
               "[total], [name]",
               siteId, &TcPortalPayment::WriteWaterFact);
    m_writer.End();
}

void TcPortalPayment::WriteWaterFact(const TcQuery& row, int siteId)
{
    m_writer.Start(QStringLiteral("WATER_FACT"));
    m_writer.Integer(QStringLiteral("KZW"),
                     PortalCode(QStringLiteral("DirWater"), row.GetInteger(QStringLiteral("id_substance"))));
    // Same layout as the air fact: amounts with 12 decimals, rates with 2.
    WriteColumns(m_writer, row,
                 {{"PDS", "ust_pds", 12},
                  {"VSS", "ust_vss", 12},
                  {"SBG", "fact_dump", 12},
                  {"PDSG", "incl_pds", 12},
                  {"LIMG", "incl_vss", 12},
                  {"SVLIMG", "incl_sls", 12},
                  {"NPLATA_PDS", "norm_pay_pds", 2},
                  {"NPLATA_VSS", "norm_pay_vss", 2}});
    WriteOverLimitFactor(row.GetDouble(QStringLiteral("incl_sls")));
    WriteColumns(m_writer, row,
                 {{"CF_SS", "factor_subst", 7},
                  {"CF_FB", "factor_infl", 2},
                  {"SPDS", "pay_pds", 2},
                  {"SLIM", "pay_vss", 2},
                  {"SSVLIM", "pay_sls", 2},
                  {"S_WATER", "total", 2}});
    m_writer.Text(QStringLiteral("KZW_REFNAME"), row.GetString(QStringLiteral("name")));
    WriteDocRefs(siteId, QStringLiteral("DOC_WATER_FACT"), QStringLiteral("ID_WD"));
    m_writer.End();
}

void TcPortalPayment::WriteWasteSite(const TcQuery& site)
{
    const int siteId = site.GetInteger(QStringLiteral("id"));
    const std::unique_ptr<TcFactors> factors = TcFactors::Get(siteId, TcNodeLevel::Site);
    const QString table = QStringLiteral("garbage");
    // The site's uuid is written both as ID_EO and as ID_WSO, the two ids that TcPortalDocument
    // gives the same waste site in its EMISS_OBJECT and WASTE_OBJECT.
    const QString uuid = site.GetString(QStringLiteral("uuid"));
    m_writer.Start(QStringLiteral("WASTE_PAYMENT"));
    m_writer.Text(QStringLiteral("ID_EO"), uuid);
    m_writer.Text(QStringLiteral("ID_WSO"), uuid);
    // The organisation's uuid and title are repeated under each waste site.
    m_writer.Text(QStringLiteral("ID_ORG"), m_org.Uuid);
    m_writer.Fixed(QStringLiteral("CF_PA"), factors->Factor2, 2);
    // CF_WF comes from the site's own factor_place column, not from TcFactors.
    m_writer.Fixed(QStringLiteral("CF_WF"), site.GetDouble(QStringLiteral("factor_place")), 2);
    m_writer.Text(QStringLiteral("SNAME_ORG"), m_org.Title);
    m_writer.Boolean(QStringLiteral("IND_ZONE"), site.GetBoolean(QStringLiteral("prom_zona")));
    m_writer.Boolean(QStringLiteral("IND_SPEC"), site.GetBoolean(QStringLiteral("spec_polygon")));
    // FROF is always the text 0.
    m_writer.Text(QStringLiteral("FROF"), QStringLiteral("0"));
    m_writer.Text(QStringLiteral("EO_OBJ_NAME"), site.GetString(QStringLiteral("name")));
    m_writer.Text(QStringLiteral("EO_LOC_ADDR"), site.GetString(QStringLiteral("address")));
    WriteSiteSums(table, siteId,
                  {{"TOTALLCOST_LIM", "total_lim"}, {"TOTALLCOST_SVLIM", "total_over_lim"}, {"S_WASTE", "total"}});
    ForEachRow(table,
               "[danger_type], [fkko], [class_danger], [lim], [fact_lim], [fact_overlim], [traff_formed], "
               "[traff_import], [traff_used], [traff_del], [traff_export], [traff_export1], [placed], [incl_lim], "
               "[incl_overlim], [mass], [norm_pay], [factor_infl], [total_lim], [total_over_lim], [total]",
               siteId, &TcPortalPayment::WriteWasteFact);
    m_writer.End();
}

void TcPortalPayment::WriteWasteFact(const TcQuery& row, int siteId)
{
    // Other kinds than the three the waste view offers give no IND_TYPE.
    const QString industryKind = IndustryKind(row.GetString(QStringLiteral("danger_type")));
    m_writer.Start(QStringLiteral("WASTE_FACT"));
    // Blanks between the digit groups go; tabs stay.
    m_writer.Text(QStringLiteral("ID_WASTE"), row.GetString(QStringLiteral("fkko")).remove(QLatin1Char(' ')));
    m_writer.Text(QStringLiteral("EI"), kTonnes);
    // WTYPE here is the stored class_danger, not the last digit of the code as in the permit
    // limits.
    m_writer.Integer(QStringLiteral("WTYPE"), row.GetInteger(QStringLiteral("class_danger")));
    if (!industryKind.isEmpty())
        m_writer.Text(QStringLiteral("IND_TYPE"), industryKind);
    // All masses carry 6 decimals; the standard rate carries 2.
    WriteColumns(m_writer, row,
                 {{"LIMIT", "lim", 6},
                  {"FRAZM_LIMIT", "fact_lim", 6},
                  {"FRAZM_SVLIMIT", "fact_overlim", 6},
                  {"FORMING", "traff_formed", 6},
                  {"ARRIVAL", "traff_import", 6},
                  {"ISPOTX", "traff_used", 6},
                  {"SOTX", "traff_del", 6},
                  {"DRPRED", "traff_export", 6},
                  {"DRPREDRAZ", "traff_export1", 6},
                  {"RAZM", "placed", 6},
                  {"RAZM_LIMIT", "incl_lim", 6},
                  {"RAZM_SVLIMIT", "incl_overlim", 6},
                  {"ACCUMUL_3Y", "mass", 6},
                  {"NPLATA_LIMIT", "norm_pay", 2}});
    // Here the over-limit factor is judged on incl_overlim.
    WriteOverLimitFactor(row.GetDouble(QStringLiteral("incl_overlim")));
    WriteColumns(m_writer, row,
                 {{"CF_FB", "factor_infl", 2},
                  {"TOTALLCOST_LIM", "total_lim", 2},
                  {"TOTALLCOST_SVLIM", "total_over_lim", 2},
                  {"S_WASTE", "total", 2}});
    // The waste permits of the site close each fact.
    WriteDocRefs(siteId, QStringLiteral("DOC_WASTE_FACT"), QStringLiteral("ID_WSD"));
    m_writer.End();
}
