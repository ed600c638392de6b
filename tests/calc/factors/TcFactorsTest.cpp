/*
 * Exercises TcFactors and TcCoefHelper. Get loads the stored set of a node given by id and level 0
 * to 5 (organisation, year, quarter, OKTMO section, NV section, site). Init derives the
 * coefficients from the region and the two indexes, and the GetCoef*String methods render them as
 * labelled texts. Save writes a set to a node and to everything below it. TcFactorsTest builds one
 * section with air, transport and water NV sections; TcFactorsSaveTest builds three populated
 * sections over two organisations and counts the rows each save reaches.
 */
#include "calc/factors/TcFactors.h"

#include "base/TcError.h"
#include "calc/CalcFixture.h"
#include "calc/factors/TcCoefHelper.h"
#include "support/LocaleScope.h"

#include <gtest/gtest.h>

namespace {

class TcFactorsTest : public CalcFixture
{
protected:
    void SetUp() override
    {
        CalcFixture::SetUp();
        section = AddSection(AddQuarter(AddYear(AddOrg())));
        airSite = AddSite(AddNv(section, 1));
        // Transport is the only NV section here without a site.
        transportNv = AddNv(section, 2);
        waterSite = AddSite(AddNv(section, 3));
    }

    Node section, airSite, transportNv, waterSite;
};

TEST_F(TcFactorsTest, GetResolvesTheStoredSetOfEachLevel)
{
    // Only the air site carries a set of its own; the levels above it keep the fixture's stored
    // values.
    TcDbHelper::Exec(QStringLiteral("update [prom] set [cb1] = 1, [cb2] = 1, [atmosphere_factor_id] = 3, "
                                    "[rbK] = 0.8, [cf] = 0.1, [rbk_enabled] = -1, [s_dop] = 0.25 where [id] = ")
                     + Num(airSite.prom));
    const struct
    {
        int level;
        int id;
        int atmosphereFactorId;
    } cases[] = {
        {0, airSite.org, 8},    {1, airSite.year, 8}, {2, airSite.quarter, 8},
        {3, airSite.object, 8}, {4, airSite.type, 8}, {5, airSite.prom, 3},
    };
    for (const auto& c : cases) {
        // Each level reads its own row, so only level 5 sees region 3; water ids 66 and 2 come out
        // at every level, the site included, whose update left them alone.
        const auto factors = TcFactors::Get(c.id, c.level);
        EXPECT_EQ(factors->AtmosphereFactorId, c.atmosphereFactorId) << c.level;
        EXPECT_EQ(factors->WaterFactorId, 66) << c.level;
        EXPECT_EQ(factors->WaterSubjectId, 2) << c.level;
    }
    // Columns cb1 and cb2 read back as Coef2Index and Coef12Index, and rbk_enabled = -1 reads as
    // true.
    const auto site = TcFactors::Get(airSite.prom, 5);
    EXPECT_EQ(site->Coef2Index, 1);
    EXPECT_EQ(site->Coef12Index, 1);
    EXPECT_DOUBLE_EQ(site->rbK, 0.8);
    EXPECT_DOUBLE_EQ(site->cf, 0.1);
    EXPECT_TRUE(site->rbKEnabled);
    EXPECT_DOUBLE_EQ(site->sDop, 0.25);
}

TEST_F(TcFactorsTest, GetRefusesUnknownLevelsAndMissingNodes)
{
    const struct
    {
        int id;
        int level;
        const char* message;
    } cases[] = {
        {section.org, 6, "Undefined node, cannot load factor coefficients."},
        {section.org, -1, "Undefined node, cannot load factor coefficients."},
        {999, 0, "Cannot resolve data for selected node entity."},
        {999, 5, "Cannot resolve data for selected node entity."},
    };
    // Levels outside 0 to 5 give one message, and an id with no row at a valid level gives the
    // other; a Get that returns normally is recorded as a failure.
    for (const auto& c : cases) {
        try {
            TcFactors::Get(c.id, c.level);
            ADD_FAILURE() << c.level;
        } catch (const TcError& e) {
            EXPECT_EQ(e.Message(), QString::fromUtf8(c.message));
        }
    }
}

// Region 8 (air 2, soil 1,7) and region 3 (air 1,9, soil 1,6); the indexes
// give 2 and 1,2 only for 1, anything else 1.
TEST_F(TcFactorsTest, InitDerivesTheCoefficients)
{
    const struct
    {
        int region, cb1, cb2;
        double air, ground, factor2, factor12;
    } cases[] = {
        {8, 0, 0, 2, 1.7, 1, 1},
        {3, 1, 1, 1.9, 1.6, 2, 1.2},
        {1, 2, 5, 1.4, 1.4, 1, 1},
        {999, 0, 0, 0, 0, 1, 1},
    };
    // Each case starts from a fresh set. Region 1 gives 1,4 for both factors, and the unknown
    // region 999 gives 0 for both. Indexes 2 and 5 fall back to 1 just as 0 does, and WaterFactor
    // comes out 1 whatever the region.
    for (const auto& c : cases) {
        TcFactors factors;
        factors.AtmosphereFactorId = c.region;
        factors.Coef2Index = c.cb1;
        factors.Coef12Index = c.cb2;
        factors.Init();
        EXPECT_DOUBLE_EQ(factors.AtmosphereFactor, c.air) << c.region;
        EXPECT_DOUBLE_EQ(factors.GroundFactor, c.ground) << c.region;
        EXPECT_DOUBLE_EQ(factors.WaterFactor, 1.0) << c.region;
        EXPECT_DOUBLE_EQ(factors.Factor2, c.factor2) << c.region;
        EXPECT_DOUBLE_EQ(factors.Factor12, c.factor12) << c.region;
    }
}

TEST_F(TcFactorsTest, CoefStringsUseTheUsersSeparator)
{
    // Under the Russian locale the decimals are printed with a comma, as in 1,2 and 0,8.
    const LocaleScope russian(LocaleScope::Russian());
    TcFactors factors;
    factors.Coef12Index = 1;
    factors.rbK = 0.8;
    // Coef2Index is left alone, so the second text reads 1 for every kind.
    factors.Init();
    const struct
    {
        int kind;
        const char* coef1;
        const char* coef3;
    } cases[] = {
        {1, "Экологической значимости: 2", "Выброс в атмосферу городов: 1,2"},
        {2, "Экологической значимости: 2", "Выброс в атмосферу городов: 1,2"},
        {3, "Экологической значимости: 1", "Коэффициент взвешенных веществ: 0,8"},
        {4, "Экологической значимости: 1,7", ""},
        {5, "Экологической значимости: ", ""},
    };
    // The first text's value is 2 for kinds 1 and 2, 1 for kind 3 and 1,7 for kind 4, matching the
    // air, water and soil factors Init gave region 8 above. Kind 5 prints the label with no value,
    // and kinds 4 and 5 have no third text.
    for (const auto& c : cases) {
        EXPECT_EQ(factors.GetCoef1String(c.kind), QString::fromUtf8(c.coef1));
        EXPECT_EQ(factors.GetCoef2String(c.kind), QStringLiteral("Особо охраняемой территории: 1"));
        EXPECT_EQ(factors.GetCoef3String(c.kind), QString::fromUtf8(c.coef3));
    }
}

TEST_F(TcFactorsTest, CoefHelperTextsAndReferenceScalars)
{
    // Index 1 is the only one that raises either text, and the scalars for region 8 match the Init
    // test; an unknown water id gives 0.
    EXPECT_EQ(TcCoefHelper::GetCb1(0), QStringLiteral("1"));
    EXPECT_EQ(TcCoefHelper::GetCb1(1), QStringLiteral("2"));
    EXPECT_EQ(TcCoefHelper::GetCb2(0), QStringLiteral("1"));
    EXPECT_EQ(TcCoefHelper::GetCb2(1), QStringLiteral("1,2"));
    EXPECT_DOUBLE_EQ(TcCoefHelper::GetCb3Air(8), 2.0);
    EXPECT_DOUBLE_EQ(TcCoefHelper::GetCb3Ground(8), 1.7);
    EXPECT_DOUBLE_EQ(TcCoefHelper::GetWaterCoef(66), 1.0);
    EXPECT_DOUBLE_EQ(TcCoefHelper::GetWaterCoef(-5), 0.0);
}

TEST_F(TcFactorsTest, AirAndTransportSectionsArePartners)
{
    const Node waterNv = waterSite;
    // Air and transport sections of one OKTMO section point at each other; water, an unknown id
    // and a lone air section have no partner.
    EXPECT_EQ(TcCoefHelper::GetPairedNvSection(airSite.type), transportNv.type);
    EXPECT_EQ(TcCoefHelper::GetPairedNvSection(transportNv.type), airSite.type);
    EXPECT_EQ(TcCoefHelper::GetPairedNvSection(waterNv.type), std::nullopt);
    EXPECT_EQ(TcCoefHelper::GetPairedNvSection(999), std::nullopt);
    // This air section sits in a section of its own, with no transport section beside it.
    const Node lonelyAir = AddNv(AddSection(section), 1);
    EXPECT_EQ(TcCoefHelper::GetPairedNvSection(lonelyAir.type), std::nullopt);
}

// Save below one node: two OKTMO sections with an air, a water and a waste
// site and a transport section each, and a second organisation beside. The
// saved set (region 3, cb1 = cb2 = 1) is recognised by its region in the
// hierarchy tables and by addit_factor2 = 2 on the substance rows.
class TcFactorsSaveTest : public CalcFixture
{
protected:
    void SetUp() override
    {
        CalcFixture::SetUp();
        const Node quarter = AddQuarter(AddYear(AddOrg()));
        // Two sections share the first organisation's quarter; the third belongs to a second
        // organisation, which no save here reaches.
        first = Populate(AddSection(quarter));
        Populate(AddSection(quarter));
        Populate(AddSection(AddQuarter(AddYear(AddOrg()))));
        saved.AtmosphereFactorId = 3;
        saved.WaterFactorId = 5;
        saved.Coef2Index = 1;
        saved.Coef12Index = 1;
        saved.rbK = 0.8;
        saved.cf = 0.1;
        saved.rbKEnabled = true;
        saved.sDop = 0.25;
        // Init fills the derived factors before Save, so the rows can be checked for 1,9, 1,6, 1,2
        // and addit_factor2 = 2.
        saved.Init();
    }

    struct Sites
    {
        Node air, transportNv, water, waste;
    };

    // Each section gets air, water and waste sites plus a transport NV section, and five rows with
    // 9 in every coefficient column. Two of those rows are water rows: one named for suspended
    // matter and one not.
    static Sites Populate(const Node& section)
    {
        Sites s{AddSite(AddNv(section, 1)), AddNv(section, 2), AddSite(AddNv(section, 3)), AddSite(AddNv(section, 4))};
        const QStringList factors{"factor_ecol", "addit_factor2"};
        const QStringList stale{"9", "9"};
        AddRow("atmosphere", s.air, factors + QStringList{"addit_factor12"}, stale + QStringList{"9"});
        AddRow("transport", s.transportNv, factors + QStringList{"addit_factor12", "total"},
               stale + QStringList{"9", "0"});
        AddRow("water", s.water, factors + QStringList{"name", "factor_subst"},
               stale + QStringList{"\"Взвешенные вещества\"", "9"});
        AddRow("water", s.water, factors + QStringList{"name", "factor_subst"},
               stale + QStringList{"\"Нефтепродукты\"", "9"});
        AddRow("garbage", s.waste, factors, stale);
        return s;
    }

    // Counts hierarchy rows carrying the saved region 3.
    static int WithSet(const char* table)
    {
        return Rows(QString::fromLatin1(table), QStringLiteral("where [atmosphere_factor_id] = 3"));
    }
    // Counts substance rows whose addit_factor2 went from the stale 9 to 2.
    static int Rewritten(const char* table)
    {
        return Rows(QString::fromLatin1(table), QStringLiteral("where [addit_factor2] = 2"));
    }

    Sites first;
    TcFactors saved;
};

// One save case: the level and the Node member supplying the id, whether to start from the
// transport NV section, then the expected changed-row counts per table.
struct SaveScope
{
    const char* name;
    int level;
    int CalcFixture::Node::*key;
    bool transportSection;
    int org, year, quarter, object, typeNv, prom;
    int atmosphere, transport, water, garbage;
};

// Lets gtest print a parameter by its name.
void PrintTo(const SaveScope& scope, std::ostream* os)
{
    *os << scope.name;
}

class TcFactorsSaveScopeTest : public TcFactorsSaveTest, public ::testing::WithParamInterface<SaveScope>
{
};

TEST_P(TcFactorsSaveScopeTest, SaveReachesEverythingBelowTheNodeOnly)
{
    const SaveScope& c = GetParam();
    // Only the transport case starts from the transport NV section; the others take the air site's
    // node and pick its id through key.
    const Node& node = c.transportSection ? first.transportNv : first.air;
    saved.Save(node.*c.key, c.level);
    // For the organisation case, the first organisation's two sections give 8 NV sections, 6
    // sites, 2 air, 2 transport, 4 water and 2 waste rows. At NV level a save reaches that section
    // alone, not its air or transport partner.
    EXPECT_EQ(WithSet("org"), c.org);
    EXPECT_EQ(WithSet("year"), c.year);
    EXPECT_EQ(WithSet("quarter"), c.quarter);
    EXPECT_EQ(WithSet("object"), c.object);
    EXPECT_EQ(WithSet("type_nv"), c.typeNv);
    EXPECT_EQ(WithSet("prom"), c.prom);
    EXPECT_EQ(Rewritten("atmosphere"), c.atmosphere);
    EXPECT_EQ(Rewritten("transport"), c.transport);
    EXPECT_EQ(Rewritten("water"), c.water);
    EXPECT_EQ(Rewritten("garbage"), c.garbage);
}

using N = CalcFixture::Node;
// Rows changed per table: hierarchy tables, then substance rows.
INSTANTIATE_TEST_SUITE_P(Levels, TcFactorsSaveScopeTest,
                         ::testing::Values(SaveScope{"organisation", 0, &N::org, false, 1, 1, 1, 2, 8, 6, 2, 2, 4, 2},
                                           SaveScope{"year", 1, &N::year, false, 0, 1, 1, 2, 8, 6, 2, 2, 4, 2},
                                           SaveScope{"quarter", 2, &N::quarter, false, 0, 0, 1, 2, 8, 6, 2, 2, 4, 2},
                                           SaveScope{"section", 3, &N::object, false, 0, 0, 0, 1, 4, 3, 1, 1, 2, 1},
                                           SaveScope{"airNv", 4, &N::type, false, 0, 0, 0, 0, 1, 1, 1, 0, 0, 0},
                                           SaveScope{"transportNv", 4, &N::type, true, 0, 0, 0, 0, 1, 0, 0, 1, 0, 0},
                                           SaveScope{"airSite", 5, &N::prom, false, 0, 0, 0, 0, 0, 1, 1, 0, 0, 0}),
                         [](const ::testing::TestParamInfo<SaveScope>& info) { return std::string(info.param.name); });

// The reals reach SQL with "." under a comma locale; the suspended-matter
// coefficient goes to the row of that name only.
TEST_F(TcFactorsSaveTest, SaveWritesTheSetAndTheRowCoefficients)
{
    const LocaleScope russian(LocaleScope::Russian());
    // Saving at level 0 and reading back through Get shows every field stored on the organisation
    // row.
    saved.Save(first.air.org, 0);

    const auto org = TcFactors::Get(first.air.org, 0);
    EXPECT_EQ(org->Coef2Index, 1);
    EXPECT_EQ(org->Coef12Index, 1);
    EXPECT_EQ(org->WaterFactorId, 5);
    EXPECT_DOUBLE_EQ(org->rbK, 0.8);
    EXPECT_DOUBLE_EQ(org->cf, 0.1);
    EXPECT_TRUE(org->rbKEnabled);
    EXPECT_DOUBLE_EQ(org->sDop, 0.25);

    const auto value = [](const char* table, const char* column, const QString& condition) {
        return TcDbHelper::ScalarDouble(
            QString::fromLatin1(column),
            QStringLiteral("select [%1] from [%2] where ").arg(QString::fromLatin1(column), QString::fromLatin1(table))
                + condition);
    };
    const QString ofSite = QStringLiteral("[id_prom] = ");
    // Air and transport rows take region 3's air factor 1,9 and 1,2 for index 1; transport rows
    // are found by NV section, as they have no site.
    EXPECT_DOUBLE_EQ(value("atmosphere", "factor_ecol", ofSite + Num(first.air.prom)), 1.9);
    EXPECT_DOUBLE_EQ(value("atmosphere", "addit_factor12", ofSite + Num(first.air.prom)), 1.2);
    EXPECT_DOUBLE_EQ(value("transport", "factor_ecol", QStringLiteral("[id_type] = ") + Num(first.transportNv.type)),
                     1.9);
    EXPECT_DOUBLE_EQ(value("transport", "addit_factor12", QStringLiteral("[id_type] = ") + Num(first.transportNv.type)),
                     1.2);
    // Water rows take factor 1 for water id 5, and factor_subst becomes rbK 0,8 only on the
    // suspended-matter row, while the other keeps 9.
    EXPECT_DOUBLE_EQ(value("water", "factor_ecol", ofSite + Num(first.water.prom) + " and [name] = \"Нефтепродукты\""),
                     1.0);
    EXPECT_DOUBLE_EQ(value("water", "factor_subst", ofSite + Num(first.water.prom) + " and [name] = \"Нефтепродукты\""),
                     9.0);
    EXPECT_DOUBLE_EQ(
        value("water", "factor_subst", ofSite + Num(first.water.prom) + " and [name] = \"Взвешенные вещества\""), 0.8);
    // Waste rows take region 3's soil factor 1,6 along with addit_factor2 = 2.
    EXPECT_DOUBLE_EQ(value("garbage", "factor_ecol", ofSite + Num(first.waste.prom)), 1.6);
    EXPECT_DOUBLE_EQ(value("garbage", "addit_factor2", ofSite + Num(first.waste.prom)), 2.0);
}

} // namespace
