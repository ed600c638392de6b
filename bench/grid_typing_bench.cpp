// Typing into the air site grid of a site with 2 000 substance rows: an amount
// typed into the actual-emission cell of a row in the middle and Enter, until
// the row is stored with its payments and the footer and the grid are painted
// again ("typing_ms"), against the bare recount of a row of the same site: the
// air row model's CalculateRow and the store of the row through a data set of
// its own ("bare_ms"). "ratio" compares the fastest runs, "mean_ratio" all
// runs; what the grid adds is the editor, the before-post hook, the footer
// sums over the 2 000 rows in memory and the repaint.
#include "calc/factors/TcFactors.h"
#include "calc/hierarchy/TcNodeLevel.h"
#include "calc/rows/TAtmosphereModel.h"
#include "calc/rows/TPromplaceCacheModel.h"
#include "model/schema/TcDataSchema.h"
#include "platform/data/DataSet.h"
#include "platform/grid/DataGrid.h"
#include "platform/grid/DataGridModel.h"
#include "platform/jet/JetDatabase.h"
#include "storage/TcDbHelper.h"
#include "storage/TcLocalConfig.h"
#include "storage/TcStorage.h"
#include "views/site/TFraAtmospherePanel.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QFile>
#include <QLocale>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>

#include <sqlite3.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <memory>
#include <stdexcept>
#include <string>

namespace {

constexpr int kRows = 2000;
constexpr int kTypedRow = kRows / 2;
const QString kFactors = QStringLiteral("[cb1], [cb2], [atmosphere_factor_id], [water_factor_id], [cf], [rbK], "
                                        "[rbk_enabled], [s_dop]");
const QString kDefaultFactors = QStringLiteral("0, 0, 8, 66, 0.25, 1, 0, 0.75");

template <typename Run>
double Seconds(Run run)
{
    const auto start = std::chrono::steady_clock::now();
    run();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void Exec(const QString& sql)
{
    TcDbHelper::Exec(sql);
}

// One organisation, year 2026, its first quarter, an OKTMO section, the air
// section and one site with kRows substance rows of simple norms.
int FillSite()
{
    Exec("insert into [org] ([id_org], [name], " + kFactors + ") values (1, \"Организация\", " + kDefaultFactors + ")");
    Exec("insert into [year] ([id_year], [id_org], [year], " + kFactors + ") values (1, 1, 2026, " + kDefaultFactors
         + ")");
    Exec("insert into [quarter] ([id_quarter], [id_org], [id_year], [quarter], " + kFactors
         + ") values (1, 1, 1, \"1 кв\", " + kDefaultFactors + ")");
    QString money;
    for (const char* column :
         {"sum_noprivelege", "pdv", "vsv", "slv", "pay_transport", "pds", "vss", "sls", "garbage_lim",
          "garbage_overlim", "privelege_mp", "privelege_scb", "privelege_sewage", "total"})
        money += QStringLiteral(", [%1]").arg(QLatin1String(column));
    Exec("insert into [object] ([id_object], [id_org], [id_year], [id_quarter], [oktmo]" + money + ", " + kFactors
         + ") values (1, 1, 1, 1, \"71701000\", 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, " + kDefaultFactors + ")");
    Exec("insert into [type_nv] ([id_type], [id_org], [id_year], [id_quarter], [id_object], [num], [type], " + kFactors
         + ") values (1, 1, 1, 1, 1, 1, \"1. Атмосфера\", " + kDefaultFactors + ")");
    Exec("insert into [prom] ([id], [id_org], [id_year], [id_quarter], [id_object], [id_type], [name], " + kFactors
         + ") values (1, 1, 1, 1, 1, 1, \"Площадка\", " + kDefaultFactors + ")");
    char* error = nullptr;
    const std::string rows =
        "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < " + std::to_string(kRows)
        + ") INSERT INTO atmosphere (id, id_org, id_year, id_quarter, id_obj, id_type, id_prom, name, code, "
          "unit_measure, norm_pay_pdv, norm_pay_vsv, factor_norm, factor_ecol, addit_factor2, addit_factor12, "
          "factor_infl, factor_gas, year_v, ust_pdv, ust_vsv, fact_emmision, ordering, id_substance, "
          "is_associated_gas) SELECT i, 1, 1, 1, 1, 1, 1, 'Вещество ' || i, '301', 'тонна', 100, 500, 5, 1, 1, 1, "
          "1, 1, 2026, 10, 0, 10, i, 2026001, 0 FROM n";
    if (sqlite3_exec(TcDbHelper::GetConnection()->Handle(), rows.c_str(), nullptr, nullptr, &error) != SQLITE_OK) {
        const std::string message = error ? error : "sqlite3_exec failed";
        sqlite3_free(error);
        throw std::runtime_error(message);
    }
    return 1;
}

// The data database and the generated reference database in a folder of
// their own, for the whole run.
class Database
{
public:
    Database()
    {
        if (!m_dir.isValid()
            || !QFile::copy(QStringLiteral(TUNDRAVIS_BIN_DIR "/objects.dll"), m_dir.filePath("objects.dll")))
            throw std::runtime_error("cannot copy the reference database");
        TcDbHelper::SetDatabaseFolder(m_dir.path());
        // Connections open only files that exist.
        QFile(m_dir.filePath(TcDbHelper::DataFileName())).open(QIODevice::WriteOnly);
        TcDataSchema::Create(*TcDbHelper::GetConnection());
        TcStorage::Init();
        m_prom = FillSite();
    }
    ~Database()
    {
        TcStorage::Free();
        TcDbHelper::SetDatabaseFolder(QString());
    }
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    int Prom() const { return m_prom; }

private:
    QTemporaryDir m_dir;
    int m_prom = 0;
};

// The bare recount: a data set of the site's rows with the air row model.
class BareRecount
{
public:
    explicit BareRecount(int promId) : m_cache(promId), m_factors(TcFactors::Get(promId, TcNodeLevel::Site))
    {
        m_factors->Init();
        m_rows.SetTable(QStringLiteral("atmosphere"), QStringLiteral("id"));
        m_rows.SetCommandText(QStringLiteral("select * from [atmosphere] where [id_prom] = ") + QString::number(promId)
                              + QStringLiteral(" ORDER BY [ordering] ASC"));
        m_rows.Open();
        m_model = std::make_unique<TAtmosphereModel>(&m_rows, promId);
        m_model->UpdateCache(&m_cache, promId);
        m_model->UpdateFactors(m_factors.get());
    }

    double Store(int row, int amount)
    {
        m_rows.SetCurrentRow(row);
        m_rows.Edit();
        m_rows.FieldByName(QStringLiteral("fact_emmision")).SetValue(amount);
        m_model->CalculateRow();
        m_rows.Post();
        return m_rows.FieldByName(QStringLiteral("total")).AsDouble();
    }

private:
    DataSet m_rows;
    TPromplaceCacheModel m_cache;
    std::unique_ptr<TcFactors> m_factors;
    std::unique_ptr<TAtmosphereModel> m_model;
};

// The payment of a row of the site with the amount typed: 10 t within the
// permit at the norm 100, the rest above it at five times 500.
double ExpectedTotal(int amount)
{
    return 10 * 100.0 + (amount - 10) * 500.0 * 5;
}

void Measure(benchmark::State& state)
{
    QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia));
    const Database db;
    TcLocalConfig::SetVal(QStringLiteral("grids_record_moving_silent"), QStringLiteral("1"));
    TFraAtmospherePanel panel;
    panel.resize(1280, 700);
    panel.Initialize();
    panel.Update(db.Prom());
    panel.show();
    panel.activateWindow();
    if (!QTest::qWaitForWindowActive(&panel))
        throw std::runtime_error("the panel did not become active");
    DataGrid* grid = panel.Grid();
    QTableView* view = grid->view();
    const QModelIndex cell = grid->model()->index(kTypedRow, grid->model()->ColumnOf(QStringLiteral("fact_emmision")));
    BareRecount bare(db.Prom());

    double typing = 0;
    double recount = 0;
    double typingBest = 1e9;
    double recountBest = 1e9;
    int amount = 20;
    for (auto _ : state) {
        amount = amount >= 90 ? 20 : amount + 1;
        const QString typed = QString::number(amount);
        view->setCurrentIndex(cell);
        view->setFocus();
        QApplication::processEvents();
        const double once = Seconds([&] {
            QTest::keyClick(view, typed.at(0).toLatin1());
            QTest::keyClicks(QApplication::focusWidget(), typed.mid(1));
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
            QApplication::processEvents();
        });
        const double bareOnce = Seconds([&] { benchmark::DoNotOptimize(bare.Store(kTypedRow + 1, amount)); });
        const QModelIndex total = grid->model()->index(kTypedRow, grid->model()->ColumnOf(QStringLiteral("total")));
        if (std::abs(QLocale().toDouble(total.data().toString()) - ExpectedTotal(amount)) > 1e-6)
            throw std::runtime_error("the typed row was not recounted: " + total.data().toString().toStdString());
        state.SetIterationTime(once);
        typing += once;
        recount += bareOnce;
        typingBest = std::min(typingBest, once);
        recountBest = std::min(recountBest, bareOnce);
    }
    const double stored = TcDbHelper::ScalarDouble(
        QStringLiteral("total"),
        QStringLiteral("select [total] from [atmosphere] where [ordering] = ") + QString::number(kTypedRow + 1));
    if (std::abs(stored - ExpectedTotal(amount)) > 1e-6)
        throw std::runtime_error("the typed row was not stored: " + std::to_string(stored));
    if (grid->footerText(QStringLiteral("fact_emmision")).isEmpty())
        throw std::runtime_error("the footer shows no sum");
    const double n = static_cast<double>(state.iterations());
    state.counters["typing_ms"] = benchmark::Counter(typing * 1000 / n);
    state.counters["bare_ms"] = benchmark::Counter(recount * 1000 / n);
    state.counters["ratio"] = benchmark::Counter(typingBest / recountBest);
    state.counters["mean_ratio"] = benchmark::Counter(typing / recount);
}

void BM_GridTyping(benchmark::State& state)
{
    try {
        Measure(state);
    } catch (const std::exception& e) {
        state.SkipWithError(e.what());
    }
}

} // namespace

BENCHMARK(BM_GridTyping)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(40);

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
