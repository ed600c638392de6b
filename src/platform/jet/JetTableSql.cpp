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
    // The fix-up runs only when the value is not already in stored form, so
    // writes of well-formed values cost one function call per column.
    QStringList triggers;
    const QString quotedTable = JetSqlText::Identifier(table);
    for (const JetColumnDef& column : columns) {
        const QString fix = FixFunction(column.type);
        if (fix.isEmpty())
            continue;
        const QString name = JetSqlText::Identifier(column.name);
        const QString when = QStringLiteral(" FOR EACH ROW WHEN NEW.%1 IS NOT %2(NEW.%1) BEGIN UPDATE %3 SET %1 = %2(%1)"
                                            " WHERE rowid = NEW.rowid; END")
                                 .arg(name, fix, quotedTable);
        const QString prefix = QStringLiteral("jet_fix:") + table + QLatin1Char(':') + column.name;
        triggers.append(QStringLiteral("CREATE TRIGGER ") + JetSqlText::Identifier(prefix + QStringLiteral(":i"))
                        + QStringLiteral(" AFTER INSERT ON ") + quotedTable + when);
        triggers.append(QStringLiteral("CREATE TRIGGER ") + JetSqlText::Identifier(prefix + QStringLiteral(":u"))
                        + QStringLiteral(" AFTER UPDATE OF ") + name + QStringLiteral(" ON ") + quotedTable + when);
    }
    return triggers;
}

QString JetTableSql::Converted(const JetColumnDef& column, const QString& sourceSql)
{
    const QString fix = FixFunction(column.type);
    if (!fix.isEmpty())
        return fix + QLatin1Char('(') + sourceSql + QLatin1Char(')');
    switch (column.type) {
    case JetType::Long:
    case JetType::Short:
    case JetType::Byte:
        return QStringLiteral("CASE WHEN typeof(%1) = 'real' THEN jet_round(%1) ELSE %1 END").arg(sourceSql);
    case JetType::Text:
    case JetType::Memo:
        return QStringLiteral("jet_cstr(") + sourceSql + QLatin1Char(')');
    default:
        return sourceSql;
    }
}
