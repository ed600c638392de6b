/*
 * Checks TcTrayReads::Place, which finds the quarter, year, OKTMO code and region of a site row or
 * an NV section row. Both key forms must give the same place. A missing row gives no value. A row
 * whose section is gone still gives its period but empty territory texts.
 */
#include "ops/tray/TcTrayReads.h"

#include "calc/CalcFixture.h"

#include <gtest/gtest.h>

namespace {

class TcTrayReadsTest : public CalcFixture
{
};

TEST_F(TcTrayReadsTest, ASiteOrSectionLiesInItsQuarterYearAndTerritory)
{
    // The chain runs organisation, year 2026, quarter, section, kind 1 NV section, then site.
    const Node site = AddSite(AddNv(AddSection(AddQuarter(AddYear(AddOrg(), 2026))), 1));
    // Every object row gets this region, the one the fixture's section belongs to.
    TcDbHelper::Exec("update [object] set [oktmo_region] = \"город Тюмень\"");
    const struct
    {
        const char* table;
        const char* key;
        int id;
    } cases[] = {{"prom", "id", site.prom}, {"type_nv", "id_type", site.type}};
    for (const auto& test : cases) {
        const auto place = TcTrayReads::Place(test.table, test.key, test.id);
        ASSERT_TRUE(place.has_value()) << test.table;
        EXPECT_EQ(place->quarter, "1 кв") << test.table;
        EXPECT_EQ(place->year, "2026") << test.table;
        EXPECT_EQ(place->oktmo, "71701000") << test.table;
        EXPECT_EQ(place->region, "город Тюмень") << test.table;
    }
    // No prom row has the next id, so Place gives no value.
    EXPECT_FALSE(TcTrayReads::Place("prom", "id", site.prom + 1).has_value()) << "a row that is gone";

    // With the object rows deleted, the site and its year remain but the territory can no longer
    // be found.
    TcDbHelper::Exec("delete from [object]");
    const auto orphan = TcTrayReads::Place("prom", "id", site.prom);
    ASSERT_TRUE(orphan.has_value());
    EXPECT_EQ(orphan->year, "2026");
    EXPECT_EQ(orphan->oktmo, QString()) << "the section is gone";
    EXPECT_EQ(orphan->region, QString());
}

} // namespace
