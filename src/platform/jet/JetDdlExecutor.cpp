#include "platform/jet/JetDdlExecutor.h"

#include "platform/jet/JetError.h"
#include "platform/jet/JetSqlText.h"
#include "platform/jet/JetStatement.h"
#include "platform/jet/JetTableSql.h"

#include <sqlite3.h>

namespace {
const QString RebuildTable = QStringLiteral("jet_rebuild");
}

// jetSql is not parsed here; it is only attached to each statement run and to each error raised.
JetDdlExecutor::JetDdlExecutor(sqlite3* db, const QString& jetSql) : m_db(db), m_jetSql(jetSql)
{
}

void JetDdlExecutor::Run(const JetDdlCommand& command)
{
    switch (command.kind) {
    case JetDdlCommand::CreateTable:
        return CreateTable(command);
    case JetDdlCommand::DropTable:
        return Execute(QStringLiteral("DROP TABLE ") + JetSqlText::Identifier(command.table));
    case JetDdlCommand::AddColumn:
        return AddColumn(command);
    case JetDdlCommand::AlterColumn:
        return AlterColumn(command);
    case JetDdlCommand::DropColumn:
        return DropColumn(command);
    }
}

// Only CREATE and DROP TABLE have text that does not depend on the table as it stands, so the
// other kinds raise. The exact triggers are left out here and are run by CreateTable.
QStringList JetDdlExecutor::Statements(const JetDdlCommand& command, const QString& jetSql)
{
    if (command.kind == JetDdlCommand::DropTable)
        return {QStringLiteral("DROP TABLE ") + JetSqlText::Identifier(command.table)};
    if (command.kind != JetDdlCommand::CreateTable)
        throw JetError(QStringLiteral("ALTER TABLE переводится только при выполнении на базе данных"), jetSql);
    QStringList statements{JetTableSql::CreateTable(command.table, command.columns, command.primaryKey)};
    statements += JetTableSql::Triggers(command.table, command.columns);
    return statements;
}

void JetDdlExecutor::CreateTable(const JetDdlCommand& command)
{
    InSavepoint([&] {
        for (const QString& sql : Statements(command, m_jetSql))
            Execute(sql);
        for (const QString& trigger : JetTableSql::ExactTriggers(command.table, command.columns))
            Execute(trigger);
    });
}

void JetDdlExecutor::AddColumn(const JetDdlCommand& command)
{
    const JetColumnDef& column = command.columns[0];
    QVector<JetColumnDef> columns = ReadColumns(command.table);
    // Names compare without case, so adding "name" beside "Name" fails.
    if (FindColumn(columns, column.name) >= 0)
        Fail(QStringLiteral("Поле %1 уже существует").arg(column.name));
    for (const JetColumnDef& existing : columns) {
        if (column.primaryKey && existing.primaryKey)
            Fail(QStringLiteral("Таблица %1 уже имеет первичный ключ").arg(command.table));
    }
    // SQLite adds a NOT NULL column in place only with a default (YESNO
    // always has one).
    const bool needsDefault = column.notNull && column.defaultSql.isEmpty() && column.type != JetType::YesNo;
    const bool native = !column.primaryKey && !needsDefault;
    InSavepoint([&] {
        if (native) {
            Execute(QStringLiteral("ALTER TABLE ") + JetSqlText::Identifier(command.table)
                    + QStringLiteral(" ADD COLUMN ") + JetTableSql::Column(column, false));
            // The triggers are dropped and then written from the columns read again, so they also
            // cover the new column.
            for (const QString& sql : JetTableSql::DropTriggers(command.table))
                Execute(sql);
            CreateTriggers(command.table, ReadColumns(command.table));
            return;
        }
        // A key column, or NOT NULL without a default: a new table. A new
        // COUNTER numbers the existing rows in their order.
        QStringList sources;
        for (const JetColumnDef& existing : columns)
            sources.append(JetSqlText::Identifier(existing.name));
        columns.append(column);
        // An empty source makes CopyRows leave the column out, so the rebuilt table fills it
        // itself.
        sources.append(QString());
        Rebuild(command.table, columns, sources);
    });
}

void JetDdlExecutor::AlterColumn(const JetDdlCommand& command)
{
    JetColumnDef column = command.columns[0];
    QVector<JetColumnDef> columns = ReadColumns(command.table);
    const int index = FindColumn(columns, column.name);
    if (index < 0)
        Fail(QStringLiteral("Поле %1 не найдено").arg(column.name));
    // This fails before any change when existing nulls would break NOT NULL; in numeric columns
    // blank texts count as nulls too.
    if (column.notNull && column.type != JetType::YesNo
        && HasNulls(command.table, column.name, JetTableSql::IsNumeric(column.type)))
        Fail(QStringLiteral("Поле %1 содержит значения Null").arg(column.name));
    // A key column stays a key even when the new definition omits it. It also keeps its stored
    // spelling, so the rebuilt table keeps the old name's case.
    column.primaryKey = column.primaryKey || columns[index].primaryKey;
    column.name = columns[index].name;
    QStringList sources;
    for (const JetColumnDef& existing : columns)
        sources.append(JetSqlText::Identifier(existing.name));
    // Only the altered column's value is wrapped in a conversion; the other columns are copied as
    // they are.
    sources[index] = JetTableSql::Converted(column, sources[index]);
    columns[index] = column;
    InSavepoint([&] { Rebuild(command.table, columns, sources); });
}

void JetDdlExecutor::DropColumn(const JetDdlCommand& command)
{
    QVector<JetColumnDef> columns = ReadColumns(command.table);
    const int index = FindColumn(columns, command.column);
    if (index < 0)
        Fail(QStringLiteral("Поле %1 не найдено").arg(command.column));
    // Both checks fail before the savepoint opens, so nothing has changed when they raise.
    columns.removeAt(index);
    if (columns.isEmpty())
        Fail(QStringLiteral("Нельзя удалить единственное поле таблицы"));
    QStringList sources;
    for (const JetColumnDef& existing : columns)
        sources.append(JetSqlText::Identifier(existing.name));
    InSavepoint([&] { Rebuild(command.table, columns, sources); });
}

void JetDdlExecutor::Rebuild(const QString& table, const QVector<JetColumnDef>& columns, const QStringList& sources)
{
    // The sequence is read before the drop, because the drop also deletes the table's
    // sqlite_sequence row and its triggers; both are put back after the rename.
    const qint64 sequence = Sequence(table);
    Execute(JetTableSql::CreateTable(RebuildTable, columns, {}));
    CopyRows(table, columns, sources);
    Execute(QStringLiteral("DROP TABLE ") + JetSqlText::Identifier(table));
    Execute(QStringLiteral("ALTER TABLE ") + JetSqlText::Identifier(RebuildTable) + QStringLiteral(" RENAME TO ")
            + JetSqlText::Identifier(table));
    CreateTriggers(table, columns);
    RestoreSequence(table, sequence);
}

void JetDdlExecutor::CreateTriggers(const QString& table, const QVector<JetColumnDef>& columns)
{
    for (const QString& trigger : JetTableSql::Triggers(table, columns) + JetTableSql::ExactTriggers(table, columns))
        Execute(trigger);
}

QStringList JetDdlExecutor::UserTables() const
{
    const QString sql = QStringLiteral(
        "SELECT name FROM sqlite_master WHERE type = 'table' AND substr(name, 1, 7) <> 'sqlite_' ORDER BY rowid");
    QStringList tables;
    for (const auto& row : JetStatement(m_db, sql, sql).ReadAll().rows)
        tables.append(row[0].toString());
    return tables;
}

void JetDdlExecutor::AddExactTriggers()
{
    for (const QString& table : UserTables()) {
        for (const QString& trigger : JetTableSql::ExactTriggers(table, ReadColumns(table)))
            Execute(trigger);
    }
}

void JetDdlExecutor::ConvertLayout()
{
    InSavepoint([&] {
        const QStringList tables = UserTables();
        // All triggers are dropped before the schema edit and written again afterwards from the
        // columns read back.
        for (const QString& table : tables) {
            for (const QString& sql : JetTableSql::DropTriggers(table))
                Execute(sql);
        }
        // SQLite documents this edit for a changed collation: the stored
        // rows do not change, and the indexes keep the order the layer's
        // connections use under the new name.
        const qint64 version = Scalar(QStringLiteral("PRAGMA schema_version"));
        Execute(QStringLiteral("PRAGMA writable_schema = ON"));
        try {
            Execute(QStringLiteral("UPDATE sqlite_master SET sql = replace(sql, ' COLLATE JETNOCASE', ' COLLATE "
                                   "NOCASE') WHERE type = 'table' AND instr(sql, ' COLLATE JETNOCASE') > 0"));
        } catch (...) {
            // writable_schema is switched off again before the error propagates.
            Execute(QStringLiteral("PRAGMA writable_schema = OFF"));
            throw;
        }
        Execute(QStringLiteral("PRAGMA writable_schema = OFF"));
        // Raising schema_version makes SQLite reload the edited schema instead of keeping its
        // cached copy.
        Execute(QStringLiteral("PRAGMA schema_version = %1").arg(version + 1));
        for (const QString& table : tables)
            CreateTriggers(table, ReadColumns(table));
    });
}

void JetDdlExecutor::CopyRows(const QString& table, const QVector<JetColumnDef>& columns, const QStringList& sources)
{
    QStringList targets;
    QStringList values;
    for (int i = 0; i < columns.size(); ++i) {
        if (sources[i].isEmpty())
            continue;
        targets.append(JetSqlText::Identifier(columns[i].name));
        values.append(sources[i]);
    }
    // ORDER BY rowid inserts the rows in their old order, so new rowids and counters keep that
    // order. For example, sources "ID", "Name" and "" copy only ID and Name.
    Execute(QStringLiteral("INSERT INTO ") + JetSqlText::Identifier(RebuildTable) + QStringLiteral(" (")
            + targets.join(QStringLiteral(", ")) + QStringLiteral(") SELECT ") + values.join(QStringLiteral(", "))
            + QStringLiteral(" FROM ") + JetSqlText::Identifier(table) + QStringLiteral(" ORDER BY rowid"));
}

qint64 JetDdlExecutor::Sequence(const QString& table) const
{
    // sqlite_sequence exists only after some AUTOINCREMENT table has been created; without it the
    // sequence is 0.
    if (Scalar(QStringLiteral("SELECT count(*) FROM sqlite_master WHERE name = 'sqlite_sequence'")) == 0)
        return 0;
    return Scalar(QStringLiteral("SELECT coalesce(max(seq), 0) FROM sqlite_sequence WHERE name = ")
                  + JetSqlText::String(table));
}

// Counter values are never reused, also across a rebuild.
void JetDdlExecutor::RestoreSequence(const QString& table, qint64 sequence)
{
    // The sequence is only ever raised. With an old value of 50 and copied counters up to 40, it
    // is set back to 50, so the next counter is 51.
    if (sequence <= Sequence(table))
        return;
    const QString name = JetSqlText::String(table);
    Execute(QStringLiteral("DELETE FROM sqlite_sequence WHERE name = ") + name);
    Execute(QStringLiteral("INSERT INTO sqlite_sequence (name, seq) VALUES (%1, %2)").arg(name).arg(sequence));
}

QVector<JetColumnDef> JetDdlExecutor::ReadColumns(const QString& table) const
{
    const QString sql = QStringLiteral("PRAGMA table_info(") + JetSqlText::Identifier(table) + QLatin1Char(')');
    const JetResult info = JetStatement(m_db, sql, m_jetSql).ReadAll();
    if (info.rows.isEmpty())
        Fail(QStringLiteral("Таблица %1 не найдена").arg(table));
    int keyColumns = 0;
    // The table_info columns 1..5 are name, type, notnull, dflt_value and pk.
    for (const auto& row : info.rows)
        keyColumns += row[5].toInt() > 0 ? 1 : 0;
    QVector<JetColumnDef> columns;
    for (const auto& row : info.rows) {
        JetColumnDef column;
        column.name = row[1].toString();
        column.declared = row[2].toString();
        column.primaryKey = row[5].toInt() > 0;
        // Only a lone INTEGER key aliases the rowid, so only that column is read as COUNTER.
        const bool rowidKey = column.primaryKey && keyColumns == 1
                              && column.declared.compare(QLatin1String("INTEGER"), Qt::CaseInsensitive) == 0;
        column.type = rowidKey ? JetType::Counter : JetTypeFromDeclared(column.declared);
        column.notNull = row[3].toInt() != 0;
        column.defaultSql = row[4].toString();
        columns.append(column);
    }
    return columns;
}

int JetDdlExecutor::FindColumn(const QVector<JetColumnDef>& columns, const QString& name) const
{
    for (int i = 0; i < columns.size(); ++i) {
        if (columns[i].name.compare(name, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

// A blank text becomes no value in a numeric column, so it counts as a null
// there.
bool JetDdlExecutor::HasNulls(const QString& table, const QString& column, bool numeric) const
{
    const QString name = JetSqlText::Identifier(column);
    QString condition = name + QStringLiteral(" IS NULL");
    if (numeric)
        condition += QStringLiteral(" OR (typeof(%1) = 'text' AND trim(%1) = '')").arg(name);
    return Scalar(QStringLiteral("SELECT count(*) FROM ") + JetSqlText::Identifier(table) + QStringLiteral(" WHERE ")
                  + condition)
           > 0;
}

qint64 JetDdlExecutor::Scalar(const QString& sql) const
{
    const JetResult result = JetStatement(m_db, sql, m_jetSql).ReadAll();
    return result.rows.isEmpty() ? 0 : result.rows[0][0].toLongLong();
}

void JetDdlExecutor::Execute(const QString& sql) const
{
    JetStatement(m_db, sql, m_jetSql).Run();
}

template <typename Work>
void JetDdlExecutor::InSavepoint(Work work)
{
    // The savepoint nests inside any transaction the caller has open; its name differs from
    // JetDatabase's jet_N levels.
    Execute(QStringLiteral("SAVEPOINT jet_ddl"));
    try {
        work();
    } catch (...) {
        // The result of this call is ignored, so a failing rollback cannot replace the exception
        // being rethrown.
        sqlite3_exec(m_db, "ROLLBACK TO jet_ddl; RELEASE jet_ddl;", nullptr, nullptr, nullptr);
        throw;
    }
    Execute(QStringLiteral("RELEASE jet_ddl"));
}

void JetDdlExecutor::Fail(const QString& reason) const
{
    throw JetError(reason, m_jetSql);
}
