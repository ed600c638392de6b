/*
 * Tests the helpers that add years and quarters to an organisation's tree. They cover the range of
 * years in the [infl] reference table, lookups of existing years and quarters, and copying the
 * eight coefficient columns from the parent row: the organisation for a year, the year for a
 * quarter. Factors reads those columns of one row as text, and SetFactors writes them from a raw
 * SQL assignment list. Invalid quarter requests must throw and write nothing.
 */
#include "calc/hierarchy/TcCreatePeriod.h"

#include "base/TcError.h"
#include "calc/CalcFixture.h"
#include "storage/TcQuery.h"

#include <gtest/gtest.h>

class TcCreatePeriodTest : public CalcFixture
{
protected:
    // The eight coefficient columns of one row, as text.
    static QStringList Factors(const QString& table, const QString& key, int id)
    {
        // Table and key are spliced into the query text, so callers pass bare names without
        // brackets.
        TcQuery row(TcDbHelper::Query(QStringLiteral("select * from [") + table + QStringLiteral("] where [") + key
                                      + QStringLiteral("] = ") + Num(id)));
        EXPECT_TRUE(row.Next());
        QStringList values;
        for (const QString& column : FactorColumns())
            values << QString::number(row.GetDouble(column));
        return values;
    }

    static void SetFactors(const QString& table, const QString& key, int id, const QString& assignments)
    {
        TcDbHelper::Exec(QStringLiteral("update [") + table + QStringLiteral("] set ") + assignments
                         + QStringLiteral(" where [") + key + QStringLiteral("] = ") + Num(id));
    }
};

TEST_F(TcCreatePeriodTest, YearsOfTheInflationTable)
{
    // Deleting later years fixes the top of the range at 2016 whatever the reference data holds;
    // the bottom, 2003, comes from the data itself.
    TcDbHelper::SprExec(QStringLiteral("delete from [infl] where [year] > 2016"));
    const auto range = TcCreatePeriod::InflationYears();
    EXPECT_EQ(range.first, 2003);
    EXPECT_EQ(range.last, 2016);
    // Contains is inclusive at both ends and false one year outside either end.
    EXPECT_TRUE(range.Contains(2003));
    EXPECT_TRUE(range.Contains(2016));
    EXPECT_FALSE(range.Contains(2017));
    EXPECT_FALSE(range.Contains(2002));
}

// The organisation's set, not the set of the year before.
TEST_F(TcCreatePeriodTest, NewYearTakesTheOrganisationsSet)
{
    const Node org = AddOrg();
    SetFactors("org", "id_org", org.org,
               "[cb1] = 3, [cb2] = 4, [atmosphere_factor_id] = 5, [water_factor_id] = 70, [cf] = 0.5, "
               "[rbK] = 1.25, [rbk_enabled] = -1, [s_dop] = 0.8");
    const Node previous = AddYear(org, 2015);
    // YearExists keys on both organisation and year number, so a 2015 year of one organisation
    // does not count for another.
    EXPECT_FALSE(TcCreatePeriod::YearExists(org.org, 2016));
    EXPECT_TRUE(TcCreatePeriod::YearExists(org.org, 2015));
    EXPECT_FALSE(TcCreatePeriod::YearExists(AddOrg().org, 2015));

    const int id = TcCreatePeriod::CreateYear(org.org, 2016);
    // The new year's id is greater than that of the year created before it.
    EXPECT_GT(id, previous.year);
    EXPECT_TRUE(TcCreatePeriod::YearExists(org.org, 2016));
    // rbk_enabled reads back as -1, the value written to the org row.
    EXPECT_EQ(Factors("year", "id_year", id), QStringList({"3", "4", "5", "70", "0.5", "1.25", "-1", "0.8"}));
    EXPECT_EQ(TcDbHelper::ScalarInteger("id_org", "select [id_org] from [year] where [id_year] = " + Num(id)), org.org);
}

TEST_F(TcCreatePeriodTest, NewQuarterTakesTheYearsSet)
{
    const Node org = AddOrg();
    const Node year = AddYear(org, 2016);
    SetFactors("year", "id_year", year.year,
               "[cb1] = 1, [cb2] = 2, [atmosphere_factor_id] = 3, [water_factor_id] = 4, [cf] = 0.1, "
               "[rbK] = 2, [rbk_enabled] = -1, [s_dop] = 0.5");
    // FindQuarter returns 0 when the year has no quarter with that number.
    EXPECT_EQ(TcCreatePeriod::FindQuarter(year.year, 3), 0);

    const int id = TcCreatePeriod::CreateQuarter(year.year, 3);
    EXPECT_EQ(TcCreatePeriod::FindQuarter(year.year, 3), id);
    EXPECT_EQ(TcCreatePeriod::FindQuarter(year.year, 2), 0);
    EXPECT_EQ(Factors("quarter", "id_quarter", id), QStringList({"1", "2", "3", "4", "0.1", "2", "-1", "0.5"}));
    TcQuery row(TcDbHelper::Query("select * from [quarter] where [id_quarter] = " + Num(id)));
    ASSERT_TRUE(row.Next());
    // The quarter's name is its number followed by "кв".
    EXPECT_EQ(row.GetString("quarter"), "3 кв");
    EXPECT_EQ(row.GetInteger("id_org"), org.org);
    EXPECT_EQ(row.GetInteger("id_year"), year.year);
    // perv_corr starts false.
    EXPECT_FALSE(row.GetBoolean("perv_corr"));
    // Either NULL or an empty string is accepted for director.
    EXPECT_TRUE(row.GetValue("director").isNull() || row.GetString("director").isEmpty());
}

TEST_F(TcCreatePeriodTest, QuarterOutsideTheYearOrOfNoYearIsRefused)
{
    const Node year = AddYear(AddOrg(), 2016);
    // Quarter numbers outside 1 to 4 and a year id that names no year all throw TcError. None of
    // them leaves a quarter row behind.
    EXPECT_THROW(TcCreatePeriod::CreateQuarter(year.year, 0), TcError);
    EXPECT_THROW(TcCreatePeriod::CreateQuarter(year.year, 5), TcError);
    EXPECT_THROW(TcCreatePeriod::CreateQuarter(year.year + 100, 1), TcError);
    EXPECT_EQ(Rows("quarter"), 0);
}
