/*
 * Tests the atmosphere row model against the generated reference database. The fixture builds one
 * site cache and one factor set per test. It opens the atmosphere data set, with a model bound to
 * both, only when a test first needs it, so rows and permits inserted earlier are already there.
 * Each test adds rows through AddRow, AddSubstance or grid edits, then recalculates or posts them
 * and reads the stored columns back. The stored values are compared with figures worked by hand,
 * and the message log must be empty or hold exactly the expected warning. Other tests cover permit
 * proration, substance changes, payments that are not finite numbers and the fixed list of
 * associated-gas coefficients.
 */
#include "calc/rows/TAtmosphereModel.h"

#include "base/TcError.h"
#include "calc/RowModelFixture.h"
#include "calc/rows/TPromplaceCacheModel.h"

#include <gtest/gtest.h>

namespace {

// Classifier rows of the generated reference database.
constexpr int kNitrogenDioxide2025 = 2025001; // code 301, norms 209.59 / 1047.95
// Used only by the substance-change test, whose permit is looked up by this substance's classifier
// name.
constexpr int kDichloropropane2025 = 441;     // code 861, norms 71.73 / 358.65
// Permits and the name column are matched against this exact text, so it must equal the
// classifier's spelling character for character.
const QString kNitrogenDioxide = QStringLiteral("Азота диоксид (двуокись азота; пероксид азота)");

class TAtmosphereModelTest : public RowModelFixture
{
protected:
    // Cache and factors are built once per test for the air site and handed to the model when Grid
    // first opens the set. The expected region coefficient of 2 in later tests comes from this
    // factor set.
    void SetUp() override
    {
        // The base setup runs first, so the cache and factor set below are built after it.
        RowModelFixture::SetUp();
        cache = std::make_unique<TPromplaceCacheModel>(airSite.prom);
        factors = TcFactors::Get(airSite.prom, 5);
    }

    // The data set is made after the rows the test inserts.
    DataSet& Grid()
    {
        // Creation is deferred so the data set's query runs after the test has inserted its rows
        // and permits. A permit added after the first Grid call is not seen until rows is reset.
        if (!rows) {
            rows = std::make_unique<DataSet>();
            model = std::make_unique<TAtmosphereModel>(rows.get(), airSite.prom);
            // The model gets the cache and factors before OpenRows hands it the data set.
            model->UpdateCache(cache.get(), airSite.prom);
            model->UpdateFactors(factors.get());
            OpenRows(*rows, *model, model->GetDataSetString(), QStringLiteral("atmosphere"));
        }
        return *rows;
    }

    // Goes through Grid, so the first recalculation also opens the set with every row inserted so
    // far.
    void Recalculate(int id) { RowModelFixture::Recalculate(Grid(), id); }

    // Members are destroyed in reverse order, so the model goes first, while the rows, factors and
    // cache it points to still exist.
    std::unique_ptr<TPromplaceCacheModel> cache;
    std::unique_ptr<TcFactors> factors;
    std::unique_ptr<DataSet> rows;
    std::unique_ptr<TAtmosphereModel> model;
};

// Column order matches each case's input strings position by position, and kOutput matches its
// expected numbers.
const QStringList kInput{"fact_emmision", "ust_pdv",        "ust_vsv",    "norm_pay_pdv",
                         "norm_pay_vsv",  "factor_norm",    "factor_gas", "factor_ecol",
                         "addit_factor2", "addit_factor12", "year_v"};
// factor_infl is the inflation index the row applied to its norms. total is the sum of the three
// payments.
const QStringList kOutput{"incl_pdv", "incl_vsv", "incl_slv", "pay_pdv", "pay_vsv", "pay_slv", "total", "factor_infl"};

// Tonnes and roubles per tonne; every expected figure is the product of the
// row's numbers worked out on paper, rounded half up to kopecks. Report year
// 2018 indexes norms of 2003 by 2.33 and of 2005 by 1.2.
TEST_F(TAtmosphereModelTest, CalculateRowSplitsAndPrices)
{
    // Worked case: with amounts 10, 1.5 and 0.845678 and coefficients 1.9 × 2 × 1.2 = 4.56,
    // pay_pdv = 10 × 138.8 × 4.56 = 6329.28 and pay_vsv = 1.5 × 694 × 4.56 = 4746.96. The part
    // above the limit uses the temporary norm times factor_norm: 0.845678 × 694 × 5 × 4.56 =
    // 13381.33.
    const struct
    {
        const char* name;
        QStringList in;
        std::initializer_list<double> out;
    } cases[] = {
        {"actual = ПДВ: all within ПДВ",
         {"1.5", "1.5", "0.5", "138.8", "694", "5", "1", "1.9", "1", "1", "2016"},
         {1.5, 0, 0, 395.58, 0, 0, 395.58, 1}},
        {"actual − ПДВ = ВСВ: nothing above the limit",
         {"0.3", "0.1", "0.2", "138.8", "694", "5", "1", "1.9", "1", "1", "2016"},
         {0.1, 0.2, 0, 26.37, 263.72, 0, 290.09, 1}},
        {"three parts, coefficients 1.9, 2 and 1.2",
         {"12.345678", "10", "1.5", "138.8", "694", "5", "1", "1.9", "2", "1.2", "2016"},
         {10, 1.5, 0.845678, 6329.28, 4746.96, 13381.33, 24457.57, 1}},
        {"norm of 2003",
         {"1", "1", "0", "100", "500", "5", "1", "1", "1", "1", "2003"},
         {1, 0, 0, 233, 0, 0, 233, 2.33}},
        {"norm of 2005",
         {"1", "1", "0", "100", "500", "5", "1", "1", "1", "1", "2005"},
         {1, 0, 0, 120, 0, 0, 120, 1.2}},
        {"norm of 2016", {"1", "1", "0", "100", "500", "5", "1", "1", "1", "1", "2016"}, {1, 0, 0, 100, 0, 0, 100, 1}},
        {"associated gas 25",
         {"0.2", "0.2", "0", "50", "250", "5", "25", "1", "1", "1", "2025"},
         {0.2, 0, 0, 250, 0, 0, 250, 1}},
        {"104.795 within ПДВ rounds up",
         {"0.5", "1", "0", "209.59", "1047.95", "5", "1", "1", "1", "1", "2025"},
         {0.5, 0, 0, 104.80, 0, 0, 104.80, 1}},
        {"12.345 above the limit rounds up",
         {"0.1", "0", "0", "4.94", "24.69", "5", "1", "1", "1", "1", "2025"},
         {0, 0, 0.1, 0, 0, 12.35, 12.35, 1}},
        {"negative norm pays 0",
         {"1", "1", "0", "-100", "0", "5", "1", "1", "1", "1", "2025"},
         {1, 0, 0, 0, 0, 0, 0, 1}},
        {"amount cut to 12 decimals",
         {"0.1234567890126", "1", "0", "100", "500", "5", "1", "1", "1", "1", "2025"},
         {0.123456789013, 0, 0, 12.35, 0, 0, 12.35, 1}},
    };
    // Every case is inserted before Grid opens, so the set holds all rows when the first
    // recalculation happens.
    std::vector<int> ids;
    for (const auto& c : cases)
        ids.push_back(AddRow(QStringLiteral("atmosphere"), airSite, kInput, c.in));
    for (size_t i = 0; i < ids.size(); ++i) {
        Recalculate(ids[i]);
        // The case name is passed along so that a failing column names its case.
        ExpectColumns("atmosphere", ids[i], kOutput, cases[i].out, cases[i].name);
    }
    // None of these rows may raise a warning, including the negative norm and the 13-decimal
    // amount.
    EXPECT_TRUE(messages->Texts().isEmpty());
}

// Amounts the row could not price: the actual emission is zeroed with a warning.
TEST_F(TAtmosphereModelTest, ThresholdZeroesTheActualEmission)
{
    // 800000,5 × 1047.95 × 120 > 1e11; 790000 × 1047.95 × 120 < 1e11.
    const QStringList row{"0", "0", "209.59", "1047.95", "5", "1", "1", "1", "1", "2025"};
    // Drops fact_emmision so each row can put its own amount in front of the shared values.
    const QStringList columns = kInput.mid(1);
    const int tooLarge = AddRow("atmosphere", airSite, QStringList{"fact_emmision"} + columns,
                                QStringList{"800000.5"} + row);
    const int accepted = AddRow("atmosphere", airSite, QStringList{"fact_emmision"} + columns,
                                QStringList{"790000"} + row);
    // The warning quotes the value as typed, with a comma as the decimal separator.
    Recalculate(tooLarge);
    EXPECT_EQ(messages->Texts(),
              QStringList{QStringLiteral(
                  "Введенное вами значение 800000,5 слишком велико для расчета. Значение поля будет обнулено.")});
    // Once the actual amount is zeroed, the above-limit amount and the total are zero as well.
    EXPECT_EQ(Double("atmosphere", "fact_emmision", tooLarge), 0.0);
    EXPECT_EQ(Double("atmosphere", "incl_slv", tooLarge), 0.0);
    EXPECT_EQ(Double("atmosphere", "total", tooLarge), 0.0);

    // Cleared so the accepted row's check sees only its own messages.
    messages->Clear();
    Recalculate(accepted);
    EXPECT_TRUE(messages->Texts().isEmpty());
    EXPECT_EQ(Double("atmosphere", "incl_slv", accepted), 790000.0);
    // With both limits 0, the whole 790000 t is above the limit and priced at the temporary norm
    // times factor_norm 5.
    EXPECT_EQ(Double("atmosphere", "pay_slv", accepted), 790000.0 * 1047.95 * 5);
}

// Quarter share of each permit: quarter days over year days (90 / 360 = 1/4,
// 45 / 360 = 1/8). Permit A: ПДВ 8, ВСВ 12 a year; permit B: ПДВ 4, ВСВ 4.
// ПДВ = 8/4 + 4/8 = 2.5; ВСВ = (12/4 + 4/8) − 2.5 = 1.
TEST_F(TAtmosphereModelTest, LimitsProrateThePermitsOfTheSite)
{
    // Only this permit and the next count: the third has no days in its year, the fourth names
    // another substance and the fifth belongs to the water site.
    AddPermit(airSite, "atmosphere_cert", kNitrogenDioxide, "8", "12", 90, 360);
    AddPermit(airSite, "atmosphere_cert", kNitrogenDioxide, "4", "4", 45, 360);
    AddPermit(airSite, "atmosphere_cert", kNitrogenDioxide, "100", "100", 90, 0); // no days in its year
    AddPermit(airSite, "atmosphere_cert", QStringLiteral("Другое вещество"), "100", "100", 90, 360);
    AddPermit(waterSite, "atmosphere_cert", kNitrogenDioxide, "100", "100", 90, 360);
    // Opened after the permits, so the model reads all five when it loads limits.
    Grid();
    const auto limits = model->GetSubstanceLimits(kNitrogenDioxide);
    // The limits are long double, hence the casts.
    EXPECT_DOUBLE_EQ(static_cast<double>(limits.Pdv), 2.5);
    EXPECT_DOUBLE_EQ(static_cast<double>(limits.Vsv), 1.0);
}

TEST_F(TAtmosphereModelTest, TemporaryBelowPermittedGivesNoTemporaryAmount)
{
    // Quarter share: ПДВ 8/4 = 2 and ВСВ 6/4 − 2 = −0.5, which comes back as 0 rather than
    // negative.
    AddPermit(airSite, "atmosphere_cert", kNitrogenDioxide, "8", "6", 90, 360);
    Grid();
    const auto limits = model->GetSubstanceLimits(kNitrogenDioxide);
    EXPECT_DOUBLE_EQ(static_cast<double>(limits.Pdv), 2.0);
    EXPECT_EQ(limits.Vsv, 0.0L);
}

TEST_F(TAtmosphereModelTest, NameWithQuotesIsLookedUpSafely)
{
    // Embedded double quotes must survive the lookup: 4 × 90/360 = 1.
    const QString name = QStringLiteral("Смесь \"А\" и \"Б\"");
    AddPermit(airSite, "atmosphere_cert", name, "4", "8", 90, 360);
    Grid();
    EXPECT_DOUBLE_EQ(static_cast<double>(model->GetSubstanceLimits(name).Pdv), 1.0);
}

TEST_F(TAtmosphereModelTest, AddSubstanceFillsFromClassifierPermitsAndFactors)
{
    // Gives ust_pdv 8/4 = 2 and ust_vsv 12/4 − 2 = 1 for the new row.
    AddPermit(airSite, "atmosphere_cert", kNitrogenDioxide, "8", "12", 90, 360);
    Grid();
    model->AddSubstance(kNitrogenDioxide2025, 0);
    // Stops the test before an id is read from an empty set.
    ASSERT_EQ(Grid().RecordCount(), 1);
    // After AddSubstance, the set's current record is the new row.
    const int id = Grid().FieldByName("id").AsInteger();
    EXPECT_EQ(Text("atmosphere", "name", id), kNitrogenDioxide);
    EXPECT_EQ(Text("atmosphere", "unit_measure", id), QStringLiteral("тонна"));
    // Columns and expected values pair up by position. The actual amount and incl_pdv start at the
    // permitted 2, ordering equals the row's id, and the key columns are copied from the site.
    const QStringList columns{"code",        "year_v",      "id_substance",  "norm_pay_pdv",   "norm_pay_vsv",
                              "factor_norm", "factor_gas",  "ust_pdv",       "ust_vsv",        "fact_emmision",
                              "incl_pdv",    "factor_ecol", "addit_factor2", "addit_factor12", "factor_infl",
                              "pay_pdv",     "total",       "ordering",      "id_prom",        "id_type",
                              "id_obj",      "id_quarter",  "id_year",       "id_org"};
    // Region 8 of the default set: air coefficient 2. 2 t × 209.59 × 2 = 838.36.
    const std::initializer_list<double> expected{301,
                                                 2025,
                                                 kNitrogenDioxide2025,
                                                 209.59,
                                                 1047.95,
                                                 5,
                                                 1,
                                                 2,
                                                 1,
                                                 2,
                                                 2,
                                                 2,
                                                 1,
                                                 1,
                                                 1,
                                                 838.36,
                                                 838.36,
                                                 double(id),
                                                 double(airSite.prom),
                                                 double(airSite.type),
                                                 double(airSite.object),
                                                 double(airSite.quarter),
                                                 double(airSite.year),
                                                 double(airSite.org)};
    ExpectColumns("atmosphere", id, columns, expected, "new row");
    EXPECT_TRUE(messages->Texts().isEmpty());
}

// Without permits nothing is permitted, so whatever is emitted is above the limit.
TEST_F(TAtmosphereModelTest, SiteWithoutPermitsPaysEverythingAboveTheLimit)
{
    // No permits are added before opening, so both limits load as 0.
    Grid();
    model->AddSubstance(kNitrogenDioxide2025, 0);
    const int id = Grid().FieldByName("id").AsInteger();
    for (const char* column : {"ust_pdv", "ust_vsv", "fact_emmision", "total"})
        EXPECT_EQ(Double("atmosphere", column, id), 0.0) << column;

    // Editing through the grid and posting stores the row through the model, which recalculates
    // it.
    Grid().Edit();
    Grid().FieldByName("fact_emmision").SetValue(2);
    Grid().Post();
    // 2 t × 1047.95 × 5 × 2 (region 8) = 20959.
    EXPECT_EQ(Double("atmosphere", "incl_slv", id), 2.0);
    EXPECT_EQ(Double("atmosphere", "pay_slv", id), 20959.0);
    EXPECT_EQ(Double("atmosphere", "total", id), 20959.0);
}

TEST_F(TAtmosphereModelTest, DuplicateWarnsButIsAdded)
{
    Grid();
    // Adding the same substance twice warns once but still adds the second row.
    model->AddSubstance(kNitrogenDioxide2025, 0);
    model->AddSubstance(kNitrogenDioxide2025, 0);
    EXPECT_EQ(Grid().RecordCount(), 2);
    EXPECT_EQ(messages->Texts(), QStringList{QStringLiteral("Вещество \"") + kNitrogenDioxide
                                             + QStringLiteral("\" уже присутствует в списке")});

    messages->Clear();
    // The second argument 1 suppresses the duplicate warning.
    model->AddSubstance(kNitrogenDioxide2025, 1); // silent, as when filling from permits
    // With the cached setting off, the duplicate check is skipped, so no warning comes even with
    // argument 0.
    cache->CachedCheckDuplicateSubstance = 0;
    model->AddSubstance(kNitrogenDioxide2025, 0);
    EXPECT_EQ(Grid().RecordCount(), 4);
    EXPECT_TRUE(messages->Texts().isEmpty());
    // Confirms all four rows reached the table, not just the open set.
    EXPECT_EQ(Rows("atmosphere", QStringLiteral("where [id_prom] = ") + Num(airSite.prom)), 4);
}

TEST_F(TAtmosphereModelTest, UnknownSubstanceAddsNothing)
{
    Grid();
    // An id missing from the classifier leaves both the set and the table untouched.
    model->AddSubstance(-12345, 0);
    EXPECT_EQ(Grid().RecordCount(), 0);
    EXPECT_EQ(Rows("atmosphere"), 0);
}

TEST_F(TAtmosphereModelTest, ChangeSubstanceKeepsEmissionCoefficientsAndOrder)
{
    // The new substance's permit gives ust_pdv 4/4 = 1 and ust_vsv 8/4 − 1 = 1, so after the
    // change the limits come from this permit.
    AddPermit(airSite, "atmosphere_cert", QStringLiteral("1,2-Дихлорпропан"), "4", "8", 90, 360);
    Grid();
    model->AddSubstance(kNitrogenDioxide2025, 0);
    const int id = Grid().FieldByName("id").AsInteger();
    Grid().Edit();
    Grid().FieldByName("fact_emmision").SetValue(3);
    Grid().FieldByName("factor_ecol").SetValue(1.5);
    Grid().Post();

    // Acts on the current record. Name, code, norms and limits are reloaded, while the actual
    // amount, factor_ecol and ordering are kept.
    model->ChangeSubstance(kDichloropropane2025);
    EXPECT_EQ(Text("atmosphere", "name", id), QStringLiteral("1,2-Дихлорпропан"));
    EXPECT_EQ(Double("atmosphere", "code", id), 861);
    EXPECT_EQ(Double("atmosphere", "id_substance", id), kDichloropropane2025);
    EXPECT_EQ(Double("atmosphere", "norm_pay_pdv", id), 71.73);
    EXPECT_EQ(Double("atmosphere", "ust_pdv", id), 1.0);
    EXPECT_EQ(Double("atmosphere", "ust_vsv", id), 1.0);
    EXPECT_EQ(Double("atmosphere", "fact_emmision", id), 3.0);
    EXPECT_EQ(Double("atmosphere", "factor_ecol", id), 1.5);
    EXPECT_EQ(Double("atmosphere", "ordering", id), id);
    // 1 × 71.73 × 1.5 + 1 × 358.65 × 1.5 + 1 × 358.65 × 5 × 1.5 = 107.60 + 537.98 + 2689.88.
    EXPECT_NEAR(Double("atmosphere", "total", id), 3335.46, 1e-9);

    messages->Clear();
    // Neither call may change the row or add a message.
    model->ChangeSubstance(kDichloropropane2025); // the same substance: nothing
    model->ChangeSubstance(-12345);               // unknown: nothing
    EXPECT_EQ(Text("atmosphere", "name", id), QStringLiteral("1,2-Дихлорпропан"));
    EXPECT_TRUE(messages->Texts().isEmpty());
}

} // namespace

namespace {

// An infinite coefficient gives an infinite payment, or none at all against a
// zero amount: the row is refused with the table, the row and the column
// named, and the stored row keeps its values.
TEST_F(TAtmosphereModelTest, APaymentThatIsNoFiniteNumberIsNotStored)
{
    // Each case stores a row whose payment overflows. The text 1e999 parses to infinity, so 2 × 10
    // × ∞ is infinite and 0 × ∞ is not a number.
    const struct
    {
        const char* name;
        const char* fact;
        const char* ecol;
    } cases[] = {{"infinite payment", "2", "1e999"}, {"zero times infinity", "0", "1e999"}};
    for (const auto& c : cases) {
        // pay_pdv and total are stored as 7 so that any overwrite by the refused post would show.
        const int id = AddRow(QStringLiteral("atmosphere"), airSite,
                              {"fact_emmision", "ust_pdv", "norm_pay_pdv", "factor_ecol", "year_v", "pay_pdv", "total"},
                              {c.fact, "5", "10", c.ecol, "2025", "7", "7"});
        // Dropping the set makes Grid reopen it, so the row added in this iteration is in it.
        rows.reset();
        ASSERT_TRUE(Grid().Locate(QStringLiteral("id"), id));
        Grid().Edit();
        try {
            // Posting the unchanged row makes the model price it, and posting must throw.
            Grid().Post();
            ADD_FAILURE() << c.name << ": stored";
        } catch (const TcError& e) {
            // The error must name the table, the row id and the first failing column.
            EXPECT_TRUE(e.Message().contains(QStringLiteral("[atmosphere], строке %1, поле [pay_pdv]").arg(id)))
                << c.name << ": " << e.Message().toStdString();
        }
        // Cancel discards the refused edit, and the table keeps the sentinel values.
        Grid().Cancel();
        EXPECT_EQ(Double("atmosphere", "pay_pdv", id), 7.0) << c.name;
        EXPECT_EQ(Double("atmosphere", "total", id), 7.0) << c.name;
    }
}

} // namespace

namespace {

// The reference lists the same values for the user to choose from.
TEST(TAtmosphereModelGas, OnlyTheListedCoefficientsAreAllowed)
{
    // IsGasFactor is static and matches exact values: 4.49 and 4.51 are both refused.
    for (const double allowed : {1.0, 4.5, 6.0, 12.0, 25.0, 120.0})
        EXPECT_TRUE(TAtmosphereModel::IsGasFactor(allowed)) << allowed;
    for (const double other : {0.0, -1.0, 4.49, 4.51, 7.0, 119.0, 1200.0})
        EXPECT_FALSE(TAtmosphereModel::IsGasFactor(other)) << other;
}

} // namespace
