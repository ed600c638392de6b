#include "platform/jet/JetDatabase.h"

#include "platform/jet/JetError.h"
#include "platform/jet/JetStatement.h"
#include "platform/jet/JetTranslator.h"

#include <sqlite3.h>

JetDatabase::JetDatabase(const QString& path) : m_path(path)
{
    const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE;
    if (sqlite3_open_v2(path.toUtf8().constData(), &m_db, flags, nullptr) != SQLITE_OK) {
        const QString reason = QString::fromUtf8(sqlite3_errmsg(m_db));
        sqlite3_close(m_db);
        m_db = nullptr;
        throw JetError(reason, path);
    }
    sqlite3_busy_timeout(m_db, 5000);
    sqlite3_exec(m_db, "PRAGMA foreign_keys = OFF; PRAGMA journal_mode = DELETE;", nullptr, nullptr, nullptr);
}

JetDatabase::~JetDatabase()
{
    sqlite3_close_v2(m_db);
}

JetResult JetDatabase::Query(const QString& jetSql)
{
    JetStatement statement(m_db, Translate(jetSql), jetSql);
    return statement.ReadAll();
}

qint64 JetDatabase::Exec(const QString& jetSql)
{
    JetStatement statement(m_db, Translate(jetSql), jetSql);
    statement.Run();
    return sqlite3_changes64(m_db);
}

void JetDatabase::BeginTransaction()
{
    const QString sql = m_depth == 0 ? QStringLiteral("BEGIN") : QStringLiteral("SAVEPOINT jet_%1").arg(m_depth);
    JetStatement(m_db, sql, sql).Run();
    ++m_depth;
}

void JetDatabase::Commit()
{
    if (m_depth == 0)
        throw JetError(QStringLiteral("Нет открытой транзакции"), QString());
    const int level = m_depth - 1;
    const QString sql = level == 0 ? QStringLiteral("COMMIT") : QStringLiteral("RELEASE jet_%1").arg(level);
    JetStatement(m_db, sql, sql).Run();
    --m_depth;
}

void JetDatabase::Rollback()
{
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
    QString quoted = table;
    quoted.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    const QString sql = QStringLiteral("PRAGMA table_info(\"%1\")").arg(quoted);
    QVector<JetColumn> columns;
    for (const auto& row : JetStatement(m_db, sql, sql).ReadAll().rows) {
        JetColumn column;
        column.name = row[1].toString();
        const QString declared = row[2].toString();
        column.primaryKey = row[5].toInt() > 0;
        column.type = (column.primaryKey && declared.compare(QLatin1String("INTEGER"), Qt::CaseInsensitive) == 0)
                          ? JetType::Counter
                          : JetTypeFromDeclared(declared);
        const int open = declared.indexOf(QLatin1Char('('));
        if (open >= 0)
            column.size = declared.mid(open + 1, declared.indexOf(QLatin1Char(')')) - open - 1).toInt();
        column.notNull = row[3].toInt() != 0;
        column.defaultValue = row[4];
        columns.append(column);
    }
    return columns;
}

QString JetDatabase::Translate(const QString& jetSql)
{
    return JetTranslator::Translate(jetSql);
}
