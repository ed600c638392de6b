/*
 * Checks the read-only site queries of TcSiteReads. These cover the site's own name and address
 * and its full Info: period, territory and link to a fixed site. They also cover the fixed site's
 * texts and the gas factor list. Info and FixedNameAddress are checked first without a fixed site
 * and then with one.
 */
#include "ops/site/TcSiteReads.h"

#include "ops/site/SiteOpsFixture.h"

#include <gtest/gtest.h>

namespace {

class TcSiteReadsTest : public SiteOpsFixture
{
protected:
    // Inserts a fixed-site row of the air site's organisation with type 1 and links the air site
    // to it through id_prom_s; returns the new id.
    int FixedSite(const QString& name, const QString& address) const
    {
        const int fixed = Insert("prom_s", "id", {"id_org", "type", "name", "address"},
                                 {Num(airSite.org), "1", TcSqlLiteral::Text(name), TcSqlLiteral::Text(address)});
        TcDbHelper::Exec("update [prom] set [id_prom_s] = " + Num(fixed) + " where [id] = " + Num(airSite.prom));
        return fixed;
    }
};

TEST_F(TcSiteReadsTest, TheSiteOfItsPeriodWithOrWithoutItsFixedSite)
{
    // An id_prom_s of -1 leaves the site without a fixed site: Info then gives fixedId -1 and an
    // empty fixedName, and FixedNameAddress gives no value.
    TcDbHelper::Exec("update [prom] set [name] = \"Котельная\", [address] = \"ул. Мира, 1\", [id_prom_s] = -1");
    TcDbHelper::Exec("update [object] set [oktmo_region] = \"город Тюмень\"");
    const TcSiteReads::TNameAddress header = TcSiteReads::NameAddress(airSite.prom);
    EXPECT_EQ(header.name, "Котельная");
    EXPECT_EQ(header.address, "ул. Мира, 1");

    TcSiteReads::TSiteInfo info = TcSiteReads::Info(airSite.prom);
    EXPECT_EQ(info.name, "Котельная");
    EXPECT_EQ(info.address, "ул. Мира, 1");
    EXPECT_EQ(info.oktmo, "71701000");
    EXPECT_EQ(info.oktmoRegion, "город Тюмень");
    // The fixture's site lies in the first quarter of 2018, so the period texts come from its
    // branch.
    EXPECT_EQ(info.quarter, "1 кв");
    EXPECT_EQ(info.year, "2018");
    EXPECT_EQ(info.fixedId, -1);
    EXPECT_EQ(info.fixedName, QString());
    EXPECT_FALSE(TcSiteReads::FixedNameAddress(airSite.prom).has_value());

    const int fixed = FixedSite("Котельная №1", "ул. Мира, 3");
    info = TcSiteReads::Info(airSite.prom);
    EXPECT_EQ(info.fixedId, fixed);
    EXPECT_EQ(info.fixedName, "Котельная №1");
    const auto fixedTexts = TcSiteReads::FixedNameAddress(airSite.prom);
    ASSERT_TRUE(fixedTexts.has_value());
    EXPECT_EQ(fixedTexts->name, "Котельная №1");
    EXPECT_EQ(fixedTexts->address, "ул. Мира, 3");
}

// The reference's values in its order, with the user's decimal comma.
TEST_F(TcSiteReadsTest, GasFactorsAreTheReferencesValues)
{
    // Fractional values are formatted with a comma, as "4,5" shows.
    EXPECT_EQ(TcSiteReads::GasFactors(), QStringList({"1", "4,5", "6", "12", "25", "120"}));
}

} // namespace
