/*
 * Holds the data and reference wrappers in a function-local static. Init must run before any other
 * call, or Checked throws logic_error; Free drops both wrappers. Every statement method goes to
 * the data wrapper. Results are returned as the TcDatabase methods give them, except that Query
 * wraps the recordset in a TcQuery and Scalar turns a null into empty text.
 */
#include "storage/TcStorage.h"

#include "storage/TcDatabase.h"
#include "storage/TcDbHelper.h"

#include <QUuid>

#include <stdexcept>

namespace {
struct Wrappers
{
    std::unique_ptr<TcDatabase> data;
    std::unique_ptr<TcDatabase> reference;
};

Wrappers& Instances()
{
    static Wrappers wrappers;
    return wrappers;
}

TcDatabase& Checked(const std::unique_ptr<TcDatabase>& wrapper)
{
    if (!wrapper)
        throw std::logic_error("TcStorage is used before TcStorage::Init");
    return *wrapper;
}
}

void TcStorage::Init()
{
    Instances().data = std::make_unique<TcDatabase>(TcDbHelper::DataFileName());
    Instances().reference = std::make_unique<TcDatabase>(TcDbHelper::ReferenceFileName());
}

void TcStorage::Free()
{
    Instances().data.reset();
    Instances().reference.reset();
}

std::unique_ptr<TcQuery> TcStorage::Query(const QString& sql)
{
    return std::make_unique<TcQuery>(Data().Query(sql));
}

void TcStorage::ForEachRow(const QString& sql, const std::function<void(const TcQuery& row)>& visit)
{
    // Big enough to keep the per-page overhead small, small enough to keep
    // memory flat on the largest quarter.
    constexpr int kPageRows = 1024;
    // A 2500-row result arrives in at least three pages of at most 1024 rows each, and each page
    // is walked with its own reader.
    Data().QueryPages(sql, kPageRows, [&](TcQuery& page) {
        while (page.Next())
            visit(page);
    });
}

std::unique_ptr<JetRecordset> TcStorage::QueryADO(const QString& sql)
{
    return Data().Query(sql);
}

void TcStorage::Exec(const QString& sql)
{
    Data().Exec(sql);
}

QVariant TcStorage::Scalar(const QString& field, const QString& sql)
{
    const QVariant value = Data().Scalar(field, sql);
    // Callers see a null field as the empty string, never as an invalid QVariant.
    return value.isNull() ? QVariant(QString()) : value;
}

QString TcStorage::GenerateUuid()
{
    // Id128 gives 32 hex digits without braces or dashes, and lower-casing fixes the case of the
    // letters.
    return QUuid::createUuid().toString(QUuid::Id128).toLower();
}

TcDatabase& TcStorage::Data()
{
    return Checked(Instances().data);
}

TcDatabase& TcStorage::Spr()
{
    return Checked(Instances().reference);
}
