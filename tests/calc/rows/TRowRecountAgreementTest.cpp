/*
 * Checks that two payment paths agree: each row model storing a row through CalculateRow, and the
 * SQL recount over the same stored rows. A fixed pseudo-random sequence generates hundreds of air,
 * water and transport rows, plus a few boundary rows whose payment lies just below half a kopeck.
 * Each row is stored through its model, the outputs are snapshotted, the recount is run and its
 * outputs are compared within tolerances. Every test runs inside one transaction that is rolled
 * back afterwards.
 */
#include "calc/WasteFixture.h"
#include "calc/recount/TcRecount.h"
#include "calc/rows/TAtmosphereModel.h"
#include "calc/rows/TPromplaceCacheModel.h"
#include "calc/rows/TTransportCacheModel.h"
#include "calc/rows/TTransportModel.h"
#include "calc/rows/TWasteModel.h"
#include "calc/rows/TWaterModel.h"
#include "platform/jet/JetDatabase.h"
#include "platform/jet/JetRecordset.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <vector>

namespace {

// Random rows generated per table in each bulk test.
constexpr int kRows = 300;

// A fixed linear congruential sequence, so every run checks the same rows.
class Numbers
{
public:
    // Advances a 64-bit linear congruential state and keeps the bits above bit 33, reduced modulo
    // bound. bound must not be 0.
    quint64 Next(quint64 bound)
    {
        m_state = m_state * 6364136223846793005ULL + 1442695040888963407ULL;
        return (m_state >> 33) % bound;
    }
    // A decimal with up to the given number of decimals, below whole; as text.
    QString Decimal(quint64 whole, int decimals) { return Text(Next(whole * Scale(decimals)), decimals); }
    // Picks one entry with equal chance by its index.
    QString Pick(std::initializer_list<const char*> values)
    {
        return QString::fromLatin1(values.begin()[Next(values.size())]);
    }
    // pow returns a double, which is exact for the small powers of ten used here.
    static quint64 Scale(int decimals) { return static_cast<quint64>(std::pow(10, decimals)); }
    // Splits units into whole and fraction. For example, 1234567 with 6 decimals gives "1.234567",
    // and 5 gives "0.000005" thanks to the zero padding.
    static QString Text(quint64 units, int decimals)
    {
        return QString::number(units / Scale(decimals)) + QLatin1Char('.')
               + QStringLiteral("%1").arg(units % Scale(decimals), decimals, 10, QLatin1Char('0'));
    }

private:
    // Each test gets a new fixture, so every test restarts the sequence from this seed and
    // generates the same rows on every run.
    quint64 m_state = 20180401;
};

// The row model (each row stored through CalculateRow) and the recount in SQL
// over the same stored rows must give the same split and the same payments.
class TRowRecountAgreementTest : public WasteFixture
{
protected:
    // One transaction around each test keeps the many small writes off the disk.
    void SetUp() override
    {
        WasteFixture::SetUp();
        // Opened after the base setup so the fixture's own rows stay outside this transaction.
        TcDbHelper::GetConnection()->BeginTransaction();
    }

    void TearDown() override
    {
        // Rolling back drops every inserted row and model write, so no test sees another's rows.
        // It must run before the base teardown.
        TcDbHelper::GetConnection()->Rollback();
        WasteFixture::TearDown();
    }

    // The actual amount, the permitted and the temporary amount, in millionths,
    // with a share of rows exactly at the two limits.
    QStringList Amounts()
    {
        // permitted is below 50 t, temporary is 0 in about a quarter of rows and otherwise below
        // 20 t, and actual is below 80 t, all in millionths of a tonne.
        const quint64 permitted = numbers.Next(50 * 1000000ULL);
        const quint64 temporary = numbers.Next(4) == 0 ? 0 : numbers.Next(20 * 1000000ULL);
        quint64 actual = numbers.Next(80 * 1000000ULL);
        // Roughly one row in eight each sits exactly at ПДВ, exactly at ПДВ + ВСВ, or is the fixed
        // 1, 1, 0 row.
        switch (numbers.Next(8)) {
        case 0:
            actual = permitted;
            break;
        case 1:
            actual = permitted + temporary;
            break;
        case 2:
            return {"1", "1", "0"}; // the payment is the norm times the coefficients
        default:
            break;
        }
        return {Numbers::Text(actual, 6), Numbers::Text(permitted, 6), Numbers::Text(temporary, 6)};
    }

    // A quarter of the norms end in half a kopeck, so that payments of exactly
    // x.xx5 occur.
    QString Norm() { return numbers.Decimal(20000, 2) + (numbers.Next(4) == 0 ? QStringLiteral("5") : QString()); }
    // Draws from a fixed list of eight ecological coefficients.
    QString Ecol() { return numbers.Pick({"1", "1.1", "1.2", "1.4", "1.5", "1.6", "1.9", "2"}); }
    // Covers both indexed norm years and two unindexed ones.
    QString Year() { return numbers.Pick({"2003", "2005", "2016", "2025"}); }

    // Stores every row of the set through the model.
    static void StoreAll(DataSet& rows)
    {
        // Edit followed by Post without changes still makes the model calculate and write each
        // row.
        rows.First();
        while (!rows.Eof()) {
            rows.Edit();
            rows.Post();
            rows.Next();
        }
    }

    using Snapshot = std::map<int, std::vector<double>>;
    // Maps each row id to its values in the order of columns, so two snapshots line up by id and
    // position.
    static Snapshot Read(const QString& table, const QStringList& columns)
    {
        Snapshot result;
        const auto query = TcDbHelper::Query(QStringLiteral("select [id], [") + columns.join(QStringLiteral("], ["))
                                             + QStringLiteral("] from [") + table + QLatin1Char(']'));
        for (query->First(); !query->Eof(); query->Next()) {
            std::vector<double>& values = result[query->FieldByName(QStringLiteral("id")).toInt()];
            for (const QString& column : columns)
                values.push_back(query->FieldByName(column).toDouble());
        }
        return result;
    }

    // Amounts agree to far below their 12 decimals, payments to the kopeck.
    static void ExpectSame(const QString& table, const Snapshot& model, const Snapshot& sql, const QStringList& columns,
                           int moneyFrom)
    {
        // The two snapshots must cover the same ids before values are compared.
        ASSERT_EQ(model.size(), sql.size());
        int differences = 0;
        for (const auto& [id, values] : model) {
            const std::vector<double>& recounted = sql.at(id);
            for (size_t i = 0; i < values.size(); ++i) {
                const bool money = static_cast<int>(i) >= moneyFrom;
                // For an amount of 40 the tolerance is 4e-10, and for amounts below 1 it is 1e-11.
                // Money may differ by less than a tenth of a kopeck.
                const double tolerance = money ? 0.001 : 1e-11 * std::max(1.0, std::fabs(values[i]));
                // Every difference is counted, but only the first ten are reported.
                if (std::fabs(values[i] - recounted[i]) > tolerance && ++differences <= 10)
                    ADD_FAILURE() << table.toStdString() << " row " << id << " " << columns[i].toStdString()
                                  << ": row model " << values[i] << ", recount " << recounted[i];
            }
        }
        EXPECT_EQ(differences, 0);
    }

    // Stores every row through the kind's row model (as the views do), then
    // recounts them in SQL and compares the outputs; money columns start at
    // moneyFrom.
    template <typename Cache, typename Model>
    Snapshot ExpectModelAgreesWithRecount(const QString& table, int owner, const QStringList& output, int moneyFrom,
                                          void (*recount)(int, const QString&), const QString& key)
    {
        // The cache is keyed by owner, which is the site for air and water and the transport type
        // for transport.
        Cache cache(owner);
        Model model(&rows, owner);
        model.UpdateCache(&cache, owner);
        OpenRows(rows, model, model.GetDataSetString(), table);
        StoreAll(rows);
        // The snapshot must be read before the recount, which overwrites the same columns.
        const Snapshot calculated = Read(table, output);
        // key names the column that picks the owner's rows, such as id_prom.
        recount(owner, key);
        ExpectSame(table, calculated, Read(table, output), output, moneyFrom);
        return calculated;
    }

    // The first money column of every row, as the row model paid it.
    static void ExpectPaid(const Snapshot& calculated, int moneyFrom, const std::vector<double>& expected)
    {
        // Rows are visited in ascending id order, so expected must be listed in that order.
        ASSERT_EQ(calculated.size(), expected.size());
        size_t row = 0;
        for (const auto& [id, values] : calculated)
            EXPECT_NEAR(values[static_cast<size_t>(moneyFrom)], expected[row++], 1e-9) << "row " << id;
    }

    Numbers numbers;
    DataSet rows;
};

TEST_F(TRowRecountAgreementTest, AirRows)
{
    const QStringList input{"fact_emmision", "ust_pdv",        "ust_vsv",    "norm_pay_pdv",
                            "norm_pay_vsv",  "factor_norm",    "factor_gas", "factor_ecol",
                            "addit_factor2", "addit_factor12", "year_v"};
    for (int i = 0; i < kRows; ++i) {
        // About one row in six gets an associated-gas coefficient other than 1.
        const bool gas = numbers.Next(6) == 0;
        AddRow("atmosphere", airSite, input,
               Amounts()
                   + QStringList{Norm(), Norm(), numbers.Pick({"1", "5"}),
                                 gas ? numbers.Pick({"1", "4.5", "6", "12", "25", "120"}) : QStringLiteral("1"), Ecol(),
                                 numbers.Pick({"1", "2"}), numbers.Pick({"1", "1.2"}), Year()});
    }
    // The first three outputs are amounts, and payments start at index 3.
    ExpectModelAgreesWithRecount<TPromplaceCacheModel, TAtmosphereModel>(
        "atmosphere", airSite.prom, {"incl_pdv", "incl_vsv", "incl_slv", "pay_pdv", "pay_vsv", "pay_slv", "total"}, 3,
        &TcRecount::Atmosphere, "id_prom");
}

TEST_F(TRowRecountAgreementTest, WaterRows)
{
    const QStringList input{"fact_dump",       "ust_pds",     "ust_vss",       "norm_pay_pds", "norm_pay_vss",
                            "factor_norm_pay", "factor_ecol", "addit_factor2", "factor_subst", "year_v"};
    for (int i = 0; i < kRows; ++i)
        AddRow("water", waterSite, input,
               Amounts()
                   + QStringList{Norm(), Norm(), numbers.Pick({"1", "5"}), Ecol(), numbers.Pick({"1", "2"}),
                                 numbers.Pick({"1", "1", "0.8", "0.5"}), Year()});
    // The water rows draw a substance factor from 1, 0.8 or 0.5, with 1 picked twice as often as
    // each of the others.
    ExpectModelAgreesWithRecount<TPromplaceCacheModel, TWaterModel>(
        "water", waterSite.prom, {"incl_pds", "incl_vss", "incl_sls", "pay_pds", "pay_vss", "pay_sls", "total"}, 3,
        &TcRecount::Water, "id_prom");
}

TEST_F(TRowRecountAgreementTest, TransportRows)
{
    const QStringList input{"fuel_fact",      "norm_pay", "factor_ecol", "addit_factor2",
                            "addit_factor12", "year_v",   "total"};
    for (int i = 0; i < kRows; ++i)
        AddRow("transport", transportNv, input,
               {numbers.Next(4) == 0 ? QStringLiteral("1") : numbers.Decimal(1000, 6), Norm(), Ecol(),
                numbers.Pick({"1", "2"}), numbers.Pick({"1", "1.2"}), Year(), "0"});
    // Transport stores only total, so every compared column is money.
    ExpectModelAgreesWithRecount<TTransportCacheModel, TTransportModel>("transport", transportNv.type, {"total"}, 0,
                                                                        &TcRecount::Transport, "id_type");
}

// Payments whose fraction of a kopeck lies just below one half: amount times
// norm (the other factors 1, norms of 2016) and the kopeck both paths pay.
struct BoundaryRow
{
    // Stored as both the amount and the permitted limit, with a temporary limit of 0, so the whole
    // payment falls within ПДВ.
    const char* amount;
    const char* norm;
    double paid;
};

// For example, 1.004545 × 1.1 = 1.1049995 and must pay 1.10. Both paths must round the exact
// product, without floating error lifting it to the next kopeck.
const BoundaryRow kBoundaryRows[] = {
    {"1.004545", "1.1", 1.10},
    {"3.0149995", "1", 3.01},
    {"0.0049999", "1", 0.00},
    {"2.25", "1.2022222", 2.70}, // 2.70499995
};

TEST_F(TRowRecountAgreementTest, AirRowsJustBelowHalfAKopeck)
{
    std::vector<double> paid;
    for (const BoundaryRow& row : kBoundaryRows) {
        AddRow("atmosphere", airSite,
               {"fact_emmision", "ust_pdv", "ust_vsv", "norm_pay_pdv", "norm_pay_vsv", "factor_norm", "factor_gas",
                "factor_ecol", "addit_factor2", "addit_factor12", "year_v"},
               {row.amount, row.amount, "0", row.norm, row.norm, "1", "1", "1", "1", "1", "2016"});
        // Kept in insertion order to match the row order ExpectPaid assumes.
        paid.push_back(row.paid);
    }
    // pay_pdv is column 0 of this output list, and it carries the whole payment.
    ExpectPaid(ExpectModelAgreesWithRecount<TPromplaceCacheModel, TAtmosphereModel>(
                   "atmosphere", airSite.prom, {"pay_pdv", "pay_vsv", "pay_slv", "total"}, 0, &TcRecount::Atmosphere,
                   "id_prom"),
               0, paid);
}

TEST_F(TRowRecountAgreementTest, WaterRowsJustBelowHalfAKopeck)
{
    std::vector<double> paid;
    for (const BoundaryRow& row : kBoundaryRows) {
        AddRow("water", waterSite,
               {"fact_dump", "ust_pds", "ust_vss", "norm_pay_pds", "norm_pay_vss", "factor_norm_pay", "factor_ecol",
                "addit_factor2", "factor_subst", "year_v"},
               {row.amount, row.amount, "0", row.norm, row.norm, "1", "1", "1", "1", "2016"});
        paid.push_back(row.paid);
    }
    ExpectPaid(
        ExpectModelAgreesWithRecount<TPromplaceCacheModel, TWaterModel>(
            "water", waterSite.prom, {"pay_pds", "pay_vss", "pay_sls", "total"}, 0, &TcRecount::Water, "id_prom"),
        0, paid);
}

TEST_F(TRowRecountAgreementTest, TransportRowsJustBelowHalfAKopeck)
{
    std::vector<double> paid;
    for (const BoundaryRow& row : kBoundaryRows) {
        AddRow("transport", transportNv,
               {"fuel_fact", "norm_pay", "factor_ecol", "addit_factor2", "addit_factor12", "year_v", "total"},
               {row.amount, row.norm, "1", "1", "1", "2016", "0"});
        paid.push_back(row.paid);
    }
    ExpectPaid(ExpectModelAgreesWithRecount<TTransportCacheModel, TTransportModel>(
                   "transport", transportNv.type, {"total"}, 0, &TcRecount::Transport, "id_type"),
               0, paid);
}

// Waste of hazard class 4: norm 248.4 of 2003, inflation 2.33, within the limit.
TEST_F(TRowRecountAgreementTest, WasteRowsJustBelowHalfAKopeck)
{
    // For example, 0.001010759 × 248.4 × 2.33 = 0.584999…, which must pay 0.58 rather than 0.59.
    const std::pair<const char*, double> placements[] = {
        {"0.001010759", 0.58}, // 0.584999007948
        {"0.005053802", 2.92}, // 2.924999091144
        {"0.005105637", 2.95}, // 2.954999737764
    };
    std::vector<double> paid;
    for (const auto& [placed, kopecks] : placements) {
        AddRow("garbage", wasteSite,
               {"name", "class_danger", "traff_formed", "lim", "norm_pay", "factor_norm_pay", "factor_ecol",
                "addit_factor2", "factor_place"},
               {"'Отход'", "4", placed, "1", "0", "5", "1", "1", "1"});
        paid.push_back(kopecks);
    }
    // Waste needs the factor set and its own data-set string, so it is set up here instead of
    // through ExpectModelAgreesWithRecount.
    TPromplaceCacheModel cache(wasteSite.prom);
    TWasteModel model(&rows, wasteSite.prom);
    model.UpdateCache(&cache, wasteSite.prom);
    const auto factors = TcFactors::Get(wasteSite.prom, 5);
    model.UpdateFactors(factors.get());
    OpenRows(rows, model, model.GetWasteDataSetString(), QStringLiteral("garbage"));
    StoreAll(rows);
    // placed, incl_lim and incl_overlim are amounts, and payments start at total_lim, index 3.
    const QStringList output{"placed", "incl_lim", "incl_overlim", "total_lim", "total_over_lim", "total"};
    const Snapshot calculated = Read(QStringLiteral("garbage"), output);
    TcRecount::Waste(wasteSite.prom, QStringLiteral("id_prom"));
    ExpectSame(QStringLiteral("garbage"), calculated, Read(QStringLiteral("garbage"), output), output, 3);
    ExpectPaid(calculated, 3, paid);
}

} // namespace
