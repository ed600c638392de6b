// The program's start, from the controller's first step to the main window
// shown with its navigation tree filled, on a data file with one quarter and
// no rows ("empty") and on one with 100 000 rows. The baseline of the same
// run is opening the two databases and counting the rows through the storage
// layer: "ratio" is the start's time over it. The start runs as the program
// does, splash included, without the message loop: the window is closed as
// soon as the start work is done.
#include "QuarterFill.h"
#include "model/schema/TcDataSchema.h"
#include "shell/TApplicationController.h"
#include "shell/TFraSideBar.h"
#include "shell/TFrmMain.h"
#include "storage/TcDbHelper.h"
#include "storage/TcLocalConfig.h"
#include "storage/TcStorage.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTreeView>

#include <memory>
#include <stdexcept>

namespace {

// Lets the start work run, then closes the window without the question.
class TimedStart : public TApplicationController
{
protected:
    void RunMessageLoop(TFrmMain& mainForm) override
    {
        if (mainForm.WasClosed())
            throw std::runtime_error("the start closed the main window");
        mainForm.show();
        QElapsedTimer waited;
        waited.start();
        while (!StartDone(mainForm)) {
            if (waited.elapsed() > 60000)
                throw std::runtime_error("the start did not finish within a minute");
            QApplication::processEvents(QEventLoop::AllEvents, 10);
        }
        mainForm.SetClosingSilently(true);
        mainForm.close();
    }

private:
    static bool StartDone(const TFrmMain& mainForm)
    {
        const auto* tree = mainForm.SideBar() ? mainForm.SideBar()->findChild<QTreeView*>() : nullptr;
        return mainForm.isEnabled() && tree && tree->model() && tree->model()->rowCount() > 0;
    }
};

// A portable copy's folder: the reference database beside a data database
// of one organisation, year and quarter with `rowsPerKind` rows of each kind.
class StartFolder
{
public:
    explicit StartFolder(int rowsPerKind)
    {
        if (!m_dir.isValid())
            throw std::runtime_error("no temporary folder");
        const QString data = m_dir.filePath(QStringLiteral("object.dll"));
        TcDataSchema::CreateFile(data, false);
        if (!QFile::copy(QStringLiteral(TUNDRAVIS_BIN_DIR "/objects.dll"),
                         m_dir.filePath(QStringLiteral("objects.dll"))))
            throw std::runtime_error("no reference database in " TUNDRAVIS_BIN_DIR);
        sqlite3* db = nullptr;
        Check(db, sqlite3_open(data.toUtf8().constData(), &db));
        if (rowsPerKind > 0) {
            QuarterFill::Fill(db, rowsPerKind);
        } else {
            QuarterFill::FillHierarchy(db);
        }
        // The update history is a window of its own at a first start.
        SqliteExec(db, "DELETE FROM local_config WHERE key = 'show_updates_history'");
        SqliteExec(db, "INSERT INTO local_config (key, value, id_org) VALUES ('show_updates_history', '0', "
                           + std::to_string(TcLocalConfig::kInstallation) + ")");
        sqlite3_close(db);
    }

    QString Path() const { return m_dir.path(); }

private:
    QTemporaryDir m_dir;
};

double StartSeconds(const StartFolder& folder)
{
    const QString previous = QDir::currentPath();
    QDir::setCurrent(folder.Path());
    TimedStart start;
    const double seconds = Seconds([&] {
        if (start.Run() != 0)
            throw std::runtime_error("the start failed");
    });
    QDir::setCurrent(previous);
    return seconds;
}

double BaselineSeconds(const StartFolder& folder)
{
    return Seconds([&] {
        TcDbHelper::SetDatabaseFolder(folder.Path());
        TcDbHelper::SetReferenceFolder(folder.Path());
        TcStorage::Init();
        TcStorage::Scalar(QStringLiteral("n"), QStringLiteral("select count(*) as n from [atmosphere]"));
        TcStorage::Free();
        TcDbHelper::Free();
    });
}

void BM_Start(benchmark::State& state)
{
    const StartFolder folder(static_cast<int>(state.range(0)));
    double start = 0;
    double baseline = 0;
    for (auto _ : state) {
        const double s = StartSeconds(folder);
        const double b = BaselineSeconds(folder);
        state.SetIterationTime(s);
        start += s;
        baseline += b;
    }
    state.counters["start_ms"] = 1000 * start / static_cast<double>(state.iterations());
    state.counters["baseline_ms"] = 1000 * baseline / static_cast<double>(state.iterations());
    state.counters["ratio"] = baseline > 0 ? start / baseline : 0;
}

} // namespace

// Rows per kind: 0 (the empty quarter) and 25 000 (100 000 rows in all).
BENCHMARK(BM_Start)->Arg(0)->Arg(25000)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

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
