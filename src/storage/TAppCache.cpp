/*
 * Reads and writes [cache] rows by the composed key. Each call builds its statement text with the
 * key and the value turned into TcSqlLiteral text literals.
 */
#include "storage/TAppCache.h"

#include "base/TcSqlLiteral.h"
#include "storage/TcDbHelper.h"

#include <memory>

QString TAppCache::ComposeKey(const QString& nameSpace, const QString& key)
{
    // Namespace "TFrmMain" with key "top" gives "TFrmMain>>top".
    return nameSpace + QStringLiteral(">>") + key;
}

QString TAppCache::KeyCondition(const QString& nameSpace, const QString& key)
{
    return QStringLiteral("where [key] = ") + TcSqlLiteral::Text(ComposeKey(nameSpace, key));
}

bool TAppCache::Exists(const QString& nameSpace, const QString& key)
{
    return TcDbHelper::Count(QStringLiteral("cache"), KeyCondition(nameSpace, key)) > 0;
}

QString TAppCache::GetVal(const QString& nameSpace, const QString& key, const QString& defaultValue)
{
    const std::unique_ptr<JetRecordset> query = TcDbHelper::Query(QStringLiteral("select [value] from [cache] ")
                                                                  + KeyCondition(nameSpace, key));
    // The default comes back only when the query has no row.
    if (query->IsEmpty())
        return defaultValue;
    return query->FieldByName(QStringLiteral("value")).toString();
}

void TAppCache::SetVal(const QString& nameSpace, const QString& key, const QString& value)
{
    const QString composed = TcSqlLiteral::Text(ComposeKey(nameSpace, key));
    // A count runs first, then either an insert or an update, so an existing key is updated rather
    // than inserted again. The check and the write are separate statements.
    if (!Exists(nameSpace, key)) {
        TcDbHelper::Exec(QStringLiteral("insert into [cache] ([key], [value]) values (") + composed
                         + QStringLiteral(", ") + TcSqlLiteral::Text(value) + QStringLiteral(")"));
        return;
    }
    TcDbHelper::Exec(QStringLiteral("update [cache] set [value] = ") + TcSqlLiteral::Text(value)
                     + QStringLiteral(" where [key] = ") + composed);
}

void TAppCache::Remove(const QString& nameSpace, const QString& key)
{
    // Deleting a key that has no row changes nothing.
    TcDbHelper::Exec(QStringLiteral("delete from [cache] ") + KeyCondition(nameSpace, key));
}
