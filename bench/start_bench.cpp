// Program start, from TApplicationController::Run to the main window shown
// with its start work done (enabled, the navigation tree filled), as the
// program runs it with its splash: once on an empty data file (one
// organisation, no rows) and once on a quarter of 100 000 substance rows
// (25 000 each of air, transport, water and waste; QuarterFill), alternately
// in the same run. Counters: empty_ms and large_ms of the fastest runs,
// "ratio" = large / empty, the mean times as empty_mean_ms and large_mean_ms.
#include "LayerComparison.h"
#include "QuarterFill.h"
#include "model/schema/TcDataSchema.h"
#include "shell/TApplicationController.h"
#include "shell/TFrmMain.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>

#include <sqlite3.h>

#include <algorithm>
#include <chrono>
#include <stdexcept>

namespace {

constexpr int kRowsPerKind = 25000;

// A data file with the organisation of QuarterFill and, when asked, its rows.
void MakeDataFile(const QString& folder, int rowsPerKind)
{
    const QString data = QDir(folder).filePath(QStringLiteral("object.dll"));
    const QString reference = QDir(folder).filePath(QStringLiteral("objects.dll"));
    TcDataSchema::CreateFile(data, false);
    if (!QFile::copy(QStringLiteral(TUNDRAVIS_BIN_DIR "/objects.dll"), reference))
        throw std::runtime_error("cannot copy the reference database");
    sqlite3* db = nullptr;
    Check(db, sqlite3_open(data.toUtf8().constData(), &db));
    if (rowsPerKind > 0) {
        QuarterFill::Fill(db, rowsPerKind);
        QuarterFill::AddReportFields(db, reference.toStdString());
    } else {
        SqliteExec(db, "INSERT INTO org (id_org, name) VALUES (1, 'Организация')");
    }
    // No window of the first start (the history of updates) in the way.
    SqliteExec(db, "INSERT INTO local_config (key, value, id_org) VALUES ('show_updates_history', '0', 0)");
    sqlite3_close(db);
}

// Stops the clock once the main window is shown and its start work is done,
// then closes it silently.
class TimedStart : public TApplicationController
{
public:
    std::chrono::steady_clock::time_point ready;

protected:
    void RunMessageLoop(TFrmMain& mainForm) override
    {
        const auto* start = mainForm.findChild<QTimer*>(QStringLiteral("tmrStart"));
        mainForm.show();
        const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while (!(mainForm.isEnabled() && !start->isActive()) && std::chrono::steady_clock::now() < limit)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        ready = std::chrono::steady_clock::now();
        mainForm.SetClosingSilently(true);
        mainForm.close();
    }
};

double StartSeconds(const QString& folder)
{
    QDir::setCurrent(folder);
    TimedStart controller;
    const auto begin = std::chrono::steady_clock::now();
    if (controller.Run() != 0)
        throw std::runtime_error("the program did not start");
    return std::chrono::duration<double>(controller.ready - begin).count();
}

void BM_Start(benchmark::State& state)
{
    try {
        QTemporaryDir empty;
        QTemporaryDir large;
        MakeDataFile(empty.path(), 0);
        MakeDataFile(large.path(), kRowsPerKind);
        const QString previous = QDir::currentPath();
        double emptyBest = 1e9;
        double largeBest = 1e9;
        double emptySum = 0;
        double largeSum = 0;
        for (auto _ : state) {
            const double e = StartSeconds(empty.path());
            const double l = StartSeconds(large.path());
            emptyBest = std::min(emptyBest, e);
            largeBest = std::min(largeBest, l);
            emptySum += e;
            largeSum += l;
            state.SetIterationTime(e + l);
        }
        QDir::setCurrent(previous);
        const double n = static_cast<double>(state.iterations());
        state.counters["empty_ms"] = benchmark::Counter(emptyBest * 1000);
        state.counters["large_ms"] = benchmark::Counter(largeBest * 1000);
        state.counters["empty_mean_ms"] = benchmark::Counter(emptySum * 1000 / n);
        state.counters["large_mean_ms"] = benchmark::Counter(largeSum * 1000 / n);
        state.counters["ratio"] = benchmark::Counter(largeBest / emptyBest);
    } catch (const std::exception& e) {
        state.SkipWithError(e.what());
    }
}

} // namespace

BENCHMARK(BM_Start)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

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
