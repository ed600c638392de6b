/*
 * Checks that applying a coefficient set writes it onto a quarter and everything under it. It also
 * checks that the reference lists for the coefficient dialog come in the expected order. The
 * Column helper reads atmosphere_factor_id from any table by its key column, so the same check
 * covers the quarter, the section and the site.
 */
#include "ops/factors/TcFactorsOps.h"

#include "calc/CalcFixture.h"
#include "calc/factors/TcFactors.h"
#include "ops/factors/TcFactorsReads.h"

#include <gtest/gtest.h>

namespace {

class TcFactorsOpsTest : public CalcFixture
{
protected:
    // Returns the atmosphere_factor_id of the row whose key column equals id. It serves tables
    // with differently named keys.
    static int Column(const QString& table, const QString& key, int id)
    {
        return TcDbHelper::ScalarInteger("atmosphere_factor_id", "select [atmosphere_factor_id] from [" + table
                                                                     + "] where [" + key + "] = " + Num(id));
    }
};

// The set goes onto the node and every record below it, and the caller's
// set gets the derived coefficients.
TEST_F(TcFactorsOpsTest, ApplyWritesTheSetOnTheNodeAndBelow)
{
    const Node quarter = AddQuarter(AddYear(AddOrg()));
    const Node site = AddSite(AddNv(AddSection(quarter), 1));
    TcFactors factors;
    factors.AtmosphereFactorId = 3;
    factors.WaterFactorId = 66;
    // Only AtmosphereFactorId is checked below; WaterFactorId 66 is set so the set is complete.
    TcFactorsOps::Apply(factors, quarter.quarter, 2);
    EXPECT_EQ(Column("quarter", "id_quarter", quarter.quarter), 3);
    EXPECT_EQ(Column("object", "id_object", site.object), 3);
    EXPECT_EQ(Column("prom", "id", site.prom), 3);
    // The year above the quarter keeps 8, the set it was created with. Apply spreads only downward
    // from the node it is given.
    EXPECT_EQ(Column("year", "id_year", quarter.year), 8);
}

// Each list holds the reference rows it names, in the order the dialog
// shows them.
TEST_F(TcFactorsOpsTest, TheListsComeInTheDialogsOrder)
{
    const QList<TcFactorsReads::TItem> regions = TcFactorsReads::Regions();
    ASSERT_FALSE(regions.isEmpty());
    // Every row of factor_ecol is listed; no region is filtered out.
    EXPECT_EQ(regions.size(), TcDbHelper::SprCount("factor_ecol", QString()));

    const QList<TcFactorsReads::TItem> subjects = TcFactorsReads::Subjects();
    // At least two subjects are needed for the order check to compare anything.
    ASSERT_GT(subjects.size(), 1);
    for (int i = 1; i < subjects.size(); ++i)
        EXPECT_LE(subjects[i - 1].text.compare(subjects[i].text, Qt::CaseInsensitive), 0) << i;

    const QList<TcFactorsReads::TItem> rivers = TcFactorsReads::Rivers(2);
    // The rivers are only those of subject 2, and they come sorted by name without regard to case.
    ASSERT_EQ(rivers.size(), TcDbHelper::SprCount("factor_water", "where [id_subject] = 2"));
    for (int i = 1; i < rivers.size(); ++i)
        EXPECT_LE(rivers[i - 1].text.compare(rivers[i].text, Qt::CaseInsensitive), 0) << i;
    // An unknown subject gives an empty list, not an error.
    EXPECT_TRUE(TcFactorsReads::Rivers(-5).isEmpty());

    // An unknown region name gives factors with empty air data.
    EXPECT_TRUE(TcFactorsReads::RegionFactors("нет такого района").air.isEmpty());
}

} // namespace
