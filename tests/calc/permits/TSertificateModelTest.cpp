/*
 * Checks TSertificateModel, the static functions that keep the bindings between permits and sites
 * in cert_mappings. CreateMapping stores a binding with day counts of 1 and a new uuid.
 * RecountPromMappings then replaces the year, quarter and in-year day counts of every binding of
 * one site, and an older permit is cut to end the day before a newer one begins. The other
 * functions answer questions about a site and its bindings: their count, whether a permit is
 * bound, overlap with the site's quarter, an equal begin date, and the site's year, quarter and
 * kind.
 */
#include "calc/permits/TSertificateModel.h"

#include "calc/PermitFixture.h"

#include <gtest/gtest.h>

#include <QRegularExpression>

#include <vector>

namespace {

class TSertificateModelTest : public PermitFixture
{
};

// Day counts worked out on a calendar. Permits are bound in the order given
// and the site's bindings recounted once.
TEST_F(TSertificateModelTest, RecountPromMappingsCountsDays)
{
    // The expected counts are year days, days in the site's quarter and days of the year inside
    // the permit, as in the year_days, quarter_cross_days and period_cross_days columns.
    struct Validity
    {
        const char* begin;
        const char* end;
        MappingDays days;
    };
    // Both ends count. In 2018, 15.02 to 31.12 is 365 − 45 = 320 days of the year and 90 − 45 = 45
    // of Q1; in 2020 the same dates give 366 − 45 = 321 and 91 − 45 = 46. A permit longer than the
    // year is clipped to it, and the same-day permit gets 0 even for the year.
    const struct
    {
        const char* name;
        int year;
        int quarter;
        std::vector<Validity> permits;
    } cases[] = {
        {"whole year in Q1 of a non-leap year", 2018, 1, {{"2018-01-01", "2018-12-31", {365, 90, 365}}}},
        {"15.02 to 31.12 in Q1: 90 − 45 days, 319 + 1 in the year",
         2018,
         1,
         {{"2018-02-15", "2018-12-31", {365, 45, 320}}}},
        {"01.01 and 01.07 in Q3: the older ends 30.06",
         2018,
         3,
         {{"2018-01-01", "2018-12-31", {365, 0, 181}}, {"2018-07-01", "2018-12-31", {365, 92, 184}}}},
        {"newer permit bound first",
         2018,
         3,
         {{"2018-07-01", "2018-12-31", {365, 92, 184}}, {"2018-01-01", "2018-12-31", {365, 0, 181}}}},
        {"older permit ending before the newer begins is not cut",
         2018,
         2,
         {{"2018-01-01", "2018-04-30", {365, 30, 120}}, {"2018-06-01", "2018-12-31", {365, 30, 214}}}},
        {"same-day permit", 2018, 1, {{"2018-03-10", "2018-03-10", {0, 0, 0}}}},
        {"whole leap year in Q1", 2020, 1, {{"2020-01-01", "2020-12-31", {366, 91, 366}}}},
        {"15.02 to 31.12 of a leap year in Q1", 2020, 1, {{"2020-02-15", "2020-12-31", {366, 46, 321}}}},
        {"01.01 to 29.02 of a leap year in Q1", 2020, 1, {{"2020-01-01", "2020-02-29", {366, 60, 60}}}},
        {"several years, Q4", 2018, 4, {{"2017-07-01", "2019-06-30", {365, 92, 365}}}},
        {"first quarter only, site in Q3", 2018, 3, {{"2018-01-01", "2018-03-31", {365, 0, 90}}}},
        {"a year before", 2018, 1, {{"2017-01-01", "2017-12-31", {365, 0, 0}}}},
        {"inside Q2", 2019, 2, {{"2019-05-10", "2019-05-20", {365, 11, 11}}}},
    };
    // Each case has its own site, so bindings of one case never meet another's.
    for (const auto& c : cases) {
        const Node site = PeriodSite(c.year, c.quarter);
        std::vector<int> certs;
        for (const Validity& permit : c.permits) {
            certs.push_back(Permit(permit.begin, permit.end));
            TSertificateModel::CreateMapping(certs.back(), site.prom);
        }
        // One recount after all bindings; the two binding orders in Q3 give the same counts, so
        // the cut follows begin dates, not binding order.
        TSertificateModel::RecountPromMappings(site.prom);
        for (size_t i = 0; i < certs.size(); ++i)
            EXPECT_EQ(MappingCounts(certs[i], site.prom), c.permits[i].days) << c.name << ", permit " << i + 1;
    }
}

TEST_F(TSertificateModelTest, RecountTouchesOnlyTheSitesBindings)
{
    const Node site = PeriodSite(2018, 1);
    const Node other = PeriodSite(2018, 1);
    const int cert = Permit("2018-01-01", "2018-12-31");
    TSertificateModel::CreateMapping(cert, site.prom);
    TSertificateModel::CreateMapping(cert, other.prom);
    TSertificateModel::RecountPromMappings(site.prom);
    EXPECT_EQ(MappingCounts(cert, site.prom), (MappingDays{365, 90, 365}));
    // The other site's binding keeps the 1, 1, 1 that CreateMapping writes.
    EXPECT_EQ(MappingCounts(cert, other.prom), (MappingDays{1, 1, 1}));
}

TEST_F(TSertificateModelTest, CreateMappingStartsAtOneWithANewUuid)
{
    const Node site = PeriodSite(2018, 1);
    const int first = Permit("2018-01-01", "2018-12-31");
    const int second = Permit("2018-07-01", "2018-12-31");
    TSertificateModel::CreateMapping(first, site.prom);
    TSertificateModel::CreateMapping(second, site.prom);
    // Before any recount a binding holds 1 in all three counts.
    EXPECT_EQ(MappingCounts(first, site.prom), (MappingDays{1, 1, 1}));
    const auto uuids = TcDbHelper::Query("select [uuid] from [cert_mappings] order by [id]");
    const QString a = uuids->FieldByName("uuid").toString();
    uuids->Next();
    const QString b = uuids->FieldByName("uuid").toString();
    // The uuid is 32 lowercase hex digits with no separators.
    EXPECT_TRUE(QRegularExpression("^[0-9a-f]{32}$").match(a).hasMatch()) << a.toStdString();
    EXPECT_NE(a, b);
    EXPECT_EQ(TSertificateModel::MappingCount(site.prom), 2);
    EXPECT_TRUE(TSertificateModel::IsMapped(first, site.prom));

    // RemoveMapping drops only the given pair; the other permit stays bound.
    TSertificateModel::RemoveMapping(first, site.prom);
    EXPECT_FALSE(TSertificateModel::IsMapped(first, site.prom));
    EXPECT_TRUE(TSertificateModel::IsMapped(second, site.prom));
}

TEST_F(TSertificateModelTest, IntersectsNeedsADayOfTheQuarter)
{
    // Q2 2018 runs from 01.04 to 30.06; a permit beginning on its last day or ending on its second
    // day still shares a day with it.
    const Node site = PeriodSite(2018, 2);
    EXPECT_TRUE(TSertificateModel::Intersects(Permit("2018-01-01", "2018-12-31"), site.prom));
    EXPECT_TRUE(TSertificateModel::Intersects(Permit("2018-06-30", "2018-12-31"), site.prom));
    EXPECT_TRUE(TSertificateModel::Intersects(Permit("2018-01-01", "2018-04-02"), site.prom));
    // Ending at 00:00 of the quarter's first day falls under no rule.
    EXPECT_FALSE(TSertificateModel::Intersects(Permit("2018-01-01", "2018-04-01"), site.prom));
    EXPECT_FALSE(TSertificateModel::Intersects(Permit("2018-01-01", "2018-03-31"), site.prom));
    EXPECT_FALSE(TSertificateModel::Intersects(Permit("2018-07-01", "2018-12-31"), site.prom));
    EXPECT_FALSE(TSertificateModel::Intersects(Permit("2019-01-01", "2019-12-31"), site.prom));
}

TEST_F(TSertificateModelTest, HasEqualCertComparesBeginDatesOfOtherBindings)
{
    const Node site = PeriodSite(2018, 1);
    const int bound = Permit("2018-01-01", "2018-12-31");
    const int sameBegin = Permit("2018-01-01", "2019-12-31");
    const int otherBegin = Permit("2018-01-02", "2018-12-31");
    // With no bindings there is nothing to compare against.
    EXPECT_FALSE(TSertificateModel::HasEqualCert(sameBegin, site.prom));
    TSertificateModel::CreateMapping(bound, site.prom);
    // Only begin dates are compared: a different end date still matches, while a begin one day
    // later does not.
    EXPECT_TRUE(TSertificateModel::HasEqualCert(sameBegin, site.prom));
    EXPECT_FALSE(TSertificateModel::HasEqualCert(otherBegin, site.prom));
    // The permit itself does not count.
    EXPECT_FALSE(TSertificateModel::HasEqualCert(bound, site.prom));
}

TEST_F(TSertificateModelTest, SiteYearQuarterAndKind)
{
    // The third argument of PeriodSite is the kind that PromKind reads back.
    const Node site = PeriodSite(2019, 3, 4);
    EXPECT_EQ(TSertificateModel::PromYear(site.prom), 2019);
    EXPECT_EQ(TSertificateModel::PromQuarter(site.prom), 3);
    EXPECT_EQ(TSertificateModel::PromKind(site.prom), 4);
}

} // namespace
