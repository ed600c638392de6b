#include "storage/TcDatabase.h"

#include "base/TcError.h"
#include "base/log/TcLogger.h"
#include "platform/jet/JetDatabase.h"
#include "platform/jet/JetError.h"
#include "storage/TcDbHelper.h"

TcDatabase::TcDatabase(const QString& database)
    : m_kind(database == TcDbHelper::DataFileName()        ? Kind::Data
             : database == TcDbHelper::ReferenceFileName() ? Kind::Reference
                                                           : Kind::Own)
{
    if (m_kind == Kind::Own)
        m_own = std::make_unique<JetDatabase>(database);
}

TcDatabase::~TcDatabase() = default;

JetDatabase* TcDatabase::GetConnection() const
{
    // The shared connections are looked up on each use, since the helper may
    // have freed and reopened them since.
    switch (m_kind) {
    case Kind::Data:
        return TcDbHelper::GetConnection();
    case Kind::Reference:
        return TcDbHelper::GetSprConnection();
    case Kind::Own:
        break;
    }
    return m_own.get();
}

std::unique_ptr<JetRecordset> TcDatabase::Query(const QString& sql)
{
    try {
        return TcDbHelper::Query(*GetConnection(), sql);
    } catch (const JetError& e) {
        Fail(e.Reason(), sql);
    }
}

void TcDatabase::Exec(const QString& sql)
{
    try {
        GetConnection()->Exec(sql);
    } catch (const JetError& e) {
        Fail(e.Reason(), sql);
    }
}

QVariant TcDatabase::Scalar(const QString& field, const QString& sql)
{
    const std::unique_ptr<JetRecordset> query = Query(sql);
    try {
        return query->FieldByName(field);
    } catch (const JetError& e) {
        Fail(e.Reason(), sql);
    }
}

void TcDatabase::Fail(const QString& error, const QString& sql)
{
    TcLogger::Error(error + QStringLiteral("\r\n") + sql);
    throw TcDbError(error, sql);
}
