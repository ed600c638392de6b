/*
 * Small SQL helpers for the migration steps. Data statements and queries go through TcDbHelper,
 * and reference queries through SprQuery. SprRows returns an empty result when the reference lacks
 * the table, so lookups then find nothing. DropColumn and DropTable check for existence first, so
 * repeating them does nothing; AddColumn and AlterColumn do not check.
 */
#include "upgrade/TcUpdateSql.h"

#include "base/TcSqlLiteral.h"
#include "model/schema/TcDataSchema.h"
#include "platform/jet/JetDatabase.h"
#include "platform/jet/JetRecordset.h"
#include "storage/TcDbHelper.h"

void TcUpdateSql::Exec(const QString& sql)
{
    TcDbHelper::Exec(sql);
}

JetResult TcUpdateSql::Rows(const QString& sql)
{
    return TcDbHelper::Query(sql)->Result();
}

JetResult TcUpdateSql::SprRows(const QString& table, const QString& sql)
{
    if (!TcDbHelper::SprTableExists(table))
        return {};
    return TcDbHelper::SprQuery(sql)->Result();
}

bool TcUpdateSql::HasTable(const QString& table)
{
    return TcDbHelper::TableExists(table);
}

bool TcUpdateSql::HasColumn(const QString& table, const QString& column)
{
    for (const JetColumn& existing : TcDbHelper::GetConnection()->Columns(table)) {
        // Column names are compared case-insensitively, so "Code" matches "code".
        if (existing.name.compare(column, Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

void TcUpdateSql::AddColumn(const QString& table, const QString& definition)
{
    Exec(QStringLiteral("ALTER TABLE ") + Name(table) + QStringLiteral(" ADD COLUMN ") + definition);
}

void TcUpdateSql::AlterColumn(const QString& table, const QString& definition)
{
    Exec(QStringLiteral("ALTER TABLE ") + Name(table) + QStringLiteral(" ALTER COLUMN ") + definition);
}

void TcUpdateSql::DropColumn(const QString& table, const QString& column)
{
    if (HasColumn(table, column))
        Exec(QStringLiteral("ALTER TABLE ") + Name(table) + QStringLiteral(" DROP COLUMN ") + Name(column));
}

void TcUpdateSql::DropTable(const QString& table)
{
    if (HasTable(table))
        Exec(QStringLiteral("DROP TABLE ") + Name(table));
}

QString TcUpdateSql::Quoted(const QString& text)
{
    return TcSqlLiteral::Text(text);
}

QString TcUpdateSql::ServerAddress(int host, const QString& path)
{
    const QString base = host == 1 ? TcDataSchema::BuildUpdateServer1() : TcDataSchema::BuildUpdateServer2();
    // When the build defines no server for the host, the result is empty instead of a bare path.
    return base.isEmpty() ? QString() : base + path;
}
