/*
 * Wraps one database file so that every failing engine call is logged with its statement and
 * raised as the error TcDbFailure::Logged builds. The constructor picks the kind by comparing the
 * path with the helper's two file names. GetConnection then either asks TcDbHelper for a shared
 * connection on each call or hands out the wrapper's own. Query, QueryPages, Exec and Scalar all
 * reach the engine through GetConnection, and each sends a JetError to Fail.
 */
#include "storage/TcDatabase.h"

#include "base/TcError.h"
#include "platform/jet/JetDatabase.h"
#include "platform/jet/JetError.h"
#include "storage/TcDbFailure.h"
#include "storage/TcDbHelper.h"
#include "storage/TcQuery.h"

#include <exception>

// The comparison is exact and case-sensitive, so only the bare names match: "C:/db/object.dll"
// becomes Kind::Own and opens a connection of its own.
TcDatabase::TcDatabase(const QString& database)
    : m_kind(database == TcDbHelper::DataFileName()        ? Kind::Data
             : database == TcDbHelper::ReferenceFileName() ? Kind::Reference
                                                           : Kind::Own)
{
    // Only the Own kind holds a connection; for the shared kinds m_own stays empty.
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
        Fail(e, sql);
    }
}

void TcDatabase::QueryPages(const QString& sql, int pageRows, const std::function<void(TcQuery& page)>& visit)
{
    // The visitor's own errors are not the statement's.
    std::exception_ptr visitorError;
    try {
        // The visitor's error is recorded before it is rethrown, so that the outer catch can tell
        // it apart from the paging statement's own. Without this, a JetError from a statement the
        // visitor ran would be logged and reported against sql.
        GetConnection()->QueryPages(sql, pageRows, [&](JetResult& page) {
            // Each page gets its own reader, carrying the same statement text.
            TcQuery rows(std::make_unique<JetRecordset>(std::move(page), sql));
            try {
                visit(rows);
            } catch (...) {
                visitorError = std::current_exception();
                throw;
            }
        });
    } catch (const JetError& e) {
        if (visitorError)
            throw;
        Fail(e, sql);
    }
}

void TcDatabase::Exec(const QString& sql)
{
    try {
        GetConnection()->Exec(sql);
    } catch (const JetError& e) {
        Fail(e, sql);
    }
}

QVariant TcDatabase::Scalar(const QString& field, const QString& sql)
{
    // Query already converts a failure to run the statement; this try covers only reading the
    // field.
    const std::unique_ptr<JetRecordset> query = Query(sql);
    try {
        return query->FieldByName(field);
    } catch (const JetError& e) {
        Fail(e, sql);
    }
}

void TcDatabase::Fail(const JetError& error, const QString& sql)
{
    throw TcDbFailure::Logged(error, sql);
}
