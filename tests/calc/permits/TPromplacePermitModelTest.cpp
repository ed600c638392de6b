/*
 * Checks TPromplacePermitModel, the state of a site's permit panel. Init clears it, and Update
 * reads the permits bound to a site to fill the first and, when there is one, the second permit's
 * date, number and validity text. What Update finds decides whether the first line is tinted and
 * how tall the second panel is.
 */
#include "calc/permits/TPromplacePermitModel.h"

#include "calc/PermitFixture.h"
#include "calc/permits/TSertificateModel.h"

#include <gtest/gtest.h>

namespace {

class TPromplacePermitModelTest : public PermitFixture
{
};

TEST_F(TPromplacePermitModelTest, NoPermitTintsTheFirstLine)
{
    const Node site = PeriodSite(2018, 1);
    TPromplacePermitModel model;
    model.Init();
    EXPECT_FALSE(model.SecondPermitVisible);
    EXPECT_EQ(model.SecondPermitPanelHeight(), 0);
    model.Update(site.prom);
    // With no binding the first line is tinted and every text stays empty.
    EXPECT_TRUE(model.FirstPermitTinted);
    EXPECT_FALSE(model.SecondPermitVisible);
    EXPECT_EQ(model.FirstPermitDate, QString());
    EXPECT_EQ(model.FirstPermitNumber, QString());
    EXPECT_EQ(model.FirstPermitLifetime, QString());
    EXPECT_EQ(TPromplacePermitModel::EmptyTintValue, 0xF5E9DFu);
}

TEST_F(TPromplacePermitModelTest, OneAndTwoPermits)
{
    const Node site = PeriodSite(2018, 3);
    // CreateMapping binds without checks or recount; the number is shown as stored, quotes
    // included.
    TSertificateModel::CreateMapping(Permit("2018-01-01", "2018-12-31", 1, "12-\"А\""), site.prom);
    TPromplacePermitModel model;
    model.Init();
    model.Update(site.prom);
    EXPECT_FALSE(model.FirstPermitTinted);
    EXPECT_FALSE(model.SecondPermitVisible);
    EXPECT_EQ(model.FirstPermitDate, "01.01.2018");
    EXPECT_EQ(model.FirstPermitNumber, "12-\"А\"");
    EXPECT_EQ(model.FirstPermitLifetime, "С 01.01.2018 по 31.12.2018");
    EXPECT_EQ(model.SecondPermitLifetime, QString());

    TSertificateModel::CreateMapping(Permit("2018-07-01", "2019-06-30", 1, "13"), site.prom);
    // A second binding shows the second panel at a height of 27.
    model.Update(site.prom);
    EXPECT_TRUE(model.SecondPermitVisible);
    EXPECT_EQ(model.SecondPermitPanelHeight(), 27);
    EXPECT_EQ(model.SecondPermitNumber, "13");
    EXPECT_EQ(model.SecondPermitLifetime, "С 01.07.2018 по 30.06.2019");

    // Init clears both permits, so Update is needed again to show them.
    model.Init();
    EXPECT_FALSE(model.SecondPermitVisible);
    EXPECT_EQ(model.FirstPermitNumber, QString());
    EXPECT_EQ(model.SecondPermitNumber, QString());
}

} // namespace
