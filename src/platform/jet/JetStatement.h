#pragma once

#include "platform/jet/JetResult.h"

#include <QString>
#include <QVariant>

#include <functional>

struct sqlite3;
struct sqlite3_stmt;

// One prepared SQLite statement run on behalf of a Jet statement. Owns the
// sqlite3_stmt; every SQLite error becomes a JetError naming the Jet text.
class JetStatement
{
public:
    JetStatement(sqlite3* db, const QString& sqliteSql, const QString& jetSql);
    ~JetStatement();
    JetStatement(const JetStatement&) = delete;
    JetStatement& operator=(const JetStatement&) = delete;

    // Runs to completion, discarding rows; the number of rows changed.
    qint64 Run();
    // Runs to completion, reading every row typed as JetResult documents.
    JetResult ReadAll();
    // Runs to completion, handing the rows on in results of at most pageRows
    // rows each, so that a large result never sits in memory whole.
    void ReadPages(int pageRows, const std::function<void(JetResult& page)>& visit);

private:
    bool Step();
    void ReadHeader(JetResult& result) const;
    static void TypeExpressionColumns(JetResult& result);
    JetType DeclaredType(int column) const;
    QVector<QVariant> ReadRow(const JetResult& result) const;
    QVariant Value(int column, JetType declared) const;
    QVariant RawValue(int column) const;
    [[noreturn]] void Fail() const;

    sqlite3* m_db;
    sqlite3_stmt* m_stmt = nullptr;
    QString m_jetSql;
};
