// The first two recount statements of the air emission rows over 100 000 rows:
// once in the Jet dialect through JetDatabase::Exec, once as SQLite SQL written
// by hand with the built-in functions, on the same file in the same run. The
// counter "ratio" is layer time / hand-written time of the fastest runs,
// "mean_ratio" the same over all runs.
#include "LayerComparison.h"
#include "platform/jet/JetDatabase.h"

#include <QTemporaryDir>

namespace {

// All rows get id_org = 1 in Fill, so both recount forms update every one of the kRows rows, and
// the agreement check at the end relies on that.
constexpr int kRows = 100000;

// The table is created through the Jet layer in its own dialect. The amount columns default to 0
// and the factor columns to 1, so the columns Fill leaves out start from those values.
const char* const kCreate =
    "CREATE TABLE [atmosphere] ([id] COUNTER CONSTRAINT PrimaryKey PRIMARY KEY, [id_type] LONG, "
    "[id_obj] LONG, [id_quarter] LONG, [id_year] LONG, [id_org] LONG, [id_prom] LONG, [year_v] LONG, "
    "[ordering] FLOAT, [code] LONG, [name] TEXT, [unit_measure] TEXT, [id_substance] LONG, "
    "[ust_pdv] DOUBLE DEFAULT 0 NOT NULL, [ust_vsv] DOUBLE DEFAULT 0 NOT NULL, "
    "[fact_emmision] DOUBLE DEFAULT 0 NOT NULL, [incl_pdv] DOUBLE DEFAULT 0 NOT NULL, "
    "[incl_vsv] DOUBLE DEFAULT 0 NOT NULL, [incl_slv] DOUBLE DEFAULT 0 NOT NULL, "
    "[norm_pay_pdv] DOUBLE DEFAULT 0 NOT NULL, [norm_pay_vsv] DOUBLE DEFAULT 0 NOT NULL, "
    "[factor_gas] DOUBLE DEFAULT 1 NOT NULL, [is_associated_gas] YESNO, "
    "[factor_norm] DOUBLE DEFAULT 1 NOT NULL, [factor_ecol] DOUBLE DEFAULT 1 NOT NULL, "
    "[addit_factor2] DOUBLE DEFAULT 1 NOT NULL, [addit_factor12] DOUBLE DEFAULT 1 NOT NULL, "
    "[factor_infl] DOUBLE DEFAULT 1 NOT NULL, [pay_pdv] MONEY, [pay_vsv] MONEY, [pay_slv] MONEY, "
    "[total] MONEY)";

const char* const kJetSplit =
    "update [atmosphere] set [incl_pdv] = Round(iif([fact_emmision] <= [ust_pdv], [fact_emmision], [ust_pdv]), 12), "
    "[incl_vsv] = Round(iif([fact_emmision] <= [ust_pdv], 0, iif([fact_emmision] - [ust_pdv] < [ust_vsv], "
    "[fact_emmision] - [ust_pdv], [ust_vsv])), 12), [incl_slv] = Round(iif([fact_emmision] - [ust_pdv] - [ust_vsv] <= 0, "
    "0, CDbl(CStr([fact_emmision] - [ust_pdv])) - [ust_vsv]), 12) where [id_org] = 1";

// This must run after the split, because each payment multiplies a share that the split sets. Each
// product gets 0.000001 added before it is rounded to two decimals.
const char* const kJetPay =
    "update [atmosphere] set [pay_pdv] = round([incl_pdv] * [norm_pay_pdv] * [factor_gas] * [factor_ecol] * "
    "[addit_factor2] * [addit_factor12] * [factor_infl] + 0.000001, 2), [pay_vsv] = round([incl_vsv] * "
    "[norm_pay_vsv] * [factor_gas] * [factor_ecol] * [addit_factor2] * [addit_factor12] * [factor_infl] + "
    "0.000001, 2), [pay_slv] = round([incl_slv] * [norm_pay_vsv] * [factor_norm] * [factor_gas] * [factor_ecol] * "
    "[addit_factor2] * [addit_factor12] * [factor_infl] + 0.000001, 2) where [id_org] = 1";

// This is the split of kJetSplit in SQLite's own SQL. CASE stands in for iif, and a CAST to TEXT
// and back to REAL stands in for CDbl(CStr(...)).
const char* const kSqliteSplit =
    "UPDATE atmosphere SET incl_pdv = round(CASE WHEN fact_emmision <= ust_pdv THEN fact_emmision ELSE ust_pdv END, 12), "
    "incl_vsv = round(CASE WHEN fact_emmision <= ust_pdv THEN 0 WHEN fact_emmision - ust_pdv < ust_vsv "
    "THEN fact_emmision - ust_pdv ELSE ust_vsv END, 12), incl_slv = round(CASE WHEN fact_emmision - ust_pdv - ust_vsv "
    "<= 0 THEN 0 ELSE CAST(CAST(fact_emmision - ust_pdv AS TEXT) AS REAL) - ust_vsv END, 12) WHERE id_org = 1";

// This is kJetPay with the built-in round, with the same factors in the same order for each share.
const char* const kSqlitePay =
    "UPDATE atmosphere SET pay_pdv = round(incl_pdv * norm_pay_pdv * factor_gas * factor_ecol * addit_factor2 * "
    "addit_factor12 * factor_infl + 0.000001, 2), pay_vsv = round(incl_vsv * norm_pay_vsv * factor_gas * "
    "factor_ecol * addit_factor2 * addit_factor12 * factor_infl + 0.000001, 2), pay_slv = round(incl_slv * "
    "norm_pay_vsv * factor_norm * factor_gas * factor_ecol * addit_factor2 * addit_factor12 * factor_infl + "
    "0.000001, 2) WHERE id_org = 1";

// Every output of both forms is zeroed, so each timed run starts from the same rows and cannot
// reuse what the other form computed.
const char* const kReset =
    "UPDATE atmosphere SET incl_pdv = 0, incl_vsv = 0, incl_slv = 0, pay_pdv = 0, pay_vsv = 0, pay_slv = 0";

// All kRows rows are inserted with one prepared statement inside one transaction; without BEGIN
// each insert would commit on its own.
void Fill(sqlite3* db)
{
    SqliteExec(db, "BEGIN");
    sqlite3_stmt* insert = nullptr;
    // Parameter ?1 is the row number. id_obj and id_prom are its integer quotients by 100 and by
    // 10, so row 250 gives 2 and 25.
    Check(db,
          sqlite3_prepare_v2(
              db,
              "INSERT INTO atmosphere (id_type, id_obj, id_quarter, id_year, id_org, id_prom, year_v, ordering, code, "
              "name, id_substance, ust_pdv, ust_vsv, fact_emmision, norm_pay_pdv, norm_pay_vsv, factor_gas, "
              "is_associated_gas, factor_norm, factor_ecol, addit_factor2, addit_factor12, factor_infl) "
              "VALUES (1, ?1 / 100, 1, 1, 1, ?1 / 10, 2018, ?1, 301, 'Азота диоксид', 5, ?2, ?3, ?4, 138.8, 694, 1, 0, "
              "25, 1.9, ?5, 1, 1.26)",
              -1, &insert, nullptr));
    for (int i = 1; i <= kRows; ++i) {
        sqlite3_bind_int(insert, 1, i);
        // Row 50 gets ust_pdv (50 % 13) * 0.5 = 5.5, ust_vsv (50 % 7) * 0.25 = 0.25 and fact (50 %
        // 97) * 0.137 + 0.0001 * (50 % 11) = 6.8506. The different moduli mix rows under, within
        // and above the limits.
        sqlite3_bind_double(insert, 2, (i % 13) * 0.5);
        sqlite3_bind_double(insert, 3, (i % 7) * 0.25);
        sqlite3_bind_double(insert, 4, (i % 97) * 0.137 + 0.0001 * (i % 11));
        // Every fifth row doubles addit_factor2, so the payments differ between otherwise similar
        // rows.
        sqlite3_bind_double(insert, 5, i % 5 == 0 ? 2.0 : 1.0);
        Check(db, sqlite3_step(insert));
        // Resetting lets the statement run again. The bindings stay in place, but all five are
        // bound anew on each pass.
        sqlite3_reset(insert);
    }
    sqlite3_finalize(insert);
    SqliteExec(db, "COMMIT");
}

// This returns the first column of the single result row; a NULL reads as 0.
double Sum(sqlite3* db, const char* sql)
{
    sqlite3_stmt* query = nullptr;
    Check(db, sqlite3_prepare_v2(db, sql, -1, &query, nullptr));
    Check(db, sqlite3_step(query));
    const double result = sqlite3_column_double(query, 0);
    sqlite3_finalize(query);
    return result;
}

// Both forms must do the same work: every row changed, the same payments up
// to the rounding of exact halves (Jet rounds them to even, SQLite away).
const char* const kPaySum = "SELECT sum(incl_slv) + sum(pay_pdv) + sum(pay_vsv) + sum(pay_slv) FROM atmosphere";

void Measure(benchmark::State& state)
{
    // The temporary folder and the database file in it are removed when Measure returns.
    QTemporaryDir dir;
    JetDatabase db(dir.filePath(QStringLiteral("object.dll")));
    db.Exec(QString::fromUtf8(kCreate));
    // This is the raw handle of the layer's own connection, so the hand-written SQL works on the
    // same file and the same rows.
    sqlite3* handle = db.Handle();
    Fill(handle);
    const QString split = QString::fromUtf8(kJetSplit);
    const QString pay = QString::fromUtf8(kJetPay);

    const auto runLayer = [&] {
        SqliteExec(handle, kReset);
        return Seconds([&] {
            db.Exec(split);
            db.Exec(pay);
        });
    };
    const auto runHandWritten = [&] {
        SqliteExec(handle, kReset);
        return Seconds([&] {
            SqliteExec(handle, kSqliteSplit);
            SqliteExec(handle, kSqlitePay);
        });
    };
    // One untimed run of each form comes first, each followed by its checksum. The hand-written
    // run goes second so that sqlite3_changes below reports its pay update; the checksum SELECT
    // does not change that count.
    runLayer();
    const double layerSum = Sum(handle, kPaySum);
    runHandWritten();
    const double handWrittenSum = Sum(handle, kPaySum);
    RequireAgreement(layerSum, handWrittenSum, sqlite3_changes(handle) == kRows);
    // Each lambda resets the outputs before its own timing, so the order in which
    // CompareAlternately runs them carries no results from one to the other.
    CompareAlternately(state, runLayer, runHandWritten);
}

void BM_AtmosphereRecount(benchmark::State& state)
{
    try {
        Measure(state);
    } catch (const std::exception& e) {
        // A failure in setup or timing marks the benchmark as skipped with the message instead of
        // ending the whole run.
        state.SkipWithError(e.what());
    }
}

} // namespace

// With manual time, the reported time is the measured seconds, over ten iterations.
BENCHMARK(BM_AtmosphereRecount)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

BENCHMARK_MAIN();
