/*
 * Checks the transport section's fuel operations and its territory read. SetUp copies two fuels
 * into the reference table, then prepares the rows as the transport view holds them. It builds the
 * cache model, the factors, an empty data set and the transport row model on it. Cache and factors
 * are handed to the model before the rows are opened, as in the site fixture. The model and data
 * set persist per test, so AddSubstance, ChangeSubstance and SetFuelUsed all act on the row the
 * set currently holds.
 */
#include "ops/transport/TcTransportOps.h"

#include "base/TcError.h"
#include "calc/RowModelFixture.h"
#include "calc/rows/TTransportCacheModel.h"
#include "calc/rows/TTransportModel.h"
#include "ops/transport/TcTransportReads.h"

#include <gtest/gtest.h>

namespace {

// These ids match the [id] values of the two fuels inserted in SetUp.
constexpr int kPetrol = 1;
constexpr int kDiesel = 3;

// Fuels in the test's copy of the reference database (the shipped table is
// empty), and the rows of the transport section held as its view holds them.
class TcTransportOpsTest : public RowModelFixture
{
protected:
    void SetUp() override
    {
        RowModelFixture::SetUp();
        // Each text is the values list for id, type_fuel, code_moscow, norm_pay, unit_measure,
        // year and density; the norms 1.3 and 2.5 are what the totals below are built from.
        for (const char* fuel : {"1, \"Бензин неэтилированный\", \"0101\", 1.3, \"тонна\", \"2016\", 0.75",
                                 "3, \"Дизельное топливо\", \"0102\", 2.5, \"тонна\", \"2016\", 0.84"})
            TcDbHelper::SprExec(
                QStringLiteral("insert into [DirTransport] ([id], [type_fuel], [code_moscow], [norm_pay], "
                               "[unit_measure], [year], [density]) values (")
                + QString::fromUtf8(fuel) + QLatin1Char(')'));
        cache = std::make_unique<TTransportCacheModel>(transportNv.type);
        factors = TcFactors::Get(transportNv.type, 4);
        rows = std::make_unique<DataSet>();
        model = std::make_unique<TTransportModel>(rows.get(), transportNv.type);
        model->UpdateCache(cache.get(), transportNv.type);
        model->UpdateFactors(factors.get());
        OpenRows(*rows, *model, model->GetDataSetString(), QStringLiteral("transport"));
    }

    // A fuel row of a section with fuel used and a payment.
    static int FuelRow(const Node& nv, const QString& fuel)
    {
        // Stores fuel used 2 with norm 1.3 and the matching total 2.6, so zeroing has nonzero
        // values to clear.
        return AddRow("transport", nv, {"fuel_kind", "fuel_fact", "norm_pay", "total", "ordering"},
                      {TcSqlLiteral::Text(fuel), "2", "1.3", "2.6", "1"});
    }

    static int Rows(const Node& nv) { return TcDbHelper::Count("transport", "where [id_type] = " + Num(nv.type)); }

    std::unique_ptr<TTransportCacheModel> cache;
    std::unique_ptr<TcFactors> factors;
    std::unique_ptr<DataSet> rows;
    std::unique_ptr<TTransportModel> model;
};

TEST_F(TcTransportOpsTest, AddedFuelIsStoredWithItsOrderingAndChangedFuelKeepsTheAmount)
{
    TcTransportOps::AddSubstance(*model, kPetrol);
    // The table holds just the one added row, so the scalar query finds it.
    const int id = TcDbHelper::ScalarInteger("id", "select [id] from [transport]");
    EXPECT_EQ(Text("transport", "fuel_kind", id), "Бензин неэтилированный");
    EXPECT_EQ(Double("transport", "ordering", id), id);
    // The amount is set on the set's current row, the one just added.
    TcTransportOps::SetFuelUsed(*rows, 2);
    TcTransportOps::ChangeSubstance(*model, kDiesel);
    EXPECT_EQ(Text("transport", "fuel_kind", id), "Дизельное топливо");
    EXPECT_DOUBLE_EQ(Double("transport", "fuel_fact", id), 2.0);
    // After the change, the total is figured with the diesel norm 2.5 and no longer with petrol's
    // 1.3.
    EXPECT_DOUBLE_EQ(Double("transport", "total", id), 10.0) << "2 t × 2.5 × 2 (region 8), recomputed";
}

TEST_F(TcTransportOpsTest, FuelUsedIsRecomputedBeforeItIsStored)
{
    TcTransportOps::AddSubstance(*model, kDiesel);
    const int id = TcDbHelper::ScalarInteger("id", "select [id] from [transport]");
    TcTransportOps::SetFuelUsed(*rows, 1.234);
    // The amount is stored as given, without rounding.
    EXPECT_DOUBLE_EQ(Double("transport", "fuel_fact", id), 1.234);
    EXPECT_DOUBLE_EQ(Double("transport", "total", id), 6.17) << "1.234 t × 2.5 × 2 (region 8)";
}

// The row is inserted, then given its ordering: a failure in between stores
// nothing.
TEST_F(TcTransportOpsTest, AFailureWhileAddingLeavesNoHalfStoredRow)
{
    int posts = 0;
    // As in the site test, the second post writes the ordering; a count of 0 shows the insert
    // before it was undone.
    rows->SetBeforePost([&](DataSet&) {
        model->CalculateRow();
        if (++posts == 2)
            throw TcError(QStringLiteral("injected failure"));
    });
    EXPECT_THROW(TcTransportOps::AddSubstance(*model, kPetrol), TcError);
    EXPECT_EQ(Rows(transportNv), 0);
}

TEST_F(TcTransportOpsTest, ZeroingAndRemovingTouchTheSectionOnly)
{
    // A second NV section of the same section holds the row that zeroing and removing must not
    // touch.
    const Node other = AddNv(section, 2);
    const int own = FuelRow(transportNv, "Бензин");
    const int kept = FuelRow(other, "Бензин");
    TcTransportOps::ZeroValues(transportNv.type);
    EXPECT_EQ(Double("transport", "fuel_fact", own), 0.0);
    EXPECT_EQ(Double("transport", "total", own), 0.0);
    // Only amounts and payments are cleared; the per-row norm keeps its value.
    EXPECT_EQ(Double("transport", "norm_pay", own), 1.3) << "the norm stays";
    EXPECT_EQ(Double("transport", "fuel_fact", kept), 2.0);
    EXPECT_EQ(Double("transport", "total", kept), 2.6);

    FuelRow(transportNv, "Дизель");
    TcTransportOps::RemoveAllSubstances(transportNv.type);
    EXPECT_EQ(Rows(transportNv), 0);
    EXPECT_EQ(Rows(other), 1);
}

TEST_F(TcTransportOpsTest, TheTerritoryIsTheSectionsCodeAndName)
{
    TcDbHelper::Exec("update [object] set [oktmo_region] = \"город Тюмень\" where [id_object] = "
                     + Num(section.object));
    const TcTransportReads::TTerritory territory = TcTransportReads::Territory(section.object);
    EXPECT_EQ(territory.oktmo, "71701000");
    EXPECT_EQ(territory.region, "город Тюмень");
    // An object id with no row gives an empty code rather than an error.
    EXPECT_EQ(TcTransportReads::Territory(section.object + 100).oktmo, QString());
}

} // namespace
