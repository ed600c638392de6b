/*
 * Reads and writes the settings rows through TcDbHelper's data-connection operations, building
 * each statement from TcSqlLiteral-quoted literals. Exists and GetVal share one where-clause.
 * SetVal first counts matching rows and then either inserts or updates, as two separate
 * statements.
 */
#include "storage/TcLocalConfig.h"

#include "base/TcSqlLiteral.h"
#include "storage/TcDbHelper.h"

QString TcLocalConfig::Condition(const QString& key, int orgId)
{
    // The key and the scope both restrict the row, so an organisation's setting and the
    // installation's setting of the same key are separate rows.
    return QStringLiteral("where key = ") + TcSqlLiteral::Text(key) + QStringLiteral(" and [id_org] = ")
           + TcSqlLiteral::Integer(orgId);
}

bool TcLocalConfig::Exists(const QString& key, int orgId)
{
    return TcDbHelper::Count(QStringLiteral("local_config"), Condition(key, orgId)) > 0;
}

QString TcLocalConfig::GetVal(const QString& key, int orgId)
{
    return TcDbHelper::ScalarString(QStringLiteral("value"),
                                    QStringLiteral("select [value] from [local_config] ") + Condition(key, orgId));
}

void TcLocalConfig::SetVal(const QString& key, const QString& value, int orgId)
{
    // With no row for this key and scope a new row is inserted; otherwise the existing rows for
    // the pair are updated in place.
    if (!Exists(key, orgId)) {
        TcDbHelper::Exec(QStringLiteral("insert into [local_config] ([key], [value], [id_org]) values (")
                         + TcSqlLiteral::Text(key) + QStringLiteral(", ") + TcSqlLiteral::Text(value)
                         + QStringLiteral(", ") + TcSqlLiteral::Integer(orgId) + QStringLiteral(")"));
        return;
    }
    TcDbHelper::Exec(QStringLiteral("update [local_config] set [value] = ") + TcSqlLiteral::Text(value)
                     + QStringLiteral(" where [key] = ") + TcSqlLiteral::Text(key) + QStringLiteral(" and [id_org] = ")
                     + TcSqlLiteral::Integer(orgId));
}

void TcLocalConfig::Remove(const QString& key)
{
    // There is no [id_org] condition, so this deletes the rows of every scope.
    TcDbHelper::Exec(QStringLiteral("delete from [local_config] where key = ") + TcSqlLiteral::Text(key));
}
