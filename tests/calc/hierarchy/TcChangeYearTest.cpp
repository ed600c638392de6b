/*
 * Checks that moving one organisation's year to a new year number renumbers that year row and
 * recomputes factor_infl for every atmosphere, transport, water and waste row under it, using the
 * reference row of the new year. A sibling year must stay untouched. SetUp writes two known
 * coefficients into the 2015 reference row. Fill builds the same tree of rows under each year. The
 * test then reads back each row's coefficient after TcChangeYear::Change.
 */
#include "calc/hierarchy/TcChangeYear.h"

#include "calc/CalcFixture.h"

#include <gtest/gtest.h>

// One organisation with the years 2014 (to be changed) and 2013, each with an
// air, transport, water and waste row; the reference holds made-up inflation
// coefficients for 2015.
class TcChangeYearTest : public CalcFixture
{
protected:
    void SetUp() override
    {
        CalcFixture::SetUp();
        // The two columns get distinct values so each expectation shows which column a row took:
        // 2.45 marks infl_03 and 1.98 marks infl_05.
        TcDbHelper::SprExec("update [infl] set [infl_03] = 2.45, [infl_05] = 1.98 where [year] = 2015");
        org = AddOrg();
        year = AddYear(org, 2014);
        other = AddYear(org, 2013);
    }

    // Ids of the rows Fill inserts, one for each case the coefficient choice turns on: base year
    // 2003, 2005 or none, and, for waste, danger class and kind.
    struct Rows
    {
        int air03, air05, airUnset, transport03, transport05, water05, wasteClass5Other, wasteClass5Processing,
            wasteClass5Extractive, wasteClass4;
    };

    // Adds a quarter and section, then an nv of each kind 1 to 4. Each kind gets a site except
    // transport, whose rows hang straight off its nv. Every row starts with factor_infl 1, so any
    // recalculation is visible.
    static Rows Fill(const Node& year)
    {
        const Node section = AddSection(AddQuarter(year));
        const Node air = AddSite(AddNv(section, 1));
        const Node transport = AddNv(section, 2);
        const Node water = AddSite(AddNv(section, 3));
        const Node waste = AddSite(AddNv(section, 4));
        const QStringList factor{"year_v", "factor_infl"};
        // All waste rows share year_v 2005, so any difference in their expected coefficients comes
        // from class and kind alone. Values are passed as SQL literal text, which is why the kind
        // string is wrapped in double quotes.
        const auto wasteRow = [&](const char* cls, const char* kind) {
            return AddRow("garbage", waste, {"year_v", "factor_infl", "class_danger", "danger_type"},
                          {"2005", "1", cls, QString("\"") + kind + "\""});
        };
        return {
            AddRow("atmosphere", air, factor, {"2003", "1"}),
            AddRow("atmosphere", air, factor, {"2005", "1"}),
            AddRow("atmosphere", air, {"factor_infl"}, {"1"}),
            AddRow("transport", transport, {"year_v", "factor_infl", "total"}, {"2003", "1", "0"}),
            AddRow("transport", transport, {"year_v", "factor_infl", "total"}, {"2005", "1", "0"}),
            AddRow("water", water, factor, {"2005", "1"}),
            wasteRow("5", "1. Прочие виды"),
            wasteRow("5", "2. Отходы, перерабатывающей промышленности"),
            wasteRow("5", "3. Отходы добывающей промышленности"),
            wasteRow("4", "1. Прочие виды"),
        };
    }

    static double Infl(const char* table, int id) { return Double(table, "factor_infl", id); }

    Node org, year, other;
};

TEST_F(TcChangeYearTest, RenumbersAndRereadsTheInflationOfTheNewYear)
{
    const Rows rows = Fill(year);
    const Rows untouched = Fill(other);

    // Arguments are the year's id, the organisation's id and the new year number.
    TcChangeYear::Change(year.year, org.org, 2015);

    EXPECT_EQ(TcDbHelper::ScalarInteger("year", "select [year] from [year] where [id_year] = " + Num(year.year)), 2015);
    EXPECT_DOUBLE_EQ(Infl("atmosphere", rows.air03), 2.45);
    EXPECT_DOUBLE_EQ(Infl("atmosphere", rows.air05), 1.98);
    // A row with no year_v gets the same coefficient as a 2005 row.
    EXPECT_DOUBLE_EQ(Infl("atmosphere", rows.airUnset), 1.98);
    EXPECT_DOUBLE_EQ(Infl("transport", rows.transport03), 2.45);
    EXPECT_DOUBLE_EQ(Infl("transport", rows.transport05), 1.98);
    EXPECT_DOUBLE_EQ(Infl("water", rows.water05), 1.98);
    EXPECT_DOUBLE_EQ(Infl("garbage", rows.wasteClass5Other), 1.98);
    EXPECT_DOUBLE_EQ(Infl("garbage", rows.wasteClass5Processing), 1.98);
    // Despite year_v 2005, the class 5 extractive-industry row and the class 4 row are expected to
    // take the infl_03 value, 2.45.
    EXPECT_DOUBLE_EQ(Infl("garbage", rows.wasteClass5Extractive), 2.45);
    EXPECT_DOUBLE_EQ(Infl("garbage", rows.wasteClass4), 2.45);

    // The other year keeps its rows as they were.
    EXPECT_EQ(TcDbHelper::ScalarInteger("year", "select [year] from [year] where [id_year] = " + Num(other.year)),
              2013);
    // The coefficients still hold their starting value of 1, which shows the recalculation stays
    // within the id passed to Change.
    for (int id : {untouched.air03, untouched.air05})
        EXPECT_DOUBLE_EQ(Infl("atmosphere", id), 1.0);
    EXPECT_DOUBLE_EQ(Infl("transport", untouched.transport03), 1.0);
    EXPECT_DOUBLE_EQ(Infl("water", untouched.water05), 1.0);
    EXPECT_DOUBLE_EQ(Infl("garbage", untouched.wasteClass4), 1.0);
}
