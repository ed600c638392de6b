#pragma once

#include "platform/jet/JetDdlCommand.h"

struct sqlite3;

// Runs parsed DDL on a connection. What SQLite cannot alter in place (a
// changed column, a dropped column, a COUNTER key added to a table) is done
// by rebuilding the table: create the new layout, copy the rows, drop the
// old table, rename, restore the triggers and the COUNTER sequence, all in
// one savepoint, so a failure leaves the table as it was.
class JetDdlExecutor
{
public:
    JetDdlExecutor(sqlite3* db, const QString& jetSql);

    void Run(const JetDdlCommand& command);
    // The table's columns as the layer created them.
    QVector<JetColumnDef> ReadColumns(const QString& table) const;
    // Adds the connection's exact type triggers to every table that needs
    // them (see JetTableSql).
    void AddExactTriggers();
    // Rewrites an older file's schema to the stock layout (see JetDatabase).
    void ConvertLayout();
    // CREATE / DROP TABLE text for a command (ALTER needs the schema).
    static QStringList Statements(const JetDdlCommand& command, const QString& jetSql);

private:
    void CreateTable(const JetDdlCommand& command);
    void AddColumn(const JetDdlCommand& command);
    void AlterColumn(const JetDdlCommand& command);
    void DropColumn(const JetDdlCommand& command);
    // Rebuilds `table` with `columns`; sources[i] reads column i from the old
    // table (empty: let the column take its default or its counter value).
    void Rebuild(const QString& table, const QVector<JetColumnDef>& columns, const QStringList& sources);
    void CopyRows(const QString& table, const QVector<JetColumnDef>& columns, const QStringList& sources);
    QStringList UserTables() const;
    void CreateTriggers(const QString& table, const QVector<JetColumnDef>& columns);
    void RestoreSequence(const QString& table, qint64 sequence);
    qint64 Sequence(const QString& table) const;
    int FindColumn(const QVector<JetColumnDef>& columns, const QString& name) const;
    bool HasNulls(const QString& table, const QString& column, bool numeric) const;
    qint64 Scalar(const QString& sql) const;
    void Execute(const QString& sql) const;
    template <typename Work>
    void InSavepoint(Work work);
    [[noreturn]] void Fail(const QString& reason) const;

    sqlite3* m_db;
    QString m_jetSql;
};
