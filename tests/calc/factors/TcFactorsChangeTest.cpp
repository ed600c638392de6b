/*
 * Checks TcCoefHelper::GetRbK against a table of cases, and TcFactorsChange::Apply, which writes a
 * coefficient set to a node given by id and level and recounts the payments of rows below it. The
 * fixture builds one quarter with two OKTMO sections and prepares changed, which each test passes
 * to Apply before reading tables back through Region and Double. Apply fills the derived
 * coefficients into the set it is given: SetUp never calls Init, yet AtmosphereFactor and Factor2
 * are set afterwards.
 */
#include "calc/factors/TcFactorsChange.h"

#include "base/TcError.h"
#include "calc/CalcFixture.h"
#include "calc/factors/TcCoefHelper.h"
#include "calc/factors/TcFactors.h"

#include <gtest/gtest.h>

namespace {

TEST(TcCoefHelperRbK, OneOverBackgroundPlusPermittedIncreaseWhenANormWasSet)
{
    const struct
    {
        bool normSet;
        double cf;
        double sDop;
        double k;
    } cases[] = {
        {false, 0.25, 0.75, 1.0}, {false, 0.5, 0.25, 1.0}, {true, 0.25, 0.75, 1.0},
        {true, 0.25, 0.25, 2.0},  {true, 0.5, 0.75, 0.8},
    };
    // The cases bear out k = 1 / (cf + sDop) when a norm is set and 1 otherwise: 1 / (0,25 + 0,25)
    // = 2 and 1 / (0,5 + 0,75) = 0,8, while the same inputs without a norm give 1.
    for (const auto& c : cases)
        EXPECT_DOUBLE_EQ(TcCoefHelper::GetRbK(c.normSet, c.cf, c.sDop), c.k)
            << c.normSet << " " << c.cf << " " << c.sDop;
}

// One OKTMO section with an air site, a transport section and a water site,
// each with one row paid at the default coefficients (all 1 but the air
// coefficient 2 of region 8); a second section beside it.
class TcFactorsChangeTest : public CalcFixture
{
protected:
    void SetUp() override
    {
        CalcFixture::SetUp();
        const Node quarter = AddQuarter(AddYear(AddOrg()));
        section = AddSection(quarter);
        air = AddSite(AddNv(section, 1));
        // The transport section gets no site; its row is added to the NV section node itself.
        transport = AddNv(section, 2);
        water = AddSite(AddNv(section, 3));
        airRow = AddRow("atmosphere", air, AirColumns(), {"10", "0", "0", "0", "100", "1", "1", "2", "1", "1", "1"});
        transportRow = AddRow(
            "transport", transport,
            {"fuel_fact", "norm_pay", "factor_ecol", "addit_factor2", "addit_factor12", "factor_infl", "total"},
            {"10", "100", "2", "1", "1", "1", "0"});
        waterRow = AddRow("water", water,
                          {"name", "fact_dump", "ust_pds", "ust_vss", "norm_pay_pds", "norm_pay_vss", "factor_norm_pay",
                           "factor_ecol", "addit_factor2", "factor_subst", "factor_infl"},
                          {"\"Взвешенные вещества\"", "10", "0", "0", "0", "100", "1", "1", "1", "1", "1"});
        // A sibling section in the same quarter with the same air row; its region and totals must
        // stay as they were.
        otherAir = AddSite(AddNv(AddSection(quarter), 1));
        otherRow = AddRow("atmosphere", otherAir, AirColumns(),
                          {"10", "0", "0", "0", "100", "1", "1", "2", "1", "1", "1"});

        changed.AtmosphereFactorId = 3; // air 1,9, soil 1,6
        // Index 1 makes Factor2 2, doubling every recounted payment.
        changed.Coef2Index = 1;
        changed.rbK = 0.8;
        changed.cf = 0.5;
        changed.rbKEnabled = true;
        changed.sDop = 0.75;
    }

    static QStringList AirColumns()
    {
        return {"fact_emmision", "ust_pdv",     "ust_vsv",       "norm_pay_pdv",   "norm_pay_vsv", "factor_norm",
                "factor_gas",    "factor_ecol", "addit_factor2", "addit_factor12", "factor_infl"};
    }

    // Reads the region id stored on one row of a hierarchy table, found by its key column.
    static int Region(const QString& table, const QString& key, int id)
    {
        return TcDbHelper::ScalarInteger("atmosphere_factor_id", "select [atmosphere_factor_id] from [" + table
                                                                     + "] where [" + key + "] = " + Num(id));
    }

    Node section, air, transport, water, otherAir;
    int airRow = 0, transportRow = 0, waterRow = 0, otherRow = 0;
    TcFactors changed;
};

// Air section: the transport partner takes the set, only the air rows are
// paid anew: 10 t above the limit × 100 × 1,9 × 2 = 3800.
TEST_F(TcFactorsChangeTest, AirSectionGivesItsSetToTransportAndRecountsItsOwnRows)
{
    const double otherBefore = Double("atmosphere", "total", otherRow);
    // Level 4 is the NV section: the set reaches it, its site and its transport partner, while the
    // water section and the OKTMO section above keep region 8.
    TcFactorsChange::Apply(changed, air.type, 4);

    EXPECT_DOUBLE_EQ(changed.AtmosphereFactor, 1.9);
    EXPECT_DOUBLE_EQ(changed.Factor2, 2.0);
    EXPECT_EQ(Region("type_nv", "id_type", air.type), 3);
    EXPECT_EQ(Region("prom", "id", air.prom), 3);
    EXPECT_EQ(Region("type_nv", "id_type", transport.type), 3);
    EXPECT_EQ(Region("type_nv", "id_type", water.type), 8);
    EXPECT_EQ(Region("object", "id_object", section.object), 8);

    EXPECT_DOUBLE_EQ(Double("atmosphere", "factor_ecol", airRow), 1.9);
    EXPECT_DOUBLE_EQ(Double("transport", "factor_ecol", transportRow), 1.9);
    EXPECT_DOUBLE_EQ(Double("transport", "addit_factor2", transportRow), 2.0);
    EXPECT_DOUBLE_EQ(Double("water", "factor_subst", waterRow), 1.0);

    EXPECT_NEAR(Double("atmosphere", "total", airRow), 3800.0, 1e-9);
    // The transport row takes the new coefficients, but its total stays 0.
    EXPECT_DOUBLE_EQ(Double("transport", "total", transportRow), 0.0);
    EXPECT_DOUBLE_EQ(Double("atmosphere", "total", otherRow), otherBefore);
}

TEST_F(TcFactorsChangeTest, OktmoSectionRecountsEveryRowBelowIt)
{
    // Level 3 is the OKTMO section: every NV section below it, the water one included, takes
    // region 3.
    TcFactorsChange::Apply(changed, section.object, 3);
    EXPECT_EQ(Region("type_nv", "id_type", water.type), 3);
    EXPECT_GT(Double("atmosphere", "total", airRow), 0.0);
    EXPECT_GT(Double("transport", "total", transportRow), 0.0);
    // The set's rbK of 0,8 lands in the water row's factor_subst.
    EXPECT_DOUBLE_EQ(Double("water", "factor_subst", waterRow), 0.8);
    // 10 t above the limit × 100 × 2 × 0,8
    EXPECT_NEAR(Double("water", "total", waterRow), 1600.0, 1e-9);
    // The sibling section lies outside the node, so its site keeps region 8 and its row factor 2.
    EXPECT_EQ(Region("prom", "id", otherAir.prom), 8);
    EXPECT_DOUBLE_EQ(Double("atmosphere", "factor_ecol", otherRow), 2.0);
}

// A row the recount cannot pay stops the change: nothing is written.
TEST_F(TcFactorsChangeTest, AFailedRecountLeavesEverythingAsItWas)
{
    // A non-numeric emission leaves the air row unpayable, so the recount throws.
    TcDbHelper::Exec("update [atmosphere] set [fact_emmision] = \"десять\" where [id] = " + Num(airRow));
    EXPECT_THROW(TcFactorsChange::Apply(changed, section.object, 3), TcError);
    // The section's region, the transport section's region and the transport row's factor all keep
    // their old values.
    EXPECT_EQ(Region("object", "id_object", section.object), 8);
    EXPECT_EQ(Region("type_nv", "id_type", transport.type), 8);
    EXPECT_DOUBLE_EQ(Double("transport", "factor_ecol", transportRow), 2.0);
}

} // namespace
