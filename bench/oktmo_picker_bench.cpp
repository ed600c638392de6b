// Typing in the OKTMO picker over the whole classifier of the generated
// reference database (about 25 800 rows). Each case re-reads the list for the
// search boxes as the picker does once typing pauses (the statement, the data
// set and the grid showing it, painted), against the same statement read bare
// through the storage layer ("ratio": fastest runs, "mean_ratio": all runs).
// "reread_ms" is what a pause in typing costs: it should stay well below the
// picker's wait after the last keystroke (TFrmSelectOKTMO::FilterDelayMs), so
// the list follows the typing without the user waiting on it.
#include "catalog/TFrmSelectOKTMO.h"
#include "ops/catalog/TcOktmoListReads.h"
#include "storage/TcDbHelper.h"
#include "storage/TcQuery.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QFile>
#include <QLineEdit>
#include <QTemporaryDir>

#include <algorithm>
#include <chrono>
#include <memory>
#include <stdexcept>

namespace {

template <typename Run>
double Seconds(Run run)
{
    const auto start = std::chrono::steady_clock::now();
    run();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// The reference database in a folder of its own, for the whole run.
class Reference
{
public:
    Reference()
    {
        if (!m_dir.isValid()
            || !QFile::copy(QStringLiteral(TUNDRAVIS_BIN_DIR "/objects.dll"), m_dir.filePath("objects.dll")))
            throw std::runtime_error("cannot copy the reference database");
        TcDbHelper::SetDatabaseFolder(m_dir.path());
    }
    ~Reference() { TcDbHelper::SetDatabaseFolder(QString()); }

private:
    QTemporaryDir m_dir;
};

int ReadBare(const QString& sql)
{
    TcQuery rows(TcDbHelper::SprQuery(sql));
    int count = 0;
    while (rows.Next())
        count += rows.GetString(QStringLiteral("oktmo")).isEmpty() ? 0 : 1;
    return count;
}

void Measure(benchmark::State& state, const QString& code, const QString& region)
{
    const Reference reference;
    TFrmSelectOKTMO picker(nullptr);
    picker.show();
    QApplication::processEvents();
    auto* codeBox = picker.findChild<QLineEdit*>(QStringLiteral("edtCode"));
    auto* regionBox = picker.findChild<QLineEdit*>(QStringLiteral("edtRegion"));
    const QString sql = TcOktmoListReads::Statement(code, region);
    double reread = 0;
    double bare = 0;
    double rereadBest = 1e9;
    double bareBest = 1e9;
    for (auto _ : state) {
        // From another list to the search; only the way to the search is timed.
        codeBox->setText(QStringLiteral("x"));
        regionBox->clear();
        picker.ApplyFilter();
        codeBox->setText(code);
        regionBox->setText(region);
        const double once = Seconds([&] {
            picker.ApplyFilter();
            QApplication::processEvents();
        });
        const double bareOnce = Seconds([&] { benchmark::DoNotOptimize(ReadBare(sql)); });
        state.SetIterationTime(once);
        reread += once;
        bare += bareOnce;
        rereadBest = std::min(rereadBest, once);
        bareBest = std::min(bareBest, bareOnce);
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["reread_ms"] = benchmark::Counter(reread * 1000 / n);
    state.counters["bare_ms"] = benchmark::Counter(bare * 1000 / n);
    state.counters["ratio"] = benchmark::Counter(rereadBest / bareBest);
    state.counters["mean_ratio"] = benchmark::Counter(reread / bare);
    state.counters["delay_ms"] = benchmark::Counter(TFrmSelectOKTMO::FilterDelayMs);
}

void BM_OktmoPickerReread(benchmark::State& state, const char* code, const char* region)
{
    try {
        Measure(state, QString::fromUtf8(code), QString::fromUtf8(region));
    } catch (const std::exception& e) {
        state.SkipWithError(e.what());
    }
}

} // namespace

// The first digits of a code, a part of a name, and every row (a box cleared).
BENCHMARK_CAPTURE(BM_OktmoPickerReread, code_807, "807", "")
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(20);
BENCHMARK_CAPTURE(BM_OktmoPickerReread, region_uf, "", "уф")
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(20);
BENCHMARK_CAPTURE(BM_OktmoPickerReread, whole_list, "", "")
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(20);

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
