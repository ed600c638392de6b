/*
 * Checks how an organisation's coefficient set is stored in and read from its [org] row. It does
 * this both through TOrgModel saves and through TFactors bound directly to a table, key column and
 * row id.
 */
#include "model/TFactors.h"

#include "base/TcError.h"
#include "calc/CalcFixture.h"
#include "model/TOrgModel.h"

#include <gtest/gtest.h>

namespace {

class TFactorsTest : public CalcFixture
{
protected:
    // Reads the eight stored coefficient columns as doubles in a fixed order, so flags come back
    // as 0 or -1 and ids as whole numbers.
    static QVariantList StoredSet(int orgId)
    {
        const auto query = TcDbHelper::Query(QStringLiteral("select [cb1], [cb2], [atmosphere_factor_id], "
                                                            "[water_factor_id], [cf], [rbK], [rbk_enabled], [s_dop] "
                                                            "from [org] where [id_org] = ")
                                             + QString::number(orgId));
        QVariantList values;
        for (int i = 0; i < query->FieldCount(); ++i)
            values << query->Value(i).toDouble();
        return values;
    }
};

TEST_F(TFactorsTest, ANewOrganisationGetsTheDefaultSet)
{
    TOrgModel org;
    org.Title = QStringLiteral("ООО \"Тундра\"");
    org.Save();
    EXPECT_EQ(StoredSet(org.Id), (QVariantList{0.0, 0.0, 8.0, 66.0, 0.25, 1.0, 0.0, 0.75}));
    EXPECT_EQ(org.Factors().AtmosphereFactorId, 8);
    EXPECT_EQ(org.Factors().WaterFactorId(), 66);
    EXPECT_FALSE(org.Factors().RbkEnabled);
}

TEST_F(TFactorsTest, AnUpdatedOrganisationWritesItsSetBack)
{
    TOrgModel created;
    created.Save();
    const auto org = TOrgModel::Get(created.Id);
    org->Factors().Factor2Id = 1;
    org->Factors().SetWaterFactorId(5);
    org->Factors().Rbk = 0.5;
    org->Factors().RbkEnabled = true;
    org->Save();
    // Factor2Id lands in the first column, cb1, and the enabled flag is written as -1; the
    // untouched defaults stay as they were.
    EXPECT_EQ(StoredSet(org->Id), (QVariantList{1.0, 0.0, 8.0, 5.0, 0.25, 0.5, -1.0, 0.75}));
}

TEST_F(TFactorsTest, BindWritesOnceAndReadGivesABoundSet)
{
    const int orgId = AddOrg().org;
    const auto factors = TFactors::Create();
    EXPECT_FALSE(factors->IsBinded());
    factors->Factor12Id = 1;
    factors->SDop = 0.25;
    factors->Bind(QStringLiteral("org"), QStringLiteral("id_org"), orgId);
    EXPECT_TRUE(factors->IsBinded());
    // A second Bind on an already bound set must throw with the already-binded message.
    try {
        factors->Bind(QStringLiteral("org"), QStringLiteral("id_org"), orgId);
        ADD_FAILURE() << "bound twice";
    } catch (const TcError& e) {
        EXPECT_EQ(e.Message(), QStringLiteral("Cannot bind factors: already binded"));
    }

    const auto read = TFactors::Read(QStringLiteral("org"), QStringLiteral("id_org"), orgId);
    EXPECT_TRUE(read->IsBinded());
    EXPECT_EQ(read->EntityId(), orgId);
    EXPECT_EQ(read->Factor12Id, 1);
    EXPECT_DOUBLE_EQ(read->SDop, 0.25);
    // Cf was never set here, yet it reads 0.25, the default that a created set carries into its
    // row.
    EXPECT_DOUBLE_EQ(read->Cf, 0.25);
}

TEST_F(TFactorsTest, WaterSubjectIsLoadedForTheCurrentRow)
{
    const auto factors = TFactors::Create();
    // Before any change, the default water factor gives subject 2 and factor 1.0. After
    // SetWaterFactorId(1), the subject is looked up again for the new row.
    EXPECT_EQ(factors->WaterSubjectId(), 2);
    EXPECT_DOUBLE_EQ(factors->WaterFactor(), 1.0);
    factors->SetWaterFactorId(1);
    EXPECT_EQ(factors->WaterSubjectId(), 1);
}

} // namespace
