/*
 * Checks the transport fuel row model against hand-worked payments: a row is priced from the fuel
 * amount, the norm, the coefficients and the inflation of the norm year; new and edited rows are
 * filled from the fuel reference table; litres are converted into the unit of the norm; and a
 * duplicate fuel is warned about. The fixture seeds three fuels in SetUp and opens the grid lazily
 * in Grid(), so rows inserted with AddRow beforehand are part of the opened data set. Tests that
 * call the model directly call Grid() first, because the model does not exist until then.
 */
#include "calc/rows/TTransportModel.h"

#include "base/TcError.h"
#include "calc/RowModelFixture.h"
#include "calc/rows/TTransportCacheModel.h"
#include "calc/rows/TcTransportConversion.h"

#include <gtest/gtest.h>

namespace {

// Ids of the fuels inserted in SetUp. Tests also pass 99, an id absent from the table, to see that
// nothing is added or changed.
constexpr int kPetrol = 1;
constexpr int kGas = 2;
constexpr int kDiesel = 3;

// Fuels in the test's copy of the reference database (the shipped table is
// empty): norms per unit, norm years and densities in tonnes per cubic metre.
class TTransportModelTest : public RowModelFixture
{
protected:
    void SetUp() override
    {
        // The base fixture runs first, then the fuels are inserted, and only then is the cache
        // constructed, so the cache is created over a table that already holds them.
        RowModelFixture::SetUp();
        for (const char* fuel : {"1, \"Бензин неэтилированный\", \"0101\", 1.3, \"тонна\", \"2016\", 0.75",
                                 "2, \"Газ природный\", \"0201\", 2.47, \"тыс. куб. м\", \"2025\", 0",
                                 "3, \"Дизельное топливо\", \"0102\", 2.5, \"тонна\", \"2003\", 0.84"})
            TcDbHelper::SprExec(
                QStringLiteral("insert into [DirTransport] ([id], [type_fuel], [code_moscow], [norm_pay], "
                               "[unit_measure], [year], [density]) values (")
                + QString::fromUtf8(fuel) + QLatin1Char(')'));
        cache = std::make_unique<TTransportCacheModel>(transportNv.type);
        factors = TcFactors::Get(transportNv.type, 4);
    }

    DataSet& Grid()
    {
        // Built once per test. The model gets the cache and factors before OpenRows, so the first
        // calculation of an opened row already uses them; later calls return the same data set.
        if (!rows) {
            rows = std::make_unique<DataSet>();
            model = std::make_unique<TTransportModel>(rows.get(), transportNv.type);
            model->UpdateCache(cache.get(), transportNv.type);
            model->UpdateFactors(factors.get());
            OpenRows(*rows, *model, model->GetDataSetString(), QStringLiteral("transport"));
        }
        return *rows;
    }

    std::unique_ptr<TTransportCacheModel> cache;
    std::unique_ptr<TcFactors> factors;
    std::unique_ptr<DataSet> rows;
    std::unique_ptr<TTransportModel> model;
};

// Fuel in the unit of the norm × norm × coefficients × inflation of the norm
// year (report year 2018: 2.33 for 2003, 1.2 for 2005), rounded half up.
TEST_F(TTransportModelTest, CalculateRowPricesTheFuel)
{
    const QStringList input{"fuel_fact", "norm_pay", "factor_ecol", "addit_factor2", "addit_factor12", "year_v"};
    // Each out list holds fuel_fact, total and factor_infl in that order. For example, 100 × 2.5 ×
    // 1.9 × 2 × 1 × 1.2 = 1140, and 2.1 × 2.5 × 2.33 = 12.2325 rounds to 12.23. A negative fuel
    // amount is kept as entered while its payment is 0.
    const struct
    {
        const char* name;
        QStringList in;
        std::initializer_list<double> out;
    } cases[] = {
        {"0.75 t, coefficients 2 and 1.2", {"0.75", "1.3", "2", "1", "1.2", "2016"}, {0.75, 2.34, 1}},
        {"norm of 2005", {"100", "2.5", "1.9", "2", "1", "2005"}, {100, 1140, 1.2}},
        {"norm of 2003", {"2.1", "2.5", "1", "1", "1", "2003"}, {2.1, 12.23, 2.33}},
        {"1.235 rounds up", {"0.5", "2.47", "1", "1", "1", "2025"}, {0.5, 1.24, 1}},
        {"negative fuel pays 0", {"-5", "2.5", "1", "1", "1", "2025"}, {-5, 0, 1}},
        {"fuel cut to 12 decimals", {"1.0000000000004", "1", "1", "1", "1", "2025"}, {1, 1, 1}},
    };
    // All rows are inserted before the first Grid() call, so the data set opens with every case
    // already in it.
    std::vector<int> ids;
    for (const auto& c : cases) // [total] is NOT NULL
        ids.push_back(
            AddRow(QStringLiteral("transport"), transportNv, input + QStringList{"total"}, c.in + QStringList{"0"}));
    for (size_t i = 0; i < ids.size(); ++i) {
        Recalculate(Grid(), ids[i]);
        ExpectColumns("transport", ids[i], {"fuel_fact", "total", "factor_infl"}, cases[i].out, cases[i].name);
    }
}

TEST_F(TTransportModelTest, AddSubstanceStartsWithoutFuel)
{
    Grid();
    model->AddSubstance(kDiesel);
    // The new row is the only record and the current one, so its id is read straight from the
    // grid; its ordering is set to that same id.
    ASSERT_EQ(Grid().RecordCount(), 1);
    const int id = Grid().FieldByName("id").AsInteger();
    EXPECT_EQ(Text("transport", "code", id), QStringLiteral("0102"));
    EXPECT_EQ(Text("transport", "fuel_kind", id), QStringLiteral("Дизельное топливо"));
    EXPECT_EQ(Text("transport", "unit_measure", id), QStringLiteral("тонна"));
    // Region 8 of the default set: air coefficient 2.
    ExpectColumns("transport", id,
                  {"id_substance", "year_v", "norm_pay", "fuel_fact", "factor_ecol", "addit_factor2", "addit_factor12",
                   "factor_infl", "total", "ordering", "id_type", "id_obj", "id_quarter", "id_year", "id_org"},
                  {kDiesel, 2003, 2.5, 0, 2, 1, 1, 2.33, 0, double(id), double(transportNv.type),
                   double(transportNv.object), double(transportNv.quarter), double(transportNv.year),
                   double(transportNv.org)},
                  "new row");
}

// 2500 litres of diesel at 0.84 t/m³ are 2.1 t: 2.1 × 2.5 × 2 × 2.33 = 24.465.
TEST_F(TTransportModelTest, LitresConvertedToTonnesArePriced)
{
    Grid();
    model->AddSubstance(kDiesel);
    const int id = Grid().FieldByName("id").AsInteger();
    const double density = TcTransportConversion::GetDensity(QStringLiteral("Дизельное топливо"));
    EXPECT_DOUBLE_EQ(density, 0.84);
    Grid().Edit();
    // 2500 × 0.84 / 1000 gives 2.1 t. No Recalculate is called, so the test expects Post itself to
    // price the row, with 24.465 stored as 24.47.
    Grid().FieldByName("fuel_fact").SetValue(TcTransportConversion::Convert(2500, density));
    Grid().Post();
    ExpectColumns("transport", id, {"fuel_fact", "total"}, {2.1, 24.47}, "diesel");
}

TEST_F(TTransportModelTest, ConversionIntoTheUnitOfTheNorm)
{
    const struct
    {
        double litres;
        double density;
        double expected;
    } cases[] = {
        {1000, 0.75, 0.75}, // tonnes
        {1000, 0, 0.001},   // thousand cubic metres of a gas
        {2500, 0.84, 2.1},  {1, 0.75, 0.00075}, {0, 0.84, 0},
    };
    // A density above 0 gives litres × density / 1000 tonnes. A density of 0 marks a gas and gives
    // litres / 1 000 000 thousand cubic metres, so 1000 l becomes 0.001.
    for (const auto& c : cases)
        EXPECT_DOUBLE_EQ(TcTransportConversion::Convert(c.litres, c.density), c.expected)
            << c.litres << " l at " << c.density;
    // Natural gas is stored with density 0, which is what IsGaseous recognises; an unknown name,
    // even one containing quotes, also yields 0.
    EXPECT_EQ(TcTransportConversion::GetDensity(QStringLiteral("Газ природный")), 0.0);
    EXPECT_TRUE(TcTransportConversion::IsGaseous(0.0));
    EXPECT_EQ(TcTransportConversion::GetDensity(QStringLiteral("Топливо \"Б\"")), 0.0); // unknown, quoted
}

TEST_F(TTransportModelTest, EditSubstanceKeepsFuelAndCoefficients)
{
    Grid();
    model->AddSubstance(kPetrol);
    const int id = Grid().FieldByName("id").AsInteger();
    Grid().Edit();
    Grid().FieldByName("fuel_fact").SetValue(10);
    Grid().FieldByName("factor_ecol").SetValue(1);
    Grid().Post();

    // Changing the fuel takes kind, unit and norm from the new entry, and its norm year 2025 gives
    // inflation 1, while the entered fuel amount and factor_ecol survive.
    model->EditSubstance(kGas);
    EXPECT_EQ(Text("transport", "fuel_kind", id), QStringLiteral("Газ природный"));
    EXPECT_EQ(Text("transport", "unit_measure", id), QStringLiteral("тыс. куб. м"));
    // 10 × 2.47 = 24.70 at the kept coefficient 1.
    ExpectColumns("transport", id,
                  {"id_substance", "norm_pay", "fuel_fact", "factor_ecol", "factor_infl", "total", "ordering"},
                  {kGas, 2.47, 10, 1, 1, 24.7, double(id)}, "changed row");
    // Editing to the same fuel and then to the absent id 99 leaves the row as natural gas.
    model->EditSubstance(kGas);
    model->EditSubstance(99);
    EXPECT_EQ(Text("transport", "fuel_kind", id), QStringLiteral("Газ природный"));
}

TEST_F(TTransportModelTest, DuplicateWarnsButIsAdded)
{
    Grid();
    model->AddSubstance(kPetrol);
    // The second call adds a row as well, and exactly one message is expected for it.
    model->AddSubstance(kPetrol);
    EXPECT_EQ(Rows("transport"), 2);
    EXPECT_EQ(messages->Texts(),
              QStringList{QStringLiteral("Вещество \"Бензин неэтилированный\" уже присутствует в списке")});
    // An id missing from the table adds no row.
    model->AddSubstance(99);
    EXPECT_EQ(Rows("transport"), 2);
}

} // namespace

namespace {

// A product beyond the range of a stored number is refused, not stored as
// infinity.
TEST_F(TTransportModelTest, APaymentBeyondTheRangeOfNumbersIsNotStored)
{
    // 1e200 × 1e200 lies far beyond the largest double, so the product cannot be stored as a
    // finite number.
    const int id = AddRow(QStringLiteral("transport"), transportNv,
                          {"fuel_fact", "norm_pay", "factor_ecol", "year_v", "total"},
                          {"1e200", "1e200", "1", "2025", "3"});
    ASSERT_TRUE(Grid().Locate(QStringLiteral("id"), id));
    Grid().Edit();
    try {
        // Post is expected to throw a TcError whose message names the table, the row id and the
        // [total] field.
        Grid().Post();
        ADD_FAILURE() << "stored";
    } catch (const TcError& e) {
        EXPECT_TRUE(e.Message().contains(QStringLiteral("[transport], строке %1, поле [total]").arg(id)))
            << e.Message().toStdString();
    }
    // Cancelling the failed edit leaves the stored total at the 3 it was inserted with.
    Grid().Cancel();
    EXPECT_EQ(Double("transport", "total", id), 3.0);
}

} // namespace
