#pragma once

// What the benchmarks that set the Jet-dialect layer against hand-written
// SQLite share: running plain SQL, timing a run, the check that both forms
// did the same work, and the alternating measurement with its counters.

#include <benchmark/benchmark.h>

#include <sqlite3.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <stdexcept>
#include <string>

inline void Check(sqlite3* db, int rc)
{
    if (rc != SQLITE_OK && rc != SQLITE_DONE && rc != SQLITE_ROW)
        throw std::runtime_error(sqlite3_errmsg(db));
}

inline void SqliteExec(sqlite3* db, const std::string& sql)
{
    char* error = nullptr;
    if (sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error) != SQLITE_OK) {
        const std::string message = error ? error : "sqlite3_exec failed";
        sqlite3_free(error);
        throw std::runtime_error(message + ": " + sql);
    }
}

template <typename Run>
double Seconds(Run run)
{
    const auto start = std::chrono::steady_clock::now();
    run();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// Both forms must have done the same work: the same sums up to the rounding
// of exact halves (Jet rounds them to even, SQLite away), and what the caller
// checks besides.
inline void RequireAgreement(double layerSum, double handWrittenSum, bool sameWork)
{
    if (std::abs(layerSum - handWrittenSum) > 1e-6 * std::abs(handWrittenSum) || !sameWork)
        throw std::runtime_error("the two forms disagree: " + std::to_string(layerSum) + " against "
                                 + std::to_string(handWrittenSum));
}

struct LayerComparison
{
    double layer = 0;
    double handWritten = 0;
    // The fastest run of each side is what the ratio compares: the machine
    // may be busy with other work during some runs.
    double layerBest = 1e9;
    double handWrittenBest = 1e9;
};

// Runs both forms once per iteration and sets the counters layer_ms,
// sqlite_ms, ratio (fastest runs) and mean_ratio.
template <typename RunLayer, typename RunHandWritten>
LayerComparison CompareAlternately(benchmark::State& state, RunLayer runLayer, RunHandWritten runHandWritten)
{
    LayerComparison c;
    bool layerFirst = true;
    for (auto _ : state) {
        // Alternate the order so that neither side always meets a warm cache.
        const double jet = layerFirst ? runLayer() : 0;
        const double plain = runHandWritten();
        const double jetAfter = layerFirst ? 0 : runLayer();
        layerFirst = !layerFirst;
        c.layer += jet + jetAfter;
        c.handWritten += plain;
        c.layerBest = std::min(c.layerBest, jet + jetAfter);
        c.handWrittenBest = std::min(c.handWrittenBest, plain);
        state.SetIterationTime(jet + jetAfter + plain);
    }
    state.counters["layer_ms"] = benchmark::Counter(c.layer * 1000 / state.iterations());
    state.counters["sqlite_ms"] = benchmark::Counter(c.handWritten * 1000 / state.iterations());
    state.counters["ratio"] = benchmark::Counter(c.layerBest / c.handWrittenBest);
    state.counters["mean_ratio"] = benchmark::Counter(c.layer / c.handWritten);
    return c;
}
