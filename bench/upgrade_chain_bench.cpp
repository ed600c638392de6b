// The whole migration chain from the oldest layout over 100 000 substance
// rows (25 000 in each of the four row tables), against copying those rows
// with plain SQL from the same file in the same run. The counter "ratio" is
// chain time / copy time of the fastest runs, "mean_ratio" the same over all
// runs (layer_ms: the chain, sqlite_ms: the copy).
#include "LayerComparison.h"
#include "platform/jet/JetDatabase.h"
#include "storage/TcDbHelper.h"
#include "storage/TcStorage.h"
#include "upgrade/OldLayouts.h"
#include "upgrade/TcUpdater.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace {

// Each of the four row tables gets this many rows, so the fixture holds 4 × 25 000 = 100 000. The
// check before timing compares against this figure. The recursive bounds inside kFill spell out
// the same number by hand.
constexpr int kRowsPerTable = 25000;
// These are the tables counted by RowCount and copied by runCopy. A copy is named by adding
// "_copy", so "water" is copied into "water_copy".
const char* const kRowTables[] = {"atmosphere", "transport", "water", "garbage"};

// Each statement counts i from 1 to 25 000 with a recursive CTE and inserts one row per i. The
// number column takes i, and some columns take a remainder such as i % 13. The bound is written
// into the SQL, so it must change together with kRowsPerTable.
const char* const kFill =
    "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 25000) "
    "INSERT INTO atmosphere (id_type, id_obj, id_prom, num, name, ust_pdv, fact_emmision, factor_norm, total) "
    "SELECT 1, 1, 1, i, 'Азота диоксид', i % 13, NULL, 0, NULL FROM n; "
    "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 25000) "
    "INSERT INTO transport (id_type, num, fuel_kind, fuel_fact, total) SELECT 1, i, 'Бензин', i % 7, NULL FROM n; "
    "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 25000) "
    "INSERT INTO water (id_type, num, code, name, factor_subst) SELECT 1, i, 6, 'Нефть', 3 FROM n; "
    "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 25000) "
    "INSERT INTO garbage (id_type, id_prom, num, name, fkko, class_danger) "
    "SELECT 2, 2, i, 'Старый отход', '5490270101003', 4 FROM n;";

// Prepares the statement, steps once and reads the single count(*) column. The table name is
// pasted into the SQL text, and the callers pass only names from kRowTables plus a fixed suffix.
qint64 Count(sqlite3* db, const std::string& table)
{
    sqlite3_stmt* query = nullptr;
    Check(db, sqlite3_prepare_v2(db, ("SELECT count(*) FROM " + table).c_str(), -1, &query, nullptr));
    Check(db, sqlite3_step(query));
    const qint64 rows = sqlite3_column_int64(query, 0);
    sqlite3_finalize(query);
    return rows;
}

// Adds up the counts of the four tables with the suffix appended. The suffix is "" for the
// upgraded originals and "_copy" for the plain copies. The file must already exist.
qint64 RowCount(const QString& file, const char* suffix)
{
    JetDatabase db(file, JetDatabase::OpenMode::MustExist);
    qint64 rows = 0;
    for (const char* table : kRowTables)
        rows += Count(db.Handle(), std::string(table) + suffix);
    return rows;
}

// The data database at the oldest layout with its rows, kept as "source.dll".
void Prepare(const QDir& folder)
{
    // Both databases must exist as files before the helper is pointed at the folder. A failure
    // throws, and the benchmark then ends as skipped.
    for (const char* name : {"object.dll", "objects.dll"}) {
        QFile file(folder.filePath(QLatin1String(name)));
        if (!file.open(QIODevice::WriteOnly))
            throw std::runtime_error("cannot create the databases");
    }
    TcDbHelper::SetDatabaseFolder(folder.path());
    OldLayouts::CreateReference(false);
    OldLayouts::CreateLayout25();
    OldLayouts::FillLayout25();
    // The 100 000 rows are added after the layout's own fill, through the helper's connection.
    SqliteExec(TcDbHelper::GetConnection()->Handle(), kFill);
    // The connection is released before the files are copied.
    TcDbHelper::Free();
    // These copies stay untouched. Every run restores from them, so each chain run starts from the
    // same oldest layout.
    QFile::copy(folder.filePath(QStringLiteral("object.dll")), folder.filePath(QStringLiteral("source.dll")));
    QFile::copy(folder.filePath(QStringLiteral("objects.dll")), folder.filePath(QStringLiteral("source_ref.dll")));
}

void Restore(const QDir& folder, const QString& target)
{
    // QFile::copy does not overwrite an existing file, so the target is removed first.
    QFile::remove(folder.filePath(target));
    QFile::copy(folder.filePath(QStringLiteral("source.dll")), folder.filePath(target));
}

void Measure(benchmark::State& state)
{
    QTemporaryDir dir;
    const QDir folder(dir.path());
    Prepare(folder);
    const QString data = folder.filePath(QStringLiteral("object.dll"));
    const QString copy = folder.filePath(QStringLiteral("copy.dll"));

    // Resets everything an earlier chain run left behind: the data file, the reference file, the
    // backups and the templates folder. Only the TcUpdater::Check call is timed. Init and the two
    // Free calls stay outside the timing.
    const auto runChain = [&] {
        Restore(folder, QStringLiteral("object.dll"));
        QFile::remove(folder.filePath(QStringLiteral("objects.dll")));
        QFile::copy(folder.filePath(QStringLiteral("source_ref.dll")), folder.filePath(QStringLiteral("objects.dll")));
        for (const char* backup : {"object_backup_3_0.bak", "objects_backup_3_0.bak", "object_34.bak"})
            QFile::remove(folder.filePath(QLatin1String(backup)));
        QDir(folder.filePath(QStringLiteral("templates"))).removeRecursively();
        TcStorage::Init();
        const double seconds = Seconds([] {
            if (!TcUpdater::Check())
                throw std::runtime_error("the reference database was refused");
        });
        TcStorage::Free();
        TcDbHelper::Free();
        return seconds;
    };
    // Restoring and opening stay outside the timing. Only one transaction with the four CREATE
    // TABLE … AS SELECT statements is measured.
    const auto runCopy = [&] {
        Restore(folder, QStringLiteral("copy.dll"));
        JetDatabase db(copy, JetDatabase::OpenMode::MustExist);
        return Seconds([&] {
            SqliteExec(db.Handle(), "BEGIN");
            for (const char* table : kRowTables)
                SqliteExec(db.Handle(), std::string("CREATE TABLE ") + table + "_copy AS SELECT * FROM " + table);
            SqliteExec(db.Handle(), "COMMIT");
        });
    };
    // One untimed run of each side checks beforehand that both sides moved the same rows.
    runChain();
    const qint64 chainRows = RowCount(data, "");
    runCopy();
    const qint64 copyRows = RowCount(copy, "_copy");
    // The chain drops the rows without a number (one in the fixture).
    RequireAgreement(double(chainRows), double(copyRows - 1), chainRows >= 4 * kRowsPerTable);
    CompareAlternately(state, runChain, runCopy);
    // The helper's folder is cleared before dir goes out of scope and deletes the temporary
    // directory.
    TcDbHelper::SetDatabaseFolder(QString());
}

void BM_UpgradeChainFromOldest(benchmark::State& state)
{
    // Any std::exception thrown during preparation or a run marks the benchmark as skipped and
    // keeps the message.
    try {
        Measure(state);
    } catch (const std::exception& e) {
        state.SkipWithError(e.what());
    }
}

} // namespace

// With UseManualTime, the reported time comes from the times set for each iteration, not from the
// clock around the loop. It runs three iterations, reported in milliseconds.
BENCHMARK(BM_UpgradeChainFromOldest)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

BENCHMARK_MAIN();
