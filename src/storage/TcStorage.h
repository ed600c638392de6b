#pragma once

#include "platform/jet/JetRecordset.h"
#include "storage/TcQuery.h"

#include <QString>
#include <QVariant>

#include <functional>
#include <memory>

class TcDatabase;

// The storage facade: wrappers of the data and the reference database. Every
// operation works on the data database; failures are logged and raised as
// TcDbError (see TcDatabase). Statements run through the same connection
// helpers as TcDbHelper's: the two differ only in what a failure becomes.
class TcStorage
{
public:
    static void Init();
    static void Free();

    static std::unique_ptr<TcQuery> Query(const QString& sql);
    // Visits every row of the query in turn without reading the whole result
    // into memory; the visitor may run other statements meanwhile.
    static void ForEachRow(const QString& sql, const std::function<void(const TcQuery& row)>& visit);
    static std::unique_ptr<JetRecordset> QueryADO(const QString& sql);
    static void Exec(const QString& sql);
    // A null reads as the empty string.
    static QVariant Scalar(const QString& field, const QString& sql);

    // 32 lower-case hexadecimal digits of a new random GUID.
    static QString GenerateUuid();

    static TcDatabase& Data();
    static TcDatabase& Spr();
};
