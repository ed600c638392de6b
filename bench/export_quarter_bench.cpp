// Each report format against the recount of the same quarter, in the same
// run: the quarter of QuarterFill with 100 000 and with 1 000 000 substance
// rows (a quarter of them of each kind), the reference database of the
// build beside it. One iteration recounts the quarter and writes the report,
// the order alternating. Counters: export_ms and recount_ms (means), "ratio"
// = export time / recount time of the fastest runs, "mean_ratio" the same
// over all runs, export_rows_per_s of the fastest export; "cpu_ratio" the
// same as ratio in processor time of the thread (both run on it), which a
// machine busy with other work disturbs less than the clock.
#include "FilledQuarter.h"
#include "LayerComparison.h"
#include "QuarterFill.h"
#include "calc/recount/TcRecount.h"
#include "reports/packets/TcAviaXMLExport.h"
#include "reports/portal/TcAdicomXMLExport.h"

#include <ctime>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>

namespace {

using QuarterFill::kQuarter;

using Make = std::function<std::unique_ptr<TXMLExport>()>;

const struct
{
    const char* name;
    Make make;
} kFormats[] = {
    {"xml", [] { return std::make_unique<TcAdicomXMLExport>(kQuarter); }},
    {"tdv", [] { return std::make_unique<TcAviaXMLExport>(kQuarter, rtAviaArchive); }},
    {"dir", [] { return std::make_unique<TcAviaXMLExport>(kQuarter, rtAviaDirectory); }},
};

std::unique_ptr<FilledQuarter>& Current()
{
    static std::unique_ptr<FilledQuarter> quarter;
    return quarter;
}

FilledQuarter& QuarterOf(int rowsPerKind)
{
    std::unique_ptr<FilledQuarter>& quarter = Current();
    if (!quarter || quarter->RowsPerKind() != rowsPerKind) {
        quarter.reset();
        quarter = std::make_unique<FilledQuarter>(rowsPerKind);
    }
    return *quarter;
}

double ThreadCpuSeconds()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

// Clock and processor time of one run.
struct Times
{
    double wall = 0;
    double cpu = 0;
};

template <typename Run>
Times Measured(Run run)
{
    const double cpuStart = ThreadCpuSeconds();
    Times t;
    t.wall = Seconds(run);
    t.cpu = ThreadCpuSeconds() - cpuStart;
    return t;
}

Times ExportOnce(const Make& make)
{
    const std::unique_ptr<TXMLExport> exporter = make();
    const Times t = Measured([&] { exporter->Perform(); });
    if (!exporter->LastError().isEmpty())
        throw std::runtime_error(exporter->LastError().toStdString());
    return t;
}

Times RecountOnce()
{
    return Measured([] { TcRecount::Recount(kQuarter, 2); });
}

void Measure(benchmark::State& state, const Make& make)
{
    const int rowsPerKind = static_cast<int>(state.range(0));
    QuarterOf(rowsPerKind);
    double exportTotal = 0;
    double recountTotal = 0;
    double exportBest = 1e9;
    double recountBest = 1e9;
    double exportCpuBest = 1e9;
    double recountCpuBest = 1e9;
    bool exportFirst = true;
    for (auto _ : state) {
        // Alternate the order so that neither side always meets a warm cache.
        const Times before = exportFirst ? ExportOnce(make) : Times();
        const Times recount = RecountOnce();
        const Times after = exportFirst ? Times() : ExportOnce(make);
        exportFirst = !exportFirst;
        const double exported = before.wall + after.wall;
        exportTotal += exported;
        recountTotal += recount.wall;
        exportBest = std::min(exportBest, exported);
        recountBest = std::min(recountBest, recount.wall);
        exportCpuBest = std::min(exportCpuBest, before.cpu + after.cpu);
        recountCpuBest = std::min(recountCpuBest, recount.cpu);
        state.SetIterationTime(exported + recount.wall);
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["export_ms"] = benchmark::Counter(exportTotal * 1000 / n);
    state.counters["recount_ms"] = benchmark::Counter(recountTotal * 1000 / n);
    state.counters["ratio"] = benchmark::Counter(exportBest / recountBest);
    state.counters["mean_ratio"] = benchmark::Counter(exportTotal / recountTotal);
    state.counters["export_rows_per_s"] = benchmark::Counter(4.0 * rowsPerKind / exportBest);
    state.counters["cpu_ratio"] = benchmark::Counter(exportCpuBest / recountCpuBest);
}

void Register()
{
    for (const auto& format : kFormats) {
        const Make make = format.make;
        benchmark::RegisterBenchmark((std::string("BM_QuarterExport/") + format.name).c_str(),
                                     [make](benchmark::State& state) {
                                         try {
                                             Measure(state, make);
                                         } catch (const std::exception& e) {
                                             state.SkipWithError(e.what());
                                         }
                                     })
            ->Arg(25000)
            ->Arg(250000)
            ->UseManualTime()
            ->Unit(benchmark::kMillisecond)
            ->Iterations(2);
    }
}

} // namespace

int main(int argc, char** argv)
{
    Register();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    Current().reset();
    benchmark::Shutdown();
    return 0;
}
