#pragma once

#include "platform/jet/JetRecordset.h"

#include <QString>
#include <QVariant>

#include <functional>
#include <memory>

class JetDatabase;
class JetError;
class TcQuery;

// One database file for the storage facade. "object.dll" and "objects.dll"
// use the shared connections; any other path gets a connection of its own,
// owned and closed by the wrapper. A failing statement is logged together
// with its text and replaced by TcDbError. The files carry no password.
class TcDatabase
{
public:
    explicit TcDatabase(const QString& database);
    ~TcDatabase();
    TcDatabase(const TcDatabase&) = delete;
    TcDatabase& operator=(const TcDatabase&) = delete;

    JetDatabase* GetConnection() const;
    bool IsShared() const { return m_kind != Kind::Own; }

    // The caller owns the returned query.
    std::unique_ptr<JetRecordset> Query(const QString& sql);
    // The rows of the query in pieces of at most pageRows rows, each as a
    // query of its own, so that memory stays bounded whatever the result.
    // An error the visitor raises passes on unchanged.
    void QueryPages(const QString& sql, int pageRows, const std::function<void(TcQuery& page)>& visit);
    // Runs the text without a transaction of its own.
    void Exec(const QString& sql);
    // The named field of the first row, null included.
    QVariant Scalar(const QString& field, const QString& sql);

private:
    enum class Kind { Data, Reference, Own };

    [[noreturn]] static void Fail(const JetError& error, const QString& sql);

    Kind m_kind;
    std::unique_ptr<JetDatabase> m_own;
};
