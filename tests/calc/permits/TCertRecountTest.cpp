/*
 * Checks TCertRecount, which rewrites the permitted and actual amounts of a site's air, water and
 * waste rows from the permits bound to it. Each test builds a site for a year, quarter and kind
 * with the fixture. It binds a permit through TcMappingRules::Connect so the binding gets its day
 * counts, adds the permit's substances and the site's rows, then runs RecountProm and reads the
 * columns back. The three constructor flags choose whether limits, actual amounts, or actual
 * amounts by the quarter's full share are written. Expected values follow annual amount × days /
 * 365.
 */
#include "calc/permits/TCertRecount.h"

#include "calc/PermitFixture.h"
#include "calc/permits/TcMappingRules.h"

#include <gtest/gtest.h>

namespace {

class TCertRecountTest : public PermitFixture
{
protected:
    // A permit of the site's kind bound to the site (day counts recounted).
    int BoundPermit(const Node& site, const QString& begin, const QString& end, int kind)
    {
        const int cert = Permit(begin, end, kind);
        // Connect recounts the binding's day counts; changed must be true, so the permit was not
        // bound to the site before.
        EXPECT_TRUE(TcMappingRules::Connect(cert, site.prom).changed);
        return cert;
    }

    static void PermitSubstance(int cert, const QString& table, const QString& name, double permitted, double temporary)
    {
        // Air permits keep their amounts in pdv and vsv, water permits in pds and vss; the code is
        // left at 0, and rows here are matched by name, as the quoted-name case shows.
        const bool air = table == "atmosphere_cert";
        Insert(table, "id", {"id_cert", "name", "code", air ? "pdv" : "pds", air ? "vsv" : "vss"},
               {Num(cert), TcSqlLiteral::Text(name), "0", Num(permitted), Num(temporary)});
    }

    // Seventeen significant digits let a double pass through the SQL text without rounding; the
    // using-declaration brings back the fixture's other Num overloads, which this one would
    // otherwise hide.
    static QString Num(double value) { return QString::number(value, 'g', 17); }
    using CalcFixture::Num;
};

// Site in Q1 2018, permit 15.02 to 31.12: 45 days of 365 in the quarter,
// the quarter itself 90 of 365.
TEST_F(TCertRecountTest, AirRowsFromOnePermit)
{
    // With 365 permitted, 730 temporary and 45 days: ust_pdv = 365 × 45 / 365 = 45, ust_vsv = (730
    // − 365) × 45 / 365 = 45, fact = 45, or 365 × 90 / 365 = 90 by the quarter's share; columns
    // not asked for keep the row's 1, 2 and 3.
    const struct
    {
        const char* name;
        bool fillLimits;
        bool fillDump;
        bool dumpIsFull;
        double ustPdv;
        double ustVsv;
        double fact;
    } cases[] = {
        {"limits only", true, false, false, 45, 45, 3},
        {"actual within the permit", false, true, false, 1, 2, 45},
        {"actual by the quarter's share", false, true, true, 1, 2, 90},
        {"both", true, true, false, 45, 45, 45},
        {"nothing asked", false, false, true, 1, 2, 3},
    };
    // Each case gets a new site, permit and row, so an earlier recount leaves nothing for the
    // next.
    for (const auto& c : cases) {
        const Node site = PeriodSite(2018, 1, 1);
        const int cert = BoundPermit(site, "2018-02-15", "2018-12-31", 1);
        PermitSubstance(cert, "atmosphere_cert", "Азота диоксид", 365, 730);
        const int row = AddRow("atmosphere", site, {"name", "ust_pdv", "ust_vsv", "fact_emmision"},
                               {"\"Азота диоксид\"", "1", "2", "3"});

        // The flags are limits, actual amounts and the quarter's share; the share alone writes
        // nothing, as the last case shows.
        TCertRecount recount(c.fillLimits, c.fillDump, c.dumpIsFull);
        recount.RecountProm(site.prom);
        EXPECT_NEAR(Double("atmosphere", "ust_pdv", row), c.ustPdv, 1e-12) << c.name;
        EXPECT_NEAR(Double("atmosphere", "ust_vsv", row), c.ustVsv, 1e-12) << c.name;
        EXPECT_NEAR(Double("atmosphere", "fact_emmision", row), c.fact, 1e-12) << c.name;
    }
}

TEST_F(TCertRecountTest, AirWholeYearInQ1Gives90Of365)
{
    const Node site = PeriodSite(2018, 1, 1);
    const int cert = BoundPermit(site, "2018-01-01", "2018-12-31", 1);
    PermitSubstance(cert, "atmosphere_cert", "Азота диоксид", 365, 365);
    // A ВСВ below the ПДВ adds nothing; a name with quotes still matches.
    PermitSubstance(cert, "atmosphere_cert", "Смесь \"А\"", 100, 50);
    const int row = AddRow("atmosphere", site, {"name"}, {"\"Азота диоксид\""});
    const int quoted = AddRow("atmosphere", site, {"name"}, {TcSqlLiteral::Text("Смесь \"А\"")});
    const int unknown = AddRow("atmosphere", site, {"name", "ust_pdv", "ust_vsv"}, {"\"Сажа\"", "5", "5"});

    TCertRecount recount(true, false, false);
    recount.RecountProm(site.prom);
    // The recount keeps the quarter's share of the year it used, 90 / 365 for Q1 2018.
    EXPECT_NEAR(static_cast<double>(recount.cachedQuarterCoef), 90.0 / 365.0, 1e-15);
    EXPECT_NEAR(Double("atmosphere", "ust_pdv", row), 90, 1e-12);
    // ust_vsv takes only the excess of the temporary amount over the permitted one, here 365 − 365
    // = 0.
    EXPECT_NEAR(Double("atmosphere", "ust_vsv", row), 0, 1e-12);
    EXPECT_NEAR(Double("atmosphere", "ust_pdv", quoted), 24.657534246575, 1e-12); // 100 × 90 / 365
    EXPECT_NEAR(Double("atmosphere", "ust_vsv", quoted), 0, 1e-12);
    // A row whose name no permit holds has its limit columns zeroed, not kept.
    EXPECT_EQ(Double("atmosphere", "ust_pdv", unknown), 0);
    EXPECT_EQ(Double("atmosphere", "ust_vsv", unknown), 0);
}

// Q3 2018 with permits from 01.01 and 01.07: the older one counts 0 days of
// the quarter, the newer 92; the quarter's share adds both annual amounts.
TEST_F(TCertRecountTest, TwoPermitsInQ3)
{
    const Node site = PeriodSite(2018, 3, 1);
    PermitSubstance(BoundPermit(site, "2018-01-01", "2018-12-31", 1), "atmosphere_cert", "Сажа", 365, 730);
    PermitSubstance(BoundPermit(site, "2018-07-01", "2018-12-31", 1), "atmosphere_cert", "Сажа", 730, 730);
    const int row = AddRow("atmosphere", site, {"name"}, {"\"Сажа\""});

    // Only the newer binding has days in Q3, so the older one's 365 adds 365 × 0 / 365.
    TCertRecount(true, true, false).RecountProm(site.prom);
    EXPECT_NEAR(Double("atmosphere", "ust_pdv", row), 184, 1e-12); // 730 × 92 / 365
    EXPECT_NEAR(Double("atmosphere", "ust_vsv", row), 0, 1e-12);
    EXPECT_NEAR(Double("atmosphere", "fact_emmision", row), 184, 1e-12);
    TCertRecount(false, true, true).RecountProm(site.prom);
    EXPECT_NEAR(Double("atmosphere", "fact_emmision", row), 276, 1e-12); // (365 + 730) × 92 / 365
}

TEST_F(TCertRecountTest, WaterRows)
{
    const Node site = PeriodSite(2018, 1, 3);
    const int cert = BoundPermit(site, "2018-02-15", "2018-12-31", 3);
    PermitSubstance(cert, "water_cert", "Нефтепродукты", 730, 1095);
    const int row = AddRow("water", site, {"name"}, {"\"Нефтепродукты\""});

    // Water follows the air rules: pds 730 × 45 / 365 = 90, vss (1095 − 730) × 45 / 365 = 45,
    // fact_dump 90, and by the quarter's share 730 × 90 / 365 = 180.
    TCertRecount(true, true, false).RecountProm(site.prom);
    EXPECT_NEAR(Double("water", "ust_pds", row), 90, 1e-12);
    EXPECT_NEAR(Double("water", "ust_vss", row), 45, 1e-12);
    EXPECT_NEAR(Double("water", "fact_dump", row), 90, 1e-12);
    TCertRecount(false, true, true).RecountProm(site.prom);
    EXPECT_NEAR(Double("water", "fact_dump", row), 180, 1e-12);
}

// Limits by year (320 of 365 days), formed waste by the quarter (45 days) or
// by the quarter's share (90 days); catalogue and user-defined codes apart.
TEST_F(TCertRecountTest, WasteRows)
{
    const Node site = PeriodSite(2018, 1, 4);
    const int cert = BoundPermit(site, "2018-02-15", "2018-12-31", 4);
    Insert("waste_cert", "id", {"id_cert", "name", "fkko", "limit", "id_custom_fkko", "is_custom"},
           {Num(cert), "\"Лом\"", "\"46101001205\"", "365", "-1", "0"});
    // Both permit rows share one catalogue code; the second differs by custom id 5 and is_custom
    // -1, so each garbage row picks its own amount.
    Insert("waste_cert", "id", {"id_cert", "name", "fkko", "limit", "id_custom_fkko", "is_custom"},
           {Num(cert), "\"Свой\"", "\"46101001205\"", "730", "5", "-1"});
    const int catalogue = AddRow("garbage", site, {"fkko", "id_custom_fkko", "is_custom"},
                                 {"\"46101001205\"", "-1", "0"});
    const int custom = AddRow("garbage", site, {"fkko", "id_custom_fkko", "is_custom"}, {"\"46101001205\"", "5", "-1"});
    const int other = AddRow("garbage", site, {"fkko", "lim", "traff_formed"}, {"\"73310001724\"", "9", "9"});

    TCertRecount(true, true, false).RecountProm(site.prom);
    // Limits use the binding's 320 days of the year: 365 × 320 / 365, and 730 × 320 / 365 = 640
    // for the user-defined row.
    EXPECT_NEAR(Double("garbage", "lim", catalogue), 320, 1e-12);
    EXPECT_NEAR(Double("garbage", "traff_formed", catalogue), 45, 1e-12);
    EXPECT_NEAR(Double("garbage", "lim", custom), 640, 1e-12);
    EXPECT_NEAR(Double("garbage", "traff_formed", custom), 90, 1e-12);
    // A code no permit holds gets 0 in both columns.
    EXPECT_EQ(Double("garbage", "lim", other), 0);
    EXPECT_EQ(Double("garbage", "traff_formed", other), 0);

    TCertRecount(false, true, true).RecountProm(site.prom);
    EXPECT_NEAR(Double("garbage", "traff_formed", catalogue), 90, 1e-12);
    EXPECT_NEAR(Double("garbage", "traff_formed", custom), 180, 1e-12);
    // Without the limits flag, the limit keeps the value of the earlier recount.
    EXPECT_NEAR(Double("garbage", "lim", catalogue), 320, 1e-12);
}

TEST_F(TCertRecountTest, TransportSectionsAreLeftAlone)
{
    Node section = PeriodSite(2018, 1, 2);
    const int row = AddRow("atmosphere", section, {"name", "ust_pdv"}, {"\"Сажа\"", "4"});
    // A transport section, kind 2, is not recounted, even with a row and a flag that writes
    // limits.
    TCertRecount(true, true, false).RecountProm(section.prom);
    EXPECT_EQ(Double("atmosphere", "ust_pdv", row), 4);
}

} // namespace
