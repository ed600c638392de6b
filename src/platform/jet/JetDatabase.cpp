#include "platform/jet/JetDatabase.h"

#include "platform/jet/JetCollation.h"
#include "platform/jet/JetDdlExecutor.h"
#include "platform/jet/JetDdlParser.h"
#include "platform/jet/JetError.h"
#include "platform/jet/JetFunctions.h"
#include "platform/jet/JetStatement.h"
#include "platform/jet/JetTranslationCache.h"
#include "platform/jet/JetTranslator.h"

#include <sqlite3.h>

JetDatabase::JetDatabase(const QString& path, OpenMode mode) : m_path(path)
{
    const int flags = SQLITE_OPEN_READWRITE | (mode == OpenMode::CreateIfMissing ? SQLITE_OPEN_CREATE : 0);
    if (sqlite3_open_v2(path.toUtf8().constData(), &m_db, flags, nullptr) != SQLITE_OK)
        FailOpen();
    sqlite3_busy_timeout(m_db, 5000);
    sqlite3_extended_result_codes(m_db, 1);
    // A misspelt "[name]" must be an error, never a string.
    sqlite3_db_config(m_db, SQLITE_DBCONFIG_DQS_DML, 0, nullptr);
    sqlite3_db_config(m_db, SQLITE_DBCONFIG_DQS_DDL, 0, nullptr);
    JetCollation::Register(m_db);
    JetFunctions::Register(m_db);
    // One file with no side files left behind; no foreign keys (the DDL
    // declares none); synchronous NORMAL, so that a statement outside a
    // transaction commits in about a millisecond instead of tens. The last
    // line fails at once on a file that is not a database (an old Access
    // file, say).
    const char* pragmas = "PRAGMA foreign_keys = OFF; PRAGMA journal_mode = DELETE; "
                          "PRAGMA recursive_triggers = OFF; PRAGMA synchronous = NORMAL; "
                          "SELECT count(*) FROM sqlite_master;";
    if (sqlite3_exec(m_db, pragmas, nullptr, nullptr, nullptr) != SQLITE_OK)
        FailOpen();
    AddExactTriggers();
}

void JetDatabase::AddExactTriggers()
{
    try {
        JetDdlExecutor(m_db, m_path).AddExactTriggers();
    } catch (const JetError&) {
        // A file whose schema SQLite cannot read is reported by the first
        // statement run on it, as before.
    }
}

void JetDatabase::FailOpen()
{
    const QString reason = QString::fromUtf8(sqlite3_errmsg(m_db));
    JetFunctions::Forget(m_db);
    sqlite3_close(m_db);
    m_db = nullptr;
    throw JetError(reason, m_path);
}

JetDatabase::~JetDatabase()
{
    JetFunctions::Forget(m_db);
    sqlite3_close_v2(m_db);
}

JetResult JetDatabase::Query(const QString& jetSql)
{
    if (JetDdlParser::IsDdl(jetSql)) {
        Exec(jetSql);
        return JetResult();
    }
    JetStatement statement(m_db, Translate(jetSql), jetSql);
    return statement.ReadAll();
}

void JetDatabase::QueryPages(const QString& jetSql, int pageRows, const std::function<void(JetResult& page)>& visit)
{
    JetStatement statement(m_db, Translate(jetSql), jetSql);
    statement.ReadPages(pageRows, visit);
}

qint64 JetDatabase::Exec(const QString& jetSql)
{
    if (JetDdlParser::IsDdl(jetSql)) {
        JetDdlExecutor(m_db, jetSql).Run(JetDdlParser::Parse(jetSql));
        return 0;
    }
    JetStatement statement(m_db, Translate(jetSql), jetSql);
    return statement.Run();
}

qint64 JetDatabase::LastInsertId() const
{
    return sqlite3_last_insert_rowid(m_db);
}

void JetDatabase::BeginTransaction()
{
    // The write lock is taken at once, while the connection waits for a busy
    // file (busy_timeout): a deferred transaction that has read would get
    // SQLite's BUSY at its first write without any wait, as waiting could
    // deadlock. A file opened read-only cannot take it and needs none.
    const QString outer = sqlite3_db_readonly(m_db, "main") == 1 ? QStringLiteral("BEGIN")
                                                                 : QStringLiteral("BEGIN IMMEDIATE");
    const QString sql = m_depth == 0 ? outer : QStringLiteral("SAVEPOINT jet_%1").arg(m_depth);
    JetStatement(m_db, sql, sql).Run();
    ++m_depth;
}

void JetDatabase::Commit()
{
    SyncDepth();
    if (m_depth == 0)
        throw JetError(QStringLiteral("Нет открытой транзакции"), QString());
    const int level = m_depth - 1;
    const QString sql = level == 0 ? QStringLiteral("COMMIT") : QStringLiteral("RELEASE jet_%1").arg(level);
    JetStatement(m_db, sql, sql).Run();
    --m_depth;
}

void JetDatabase::Rollback()
{
    if (m_depth > 0 && sqlite3_get_autocommit(m_db)) {
        // SQLite already rolled the whole transaction back (after an I/O or
        // full-disk error, say): nothing is left to undo.
        m_depth = 0;
        return;
    }
    if (m_depth == 0)
        throw JetError(QStringLiteral("Нет открытой транзакции"), QString());
    const int level = m_depth - 1;
    if (level == 0) {
        JetStatement(m_db, QStringLiteral("ROLLBACK"), QStringLiteral("ROLLBACK")).Run();
    } else {
        const QString sql = QStringLiteral("ROLLBACK TO jet_%1").arg(level);
        JetStatement(m_db, sql, sql).Run();
        const QString release = QStringLiteral("RELEASE jet_%1").arg(level);
        JetStatement(m_db, release, release).Run();
    }
    --m_depth;
}

void JetDatabase::SyncDepth()
{
    if (m_depth > 0 && sqlite3_get_autocommit(m_db)) {
        m_depth = 0;
        throw JetError(QStringLiteral("Транзакция была отменена из-за ошибки"), QString());
    }
}

QStringList JetDatabase::Tables() const
{
    const QString sql = QStringLiteral(
        "SELECT name FROM sqlite_master WHERE type = 'table' AND substr(name, 1, 7) <> 'sqlite_' ORDER BY rowid");
    QStringList names;
    for (const auto& row : JetStatement(m_db, sql, sql).ReadAll().rows)
        names.append(row[0].toString());
    return names;
}

bool JetDatabase::TableExists(const QString& name) const
{
    return Tables().contains(name, Qt::CaseInsensitive);
}

QVector<JetColumn> JetDatabase::Columns(const QString& table) const
{
    QVector<JetColumn> columns;
    for (const JetColumnDef& def : JetDdlExecutor(m_db, table).ReadColumns(table)) {
        JetColumn column;
        column.name = def.name;
        column.type = def.type;
        const int open = def.declared.indexOf(QLatin1Char('('));
        if (open >= 0)
            column.size = def.declared.mid(open + 1, def.declared.indexOf(QLatin1Char(')')) - open - 1).toInt();
        column.notNull = def.notNull;
        column.primaryKey = def.primaryKey;
        column.defaultValue = DefaultValue(def.defaultSql);
        columns.append(column);
    }
    return columns;
}

QVariant JetDatabase::DefaultValue(const QString& sql)
{
    if (sql.isEmpty() || sql.compare(QLatin1String("NULL"), Qt::CaseInsensitive) == 0)
        return QVariant();
    if (sql.startsWith(QLatin1Char('\'')))
        return sql.mid(1, sql.size() - 2).replace(QStringLiteral("''"), QStringLiteral("'"));
    bool whole = false;
    const int integer = sql.toInt(&whole);
    if (whole)
        return integer;
    return sql.toDouble();
}

bool JetDatabase::HasStockLayout() const
{
    const QString sql = QStringLiteral(
        "SELECT count(*) FROM sqlite_master WHERE instr(sql, 'JETNOCASE') > 0 OR instr(sql, 'jet_yesno(') > 0 "
        "OR instr(sql, 'jet_money(') > 0 OR instr(sql, 'jet_datetime(') > 0");
    return JetStatement(m_db, sql, sql).ReadAll().rows.value(0).value(0).toLongLong() == 0;
}

void JetDatabase::ConvertToStockLayout()
{
    JetDdlExecutor(m_db, m_path).ConvertLayout();
}

QString JetDatabase::Translate(const QString& jetSql)
{
    if (JetDdlParser::IsDdl(jetSql))
        return JetDdlExecutor::Statements(JetDdlParser::Parse(jetSql), jetSql).join(QStringLiteral(";\n"));
    return JetTranslationCache::Instance().Get(jetSql, &JetTranslator::Translate);
}
