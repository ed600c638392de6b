#pragma once

#include "platform/jet/JetColumnDef.h"

#include <QStringList>
#include <QVector>

// The SQLite text of a table as the layer builds it: column definitions with
// the Jet type names, NOCASE on text, COUNTER as INTEGER PRIMARY KEY
// AUTOINCREMENT, YESNO as NOT NULL ON CONFLICT REPLACE DEFAULT 0, and the
// triggers that keep MONEY (4 decimals), YESNO (-1 / 0) and DATETIME (ISO
// text) values in their stored form.
//
// The file holds only what stock SQLite understands, so other tools can read
// and change it: the stored triggers are plain SQL. The layer's connections
// add temporary triggers (ExactTriggers) that use its own functions and run
// before the stored ones, so the program keeps Jet's exact conversions (the
// user's decimal separator and short date, halves to even, type errors);
// the stored triggers then find the values already in stored form.
class JetTableSql
{
public:
    static QString Column(const JetColumnDef& column, bool inlinePrimaryKey);
    static QString CreateTable(const QString& table, const QVector<JetColumnDef>& columns,
                               const QStringList& primaryKey);
    // The triggers kept in the file (plain SQL).
    static QStringList Triggers(const QString& table, const QVector<JetColumnDef>& columns);
    // The connection's own triggers with the layer's functions (temporary).
    static QStringList ExactTriggers(const QString& table, const QVector<JetColumnDef>& columns);
    // Drops both kinds.
    static QStringList DropTriggers(const QString& table);
    // The plain SQL that brings `value` into the stored form of the type;
    // empty when the type needs none.
    static QString PlainFix(JetType type, const QString& value);
    // The value of `sourceSql` converted to the column's type (used when a
    // table is rebuilt with a changed column).
    static QString Converted(const JetColumnDef& column, const QString& sourceSql);
    // The layer's function that brings a value into the stored form of the
    // column's type; empty when the type needs none.
    static QString FixFunction(JetType type);
    static bool IsNumeric(JetType type);

private:
    static QStringList TriggerPair(const QString& create, const QString& prefix, const QString& table,
                                   const QVector<JetColumnDef>& columns, bool exact);
    static QString TriggerName(const QString& prefix, const QString& table, bool insert);
};
