/*
 * Tests the water-discharge row model over the generated reference database. The fixture inserts
 * rows, and a TWaterModel is then opened over them with the site's cache and factors. Each test
 * recalculates, adds or edits rows and compares the stored columns. A row's discharge is split
 * into a part within ПДС, a part within ВСС and a part above the limit. Each part is priced by its
 * norm and coefficients, and the rounded parts are added into the total. Grid() opens the data set
 * only once, so a test must insert all of its rows before its first call.
 */
#include "calc/rows/TWaterModel.h"

#include "calc/RowModelFixture.h"
#include "calc/rows/TPromplaceCacheModel.h"

#include <gtest/gtest.h>

namespace {

// Classifier rows of the generated reference database.
constexpr int kSuspended2025 = 2025171; // "Взвешенные вещества", code 1502, norms 1475.57 / 7377.85
constexpr int kAluminium2025 = 2025002; // "Алюминий*", no code, norms 27766.33 / 138831.65

class TWaterModelTest : public RowModelFixture
{
protected:
    void SetUp() override
    {
        RowModelFixture::SetUp();
        cache = std::make_unique<TPromplaceCacheModel>(waterSite.prom);
        factors = TcFactors::Get(waterSite.prom, 5);
        // K of 0.5 is the value a suspended-matter row takes as factor_subst, as
        // SuspendedMatterRowCarriesK checks.
        factors->rbK = 0.5;
    }

    // Opened after the rows the test inserts.
    DataSet& Grid()
    {
        // Built only on the first call and then reused, so rows added to the database after this
        // point stay out of this data set.
        if (!rows) {
            rows = std::make_unique<DataSet>();
            model = std::make_unique<TWaterModel>(rows.get(), waterSite.prom);
            // The cache and factors must be attached before OpenRows, because opening reads rows
            // the model already prices.
            model->UpdateCache(cache.get(), waterSite.prom);
            model->UpdateFactors(factors.get());
            OpenRows(*rows, *model, model->GetDataSetString(), QStringLiteral("water"));
        }
        return *rows;
    }

    std::unique_ptr<TPromplaceCacheModel> cache;
    std::unique_ptr<TcFactors> factors;
    std::unique_ptr<TWaterModel> model;
    std::unique_ptr<DataSet> rows;
};

// Positional: each case's `in` list gives these columns in this order, and each `out` list follows
// kOutput.
const QStringList kInput{"fact_dump",       "ust_pds",     "ust_vss",       "norm_pay_pds", "norm_pay_vss",
                         "factor_norm_pay", "factor_ecol", "addit_factor2", "factor_subst", "year_v"};
const QStringList kOutput{"incl_pds", "incl_vss", "incl_sls", "pay_pds", "pay_vss", "pay_sls", "total", "factor_infl"};

// Tonnes and roubles per tonne, worked out on paper and rounded half up to
// kopecks; report year 2018 indexes norms of 2003 by 2.33 and of 2005 by 1.2.
TEST_F(TWaterModelTest, CalculateRowSplitsAndPrices)
{
    // First case traced: 10 t against ПДС 4 and ВСС 3 leaves 3 t above. The payments are 4 ×
    // 1475.57 = 5902.28, 3 × 7377.85 = 22133.55 and 3 × 7377.85 × 5 = 110667.75, for a total of
    // 138703.58.
    const struct
    {
        const char* name;
        QStringList in;
        std::initializer_list<double> out;
    } cases[] = {
        {"10 over ПДС 4 and ВСС 3",
         {"10", "4", "3", "1475.57", "7377.85", "5", "1", "1", "1", "2025"},
         {4, 3, 3, 5902.28, 22133.55, 110667.75, 138703.58, 1}},
        {"suspended matter with K 0.5 pays half",
         {"2", "2", "0", "1475.57", "7377.85", "5", "1", "1", "0.5", "2025"},
         {2, 0, 0, 1475.57, 0, 0, 1475.57, 1}},
        {"actual = ПДС, coefficients 1.41 and 2",
         {"0.3", "0.3", "1", "100", "500", "5", "1.41", "2", "1", "2016"},
         {0.3, 0, 0, 84.60, 0, 0, 84.60, 1}},
        {"actual − ПДС = ВСС",
         {"0.3", "0.1", "0.2", "100", "500", "5", "1", "1", "1", "2016"},
         {0.1, 0.2, 0, 10, 100, 0, 110, 1}},
        {"norm of 2003", {"1", "1", "0", "100", "500", "5", "1", "1", "1", "2003"}, {1, 0, 0, 233, 0, 0, 233, 2.33}},
        {"norm of 2005", {"1", "1", "0", "100", "500", "5", "1", "1", "1", "2005"}, {1, 0, 0, 120, 0, 0, 120, 1.2}},
        {"737.785 rounds up",
         {"0.5", "1", "0", "1475.57", "7377.85", "5", "1", "1", "1", "2025"},
         {0.5, 0, 0, 737.79, 0, 0, 737.79, 1}},
    };
    std::vector<int> ids;
    // All rows are inserted before Grid() first runs, so the single opened data set holds every
    // case.
    for (const auto& c : cases)
        ids.push_back(AddRow(QStringLiteral("water"), waterSite, kInput, c.in));
    for (size_t i = 0; i < ids.size(); ++i) {
        Recalculate(Grid(), ids[i]);
        ExpectColumns("water", ids[i], kOutput, cases[i].out, cases[i].name);
    }
    // No case may raise a warning, including the rounding and year-indexing ones.
    EXPECT_TRUE(messages->Texts().isEmpty());
}

// 100000 × 7377.85 × 220 > 1e11; 60000 × 7377.85 × 220 < 1e11.
TEST_F(TWaterModelTest, ThresholdUsesMultiplier220)
{
    // Columns after fact_dump; the discharge is prepended per row so only it differs between the
    // two rows.
    const QStringList row{"0", "0", "1475.57", "7377.85", "5", "1", "1", "1", "2025"};
    const QStringList columns = kInput.mid(1);
    const int tooLarge = AddRow("water", waterSite, QStringList{"fact_dump"} + columns, QStringList{"100000"} + row);
    const int accepted = AddRow("water", waterSite, QStringList{"fact_dump"} + columns, QStringList{"60000"} + row);
    Recalculate(Grid(), tooLarge);
    EXPECT_EQ(messages->Texts(),
              QStringList{QStringLiteral(
                  "Введенное вами значение 100000 слишком велико для расчета. Значение поля будет обнулено.")});
    // A refused discharge is zeroed, and the row then prices to a total of 0.
    EXPECT_EQ(Double("water", "fact_dump", tooLarge), 0.0);
    EXPECT_EQ(Double("water", "total", tooLarge), 0.0);
    // Cleared so the accepted row is checked for its own messages only.
    messages->Clear();
    Recalculate(Grid(), accepted);
    EXPECT_TRUE(messages->Texts().isEmpty());
    // ПДС and ВСС are both 0, so the whole 60000 t falls above the limit.
    EXPECT_EQ(Double("water", "incl_sls", accepted), 60000.0);
}

// Quarter share 90 / 360: ПДС 8 → 2; ВСС 6 is below ПДС, so no ВСС part.
TEST_F(TWaterModelTest, LimitsBelowZeroAreZero)
{
    AddPermit(waterSite, "water_cert", TWaterModel::SuspendedMatter(), "8", "6", 90, 360);
    Grid();
    // Limits come from the permits read when the model opened; a name with no permit gives 0.
    const auto limits = model->GetSubstanceLimits(TWaterModel::SuspendedMatter());
    EXPECT_DOUBLE_EQ(static_cast<double>(limits.Pds), 2.0);
    EXPECT_EQ(limits.Vss, 0.0L);
    EXPECT_EQ(model->GetSubstanceLimits(QStringLiteral("Нет такого")).Pds, 0.0L);
}

TEST_F(TWaterModelTest, SuspendedMatterRowCarriesK)
{
    AddPermit(waterSite, "water_cert", TWaterModel::SuspendedMatter(), "4", "8", 90, 360);
    Grid();
    // AddSubstance leaves the data set on the new row, which is why its id is read straight after.
    model->AddSubstance(kSuspended2025, 0);
    const int suspended = Grid().FieldByName("id").AsInteger();
    model->AddSubstance(kAluminium2025, 0);
    const int aluminium = Grid().FieldByName("id").AsInteger();

    // ust_pds 1 is 4 × 90 / 360, and ust_vss 1 is 8 × 90 / 360 minus that ПДС part. ordering
    // equals the row's own id. factor_ecol comes from the factors.
    ExpectColumns("water", suspended,
                  {"code", "year_v", "norm_pay_pds", "norm_pay_vss", "factor_norm_pay", "ust_pds", "ust_vss",
                   "fact_dump", "factor_subst", "factor_ecol", "addit_factor2", "ordering", "id_prom", "id_type"},
                  {1502, 2025, 1475.57, 7377.85, 5, 1, 1, 1, 0.5, factors->WaterFactor, 1, double(suspended),
                   double(waterSite.prom), double(waterSite.type)},
                  "suspended matter");
    // A substance other than suspended matter keeps K 1, and its discharge starts at 0.
    EXPECT_EQ(Double("water", "factor_subst", aluminium), 1.0);
    EXPECT_EQ(Double("water", "code", aluminium), 0.0);
    EXPECT_EQ(Double("water", "fact_dump", aluminium), 0.0);

    // 1 t within ПДС and 1 t within ВСС at half the norms: 737.785 and 3688.925.
    ASSERT_TRUE(Grid().Locate("id", suspended));
    Grid().Edit();
    Grid().FieldByName("factor_ecol").SetValue(1);
    Grid().FieldByName("fact_dump").SetValue(2);
    // Posting recalculates. The total 4426.72 is the sum of the rounded parts 737.79 + 3688.93,
    // not the rounded 4426.71 of the exact parts.
    Grid().Post();
    ExpectColumns("water", suspended, {"pay_pds", "pay_vss", "pay_sls", "total"}, {737.79, 3688.93, 0, 4426.72},
                  "halved payments");
}

TEST_F(TWaterModelTest, EditSubstanceKeepsDischargeAndK)
{
    Grid();
    model->AddSubstance(kAluminium2025, 0);
    const int id = Grid().FieldByName("id").AsInteger();
    Grid().Edit();
    Grid().FieldByName("fact_dump").SetValue(0.5);
    Grid().Post();

    // The new norms price the kept 0.5 t above the limit (no permits; the
    // default river row's coefficient is 1): 0.5 × 7377.85 × 5 = 18444.625.
    model->EditSubstance(kSuspended2025);
    EXPECT_EQ(Text("water", "name", id), TWaterModel::SuspendedMatter());
    // factor_subst stays at aluminium's 1 instead of taking K. At 0.5 t × 7377.85 × 5 = 18444.625,
    // this gives 18444.63.
    ExpectColumns("water", id, {"code", "norm_pay_pds", "fact_dump", "factor_subst", "ordering", "pay_sls"},
                  {1502, 1475.57, 0.5, 1, double(id), 18444.63}, "changed row");
}

TEST_F(TWaterModelTest, DuplicateWarnsButIsAdded)
{
    Grid();
    model->AddSubstance(kSuspended2025, 0);
    // The second add of the same substance still creates a row; only a warning is recorded.
    model->AddSubstance(kSuspended2025, 0);
    EXPECT_EQ(Rows("water"), 2);
    EXPECT_EQ(messages->Texts(),
              QStringList{QStringLiteral("Вещество \"Взвешенные вещества\" уже присутствует в списке")});
}

} // namespace
