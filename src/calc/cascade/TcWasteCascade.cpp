/*
 * Runs the waste cascade for one site. It first reads the site's period, organisation and fixed
 * object, then walks quarters 1 to the current one for each [garbage] row of the site, carrying
 * running within-limit and above-limit totals per waste kind. Rows of earlier quarters come from
 * the fixed object's site in that quarter and are checked against the stored columns, with each
 * mismatch recorded as an error. The current quarter's row is overwritten with the computed
 * totals. Calculate then builds the warnings tree when problems were found, recounts the quarter
 * and returns the problems flag.
 */
#include "calc/cascade/TcWasteCascade.h"

#include "base/TcCalcNumber.h"
#include "base/TcFieldValue.h"
#include "base/TcNumFormatter.h"
#include "base/TcSqlLiteral.h"
#include "calc/cascade/TcWasteCascadeText.h"
#include "calc/hierarchy/TcNodeLevel.h"
#include "calc/recount/TcRecount.h"
#include "calc/rows/TcWasteSplit.h"
#include "model/TQuarterModel.h"
#include "platform/data/DataSet.h"
#include "platform/jet/JetRecordset.h"
#include "storage/TcDbHelper.h"

namespace {
using Num = TcCalcNumber;
// Column numbers quoted in the wrong-column messages for the within-limit and above-limit totals.
constexpr int kWithinColumn = 7;
constexpr int kAboveColumn = 8;

QString Id(int id)
{
    return QString::number(id);
}
}

void TcWasteCascade::Init(int siteId)
{
    m_result.Init(siteId);
}

bool TcWasteCascade::Calculate()
{
    // Must come first: ReadHeader, CheckQuarters and the row loop all use the quarter id, year,
    // quarter number and small-business flag it fills.
    ReadPeriod();
    // A site without a fixed object returns true with the error line already set; no row is
    // touched and no recount runs.
    if (!ReadHeader())
        return true;
    CheckQuarters();
    DataSet rows;
    // Rows in [id] order decide the order in which waste kinds enter each quarter's Keys.
    rows.SetCommandText(QStringLiteral("select * from [garbage] where [id_prom] = ") + Id(m_result.SiteId)
                        + QStringLiteral(" order by [id] asc"));
    rows.SetTable(QStringLiteral("garbage"), QStringLiteral("id"));
    rows.Open();
    for (rows.First(); !rows.Eof(); rows.Next())
        CascadeRow(rows);
    if (m_result.Problems)
        m_result.BuildTree();
    // The recount runs whether or not problems were found.
    TcRecount::Recount(m_result.QuarterId, TcNodeLevel::Quarter);
    return m_result.Problems;
}

QString TcWasteCascade::WasteKey(bool isCustom, int customId, const QString& fkko)
{
    // Example: a custom kind with id 12 gives "custom_12", and a standard kind with code X gives
    // "fkko_X"; the prefixes keep the two from colliding.
    return isCustom ? QStringLiteral("custom_") + QString::number(customId) : QStringLiteral("fkko_") + fkko;
}

void TcWasteCascade::ReadPeriod()
{
    m_result.QuarterId = TcDbHelper::ScalarInteger(QStringLiteral("id_quarter"),
                                                   QStringLiteral("SELECT [id_quarter] FROM [prom] WHERE [id] = ")
                                                       + Id(m_result.SiteId));
    const auto quarter = TQuarterModel::Get(m_result.QuarterId);
    m_result.OrgId = quarter->IdOrg();
    m_result.Year = quarter->GetYearInstance()->Year;
    m_result.Quarter = quarter->Quarter;
    m_result.SmallBusiness = quarter->GetOrgInstance()->IsSmallBusiness;
    m_result.FixedId = -1;
}

bool TcWasteCascade::ReadHeader()
{
    m_result.FixedId = TcDbHelper::ScalarInteger(QStringLiteral("id_prom_s"),
                                                 QStringLiteral("select [id_prom_s] from [prom] where [id] = ")
                                                     + Id(m_result.SiteId));
    // A value of -1 from the query is taken to mean that the site has no fixed object.
    if (m_result.FixedId == -1) {
        m_result.SetErrorLine(TcWasteCascadeText::NoFixedObject());
        return false;
    }
    m_result.FixedName = TcDbHelper::ScalarString(
        QStringLiteral("name"), QStringLiteral("select [name] from [prom_s] where [id] = ") + Id(m_result.FixedId));
    m_result.SiteName = TcDbHelper::ScalarString(
        QStringLiteral("name"), QStringLiteral("select [name] from [prom] where [id] = ") + Id(m_result.SiteId));
    m_result.ObjectCaption = TcWasteCascadeText::ObjectCaption(m_result.FixedName);
    m_result.SiteCaption = TcWasteCascadeText::SiteCaption(m_result.SiteName, m_result.Quarter, m_result.Year);
    return true;
}

void TcWasteCascade::CheckQuarters()
{
    for (int i = 1; i <= m_result.Quarter; ++i) {
        Pump();
        const int count = TcDbHelper::ScalarInteger(QStringLiteral("cnt"),
                                                    QStringLiteral("select count(*) as cnt") + QuarterSites(i));
        // Only a missing quarter warns here; when several sites match, SiteOfQuarter later takes
        // the first.
        if (count == 0)
            m_result.AddQuarterWarning(i, TcWasteCascadeText::QuarterMissing(m_result.FixedName, i));
    }
}

void TcWasteCascade::CascadeRow(DataSet& rows)
{
    const TKind kind = KindOf(rows);
    // Fresh totals for each row, so every waste kind accumulates across quarters on its own.
    TTotals totals;
    for (int i = 1; i <= m_result.Quarter; ++i) {
        Pump();
        CascadeQuarter(rows, kind, i, totals);
    }
}

// The current quarter's row is the current row itself; an earlier quarter's
// is the first row of the same kind on the fixed object's site there.
void TcWasteCascade::CascadeQuarter(DataSet& rows, const TKind& kind, int quarter, TTotals& totals)
{
    const int site = SiteOfQuarter(quarter);
    // With no site in that quarter, nothing is recorded for this kind and the totals carry over
    // unchanged.
    if (site < 0)
        return; // the quarter check has warned
    const bool current = quarter == m_result.Quarter;
    std::unique_ptr<JetRecordset> earlier;
    if (!current)
        earlier = EarlierRows(site, kind);

    TWasteCascadeResult::TSubstance& substance = m_result.Substance(
        quarter, kind.key, TWasteCascadeResult::TSubstance{kind.id, kind.name, kind.fkko, {}});
    // earlier is null for the current quarter, so only earlier quarters can report a missing waste
    // kind.
    if (earlier && earlier->IsEmpty()) {
        m_result.AddError(substance, TcWasteCascadeText::WasteMissing(kind.name, quarter, m_result.Quarter));
        return;
    }
    // Duplicates are counted among the site's own [garbage] rows for the current quarter and among
    // the fetched rows otherwise. They are reported, but the run goes on with the row at hand.
    const int count = current ? CurrentCount(kind) : earlier->RecordCount();
    if (count > 1)
        m_result.AddError(substance, TcWasteCascadeText::Duplicates(kind.name, quarter, m_result.Quarter));
    // Runs before Stored reads the row, so for a small business the limit used below equals the
    // placement.
    if (current && m_result.SmallBusiness)
        LimitToPlacement(rows);

    const TStored stored = current ? Stored(rows) : Stored(*earlier);
    const long double limit = Num::N(TcFieldValue::AsExtended(stored.lim));
    // CheckLimit comes before Advanced, so a changed limit clears the totals before this quarter's
    // placement is added.
    CheckLimit(substance, kind, quarter, stored, limit, totals);
    const TTotals next = Advanced(totals, Num::N(TcFieldValue::AsExtended(stored.placed)), limit);
    if (current)
        WriteRow(rows, next.within, next.above);
    else
        Compare(substance, kind, quarter, stored, next.within, next.above);
    // The totals go on from the computed values, not from the stored ones.
    totals = next;
}

// A small business has no limit of its own: it is what was placed.
void TcWasteCascade::LimitToPlacement(DataSet& rows)
{
    rows.Edit();
    rows.FieldByName(QStringLiteral("lim"))
        .SetExtended(Num::N(rows.FieldByName(QStringLiteral("placed")).AsExtended()));
    rows.Post();
}

// The quarter's placement added to the total within the limit; what does not
// fit goes above it, on top of the total already there.
TcWasteCascade::TTotals TcWasteCascade::Advanced(const TTotals& totals, long double placed, long double limit)
{
    TTotals next = totals;
    // Example: limit 10, within 6, above 1. With placed 7 the sum 13 exceeds 10, so within becomes
    // 10 and above becomes 13 - 10 + 1 = 4. With placed 3, within becomes 9 and above is reset to
    // 0.
    if (Num::M(placed + totals.within) <= limit) {
        next.within = Num::N(placed + totals.within);
        next.above = 0.0L;
    } else {
        next.within = limit;
        next.above = Num::N(Num::N(Num::N(placed + totals.within) - limit) + totals.above);
    }
    return next;
}

// A limit that differs from the previous quarter's starts the totals again;
// a small business has no limit of its own to compare.
void TcWasteCascade::CheckLimit(TWasteCascadeResult::TSubstance& substance, const TKind& kind, int quarter,
                                const TStored& stored, long double limit, TTotals& totals)
{
    // Skipped while previousQuarter is still -1.
    if (totals.previousQuarter != -1 && !TcNumFormatter::Equals(limit, totals.previousLimit)
        && !m_result.SmallBusiness) {
        m_result.AddError(substance,
                          TcWasteCascadeText::LimitChanged(kind.name, quarter, TcFieldValue::AsString(stored.lim),
                                                           totals.previousQuarter, totals.previousLimit));
        totals.within = 0.0L;
        totals.above = 0.0L;
    }
    // Updated on every call, so the next quarter is compared with this quarter's limit even after
    // a reset.
    totals.previousQuarter = quarter;
    totals.previousLimit = limit;
}

void TcWasteCascade::Compare(TWasteCascadeResult::TSubstance& substance, const TKind& kind, int quarter,
                             const TStored& stored, long double within, long double above)
{
    // The two columns are checked separately, so one quarter can add two errors.
    if (!TcNumFormatter::Equals(Num::N(TcFieldValue::AsExtended(stored.factLim)), within))
        m_result.AddError(substance, TcWasteCascadeText::WrongColumn(kind.name, quarter, kWithinColumn,
                                                                     TcFieldValue::AsString(stored.factLim), within));
    if (!TcNumFormatter::Equals(Num::N(TcFieldValue::AsExtended(stored.factOverlim)), above))
        m_result.AddError(substance,
                          TcWasteCascadeText::WrongColumn(kind.name, quarter, kAboveColumn,
                                                          TcFieldValue::AsString(stored.factOverlim), above));
}

// The quarter's placement splits as a row does, with the running above-limit
// total in place of the stored one. Stored as it is: the row calculation does
// not run on these writes.
void TcWasteCascade::WriteRow(DataSet& rows, long double within, long double above) const
{
    const auto field = [&rows](const char* name) { return rows.FieldByName(QString::fromLatin1(name)); };
    const TcWasteSplit split = TcWasteSplit::Of(field("placed").AsExtended(), field("lim").AsExtended(), above);
    rows.Edit();
    // For a small business the limit becomes the whole running total and everything counts as
    // within it; both above-limit columns are zeroed.
    if (m_result.SmallBusiness) {
        field("fact_lim").SetExtended(Num::N(above + within));
        field("fact_overlim").SetExtended(0.0L);
        field("incl_lim").SetExtended(Num::N(split.Within + split.Above));
        field("incl_overlim").SetExtended(0.0L);
        field("lim").SetExtended(Num::N(above + within));
    } else {
        field("fact_lim").SetExtended(Num::N(within));
        field("fact_overlim").SetExtended(Num::N(above));
        field("incl_lim").SetExtended(Num::N(split.Within));
        field("incl_overlim").SetExtended(Num::N(split.Above));
    }
    rows.Post();
}

QString TcWasteCascade::QuarterSites(int quarter) const
{
    // The fixed object and year go in as numbers, while the quarter is matched by its text form,
    // escaped as a literal.
    return QStringLiteral(" from ([prom] inner join [quarter] on [quarter].[id_quarter] = [prom].[id_quarter]) "
                          "inner join [year] on [year].[id_year] = [prom].[id_year] where [prom].[id_prom_s] = ")
           + Id(m_result.FixedId) + QStringLiteral(" and [year].[year] = ") + QString::number(m_result.Year)
           + QStringLiteral(" and [quarter].[quarter] = ") + TcSqlLiteral::Text(TQuarterModel::QuarterText(quarter));
}

int TcWasteCascade::SiteOfQuarter(int quarter) const
{
    const auto sites = TcDbHelper::Query(QStringLiteral("select [prom].[id]") + QuarterSites(quarter));
    // When several sites match, only the first row's id is used; no match gives -1.
    return sites->IsEmpty() ? -1 : static_cast<int>(TcFieldValue::AsInteger(sites->Value(0)));
}

// The code is escaped: a code is text the user may type.
std::unique_ptr<JetRecordset> TcWasteCascade::EarlierRows(int site, const TKind& kind) const
{
    const QString select = QStringLiteral("select * from [garbage] where [id_prom] = ") + Id(site);
    return TcDbHelper::Query(
        kind.isCustom
            ? select + QStringLiteral(" and [is_custom] = -1 and [id_custom_fkko] = ") + QString::number(kind.customId)
            : select + QStringLiteral(" and [is_custom] = 0 and [fkko] = ") + TcSqlLiteral::Text(kind.fkko));
}

int TcWasteCascade::CurrentCount(const TKind& kind) const
{
    // Chooses the same fields as WasteKey: the custom id for custom kinds, the escaped code
    // otherwise.
    const QString condition = kind.isCustom ? QStringLiteral("[id_custom_fkko] = ") + QString::number(kind.customId)
                                                  + QStringLiteral(" and [id_prom] = ") + Id(m_result.SiteId)
                                                  + QStringLiteral(" and [is_custom] = -1")
                                            : QStringLiteral("[fkko] = ") + TcSqlLiteral::Text(kind.fkko)
                                                  + QStringLiteral(" and [id_prom] = ") + Id(m_result.SiteId)
                                                  + QStringLiteral(" and [is_custom] = 0");
    return TcDbHelper::ScalarInteger(QStringLiteral("cnt"),
                                     QStringLiteral("select count(*) as cnt from [garbage] where ") + condition);
}

TcWasteCascade::TKind TcWasteCascade::KindOf(DataSet& rows)
{
    TKind kind;
    kind.id = rows.FieldByName(QStringLiteral("id")).AsInteger();
    kind.name = rows.FieldByName(QStringLiteral("name")).AsString();
    kind.fkko = rows.FieldByName(QStringLiteral("fkko")).AsString();
    kind.isCustom = rows.FieldByName(QStringLiteral("is_custom")).AsBoolean();
    // Read for every row, though only custom kinds use it in the key.
    kind.customId = rows.FieldByName(QStringLiteral("id_custom_fkko")).AsInteger();
    kind.key = WasteKey(kind.isCustom, kind.customId, kind.fkko);
    return kind;
}

TcWasteCascade::TStored TcWasteCascade::Stored(DataSet& rows)
{
    return {rows.FieldByName(QStringLiteral("placed")).Value(), rows.FieldByName(QStringLiteral("lim")).Value(),
            rows.FieldByName(QStringLiteral("fact_lim")).Value(),
            rows.FieldByName(QStringLiteral("fact_overlim")).Value()};
}

TcWasteCascade::TStored TcWasteCascade::Stored(const JetRecordset& rows)
{
    // The recordset form passes the field values directly, whereas the data set form takes Value()
    // of each field.
    return {rows.FieldByName(QStringLiteral("placed")), rows.FieldByName(QStringLiteral("lim")),
            rows.FieldByName(QStringLiteral("fact_lim")), rows.FieldByName(QStringLiteral("fact_overlim"))};
}

void TcWasteCascade::Pump() const
{
    // Without a callback set, Pump does nothing.
    if (m_processMessages)
        m_processMessages();
}
