/*
 * Checks creating, renumbering and removing an organisation's years. The fixture sets the 2015
 * inflation coefficients and builds a 2014 year with one quarter and one section, plus an air row
 * under nv kind 1 and a waste row under nv kind 4, both with factor_infl 1. The failing cases
 * install a FailingTrigger in an inner block and expect a throw. After the block they confirm
 * every table still holds what the fixture made.
 */
#include "ops/period/TcYearOps.h"

#include "base/TcError.h"
#include "calc/CalcFixture.h"
#include "calc/hierarchy/TcCreatePeriod.h"
#include "support/EngineFault.h"

#include <gtest/gtest.h>

namespace {

// An organisation with its 2014 year, an air and a waste row in it, and the
// made-up inflation coefficients 2.45 (2003 norms) and 1.98 (2005) of 2015.
class TcYearOpsTest : public CalcFixture
{
protected:
    void SetUp() override
    {
        CalcFixture::SetUp();
        // Renumbering to 2015 reads these values: air rows take infl_05 (1.98) and waste rows take
        // infl_03 (2.45).
        TcDbHelper::SprExec("update [infl] set [infl_03] = 2.45, [infl_05] = 1.98 where [year] = 2015");
        year = AddYear(AddOrg(), 2014);
        const Node section = AddSection(AddQuarter(year));
        air = AddRow("atmosphere", AddSite(AddNv(section, 1)), {"factor_infl"}, {"1"});
        waste = AddRow("garbage", AddSite(AddNv(section, 4)), {"factor_infl", "class_danger"}, {"1", "4"});
    }

    int YearOf(int yearId) const
    {
        return TcDbHelper::ScalarInteger("year", "select [year] from [year] where [id_year] = " + Num(yearId));
    }

    Node year;
    int air = 0;
    int waste = 0;
};

TEST_F(TcYearOpsTest, CreateTakesTheOrganisationsCoefficients)
{
    // Create copies these organisation values into the new year row, so cb1 reads back 7 and cf
    // reads back 0.4.
    TcDbHelper::Exec("update [org] set [cb1] = 7, [cf] = 0.4 where [id_org] = " + Num(year.org));
    const int created = TcYearOps::Create(year.org, 2015);
    ASSERT_GT(created, 0);
    EXPECT_EQ(YearOf(created), 2015);
    EXPECT_EQ(Double("year", "cb1", created, "id_year"), 7);
    EXPECT_DOUBLE_EQ(Double("year", "cf", created, "id_year"), 0.4);
    EXPECT_EQ(TcDbHelper::ScalarInteger("id_org", "select [id_org] from [year] where [id_year] = " + Num(created)),
              year.org);
}

TEST_F(TcYearOpsTest, RenumberTakesTheNewYearsInflation)
{
    TcYearOps::Renumber(year.year, year.org, 2015);
    EXPECT_EQ(YearOf(year.year), 2015);
    EXPECT_DOUBLE_EQ(Double("atmosphere", "factor_infl", air), 1.98);
    EXPECT_DOUBLE_EQ(Double("garbage", "factor_infl", waste), 2.45);
}

// The waste rows are updated last: their failure takes the number and the
// air rows back.
TEST_F(TcYearOpsTest, AFailingRenumberLeavesTheYearAsItWas)
{
    {
        // The inner block limits the trigger to the Renumber call, so the checks below read the
        // tables without it.
        FailingTrigger refuse("UPDATE OF factor_infl", "garbage");
        EXPECT_ANY_THROW(TcYearOps::Renumber(year.year, year.org, 2015));
    }
    EXPECT_EQ(YearOf(year.year), 2014);
    EXPECT_DOUBLE_EQ(Double("atmosphere", "factor_infl", air), 1);
    EXPECT_DOUBLE_EQ(Double("garbage", "factor_infl", waste), 1);
}

// A number outside the inflation reference, or one the organisation has,
// is refused by both operations without a change.
TEST_F(TcYearOpsTest, ANumberNotFreeIsRefused)
{
    // 2015 is now taken by the organisation and 2014 is the year's own number, while first - 1 and
    // last + 1 fall just outside the inflation years. Each of the four must throw TcError from
    // both calls.
    AddYear({year.org}, 2015);
    const int first = TcCreatePeriod::InflationYears().first;
    const int last = TcCreatePeriod::InflationYears().last;
    ASSERT_GT(last, first);
    for (const int number : {2014, 2015, first - 1, last + 1}) {
        EXPECT_THROW(TcYearOps::Create(year.org, number), TcError) << number;
        EXPECT_THROW(TcYearOps::Renumber(year.year, year.org, number), TcError) << number;
        // The two year rows are 2014 and 2015.
        EXPECT_EQ(Rows("year"), 2) << number;
        EXPECT_EQ(YearOf(year.year), 2014) << number;
        EXPECT_DOUBLE_EQ(Double("atmosphere", "factor_infl", air), 1) << number;
    }
    // Another organisation may have the number.
    EXPECT_GT(TcYearOps::Create(AddOrg().org, 2015), 0);
}

TEST_F(TcYearOpsTest, RemoveTakesTheYearWithEverythingBelowIt)
{
    const Node other = AddYear({year.org}, 2015);
    TcYearOps::Remove(year.year);
    EXPECT_EQ(Rows("year"), 1);
    EXPECT_EQ(YearOf(other.year), 2015);
    for (const char* table : {"quarter", "object", "type_nv", "prom", "atmosphere", "garbage"})
        EXPECT_EQ(Rows(table), 0) << table;
}

TEST_F(TcYearOpsTest, AFailingRemovalLeavesEverything)
{
    {
        FailingTrigger refuse("DELETE", "year");
        EXPECT_ANY_THROW(TcYearOps::Remove(year.year));
    }
    for (const char* table : {"year", "quarter", "object", "atmosphere", "garbage"})
        EXPECT_EQ(Rows(table), 1) << table;
    // There are two nv rows, kind 1 for the air row and kind 4 for the waste row, both in one
    // section.
    EXPECT_EQ(Rows("type_nv"), 2);
}

} // namespace
