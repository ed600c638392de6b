#pragma once

#include "platform/jet/JetType.h"

#include <QString>
#include <QStringList>
#include <QVector>

// One column of a reference table as the layout file states it.
struct TcReferenceColumn
{
    QString name;
    QString declared; // the Jet type word: "COUNTER", "TEXT(255)", "YESNO"
    JetType type = JetType::Unknown;
    int width = 0;    // n of TEXT(n); 0 when the text has no width
    bool key = false; // the table's primary key
};

// One reference table: its name and its columns in order.
struct TcReferenceTable
{
    QString name;
    QVector<TcReferenceColumn> columns;

    // Index of a column by its exact name; -1 when absent.
    int ColumnIndex(const QString& column) const;
    // The Jet CREATE TABLE statement of the table.
    QString CreateSql() const;
    // "INSERT INTO [table] ([a], [b]) VALUES (": the values and ")" follow.
    QString InsertSql(const QStringList& columnNames) const;
};

// The layouts of all reference tables, read from a CSV file with one line per
// column: table, column, type (a Jet DDL type), key ("1" for the primary key)
// and meaning (a note for readers). Tables keep the order of their first line.
class TcReferenceLayout
{
public:
    // Raises TcError naming the file and line of a malformed description.
    static TcReferenceLayout Read(const QString& path);

    const QVector<TcReferenceTable>& Tables() const { return m_tables; }
    // The table of that exact name, or nullptr.
    const TcReferenceTable* Find(const QString& table) const;

private:
    TcReferenceTable& TableFor(const QString& name);

    QVector<TcReferenceTable> m_tables;
};
