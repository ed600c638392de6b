// Recount of one quarter with 100 000 substance rows (25 000 each of air,
// transport, water and waste, over ten OKTMO sections) followed by the totals
// of its sections: once through TcRecount on the Jet-dialect layer, once as
// the same statements hand-translated to SQLite SQL with its built-in
// functions and run with sqlite3_exec, on the same file in the same run. The
// rows are reset before every run. Counters: rows per second of each side,
// "ratio" = layer time / hand-written time of the fastest runs, "mean_ratio"
// the same over all runs.
#include "LayerComparison.h"
#include "QuarterFill.h"
#include "calc/recount/TcRecount.h"
#include "model/schema/TcDataSchema.h"
#include "platform/jet/JetDatabase.h"
#include "storage/TcDbHelper.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using QuarterFill::kQuarter;

// 25 000 rows of each of the four kinds make kRows = 100 000, the divisor of the rows-per-second
// counters.
constexpr int kRowsPerKind = 25000;
constexpr int kRows = 4 * kRowsPerKind;

// Only computed columns are zeroed, the section totals in object included, so inputs survive and
// every run starts from the same state.
const char* const kReset[] = {
    "UPDATE atmosphere SET incl_pdv = 0, incl_vsv = 0, incl_slv = 0, pay_pdv = 0, pay_vsv = 0, pay_slv = 0, total = 0",
    "UPDATE transport SET total = 0",
    "UPDATE water SET incl_pds = 0, incl_vss = 0, incl_sls = 0, pay_pds = 0, pay_vss = 0, pay_sls = 0, total = 0",
    "UPDATE garbage SET placed = 0, incl_lim = 0, incl_overlim = 0, total_lim = 0, total_over_lim = 0, total = 0",
    "UPDATE object SET sum_noprivelege = 0, pdv = 0, vsv = 0, slv = 0, pay_transport = 0, pds = 0, vss = 0, "
    "sls = 0, garbage_lim = 0, garbage_overlim = 0, total = 0, kbk1 = 0, kbk2 = 0, kbk3 = 0, kbk4 = 0",
};

// The row statements of the recount for SQLite: CASE for iif, the built-in
// round (halves away from zero, which the + 0.000001 makes agree with
// Jet's rounding of the nudged amounts), CAST through TEXT for the 15-digit
// round trip.
const char* const kRowStatements[] = {
    "UPDATE atmosphere SET incl_pdv = round(CASE WHEN fact_emmision <= ust_pdv THEN fact_emmision ELSE ust_pdv END, 12), "
    "incl_vsv = round(CASE WHEN fact_emmision <= ust_pdv THEN 0 WHEN fact_emmision - ust_pdv < ust_vsv "
    "THEN fact_emmision - ust_pdv ELSE ust_vsv END, 12), incl_slv = round(CASE WHEN fact_emmision - ust_pdv - ust_vsv "
    "<= 0 THEN 0 ELSE CAST(CAST(fact_emmision - ust_pdv AS TEXT) AS REAL) - ust_vsv END, 12) WHERE id_quarter = 1",
    "UPDATE atmosphere SET pay_pdv = round(incl_pdv * norm_pay_pdv * factor_gas * factor_ecol * addit_factor2 * "
    "addit_factor12 * factor_infl + 0.000001, 2), pay_vsv = round(incl_vsv * norm_pay_vsv * factor_gas * "
    "factor_ecol * addit_factor2 * addit_factor12 * factor_infl + 0.000001, 2), pay_slv = round(incl_slv * "
    "norm_pay_vsv * factor_norm * factor_gas * factor_ecol * addit_factor2 * addit_factor12 * factor_infl + "
    "0.000001, 2) WHERE id_quarter = 1",
    "UPDATE atmosphere SET pay_pdv = 0 WHERE pay_pdv < 0 AND id_quarter = 1",
    "UPDATE atmosphere SET pay_vsv = 0 WHERE pay_vsv < 0 AND id_quarter = 1",
    "UPDATE atmosphere SET pay_slv = 0 WHERE pay_slv < 0 AND id_quarter = 1",
    "UPDATE atmosphere SET total = round(pay_pdv + pay_vsv + pay_slv + 0.000001, 2) WHERE id_quarter = 1",
    "UPDATE transport SET total = round(fuel_fact * norm_pay * factor_ecol * addit_factor2 * addit_factor12 * "
    "factor_infl + 0.000001, 2) WHERE id_quarter = 1",
    "UPDATE transport SET total = 0 WHERE total < 0 AND id_quarter = 1",
    "UPDATE water SET incl_pds = round(CASE WHEN fact_dump <= ust_pds THEN fact_dump ELSE ust_pds END, 12), "
    "incl_vss = round(CASE WHEN fact_dump <= ust_pds THEN 0 WHEN fact_dump - ust_pds < ust_vss THEN fact_dump - "
    "ust_pds ELSE ust_vss END, 12), incl_sls = round(CASE WHEN fact_dump - ust_pds - ust_vss <= 0 THEN 0 ELSE "
    "CAST(CAST(fact_dump - ust_pds AS TEXT) AS REAL) - ust_vss END, 12) WHERE id_quarter = 1",
    "UPDATE water SET pay_pds = round(incl_pds * norm_pay_pds * factor_ecol * addit_factor2 * factor_subst * "
    "factor_infl + 0.000001, 2), pay_vss = round(incl_vss * norm_pay_vss * factor_ecol * addit_factor2 * "
    "factor_subst * factor_infl + 0.000001, 2), pay_sls = round(incl_sls * norm_pay_vss * factor_norm_pay * "
    "factor_ecol * addit_factor2 * factor_subst * factor_infl + 0.000001, 2) WHERE id_quarter = 1",
    "UPDATE water SET pay_pds = 0 WHERE pay_pds < 0 AND id_quarter = 1",
    "UPDATE water SET pay_vss = 0 WHERE pay_vss < 0 AND id_quarter = 1",
    "UPDATE water SET pay_sls = 0 WHERE pay_sls < 0 AND id_quarter = 1",
    "UPDATE water SET total = round(pay_pds + pay_vss + pay_sls + 0.000001, 2) WHERE id_quarter = 1",
    "UPDATE garbage SET placed = round(traff_formed + traff_import - traff_used - traff_del - traff_export - "
    "traff_export1, 12) WHERE id_quarter = 1",
    "UPDATE garbage SET incl_lim = round(CASE WHEN fact_overlim = 0 THEN (CASE WHEN placed < lim THEN placed ELSE "
    "lim END) WHEN placed < fact_overlim THEN 0 ELSE placed - fact_overlim END, 12) WHERE id_quarter = 1",
    "UPDATE garbage SET incl_overlim = round(placed - incl_lim, 12) WHERE id_quarter = 1",
    "UPDATE garbage SET incl_lim = round(lim, 12), incl_overlim = round(placed - lim, 12) WHERE id_quarter = 1 AND "
    "fact_overlim > 0 AND lim < placed",
    "UPDATE garbage SET total_lim = round(CASE WHEN incl_lim < mass THEN 0 ELSE (incl_lim - mass) * norm_pay * "
    "factor_place * factor_ecol * addit_factor2 * factor_infl END + 0.000001, 2), total_over_lim = "
    "round(incl_overlim * norm_pay * factor_norm_pay * factor_ecol * addit_factor2 * factor_infl + 0.000001, 2) "
    "WHERE id_quarter = 1",
    "UPDATE garbage SET total_lim = 0 WHERE total_lim < 0 AND id_quarter = 1",
    "UPDATE garbage SET total_over_lim = 0 WHERE total_over_lim < 0 AND id_quarter = 1",
    "UPDATE garbage SET total = round(total_lim + total_over_lim + 0.000001, 2) WHERE id_quarter = 1",
};

double R2(long double value)
{
    const long double scaled = value * 100.0L;
    return static_cast<double>(std::trunc(value < 0 ? scaled - 0.5L : scaled + 0.5L) / 100.0L);
}

// This returns every column of the first result row, each rounded by R2, in column order. The
// callers index the result by the position of the sums in their SELECT.
std::vector<double> SumsOf(sqlite3* db, const std::string& sql)
{
    sqlite3_stmt* query = nullptr;
    Check(db, sqlite3_prepare_v2(db, sql.c_str(), -1, &query, nullptr));
    Check(db, sqlite3_step(query));
    std::vector<double> sums;
    for (int c = 0; c < sqlite3_column_count(query); ++c)
        sums.push_back(R2(sqlite3_column_double(query, c))); // a null reads as 0
    sqlite3_finalize(query);
    return sums;
}

// The value is printed with up to 15 significant digits, so it can be pasted into SQL as a
// literal; for example, 12.5 prints as "12.5".
std::string Number(double value)
{
    char text[32];
    std::snprintf(text, sizeof text, "%.15g", value);
    return text;
}

// This computes one section's totals by hand: the payment sums of each kind over rows whose id_obj
// is the section, each rounded to cents, written to the object row whose id_object matches.
void HandWrittenOkato(sqlite3* db, int id)
{
    const std::string where = " WHERE id_obj = " + std::to_string(id);
    const auto air = SumsOf(db, "SELECT sum(pay_pdv), sum(pay_vsv), sum(pay_slv) FROM atmosphere" + where);
    const auto transport = SumsOf(db, "SELECT sum(total) FROM transport" + where);
    const auto water = SumsOf(db, "SELECT sum(pay_pds), sum(pay_vss), sum(pay_sls) FROM water" + where);
    const auto waste = SumsOf(db, "SELECT sum(total_lim), sum(total_over_lim) FROM garbage" + where);
    // The nine rounded sums are added in long double and rounded once by R2 for sum_noprivelege.
    // kbk1, kbk3 and kbk4 are the air, water and waste subtotals rounded the same way; kbk2 is the
    // transport sum alone.
    const long double sum = static_cast<long double>(air[0]) + air[1] + air[2] + transport[0] + water[0] + water[1]
                            + water[2] + waste[0] + waste[1];
    // All columns are set in one statement, with the values written as literals by Number rather
    // than bound.
    SqliteExec(db,
               "UPDATE object SET pdv = " + Number(air[0]) + ", vsv = " + Number(air[1]) + ", slv = " + Number(air[2])
                   + ", pay_transport = " + Number(transport[0]) + ", pds = " + Number(water[0]) + ", vss = "
                   + Number(water[1]) + ", sls = " + Number(water[2]) + ", garbage_lim = " + Number(waste[0])
                   + ", garbage_overlim = " + Number(waste[1]) + ", sum_noprivelege = " + Number(R2(sum)) + ", kbk1 = "
                   + Number(R2(static_cast<long double>(air[0]) + air[1] + air[2])) + ", kbk2 = " + Number(transport[0])
                   + ", kbk3 = " + Number(R2(static_cast<long double>(water[0]) + water[1] + water[2]))
                   + ", kbk4 = " + Number(R2(static_cast<long double>(waste[0]) + waste[1]))
                   + " WHERE id_object = " + std::to_string(id));
    // This must follow the first update, since total is sum_noprivelege less the three privileges.
    // Each privilege and the result are rounded to cents after the 0.000001 nudge.
    SqliteExec(db, "UPDATE object SET total = round(sum_noprivelege - round(privelege_mp + 0.000001, 2) - "
                   "round(privelege_scb + 0.000001, 2) - round(privelege_sewage + 0.000001, 2) + 0.000001, 2) "
                   "WHERE id_object = "
                       + std::to_string(id));
}

// This lists the object rows of quarter 1 in the order SQLite returns them. Both sides total the
// same sections in this order.
std::vector<int> QuarterSections(sqlite3* db)
{
    sqlite3_stmt* query = nullptr;
    Check(db, sqlite3_prepare_v2(db, "SELECT id_object FROM object WHERE id_quarter = 1", -1, &query, nullptr));
    std::vector<int> ids;
    while (sqlite3_step(query) == SQLITE_ROW)
        ids.push_back(sqlite3_column_int(query, 0));
    sqlite3_finalize(query);
    return ids;
}

// Both forms must do the same work: the same payments and section totals.
const char* const kChecksum =
    "SELECT (SELECT sum(incl_slv) + sum(total) FROM atmosphere) + (SELECT sum(total) FROM transport) + "
    "(SELECT sum(incl_sls) + sum(total) FROM water) + (SELECT sum(incl_overlim) + sum(total) FROM garbage) + "
    "(SELECT sum(sum_noprivelege) + sum(total) + sum(kbk1) + sum(kbk4) FROM object)";

// The checksum mixes shares, row totals and section totals from all five tables, so a difference
// in any step shows up in the sum.
double Checksum(sqlite3* db)
{
    sqlite3_stmt* query = nullptr;
    Check(db, sqlite3_prepare_v2(db, kChecksum, -1, &query, nullptr));
    Check(db, sqlite3_step(query));
    const double result = sqlite3_column_double(query, 0);
    sqlite3_finalize(query);
    return result;
}

void Measure(benchmark::State& state)
{
    QTemporaryDir dir;
    // The shared connection of TcDbHelper and TcRecount use this folder until it is cleared at the
    // end.
    TcDbHelper::SetDatabaseFolder(dir.path());
    // The shared connection opens only a file that exists.
    QFile data(QDir(dir.path()).filePath(TcDbHelper::DataFileName()));
    if (!data.open(QIODevice::WriteOnly)) {
        state.SkipWithError("cannot create the data database");
        return;
    }
    data.close();
    // The schema is created through the shared connection, so the layer and the raw handle below
    // see the same tables.
    TcDataSchema::Create(*TcDbHelper::GetConnection());
    sqlite3* handle = TcDbHelper::GetConnection()->Handle();
    QuarterFill::Fill(handle, kRowsPerKind);
    // The sections are read once after filling; the reset never changes which object rows exist.
    const std::vector<int> sections = QuarterSections(handle);

    const auto reset = [&] {
        for (const char* sql : kReset)
            SqliteExec(handle, sql);
    };
    const auto runLayer = [&] {
        reset();
        return Seconds([&] {
            // The layer side recounts the rows through TcRecount, then totals each section with
            // Okato.
            TcRecount::Recount(kQuarter, 2);
            for (int id : sections)
                TcRecount::Okato(id);
        });
    };
    const auto runHandWritten = [&] {
        reset();
        return Seconds([&] {
            // The statements run in array order, and later ones read what earlier ones wrote. For
            // waste with placed 10, lim 6 and fact_overlim 3, the first pass gives incl_lim 7 and
            // incl_overlim 3; the override then sets them to 6 and 4.
            for (const char* sql : kRowStatements)
                SqliteExec(handle, sql);
            for (int id : sections)
                HandWrittenOkato(handle, id);
        });
    };
    // One untimed run of each side, each followed by its checksum, comes before the timing. The
    // condition layerSum != 0 requires that the layer computed something.
    runLayer();
    const double layerSum = Checksum(handle);
    runHandWritten();
    const double handWrittenSum = Checksum(handle);
    RequireAgreement(layerSum, handWrittenSum, layerSum != 0);
    const LayerComparison c = CompareAlternately(state, runLayer, runHandWritten);
    // The rows-per-second counters divide kRows by the fastest time of each side.
    state.counters["layer_rows_per_s"] = benchmark::Counter(kRows / c.layerBest);
    state.counters["sqlite_rows_per_s"] = benchmark::Counter(kRows / c.handWrittenBest);
    // Clearing the folder keeps the temporary file from being used by later code.
    TcDbHelper::SetDatabaseFolder(QString());
}

void BM_QuarterRecount(benchmark::State& state)
{
    try {
        Measure(state);
    } catch (const std::exception& e) {
        // An exception skips the clearing in Measure, so it is repeated here before the benchmark
        // is skipped.
        TcDbHelper::SetDatabaseFolder(QString());
        state.SkipWithError(e.what());
    }
}

} // namespace

// Six timed iterations are shared by the two sides through CompareAlternately.
BENCHMARK(BM_QuarterRecount)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(6);

BENCHMARK_MAIN();
