/*
 * Builds the ROW lines of each data packet of one quarter from the storage tables. Write picks a
 * builder by file name. Each builder walks the quarter's sections through ForEachSection, which
 * numbers them from 1, and either emits one row per section or walks that section's table rows
 * through ForEachRow or ForEachQuarterRow. Rows go to the sink as they are made, and Rows only
 * gathers them into a list. Site texts, substance and fuel codes and expected counts are kept in
 * mutable caches on the object, so a repeated look-up of the same key runs no second query.
 */
#include "reports/packets/TcPacketRows.h"

#include "base/TcError.h"
#include "base/TcFieldValue.h"
#include "base/TcNumFormatter.h"
#include "base/TcSqlLiteral.h"
#include "calc/factors/TcCoefHelper.h"
#include "model/TOrgModel.h"
#include "model/TQuarterModel.h"
#include "model/TYearModel.h"
#include "reports/packets/TcPacketCatalog.h"
#include "reports/packets/TcPacketRow.h"
#include "storage/TcDatabase.h"
#include "storage/TcQuery.h"
#include "storage/TcStorage.h"

#include <algorithm>
#include <functional>
#include <map>

namespace {
QString Num(qint64 value)
{
    return QString::number(value);
}

// The head of a query of a row table, up to the section's key: only the
// columns the packet prints, not every column of a wide row.
QString Select(const char* table, const char* columns, const char* where)
{
    // Gives, for example, "select [a] from [water] where [id_obj] = ", and the caller appends the
    // key and any order by clause. Only the table name is bracketed here; columns and where go in
    // exactly as written.
    return QStringLiteral("select ") + QLatin1String(columns) + QStringLiteral(" from [") + QLatin1String(table)
           + QStringLiteral("] where ") + QLatin1String(where);
}
}

// Only references are kept, so the quarter, year and organisation models must outlive this object.
TcPacketRows::TcPacketRows(const TQuarterModel& quarter, const TYearModel& year, const TOrgModel& org)
    : m_quarter(quarter), m_year(year), m_org(org)
{
}

// Collects through Write, so the list holds the same rows in the same order. For an unknown name
// nothing is collected before Write raises.
QStringList TcPacketRows::Rows(const QString& fileName) const
{
    QStringList rows;
    Write(fileName, [&rows](const QString& row) { rows << row; });
    return rows;
}

void TcPacketRows::Write(const QString& fileName, const LineSink& sink) const
{
    using Builder = void (TcPacketRows::*)(const LineSink&) const;
    // Built on the first call and shared by all later calls. Each entry is a member builder that
    // takes the sink.
    static const std::map<QString, Builder> builders{
        {QStringLiteral("spisok.xml"), &TcPacketRows::Spisok},
        {QStringLiteral("spisokkr.xml"), &TcPacketRows::Spisokkr},
        {QStringLiteral("b0002.xml"), &TcPacketRows::B0002},
        {QStringLiteral("klotx.xml"), &TcPacketRows::Klotx},
        {QStringLiteral("b0308.xml"), &TcPacketRows::B0308},
        {QStringLiteral("bkf.xml"), &TcPacketRows::Bkf},
        {QStringLiteral("b0501.xml"), &TcPacketRows::B0501},
        {QStringLiteral("Plata_Water_Data.xml"), &TcPacketRows::PlataWaterData},
        {QStringLiteral("Water_obj_info.xml"), &TcPacketRows::WaterObjInfo},
        {QStringLiteral("waste_fact.xml"), &TcPacketRows::WasteFact},
        {QStringLiteral("waste_payment.xml"), &TcPacketRows::WastePayment},
    };
    // b0501n.xml always has exactly one row without attributes, whatever the quarter holds.
    if (fileName == QLatin1String("b0501n.xml")) {
        sink(QStringLiteral("<ROW/>"));
        return;
    }
    // Names are matched case for case, so Spisok.xml finds no builder and falls through to the
    // catalogue check below.
    const auto found = builders.find(fileName);
    if (found != builders.end()) {
        (this->*found->second)(sink);
        return;
    }
    // A packet of the set without rows of its own is empty; any other name
    // is a mistake that must not pass as an empty packet.
    TcPacketCatalog::Get(fileName);
}

qint64 TcPacketRows::ExpectedRows(const QString& fileName) const
{
    // Three packets share the garbage table, so their estimates come from one count query and one
    // cache entry.
    static const std::map<QString, const char*> tables{
        {QStringLiteral("klotx.xml"), "garbage"},      {QStringLiteral("b0308.xml"), "atmosphere"},
        {QStringLiteral("b0501.xml"), "transport"},    {QStringLiteral("Plata_Water_Data.xml"), "water"},
        {QStringLiteral("waste_fact.xml"), "garbage"}, {QStringLiteral("waste_payment.xml"), "garbage"},
    };
    const auto found = tables.find(fileName);
    if (found == tables.end())
        return 0;
    // The cache is keyed by table, not by file name.
    const QString table = QLatin1String(found->second);
    const auto cached = m_expected.constFind(table);
    if (cached != m_expected.constEnd())
        return *cached;
    // Counts the table's rows by id_quarter, while the builders reach rows by id_obj through the
    // quarter's sections.
    const qint64 count = TcFieldValue::AsInteger(
        TcStorage::Scalar(QStringLiteral("cnt"), QStringLiteral("select count(*) as cnt from [") + table
                                                     + QStringLiteral("] where [id_quarter] = ") + Num(m_quarter.Id)));
    m_expected.insert(table, count);
    return count;
}

void TcPacketRows::ForEachSection(const SectionVisitor& visit) const
{
    // The sections are the object rows of the quarter, with no order by. Their numbers, and so
    // every KODP, follow whatever order the storage returns.
    const auto sections = TcStorage::Query(QStringLiteral("select * from [object] where [id_quarter] = ")
                                           + Num(m_quarter.Id));
    int n = 0;
    // The counter is incremented before the call, so the first section is visited as 1.
    while (sections->Next())
        visit(++n, *sections);
}

void TcPacketRows::ForEachRow(const QString& sqlHead, const QString& order, const RowVisitor& visit) const
{
    // Row by row: a section may hold any number of rows.
    ForEachSection([&](int n, const TcQuery& section) {
        // sqlHead must end where the key goes, as in "...[id_object]=", and order, which may be
        // empty, follows the key.
        TcStorage::ForEachRow(sqlHead + Num(section.GetInteger(QStringLiteral("id_object"))) + order,
                              [&](const TcQuery& row) { visit(n, row); });
    });
}

// One query for all sections when they come in key order (as a query of
// the quarter's sections gives them), sorted by section and then as the
// query of one section orders its rows: by site and key, or by key, which
// is the order of the table itself. Otherwise one query per section.
void TcPacketRows::ForEachQuarterRow(const char* table, const char* columns, bool bySite, const RowVisitor& visit) const
{
    // First pass: collects the section keys in visiting order, so position i holds the section
    // numbered i + 1.
    QList<int> sections;
    ForEachSection([&](int, const TcQuery& section) { sections << section.GetInteger(QStringLiteral("id_object")); });
    const QString siteOrder = bySite ? QStringLiteral(" order by [id_prom] asc, [id] asc") : QString();
    // greater_equal finds the first pair that is not strictly rising, so ascending holds only for
    // strictly increasing keys. The keys 3, 7, 9 pass, while 7, 3 or 3, 3 fail, which also rules
    // out a repeated key in the single query.
    const bool ascending = std::adjacent_find(sections.begin(), sections.end(), std::greater_equal<>())
                           == sections.end();
    // With no section, one section, or keys out of order, each section is queried on its own and
    // numbered by its position. With no sections no table query runs at all.
    if (sections.size() < 2 || !ascending) {
        int n = 0;
        for (const int id : sections) {
            ++n;
            TcStorage::ForEachRow(Select(table, columns, "[id_obj] = ") + Num(id) + siteOrder,
                                  [&](const TcQuery& row) { visit(n, row); });
        }
        return;
    }
    // Maps each key to its section number. The size is read before the insert, so the keys 3, 7, 9
    // get the numbers 1, 2, 3.
    QHash<int, int> numbers;
    QStringList keys;
    for (const int id : sections) {
        numbers.insert(id, static_cast<int>(numbers.size()) + 1);
        keys << Num(id);
    }
    // Adds [id_obj] to the columns so that each row can be mapped back to its section number.
    // Because the keys rise, ordering by [id_obj] first yields the sections in the same sequence
    // as the per-section path.
    TcStorage::ForEachRow(
        QStringLiteral("select ") + QLatin1String(columns) + QStringLiteral(", [id_obj] from [") + QLatin1String(table)
            + QStringLiteral("] where [id_obj] in (") + keys.join(QStringLiteral(", "))
            + QStringLiteral(") order by [id_obj] asc, ")
            + (bySite ? QStringLiteral("[id_prom] asc, [id] asc") : QStringLiteral("[id] asc")),
        [&](const TcQuery& row) { visit(numbers.value(row.GetInteger(QStringLiteral("id_obj"))), row); });
}

// The section code is the INN text with the section number appended: an INN of 1234 and n of 12
// give 123412.
QString TcPacketRows::Kodp(int n) const
{
    return m_org.Inn + Num(n);
}

QString TcPacketRows::Year() const
{
    return Num(m_year.Year);
}

QString TcPacketRows::Quarter() const
{
    return Num(m_quarter.Quarter);
}

// Every row of a site carries the same four texts: each site is read once
// per export.
void TcPacketRows::AddSite(TcPacketRow& row, int idProm) const
{
    // Each site is looked up in the cache first, and prom is queried only on a miss.
    auto found = m_sites.constFind(idProm);
    if (found == m_sites.constEnd())
        found = m_sites.insert(idProm, ReadSite(idProm));
    // IDP goes as is, the address and name in apostrophes, and regnv escaped in double quotes.
    // Callers use this before adding their own attributes, so these four lead the row.
    row.Add("IDP", found->id)
        .Single("ADRP", found->address)
        .Escaped("REGNV", found->regnv)
        .Single("NAMENV", found->name);
}

TcPacketRows::SiteTexts TcPacketRows::ReadSite(int idProm)
{
    // Only the first matching row is read.
    const auto site = TcStorage::Query(QStringLiteral("select * from [prom] where [id] = ") + Num(idProm));
    if (!site->Next())
        return {};
    const auto text = [&](const char* column) { return site->GetString(QLatin1String(column)); };
    return {text("id"), text("address"), text("regnv"), text("name")};
}

void TcPacketRows::Spisok(const LineSink& rows) const
{
    ForEachSection([&](int n, const TcQuery&) {
        // NAIP is the organisation title in apostrophes, and NGDU carries the INN, XML-escaped.
        rows(TcPacketRow().Add("KODP", Kodp(n)).Single("NAIP", m_org.Title).Escaped("NGDU", m_org.Inn).Text());
    });
}

void TcPacketRows::Spisokkr(const LineSink& rows) const
{
    // NGDU is always written, with an empty value.
    ForEachSection(
        [&](int n, const TcQuery&) { rows(TcPacketRow().Add("KODP", Kodp(n)).Add("NGDU", QString()).Text()); });
}

void TcPacketRows::B0002(const LineSink& rows) const
{
    // A correction quarter writes PERV 1 and its correction index in CORR; any other quarter
    // writes PERV 0 and an empty CORR.
    const bool correction = m_quarter.IsCorrection;
    ForEachSection([&](int n, const TcQuery& s) {
        // QUART is the quarter number followed by a fixed suffix. PNAZ and SNAZ both carry the
        // title and TELR and FAX both the phone, and the section's own texts go in through Add.
        rows(TcPacketRow()
                 .Add("YEAR", Year())
                 .Add("QUART", Quarter() + QStringLiteral(" кв"))
                 .Add("RESULT", s.GetString(QStringLiteral("total")))
                 .Add("PERV", correction ? QStringLiteral("1") : QStringLiteral("0"))
                 .Add("CORR", correction ? Num(m_quarter.CorrectionIndex) : QString())
                 .Add("PRIV_MP", s.GetString(QStringLiteral("privelege_mp")))
                 .Add("PRIV_SCB", s.GetString(QStringLiteral("privelege_scb")))
                 .Add("PRIV_W", s.GetString(QStringLiteral("privelege_sewage")))
                 .Add("KOD", Kodp(n))
                 .Single("PNAZ", m_org.Title)
                 .Add("INN", m_org.Inn)
                 .Add("REGR", s.GetString(QStringLiteral("reg_num")))
                 .Single("SNAZ", m_org.Title)
                 .Add("OKCM", s.GetString(QStringLiteral("okato")))
                 .Add("OKTMO", s.GetString(QStringLiteral("oktmo")))
                 .Escaped("TELR", m_org.Phone)
                 .Escaped("FAX", m_org.Phone)
                 .Escaped("ADR", m_org.AddressStreet)
                 .Add("KPP", m_org.Kpp)
                 .Text());
    });
}

// Class 5 is told apart by the leading digit of the kind of waste: 5.1, 5.2.
QString TcPacketRows::ClassOfDanger(const TcQuery& garbage)
{
    // The text is trimmed first, so " 5 " still reads as 5.
    const QString text = garbage.GetString(QStringLiteral("class_danger")).trimmed();
    bool ok = false;
    const int danger = text.toInt(&ok);
    // Any text that is no integer, the empty text included, stops the packet with a TcError
    // quoting that text, and rows already sent stay sent.
    if (!ok)
        throw TcError(QStringLiteral("«%1» не является целым числом").arg(text));
    if (danger != 5)
        return Num(danger);
    // For class 5 the first character of danger_type is appended, so a danger_type of 2 gives 5.2
    // and an empty one gives "5." alone.
    return QStringLiteral("5.") + garbage.GetString(QStringLiteral("danger_type")).left(1);
}

void TcPacketRows::Klotx(const LineSink& rows) const
{
    // Reads the quarter's garbage rows by site and key. The section number is ignored, since these
    // rows carry no KODP. KTV is always empty.
    ForEachQuarterRow("garbage", "[id_prom], [id], [name], [fkko], [class_danger], [danger_type]", true,
                      [&](int, const TcQuery& g) {
                          TcPacketRow row;
                          // The site attributes go first, before the row's own ones.
                          AddSite(row, g.GetInteger(QStringLiteral("id_prom")));
                          rows(row.Add("ID", g.GetString(QStringLiteral("id")))
                                   .Escaped("NAME", g.GetString(QStringLiteral("name")))
                                   .Escaped("KTV786", g.GetString(QStringLiteral("fkko")))
                                   .Add("KTV", QString())
                                   .Add("KL_OP", ClassOfDanger(g))
                                   .Text());
                      });
}

// The same substance or fuel recurs on many rows: each name is looked up
// once per export.
QString TcPacketRows::AirCode(const QString& name) const
{
    // Every answer is kept, whatever AsString returns, so each name is queried at most once per
    // object. The look-up goes through TcStorage::Spr(), not the storage the quarter rows come
    // from, with the name quoted by TcSqlLiteral::Text.
    auto found = m_airCodes.constFind(name);
    if (found == m_airCodes.constEnd())
        found = m_airCodes.insert(
            name, TcFieldValue::AsString(TcStorage::Spr().Scalar(
                      QStringLiteral("code1"), QStringLiteral("select [code1] from [DirAtmosphere] where [name] = ")
                                                   + TcSqlLiteral::Text(name))));
    return *found;
}

QString TcPacketRows::FuelCode(const QString& fuelKind) const
{
    // Cached per fuel kind in the same way, so each kind is queried at most once per object.
    auto found = m_fuelCodes.constFind(fuelKind);
    if (found == m_fuelCodes.constEnd())
        found = m_fuelCodes.insert(
            fuelKind, TcFieldValue::AsString(TcStorage::Spr().Scalar(
                          QStringLiteral("id"), QStringLiteral("select [id] from [DirTransport] where [type_fuel] = ")
                                                    + TcSqlLiteral::Text(fuelKind))));
    return *found;
}

void TcPacketRows::B0308(const LineSink& rows) const
{
    // Rows come by site and key. KDZV replaces the substance name with its code from AirCode, and
    // every other figure goes out as the stored text.
    ForEachQuarterRow(
        "atmosphere",
        "[id_prom], [name], [fact_emmision], [incl_pdv], [incl_vsv], [incl_slv], [factor_gas], [pay_pdv], [pay_vsv], [pay_slv], [ust_pdv], [ust_vsv]",
        true, [&](int n, const TcQuery& a) {
            const auto v = [&](const char* column) { return a.GetString(QLatin1String(column)); };
            TcPacketRow row;
            AddSite(row, a.GetInteger(QStringLiteral("id_prom")));
            rows(row.Add("KODP", Kodp(n))
                     .Add("YEAR_", Year())
                     .Add("KV", Quarter())
                     .Add("KDZV", AirCode(v("name")))
                     .Add("MOG", v("fact_emmision"))
                     .Add("RSG1", v("incl_pdv"))
                     .Add("RSG2", v("incl_vsv"))
                     .Add("LIMG", v("incl_slv"))
                     .Add("FACTORGAS", v("factor_gas"))
                     .Add("SUMRSG1", v("pay_pdv"))
                     .Add("SUMRSG2", v("pay_vsv"))
                     .Add("SUMLIMG", v("pay_slv"))
                     .Add("PDV", v("ust_pdv"))
                     .Add("VSV", v("ust_vsv"))
                     .Text());
        });
}

// Transport gives one row of the section's own coefficients, stationary air
// one row per site; water and waste give none.
void TcPacketRows::Bkf(const LineSink& rows) const
{
    // Each section's type_nv rows are read without an order. A num 2 row gives one row from its
    // own factors, with IDP 000 and the site-level KEC columns zero.
    const QString zero = QStringLiteral("0");
    ForEachRow(QStringLiteral("select * from [type_nv] where [id_object]="), QString(), [&](int n, const TcQuery& nv) {
        const int num = nv.GetInteger(QStringLiteral("num"));
        if (num == 2) {
            rows(TcPacketRow()
                     .Add("IDP", QStringLiteral("000"))
                     .Add("KODP", Kodp(n))
                     .Add("YEAR_", Year())
                     .Add("KEC", zero)
                     .Add("KEC1", zero)
                     .Add("KEC2", zero)
                     .Add("KEC3", zero)
                     .Add("KECP", TcNumFormatter::ToCommaString(
                                      TcCoefHelper::GetCb3Air(nv.GetInteger(QStringLiteral("atmosphere_factor_id")))))
                     .Add("KECP2", TcCoefHelper::GetCb2(nv.GetInteger(QStringLiteral("cb2"))))
                     .Add("KECP3", TcCoefHelper::GetCb1(nv.GetInteger(QStringLiteral("cb1"))))
                     .Text());
        }
        // A num 2 row, already written above, ends here too, as does any num other than 1.
        if (num != 1)
            return;
        // For num 1, every site of that type in the whole prom table gets a row. KEC and KEC1 both
        // carry the formatted air factor, and the section-level KECP columns are zero.
        const auto sites = TcStorage::Query(QStringLiteral("select * from [prom] where [id_type]=")
                                            + Num(nv.GetInteger(QStringLiteral("id_type"))));
        while (sites->Next()) {
            const QString air = TcNumFormatter::ToCommaString(
                TcCoefHelper::GetCb3Air(sites->GetInteger(QStringLiteral("atmosphere_factor_id"))));
            rows(TcPacketRow()
                     .Add("IDP", sites->GetString(QStringLiteral("id")))
                     .Add("KODP", Kodp(n))
                     .Add("YEAR_", Year())
                     .Add("KEC", air)
                     .Add("KEC1", air)
                     .Add("KEC2", TcCoefHelper::GetCb2(sites->GetInteger(QStringLiteral("cb2"))))
                     .Add("KEC3", TcCoefHelper::GetCb1(sites->GetInteger(QStringLiteral("cb1"))))
                     .Add("KECP", zero)
                     .Add("KECP2", zero)
                     .Add("KECP3", zero)
                     .Text());
        }
    });
}

void TcPacketRows::B0501(const LineSink& rows) const
{
    // Rows come by key only. REGNUM, CAT and KLASS are always empty, and KOD is the fuel's code
    // from FuelCode.
    ForEachQuarterRow("transport", "[fuel_kind], [fuel_fact]", false, [&](int n, const TcQuery& t) {
        rows(TcPacketRow()
                 .Add("KODP", Kodp(n))
                 .Add("YEAR_", Year())
                 .Add("KV", Quarter())
                 .Add("REGNUM", QString())
                 .Add("KOD", FuelCode(t.GetString(QStringLiteral("fuel_kind"))))
                 .Add("CAT", QString())
                 .Add("KLASS", QString())
                 .Add("RASX", t.GetString(QStringLiteral("fuel_fact")))
                 .Text());
    });
}

void TcPacketRows::PlataWaterData(const LineSink& rows) const
{
    // Rows come by key only. ID is the section number, not a row key, CALCVV is always 1, and KVO
    // and A both carry factor_subst.
    ForEachQuarterRow(
        "water",
        "[id_prom], [code], [incl_pds], [incl_vss], [incl_sls], [norm_pay_pds], [norm_pay_vss], [factor_subst], [factor_infl], [pay_pds], [pay_vss], [pay_sls], [ust_pds], [ust_vss]",
        false, [&](int n, const TcQuery& w) {
            const auto v = [&](const char* column) { return w.GetString(QLatin1String(column)); };
            TcPacketRow row;
            AddSite(row, w.GetInteger(QStringLiteral("id_prom")));
            rows(row.Add("KODP", Kodp(n))
                     .Add("YEAR_", Year())
                     .Add("QUART", Quarter())
                     .Add("KZW", v("code"))
                     .Add("ID", Num(n))
                     .Add("PL_PDCG", v("incl_pds"))
                     .Add("PL_LIMG", v("incl_vss"))
                     .Add("PL_PRESG", v("incl_sls"))
                     .Add("CPDS", v("norm_pay_pds"))
                     .Add("CLIM", v("norm_pay_vss"))
                     .Add("CALCVV", QStringLiteral("1"))
                     .Add("KVO", v("factor_subst"))
                     .Add("A", v("factor_subst"))
                     .Add("KIND", v("factor_infl"))
                     .Add("SPDC", v("pay_pds"))
                     .Add("SLIM", v("pay_vss"))
                     .Add("SPRES", v("pay_sls"))
                     .Add("PDS", v("ust_pds"))
                     .Add("VSS", v("ust_vss"))
                     .Text());
        });
}

void TcPacketRows::WaterObjInfo(const LineSink& rows) const
{
    ForEachSection([&](int n, const TcQuery& section) {
        // Only the section's type_nv row with num 3 is used, and Scalar gives its id_type.
        const QVariant idType = TcStorage::Scalar(
            QStringLiteral("id_type"),
            QStringLiteral("select [id_type] from [type_nv] where [num]=3 and [id_object] = ")
                + Num(section.GetInteger(QStringLiteral("id_object"))));
        // The facade reads a missing value as the empty text.
        if (idType.toString().isEmpty())
            return;
        // Every site of that type gets a row. KES1 is the water factor written by ToCommaString,
        // and KES2 is the GetCb1 text of the site's cb1.
        const auto sites = TcStorage::Query(QStringLiteral("select * from [prom] where [id_type]=")
                                            + Num(TcFieldValue::AsInteger(idType)));
        while (sites->Next()) {
            rows(TcPacketRow()
                     .Add("ID", Num(n))
                     .Add("IDP", sites->GetString(QStringLiteral("id")))
                     .Add("KES1", TcNumFormatter::ToCommaString(
                                      TcCoefHelper::GetWaterCoef(sites->GetInteger(QStringLiteral("water_factor_id")))))
                     .Add("KES2", TcCoefHelper::GetCb1(sites->GetInteger(QStringLiteral("cb1"))))
                     .Text());
        }
    });
}

void TcPacketRows::WasteFact(const LineSink& rows) const
{
    // Rows come by key only. ID and IDM both carry the garbage key, RAZM is XML-escaped, and the
    // columns given QString() are always written empty.
    ForEachQuarterRow(
        "garbage",
        "[id_prom], [id], [placed], [incl_lim], [incl_overlim], [total_lim], [total_over_lim], [fact_lim], [fact_overlim], [traff_formed], [traff_import], [traff_used], [traff_del], [traff_export], [traff_export1], [mass]",
        false, [&](int, const TcQuery& g) {
            const auto v = [&](const char* column) { return g.GetString(QLatin1String(column)); };
            TcPacketRow row;
            AddSite(row, g.GetInteger(QStringLiteral("id_prom")));
            rows(row.Add("ID", v("id"))
                     .Add("IDM", v("id"))
                     .Add("PQ", Quarter())
                     .Escaped("RAZM", v("placed"))
                     .Add("LIMIT", v("incl_lim"))
                     .Add("SVLIMIT", v("incl_overlim"))
                     .Add("LIMITN", QString())
                     .Add("SVLIMITN", QString())
                     .Add("TOTALLCOST_LGZ", QString())
                     .Add("TOTALLCOST_LGX", QString())
                     .Add("TOTALLCOST_LIM", v("total_lim"))
                     .Add("TOTALLCOST_SVLIM", v("total_over_lim"))
                     .Add("PBEGIN", v("fact_lim"))
                     .Add("PBEGIN_SL", v("fact_overlim"))
                     .Add("FORMING", v("traff_formed"))
                     .Add("ARRIVAL", v("traff_import"))
                     .Add("ISPOTX", v("traff_used"))
                     .Add("SOTX", v("traff_del"))
                     .Add("DRPREDISP", v("traff_export"))
                     .Add("DRPREDOB", v("traff_export1"))
                     .Add("DRPREDHR", QString())
                     .Add("DRPREDZAH", QString())
                     .Add("ACCUMUL_24", v("mass"))
                     .Text());
        });
}

void TcPacketRows::WastePayment(const LineSink& rows) const
{
    // AddSite is not used here. IPD and IDP both carry the site key as a number, and ID and
    // ID_WASTE both carry the garbage key.
    ForEachQuarterRow(
        "garbage",
        "[id_prom], [factor_ecol], [addit_factor2], [factor_infl], [factor_place], [id], [unit_measure], [lim], [norm_pay]",
        false, [&](int n, const TcQuery& g) {
            const auto v = [&](const char* column) { return g.GetString(QLatin1String(column)); };
            const QString site = Num(g.GetInteger(QStringLiteral("id_prom")));
            // SVPLATA is norm_pay read as a double and multiplied by 5, so a norm_pay of 12.5
            // gives 62.5 as AsString writes it, while PLATA keeps the stored text.
            rows(TcPacketRow()
                     .Add("IPD", site)
                     .Add("KEC", v("factor_ecol"))
                     .Add("KEC1", v("addit_factor2"))
                     .Add("KEC2", v("factor_infl"))
                     .Add("KEC3", v("factor_place"))
                     .Add("IDP", site)
                     .Add("ID", v("id"))
                     .Add("KODP", Kodp(n))
                     .Add("YEAR_", Year())
                     .Add("KEI_PAS", v("unit_measure"))
                     .Add("LIMIT", v("lim"))
                     .Add("PLATA", v("norm_pay"))
                     .Add("SVPLATA", TcFieldValue::AsString(g.GetDouble(QStringLiteral("norm_pay")) * 5))
                     .Add("LIMITN", QString())
                     .Add("ID_WASTE", v("id"))
                     .Text());
        });
}
