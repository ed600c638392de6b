#pragma once

#include "platform/jet/JetColumn.h"
#include "platform/jet/JetResult.h"

#include <QString>
#include <QStringList>
#include <QVector>

#include <functional>

struct sqlite3;

// One SQLite database file spoken to in the Jet dialect. Every statement is
// translated (translations are cached by text) and run on SQLite with the
// functions, collations and type rules that make it behave as Jet does.
// A statement that cannot be translated raises JetError naming it; nothing is
// ever run on a guess.
//
// Stored forms: YESNO is -1 / 0 (never null), MONEY is rounded to 4
// decimals, DATETIME is ISO text ("yyyy-MM-dd", or "yyyy-MM-dd hh:mm:ss"
// when there is a time): any accepted date text written to a date column
// (the user's short date, dd.MM.yyyy, ISO) is converted on write, and
// readers get QDateTime back. Text columns compare without case (Unicode).
//
// Not thread-safe: one thread at a time may use an instance (the export thread
// uses the shared connection while the GUI thread keeps off it).
class JetDatabase
{
public:
    enum class OpenMode { CreateIfMissing, MustExist };

    // Opens the file; a missing file is created (as the sqlite3 shell does)
    // or, with MustExist, an error. Raises JetError naming the file when it
    // cannot be opened.
    explicit JetDatabase(const QString& path, OpenMode mode = OpenMode::CreateIfMissing);
    ~JetDatabase();
    JetDatabase(const JetDatabase&) = delete;
    JetDatabase& operator=(const JetDatabase&) = delete;

    const QString& Path() const { return m_path; }

    // Runs a statement that returns rows and reads all of them.
    JetResult Query(const QString& jetSql);
    // Runs a statement that returns rows and hands them on in results of
    // at most pageRows rows; the visitor may run other statements meanwhile.
    void QueryPages(const QString& jetSql, int pageRows, const std::function<void(JetResult& page)>& visit);
    // Runs any statement (DML or DDL); returns the number of rows changed.
    qint64 Exec(const QString& jetSql);
    // The key given to the last row inserted on this connection.
    qint64 LastInsertId() const;

    // Transactions nest: an inner Begin opens a savepoint.
    void BeginTransaction();
    void Commit();
    void Rollback();
    int TransactionDepth() const { return m_depth; }

    // User tables, system tables excluded, in creation order.
    QStringList Tables() const;
    bool TableExists(const QString& name) const; // case-insensitive
    QVector<JetColumn> Columns(const QString& table) const;

    // Whether the schema is readable by stock SQLite tools: no column names
    // the layer's own collation and no trigger calls its functions. Files
    // made by older builds are not.
    bool HasStockLayout() const;
    // Brings such a file to the stock layout in place, in one savepoint: the
    // text columns declare NOCASE (an in-place schema edit; the layer's
    // connections keep their order under that name, so the indexes stay
    // valid for them) and the type triggers are written anew.
    void ConvertToStockLayout();

    // The SQLite text for a Jet statement (for tests and diagnostics).
    // ALTER TABLE depends on the table's layout and is only run, not
    // translated: Translate raises JetError for it.
    static QString Translate(const QString& jetSql);

    sqlite3* Handle() const { return m_db; }

private:
    static QVariant DefaultValue(const QString& sql);
    [[noreturn]] void FailOpen();
    void AddExactTriggers();
    // Forgets transaction levels SQLite has already ended on its own.
    void SyncDepth();

    QString m_path;
    sqlite3* m_db = nullptr;
    int m_depth = 0;
};
