// Fill of the navigation tree for a large organisation: 10 years of 4
// quarters, 20 OKTMO sections per quarter, the four NV sections of each and
// 10 sites under every NV section but transport (24 000 sites), every node
// stored as expanded. BM_TreeUpdate times TFraSideBar::Update against the
// statements it needs run bare through the same storage layer (one per level
// and the organisation's name and state); "ratio" compares the fastest runs,
// "mean_ratio" all runs. BM_TreePerParentQueries is, for comparison, the time
// of the same levels read with one statement per parent record (without the
// count per site). BM_FocusQuarter times moving the focus between two quarters
// and the repaint after it ("focus_us" without the repaint).
// BM_QuarterView times showing a quarter with its 20 sections in the quarter
// view (its recount of the sections, the grid reopened and painted).
#include "model/schema/TcDataSchema.h"
#include "ops/tree/TcTreeReads.h"
#include "platform/data/DataSet.h"
#include "platform/grid/DataGrid.h"
#include "platform/jet/JetDatabase.h"
#include "shell/TFraSideBar.h"
#include "storage/TcDbHelper.h"
#include "storage/TcQuery.h"
#include "storage/TcStorage.h"
#include "views/period/TFraMainQuarterPanel.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>
#include <QTreeView>

#include <sqlite3.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

// The organisation key; Fill gives its only org row this id, and the bare statements and the tree
// read it.
constexpr int kOrg = 1;
constexpr int kYears = 10;
constexpr int kQuarters = 4;
constexpr int kSections = 20;
constexpr int kKinds = 4;
// Sites are added under three of the four NV sections of each OKTMO section, which gives 10 × 4 ×
// 20 × 3 × 10 = 24 000 sites.
constexpr int kSitesPerNv = 10;
// The titles go to type_nv.type in the order of num 1 to 4, so kTitles[1] belongs to the kind that
// Fill gives no sites.
const char* const kTitles[] = {"1. Атмосфера", "2. Транспорт", "3. Вода", "4. Отходы"};

// SQLITE_DONE and SQLITE_ROW count as success, so this can check both sqlite3_step and prepare
// calls.
void Check(sqlite3* db, int rc)
{
    if (rc != SQLITE_OK && rc != SQLITE_DONE && rc != SQLITE_ROW)
        throw std::runtime_error(sqlite3_errmsg(db));
}

// On failure the error text is copied before sqlite3_free, and the statement is added to the
// exception message.
void Exec(sqlite3* db, const std::string& sql)
{
    char* error = nullptr;
    if (sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error) != SQLITE_OK) {
        const std::string message = error ? error : "sqlite3_exec failed";
        sqlite3_free(error);
        throw std::runtime_error(message + ": " + sql);
    }
}

// A prepared insert, bound with integers and texts in column order.
class Insert
{
public:
    // The statement is prepared once and reused for every row; a prepare failure throws before
    // m_stmt is set.
    Insert(sqlite3* db, const std::string& sql) : m_db(db)
    {
        Check(db, sqlite3_prepare_v2(db, sql.c_str(), -1, &m_stmt, nullptr));
    }
    ~Insert() { sqlite3_finalize(m_stmt); }
    Insert(const Insert&) = delete;
    Insert& operator=(const Insert&) = delete;

    Insert& Int(int index, int value)
    {
        sqlite3_bind_int(m_stmt, index, value);
        return *this;
    }
    Insert& Text(int index, const std::string& value)
    {
        // SQLITE_TRANSIENT makes SQLite copy the text, which is needed because callers pass
        // temporaries such as std::to_string results.
        sqlite3_bind_text(m_stmt, index, value.c_str(), -1, SQLITE_TRANSIENT);
        return *this;
    }
    void Run()
    {
        // The reset after each step lets the next Run reuse the statement. Bindings persist across
        // the reset, so any parameter not rebound keeps its last value.
        Check(m_db, sqlite3_step(m_stmt));
        sqlite3_reset(m_stmt);
    }

private:
    sqlite3* m_db;
    sqlite3_stmt* m_stmt = nullptr;
};

// Keys are numbered densely level by level; OKTMO codes go down so that the
// sections are sorted against their key order.
void Fill(sqlite3* db)
{
    // One transaction covers all 28 050 inserts.
    Exec(db, "BEGIN");
    // expanded -1 marks every node down to NV level as expanded; only sites get 0.
    Exec(db, "INSERT INTO org (id_org, name, expanded) VALUES (1, 'Организация', -1)");
    Insert year(db, "INSERT INTO year (id_year, id_org, year, expanded) VALUES (?1, 1, ?2, -1)");
    Insert quarter(db,
                   "INSERT INTO quarter (id_quarter, id_year, id_org, quarter, expanded) VALUES (?1, ?2, 1, ?3, -1)");
    Insert object(db, "INSERT INTO object (id_object, id_org, id_year, id_quarter, oktmo, sum_noprivelege, pdv, vsv, "
                      "slv, pay_transport, pds, vss, sls, garbage_lim, garbage_overlim, privelege_mp, privelege_scb, "
                      "privelege_sewage, total, expanded) VALUES (?1, 1, ?2, ?3, ?4, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, "
                      "0, 0, 0, -1)");
    Insert nv(db, "INSERT INTO type_nv (id_type, id_org, id_year, id_quarter, id_object, num, type, expanded) "
                  "VALUES (?1, 1, ?2, ?3, ?4, ?5, ?6, -1)");
    Insert prom(db, "INSERT INTO prom (id, id_type, id_object, id_quarter, id_year, id_org, id_prom_s, name, "
                    "expanded) VALUES (?1, ?2, ?3, ?4, ?5, 1, ?6, ?7, 0)");
    // Keys run on across all parents, so every level is numbered densely from 1: quarter ids 1 to
    // 40, objects 1 to 800, NV sections 1 to 3 200 and sites 1 to 24 000.
    int quarterId = 0, objectId = 0, nvId = 0, promId = 0;
    for (int y = 1; y <= kYears; ++y) {
        // Years are 2010 to 2019 for y = 1 to 10.
        year.Int(1, y).Int(2, 2009 + y).Run();
        for (int q = 1; q <= kQuarters; ++q) {
            quarter.Int(1, ++quarterId).Int(2, y).Text(3, std::to_string(q) + " кв").Run();
            for (int s = 0; s < kSections; ++s) {
                object.Int(1, ++objectId)
                    .Int(2, y)
                    .Int(3, quarterId)
                    .Text(4, std::to_string(71720000 - s * 1000))
                    .Run();
                for (int k = 1; k <= kKinds; ++k) {
                    nv.Int(1, ++nvId)
                        .Int(2, y)
                        .Int(3, quarterId)
                        .Int(4, objectId)
                        .Int(5, k)
                        .Text(6, kTitles[k - 1])
                        .Run();
                    // The second kind gets its NV row but no sites.
                    if (k == 2)
                        continue;
                    for (int p = 0; p < kSitesPerNv; ++p) {
                        ++promId;
                        prom.Int(1, promId)
                            .Int(2, nvId)
                            .Int(3, objectId)
                            .Int(4, quarterId)
                            .Int(5, y)
                            .Int(6, promId % 3 == 0 ? -1 : promId)
                            .Text(7, "Площадка " + std::to_string(p + 1))
                            .Run();
                    }
                }
            }
        }
    }
    Exec(db, "COMMIT");
}

// This times one call with the steady clock, in seconds.
template <typename Run>
double Seconds(Run run)
{
    const auto start = std::chrono::steady_clock::now();
    run();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// The statement runs through the same storage layer as the tree; this counts the rows it returns.
int RunBare(const QString& sql)
{
    TcQuery query(TcStorage::QueryADO(sql));
    int rows = 0;
    while (query.Next())
        ++rows;
    return rows;
}

// What a rebuild reads: the name and state of the organisation and one
// statement per level.
int BareQueries()
{
    // The organisation's name and its expanded state are read by two separate statements.
    int rows = RunBare(QStringLiteral("select [name] from [org] where [id_org] = 1"));
    rows += RunBare(QStringLiteral("select [expanded] from [org] where [id_org] = 1"));
    // The level statements come from TcTreeReads, so the baseline follows whatever that reader
    // issues.
    for (const QString& sql : TcTreeReads::OrgQueries(kOrg))
        rows += RunBare(sql);
    return rows;
}

// This collects the id column of every row; each statement below aliases its key as id.
std::vector<int> Keys(const QString& sql)
{
    std::vector<int> keys;
    TcQuery query(TcStorage::QueryADO(sql));
    while (query.Next())
        keys.push_back(query.GetInteger(QStringLiteral("id")));
    return keys;
}

// The same levels read one parent at a time.
int PerParentQueries()
{
    // One statement is issued per parent: 1 for years, 10 for quarters, 40 for sections, 800 for
    // NV sections and 3 200 for sites, so 4 051 statements in all. The rows counted are those of
    // the sites.
    int rows = 0;
    for (int yearId : Keys(
             "select [id_year] as id, [year] as name, [expanded] from [year] where [id_org] = 1 order by [year] asc")) {
        for (int quarterId :
             Keys("select [id_quarter] as id, [quarter] as name, [expanded] from [quarter] where [id_year] = "
                  + QString::number(yearId) + " order by [quarter] asc")) {
            for (int objectId :
                 Keys("select [id_object] as id, [oktmo] as name, [expanded] from [object] where [id_quarter] = "
                      + QString::number(quarterId) + " order by [id_object] asc")) {
                for (int nvId :
                     Keys("select [id_type] as id, [type] as name, [expanded] from [type_nv] where [id_object] = "
                          + QString::number(objectId) + " order by [num] asc"))
                    rows += RunBare("select [id], [name], [expanded] from [prom]  where [id_type] = "
                                    + QString::number(nvId) + " order by [id] asc");
            }
        }
    }
    return rows;
}

struct Database
{
    QTemporaryDir dir;
    Database()
    {
        // The folder is set before the connection is first taken, so the schema and the data go to
        // the temporary file.
        TcDbHelper::SetDatabaseFolder(dir.path());
        // Connections open only files that exist.
        QFile(dir.filePath(TcDbHelper::DataFileName())).open(QIODevice::WriteOnly);
        TcDataSchema::Create(*TcDbHelper::GetConnection());
        // Storage is initialised before Fill, over the connection that holds the schema.
        TcStorage::Init();
        Fill(TcDbHelper::GetConnection()->Handle());
    }
    // The destructor body runs before dir is destroyed, so storage is freed and the folder cleared
    // before the files are removed.
    ~Database()
    {
        TcStorage::Free();
        TcDbHelper::SetDatabaseFolder(QString());
    }
};

void MeasureUpdate(benchmark::State& state)
{
    Database db;
    TFraSideBar bar;
    bar.resize(TFraSideBar::UnfoldedWidth, 700);
    bar.show();
    // An untimed first Update and its processing of events come before the timing.
    bar.Update(kOrg);
    QApplication::processEvents();
    // The expected count is the 2 organisation rows plus one row per year, quarter, section, NV
    // section and site: 2 + 10 × (1 + 4 × (1 + 20 × (1 + 4 + 30))) = 28 052.
    const int expectedRows = 2 + kYears * (1 + kQuarters * (1 + kSections * (1 + kKinds + 3 * kSitesPerNv)));
    if (BareQueries() != expectedRows)
        throw std::runtime_error("the statements do not read the whole organisation");

    double update = 0, updateBest = 1e9, painted = 0, bare = 0, bareBest = 1e9;
    bool updateFirst = true;
    for (auto _ : state) {
        const auto runUpdate = [&] { return Seconds([&] { bar.Update(kOrg); }); };
        // Whether Update runs before or after the bare statements alternates with each iteration,
        // so neither one always runs first.
        const double before = updateFirst ? runUpdate() : 0;
        const double queries = Seconds([] { BareQueries(); });
        const double after = updateFirst ? 0 : runUpdate();
        // Showing the rebuilt tree: the layout and the first paint.
        const double paint = Seconds([] { QApplication::processEvents(); });
        updateFirst = !updateFirst;
        update += before + after;
        updateBest = std::min(updateBest, before + after);
        painted += before + after + paint;
        bare += queries;
        bareBest = std::min(bareBest, queries);
        // The iteration time includes both sides and the paint, while the counters separate them.
        state.SetIterationTime(before + after + queries + paint);
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["update_ms"] = benchmark::Counter(update * 1000 / n);
    state.counters["update_shown_ms"] = benchmark::Counter(painted * 1000 / n);
    state.counters["queries_ms"] = benchmark::Counter(bare * 1000 / n);
    // ratio compares the fastest Update with the fastest bare run; mean_ratio compares their
    // totals over all iterations.
    state.counters["ratio"] = benchmark::Counter(updateBest / bareBest);
    state.counters["mean_ratio"] = benchmark::Counter(update / bare);
}

void MeasurePerParent(benchmark::State& state)
{
    Database db;
    for (auto _ : state)
        state.SetIterationTime(Seconds([] { PerParentQueries(); }));
}

void MeasureFocus(benchmark::State& state)
{
    Database db;
    TFraSideBar bar;
    bar.resize(TFraSideBar::UnfoldedWidth, 700);
    bar.show();
    bar.Update(kOrg);
    QApplication::processEvents();
    auto* tree = bar.findChild<QTreeView*>(QStringLiteral("tvMain"));
    // The first model row is taken as the organisation. Rows 0 and kYears - 1 under it are two
    // years, and rows 1 and 2 under those are the two quarters to switch between.
    const QModelIndex root = tree->model()->index(0, 0);
    const QModelIndex newest = tree->model()->index(0, 0, root);
    const QModelIndex oldest = tree->model()->index(kYears - 1, 0, root);
    const QModelIndex quarters[] = {tree->model()->index(1, 0, newest), tree->model()->index(2, 0, oldest)};
    int focused = 0;
    // Each focus signal at level 2 adds 1, so only quarter focus changes are counted.
    QObject::connect(&bar, &TFraSideBar::OnFocusNode, [&](int level, int, int, bool) { focused += level == 2; });
    int i = 0;
    double focus = 0;
    for (auto _ : state) {
        // The two quarters alternate, so every call changes the current index and should send one
        // focus signal.
        const double set = Seconds([&] { tree->setCurrentIndex(quarters[i++ % 2]); });
        const double repaint = Seconds([] { QApplication::processEvents(); });
        focus += set;
        state.SetIterationTime(set + repaint);
    }
    // The time without the repaint that follows.
    state.counters["focus_us"] = benchmark::Counter(focus * 1e6 / static_cast<double>(state.iterations()));
    // The check requires exactly one quarter focus per iteration.
    if (focused != static_cast<int>(state.iterations()))
        throw std::runtime_error("a quarter did not receive the focus");
}

// Opening a quarter node as the main window does: the quarter view recounts
// the quarter's 20 OKTMO sections, reopens its grid and is painted.
void MeasureQuarterView(benchmark::State& state)
{
    Database db;
    TFraMainQuarterPanel panel;
    panel.resize(980, 700);
    // The grid is set up once before the loop, so the loop times only Update and the paint.
    panel.InitGrid();
    panel.show();
    int i = 0;
    double shown = 0;
    for (auto _ : state) {
        // The panel alternates between quarter ids 1 and 2, both filled with 20 sections, so each
        // call changes the quarter.
        const double update = Seconds([&] { panel.Update(1 + i++ % 2); });
        const double paint = Seconds([] { QApplication::processEvents(); });
        shown += update + paint;
        state.SetIterationTime(update + paint);
    }
    state.counters["view_shown_ms"] = benchmark::Counter(shown * 1000 / static_cast<double>(state.iterations()));
    // After the loop the grid must hold one record per section of the last quarter shown.
    if (panel.Grid()->dataSet()->RecordCount() != kSections)
        throw std::runtime_error("the quarter view does not show the quarter's sections");
}

// The template wraps each measure function so that an exception skips that benchmark instead of
// ending the run.
template <void (*Measure)(benchmark::State&)>
void Guarded(benchmark::State& state)
{
    try {
        Measure(state);
    } catch (const std::exception& e) {
        state.SkipWithError(e.what());
    }
}

} // namespace

BENCHMARK(Guarded<MeasureUpdate>)->Name("BM_TreeUpdate")->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(8);
BENCHMARK(Guarded<MeasurePerParent>)
    ->Name("BM_TreePerParentQueries")
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);
// Two hundred iterations, reported in microseconds, since a single focus move is short.
BENCHMARK(Guarded<MeasureFocus>)
    ->Name("BM_FocusQuarter")
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond)
    ->Iterations(200);

BENCHMARK(Guarded<MeasureQuarterView>)
    ->Name("BM_QuarterView")
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(20);

int main(int argc, char** argv)
{
    // Without a platform set, the offscreen one lets the widgets run with no display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // The QApplication is created before any benchmark runs, because every measure builds widgets.
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
