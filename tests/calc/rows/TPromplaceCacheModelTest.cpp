/*
 * Tests the site cache, which reads once at construction the site's type, object, quarter, year
 * and organisation keys, the inflation indices for norms of 2003 and 2005, two local settings and
 * two organisation flags. Update reloads all of it for another site. The transport cache is keyed
 * by the type instead and is checked for the same keys.
 */
#include "calc/rows/TPromplaceCacheModel.h"

#include "calc/RowModelFixture.h"
#include "calc/rows/TTransportCacheModel.h"
#include "storage/TcLocalConfig.h"

#include <gtest/gtest.h>

namespace {

class TPromplaceCacheModelTest : public RowModelFixture
{
};

TEST_F(TPromplaceCacheModelTest, SiteKeysInflationSettingsAndOrganisation)
{
    // These values test how the cache reads them back: small_business −1 comes out true and
    // type_prod 2 comes out as industry type 1.
    TcDbHelper::Exec(QStringLiteral("update [org] set [small_business] = -1, [type_prod] = 2 where [id_org] = ")
                     + Num(airSite.org));
    const TPromplaceCacheModel cache(airSite.prom);
    EXPECT_EQ(cache.promId, airSite.prom);
    EXPECT_EQ(cache.CachedNvId, airSite.type);
    EXPECT_EQ(cache.CachedOKATOId, airSite.object);
    EXPECT_EQ(cache.CachedQuarterId, airSite.quarter);
    EXPECT_EQ(cache.CachedYearId, airSite.year);
    EXPECT_EQ(cache.CachedOrgId, airSite.org);
    EXPECT_DOUBLE_EQ(cache.CachedInfl03, kInfl03);
    EXPECT_DOUBLE_EQ(cache.CachedInfl05, kInfl05);
    // Both checks are on by default in the local settings.
    EXPECT_EQ(cache.CachedCheckUnknownFkko, 1);
    EXPECT_EQ(cache.CachedCheckDuplicateSubstance, 1);
    EXPECT_TRUE(cache.CachedSmallBusiness);
    EXPECT_EQ(cache.CachedIndustryType, 1); // stored as 2
}

TEST_F(TPromplaceCacheModelTest, OnlyNormsOf2003And2005AreIndexed)
{
    const TPromplaceCacheModel cache(airSite.prom);
    EXPECT_DOUBLE_EQ(cache.InflationFor(2003), kInfl03);
    EXPECT_DOUBLE_EQ(cache.InflationFor(2005), kInfl05);
    // Any other year, including 0, gives 1, so those norms are not indexed.
    for (int year : {0, 2004, 2016, 2025})
        EXPECT_DOUBLE_EQ(cache.InflationFor(year), 1.0) << year;
}

// A report year that the reference table lacks prices the old norms at 0.
TEST_F(TPromplaceCacheModelTest, ReportYearWithoutInflationRowGivesZero)
{
    // The site's year now has no inflation row, so both indices are 0 and any norm of 2003 or 2005
    // pays 0.
    TcDbHelper::Exec(QStringLiteral("update [year] set [year] = 2099 where [id_year] = ") + Num(airSite.year));
    const TPromplaceCacheModel cache(airSite.prom);
    EXPECT_EQ(cache.CachedInfl03, 0.0);
    EXPECT_EQ(cache.CachedInfl05, 0.0);
}

TEST_F(TPromplaceCacheModelTest, UpdateReloadsForAnotherSiteAndSettings)
{
    TPromplaceCacheModel cache(airSite.prom);
    // Changed before Update, which shows that Update rereads the local settings as well as the
    // site keys.
    TcLocalConfig::SetVal(QStringLiteral("check_duplicate_substance"), QStringLiteral("0"));
    cache.Update(waterSite.prom);
    EXPECT_EQ(cache.promId, waterSite.prom);
    EXPECT_EQ(cache.CachedNvId, waterSite.type);
    EXPECT_EQ(cache.CachedCheckDuplicateSubstance, 0);
}

TEST_F(TPromplaceCacheModelTest, TransportSectionCache)
{
    // Built from the transport type, not a site, so nvId replaces promId.
    const TTransportCacheModel cache(transportNv.type);
    EXPECT_EQ(cache.nvId, transportNv.type);
    EXPECT_EQ(cache.CachedOKATOId, transportNv.object);
    EXPECT_EQ(cache.CachedQuarterId, transportNv.quarter);
    EXPECT_EQ(cache.CachedYearId, transportNv.year);
    EXPECT_EQ(cache.CachedOrgId, transportNv.org);
    EXPECT_DOUBLE_EQ(cache.CachedInfl05, kInfl05);
    EXPECT_EQ(cache.CachedCheckDuplicateSubstance, 1);
}

} // namespace
