#include "platform/jet/JetTableSql.h"

#include "platform/jet/JetCollation.h"
#include "platform/jet/JetSqlText.h"

QString JetTableSql::Column(const JetColumnDef& column, bool inlinePrimaryKey)
{
    QString sql = JetSqlText::Identifier(column.name) + QLatin1Char(' ');
    if (column.IsCounter())
        return sql + QStringLiteral("INTEGER PRIMARY KEY AUTOINCREMENT");
    sql += column.declared;
    if (column.type == JetType::YesNo)
        sql += QStringLiteral(" NOT NULL ON CONFLICT REPLACE");
    else if (column.notNull)
        sql += QStringLiteral(" NOT NULL");
    if (!column.defaultSql.isEmpty())
        sql += QStringLiteral(" DEFAULT ") + column.defaultSql;
    else if (column.type == JetType::YesNo)
        sql += QStringLiteral(" DEFAULT 0");
    if (column.IsText())
        sql += QStringLiteral(" COLLATE ") + QLatin1String(JetCollation::Name);
    if (column.primaryKey && inlinePrimaryKey)
        sql += QStringLiteral(" PRIMARY KEY");
    return sql;
}

QString JetTableSql::CreateTable(const QString& table, const QVector<JetColumnDef>& columns,
                                 const QStringList& primaryKey)
{
    QStringList keys = primaryKey;
    for (const JetColumnDef& column : columns) {
        if (column.primaryKey && !column.IsCounter() && !keys.contains(column.name, Qt::CaseInsensitive))
            keys.append(column.name);
    }
    bool hasCounter = false;
    for (const JetColumnDef& column : columns)
        hasCounter = hasCounter || column.IsCounter();
    const bool inlineKey = keys.size() == 1 && primaryKey.isEmpty() && !hasCounter;
    QStringList parts;
    for (const JetColumnDef& column : columns)
        parts.append(Column(column, inlineKey));
    if (!inlineKey && !keys.isEmpty() && !hasCounter) {
        QStringList quoted;
        for (const QString& key : keys)
            quoted.append(JetSqlText::Identifier(key));
        parts.append(QStringLiteral("PRIMARY KEY (") + quoted.join(QStringLiteral(", ")) + QLatin1Char(')'));
    }
    return QStringLiteral("CREATE TABLE ") + JetSqlText::Identifier(table) + QStringLiteral(" (")
           + parts.join(QStringLiteral(", ")) + QLatin1Char(')');
}

QString JetTableSql::FixFunction(JetType type)
{
    switch (type) {
    case JetType::Money:
        return QStringLiteral("jet_money");
    case JetType::YesNo:
        return QStringLiteral("jet_yesno");
    case JetType::DateTime:
        return QStringLiteral("jet_datetime");
    default:
        return QString();
    }
}

QStringList JetTableSql::Triggers(const QString& table, const QVector<JetColumnDef>& columns)
{
    // One trigger per table and event: the fix-up runs only when a value is
    // not already in stored form, so writing well-formed values costs one
    // function call per such column.
    QStringList names;
    QStringList tests;
    QStringList fixes;
    for (const JetColumnDef& column : columns) {
        const QString fix = FixFunction(column.type);
        if (fix.isEmpty())
            continue;
        const QString name = JetSqlText::Identifier(column.name);
        names.append(name);
        tests.append(QStringLiteral("NEW.%1 IS NOT %2(NEW.%1)").arg(name, fix));
        fixes.append(QStringLiteral("%1 = %2(%1)").arg(name, fix));
    }
    if (names.isEmpty())
        return {};
    const QString quotedTable = JetSqlText::Identifier(table);
    const QString body = QStringLiteral(" FOR EACH ROW WHEN ") + tests.join(QStringLiteral(" OR "))
                         + QStringLiteral(" BEGIN UPDATE ") + quotedTable + QStringLiteral(" SET ")
                         + fixes.join(QStringLiteral(", ")) + QStringLiteral(" WHERE rowid = NEW.rowid; END");
    return {QStringLiteral("CREATE TRIGGER ") + TriggerName(table, true) + QStringLiteral(" AFTER INSERT ON ")
                + quotedTable + body,
            QStringLiteral("CREATE TRIGGER ") + TriggerName(table, false) + QStringLiteral(" AFTER UPDATE OF ")
                + names.join(QStringLiteral(", ")) + QStringLiteral(" ON ") + quotedTable + body};
}

QStringList JetTableSql::DropTriggers(const QString& table)
{
    return {QStringLiteral("DROP TRIGGER IF EXISTS ") + TriggerName(table, true),
            QStringLiteral("DROP TRIGGER IF EXISTS ") + TriggerName(table, false)};
}

QString JetTableSql::TriggerName(const QString& table, bool insert)
{
    return JetSqlText::Identifier(QStringLiteral("jet_fix:") + table
                                  + (insert ? QStringLiteral(":i") : QStringLiteral(":u")));
}

bool JetTableSql::IsNumeric(JetType type)
{
    switch (type) {
    case JetType::Long:
    case JetType::Short:
    case JetType::Byte:
    case JetType::Double:
    case JetType::Float:
    case JetType::Money:
        return true;
    default:
        return false;
    }
}

QString JetTableSql::Converted(const JetColumnDef& column, const QString& sourceSql)
{
    // Text becomes a number as Jet reads it, never a text kept in a numeric
    // column; the old row's rowid names the row a text that is no number.
    const QString source =
        IsNumeric(column.type)
            ? QStringLiteral("jet_alter_number(%1, %2, rowid)").arg(sourceSql, JetSqlText::String(column.name))
            : sourceSql;
    const QString fix = FixFunction(column.type);
    if (!fix.isEmpty())
        return fix + QLatin1Char('(') + source + QLatin1Char(')');
    switch (column.type) {
    case JetType::Long:
    case JetType::Short:
    case JetType::Byte:
        return QStringLiteral("jet_round(%1)").arg(source);
    case JetType::Double:
    case JetType::Float:
        return source;
    case JetType::Text:
    case JetType::Memo:
        return QStringLiteral("jet_cstr(") + sourceSql + QLatin1Char(')');
    default:
        return sourceSql;
    }
}
