/*
 * Checks TcPermitRowFill, which builds a site's rows from the substances of the permits bound to
 * it. It is made for one site and takes its kind from it. Check returns the kind's warning or an
 * empty string, ReplaceQuestion asks before the site's existing rows are replaced, and RemoveRows
 * clears them. Fill passes each substance once to an adder callback that stores the row.
 * Substances are looked up in the reference classifier by code, by name when the code is 0, or for
 * waste by catalogue code or user-defined id, with the rates of the site's year when it has them.
 */
#include "calc/permits/TcPermitRowFill.h"

#include "base/TcError.h"
#include "calc/PermitFixture.h"
#include "calc/factors/TcFactors.h"
#include "calc/permits/TcMappingRules.h"
#include "calc/rows/TAtmosphereModel.h"
#include "calc/rows/TPromplaceCacheModel.h"
#include "platform/data/DataSet.h"

#include <gtest/gtest.h>

#include <QList>

namespace {

// Classifier rows of the generated reference database: code 301 (nitrogen
// dioxide) and 2902 (suspended matter), with rates of 2025 to 2030.
constexpr int kNitrogenDioxide2025 = 2025001;
constexpr int kNitrogenDioxide2026 = 2026001;
constexpr int kSuspended2026 = 2026014;
const QString kNitrogenDioxide = QStringLiteral("Азота диоксид (двуокись азота; пероксид азота)");

class TcPermitRowFillTest : public PermitFixture
{
protected:
    // A permit with the given rows (code, name) bound with the given days
    // in the quarter; returns the permit.
    int Bound(const Node& site, const QString& certTable, const QList<QPair<QString, QString>>& rows, int quarterDays)
    {
        // Every permit covers all of 2026; whether it counts for the quarter is set by the
        // binding's quarter days below, not by its dates.
        const int cert = Permit("2026-01-01", "2026-12-31", KindOf(certTable));
        for (const auto& row : rows) {
            if (certTable == "waste_cert") {
                // An empty code marks a user-defined waste: no catalogue code, its id taken from
                // the pair's second element, and is_custom -1; catalogue rows carry custom id -1
                // and is_custom 0.
                const bool custom = row.first.isEmpty();
                Insert(certTable, "id", {"id_cert", "name", "fkko", "limit", "id_custom_fkko", "is_custom"},
                       {Num(cert), "\"Отход\"", custom ? "NULL" : TcSqlLiteral::Text(row.first), "10",
                        custom ? row.second : "-1", custom ? "-1" : "0"});
            } else {
                const bool air = certTable == "atmosphere_cert";
                // For air and water the pair is code then name, and both amounts are 365.
                Insert(certTable, "id", {"id_cert", "name", "code", air ? "pdv" : "pds", air ? "vsv" : "vss"},
                       {Num(cert), TcSqlLiteral::Text(row.second), row.first, "365", "365"});
            }
        }
        // The binding is written directly rather than through TcMappingRules, so the test sets its
        // quarter days; 0 makes the permit miss the quarter.
        Insert("cert_mappings", "id", {"id_prom", "id_cert", "year_days", "quarter_cross_days", "period_cross_days"},
               {Num(site.prom), Num(cert), "365", Num(quarterDays), "365"});
        return cert;
    }

    static int KindOf(const QString& certTable)
    {
        // Kinds 1, 3 and 4 are air, water and waste; transport, kind 2, has no permit table here.
        return certTable == "atmosphere_cert" ? 1 : certTable == "water_cert" ? 3 : 4;
    }

    // An adder that stores a row of the substance at once, as the row
    // models do, and remembers what it was asked to add.
    TcPermitRowFill::TAdder Recorder(const Node& site, const QString& table,
                                     QList<TcPermitRowFill::TPermitSubstance>& added)
    {
        // site and table are copied into the adder, but added is held by reference and must
        // outlive it.
        return [this, site, table, &added](const TcPermitRowFill::TPermitSubstance& substance) {
            added << substance;
            if (table == "garbage") {
                AddRow(table, site, {"fkko", "id_custom_fkko", "is_custom"},
                       {TcSqlLiteral::Text(substance.fkko), Num(substance.customId), substance.isCustom ? "-1" : "0"});
            } else {
                // Air and water rows are named after the classifier entry that the substance id
                // points to.
                const QString classifier = table == "atmosphere" ? "DirAtmosphere" : "DirWater";
                const QString name = TcDbHelper::SprScalarString(
                    "name", "select [name] from [" + classifier + "] where [id] = " + Num(substance.substanceId));
                AddRow(table, site, {"name"}, {TcSqlLiteral::Text(name)});
            }
        };
    }

    static QList<int> Ids(const QList<TcPermitRowFill::TPermitSubstance>& added)
    {
        QList<int> ids;
        for (const auto& substance : added)
            ids << substance.substanceId;
        return ids;
    }
};

TEST_F(TcPermitRowFillTest, ChecksStopWithTheKindsWarning)
{
    const struct
    {
        int kind;
        const char* certTable;
        const char* table;
        const char* noPermits;
        const char* noSubstances;
        const char* question;
    } kinds[] = {
        {1, "atmosphere_cert", "atmosphere", "Для текущей промплощадки отсутствуют разрешения",
         "Установленные разрешения не содержат ни одного вещества",
         "Промплощадка уже содержит вещества. Они будут удалены. Продолжить?"},
        {3, "water_cert", "water", "Для текущего выпуска отсутствуют разрешения",
         "Установленные разрешения не содержат ни одного вещества",
         "Выпуск уже содержит вещества. Они будут удалены. Продолжить?"},
        {4, "waste_cert", "garbage", "Для текущего объекта НВ отсутствуют лимиты",
         "Установленные лимиты не содержат ни одного отхода",
         "Объект НВ уже содержит отходы. Они будут удалены. Продолжить?"},
    };
    for (const auto& k : kinds) {
        const Node site = PeriodSite(2026, 1, k.kind);
        // The fill object is made before any permit exists; Check still sees the bindings added
        // later, so it reads them on each call.
        const TcPermitRowFill fill(site.prom);
        EXPECT_EQ(fill.Kind(), k.kind);
        EXPECT_EQ(fill.Check(), QString::fromUtf8(k.noPermits));
        Bound(site, k.certTable, {}, 90);
        // A permit with no rows gives the no-substances text; one row in a second permit clears
        // the warning.
        EXPECT_EQ(fill.Check(), QString::fromUtf8(k.noSubstances));
        Bound(site, k.certTable, {{k.kind == 4 ? "46101001205" : "301", "Сажа"}}, 90);
        EXPECT_EQ(fill.Check(), QString());

        EXPECT_EQ(fill.ReplaceQuestion(), QString());
        AddRow(k.table, site, {"name"}, {"\"Сажа\""});
        // Any row of the site, matched or not, raises the question.
        EXPECT_EQ(fill.ReplaceQuestion(), QString::fromUtf8(k.question));
        fill.RemoveRows();
        // RemoveRows deletes every row of the site in the kind's table.
        EXPECT_EQ(Rows(k.table, "where [id_prom] = " + Num(site.prom)), 0);
    }
}

TEST_F(TcPermitRowFillTest, TransportHasNoPermits)
{
    const Node section = PeriodSite(2026, 1, 2);
    // Kind 2 has no permits, so the constructor itself throws.
    EXPECT_THROW(TcPermitRowFill{section.prom}, TcError);
}

// Permits covering the quarter, in the order of their rows, each substance
// once; the rates of the site's own year.
TEST_F(TcPermitRowFillTest, AirRowsOncePerSubstanceOfCoveringPermits)
{
    const Node site = PeriodSite(2026, 1, 1);
    Bound(site, "atmosphere_cert", {{"2902", "Взвешенные"}, {"301", "Азот"}}, 90);
    Bound(site, "atmosphere_cert", {{"301", "Азот"}}, 45);
    // This permit has no days in the quarter, so its substance is skipped; 301 is in two permits
    // but is added once, after 2902, in the first permit's row order.
    Bound(site, "atmosphere_cert", {{"10", "Пыль"}}, 0);
    QList<TcPermitRowFill::TPermitSubstance> added;
    TcPermitRowFill(site.prom).Fill(Recorder(site, "atmosphere", added));
    // Both ids are rates of 2026, the site's own year.
    EXPECT_EQ(Ids(added), (QList<int>{kSuspended2026, kNitrogenDioxide2026}));
}

TEST_F(TcPermitRowFillTest, ARateOfAnotherYearWhenTheSitesYearHasNone)
{
    const Node site = PeriodSite(2018, 1, 1);
    // The reference data has no 2018 rates, so code 301 takes the 2025 one; code 999999 matches
    // nothing and adds no row.
    Bound(site, "atmosphere_cert", {{"301", "Азот"}, {"999999", "Нет в справочнике"}}, 90);
    QList<TcPermitRowFill::TPermitSubstance> added;
    TcPermitRowFill(site.prom).Fill(Recorder(site, "atmosphere", added));
    EXPECT_EQ(Ids(added), QList<int>{kNitrogenDioxide2025});
}

// Most water substances have no code in the classifier; a permit keeps them
// with the code 0, and they are found by name.
TEST_F(TcPermitRowFillTest, AWaterSubstanceWithoutACodeByItsName)
{
    const Node site = PeriodSite(2026, 1, 3);
    // Code 143 is found by code and the first code-0 row by its name; the last name is not in the
    // classifier and adds no row.
    Bound(site, "water_cert", {{"0", "Алюминий**"}, {"143", "Аммоний-ион"}, {"0", "Нет в справочнике"}}, 90);
    QList<TcPermitRowFill::TPermitSubstance> added;
    TcPermitRowFill(site.prom).Fill(Recorder(site, "water", added));
    EXPECT_EQ(Ids(added), (QList<int>{2026002, 2026006}));
}

TEST_F(TcPermitRowFillTest, WasteRowsByCodeOrUserDefinedId)
{
    const Node site = PeriodSite(2026, 1, 4);
    Bound(site, "waste_cert", {{"46101001205", ""}, {"", "7"}, {"73310001724", ""}}, 90);
    // The second permit repeats custom 7 and the first catalogue code; only custom 8 is new.
    Bound(site, "waste_cert", {{"", "7"}, {"46101001205", ""}, {"", "8"}}, 90);
    QList<TcPermitRowFill::TPermitSubstance> added;
    TcPermitRowFill(site.prom).Fill(Recorder(site, "garbage", added));
    // Duplicates across permits are dropped, leaving two catalogue codes and custom ids 7 and 8 in
    // order of first appearance.
    ASSERT_EQ(added.size(), 4);
    EXPECT_EQ(added[0].fkko, "46101001205");
    EXPECT_FALSE(added[0].isCustom);
    EXPECT_TRUE(added[1].isCustom);
    EXPECT_EQ(added[1].customId, 7);
    EXPECT_EQ(added[2].fkko, "73310001724");
    EXPECT_EQ(added[3].customId, 8);
}

// The air row model as the adder: the row takes its permitted amount from
// the bound permit, 365 t a year giving 90 t in Q1.
TEST_F(TcPermitRowFillTest, AirModelAddsRowsWithTheirLimits)
{
    const Node site = PeriodSite(2026, 1, 1);
    const int cert = Permit("2026-01-01", "2026-12-31");
    Insert("atmosphere_cert", "id", {"id_cert", "name", "code", "pdv", "vsv"},
           {Num(cert), TcSqlLiteral::Text(kNitrogenDioxide), "301", "365", "730"});
    // Here the binding goes through Connect, so its days are recounted to 365, 90 and 365.
    ASSERT_TRUE(TcMappingRules::Connect(cert, site.prom).changed);

    TPromplaceCacheModel cache(site.prom);
    const auto factors = TcFactors::Get(site.prom, 5);
    DataSet rows;
    TAtmosphereModel model(&rows, site.prom);
    model.UpdateCache(&cache, site.prom);
    model.UpdateFactors(factors.get());
    rows.SetCommandText(model.GetDataSetString());
    rows.SetTable("atmosphere", "id");
    // CalculateRow runs before each post, so a new row gets its amounts when the model stores it.
    rows.SetBeforePost([&model](DataSet&) { model.CalculateRow(); });
    rows.Open();

    const TcPermitRowFill fill(site.prom);
    ASSERT_EQ(fill.Check(), QString());
    fill.Fill(
        [&model](const TcPermitRowFill::TPermitSubstance& substance) { model.AddSubstance(substance.substanceId, 1); });
    const int row = TcDbHelper::ScalarInteger("id", "select max([id]) as id from [atmosphere]");
    EXPECT_EQ(Rows("atmosphere"), 1);
    EXPECT_EQ(Double("atmosphere", "id_substance", row), kNitrogenDioxide2026);
    // 365 × 90 / 365 = 90; ust_vsv matches (730 − 365) × 90 / 365 = 90, and the actual amount
    // equals the quarter's permitted one.
    EXPECT_NEAR(Double("atmosphere", "ust_pdv", row), 90, 1e-12);
    EXPECT_NEAR(Double("atmosphere", "ust_vsv", row), 90, 1e-12);
    EXPECT_NEAR(Double("atmosphere", "fact_emmision", row), 90, 1e-12);
    // No warning reached the message sink while filling.
    EXPECT_TRUE(messages->Texts().isEmpty());
}

} // namespace
