#pragma once

#include "platform/jet/JetColumnDef.h"

#include <QStringList>
#include <QVector>

// The SQLite text of a table as the layer builds it: column definitions with
// the Jet type names, JETNOCASE on text, COUNTER as INTEGER PRIMARY KEY
// AUTOINCREMENT, YESNO as NOT NULL ON CONFLICT REPLACE DEFAULT 0, and the
// triggers that keep MONEY (4 decimals), YESNO (-1 / 0) and DATETIME (ISO
// text) values in their stored form.
class JetTableSql
{
public:
    static QString Column(const JetColumnDef& column, bool inlinePrimaryKey);
    static QString CreateTable(const QString& table, const QVector<JetColumnDef>& columns,
                               const QStringList& primaryKey);
    static QStringList Triggers(const QString& table, const QVector<JetColumnDef>& columns);
    static QStringList DropTriggers(const QString& table);
    // The value of `sourceSql` converted to the column's type (used when a
    // table is rebuilt with a changed column).
    static QString Converted(const JetColumnDef& column, const QString& sourceSql);
    // The layer's function that brings a value into the stored form of the
    // column's type; empty when the type needs none.
    static QString FixFunction(JetType type);
    static bool IsNumeric(JetType type);

private:
    static QString TriggerName(const QString& table, bool insert);
};
