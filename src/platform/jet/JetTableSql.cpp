/*
 * Generates SQLite text for three jobs: creating a table, the triggers that bring MONEY, YESNO and
 * DATETIME values into stored form, and converting a column when a table is rebuilt. CreateTable
 * decides where the primary key goes and hands each column to Column. TriggerPair builds both
 * kinds of trigger in one loop, using PlainFix expressions for the stored ones and FixFunction
 * calls for the temporary ones. DropTriggers removes both kinds by the names TriggerName gives.
 */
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
        sql += QStringLiteral(" COLLATE ") + QLatin1String(JetCollation::StoredName);
    if (column.primaryKey && inlinePrimaryKey)
        sql += QStringLiteral(" PRIMARY KEY");
    return sql;
}

QString JetTableSql::CreateTable(const QString& table, const QVector<JetColumnDef>& columns,
                                 const QStringList& primaryKey)
{
    QStringList keys = primaryKey;
    // The key is the explicit list plus each non-COUNTER column marked primaryKey, skipping names
    // already present in any letter case.
    for (const JetColumnDef& column : columns) {
        if (column.primaryKey && !column.IsCounter() && !keys.contains(column.name, Qt::CaseInsensitive))
            keys.append(column.name);
    }
    bool hasCounter = false;
    for (const JetColumnDef& column : columns)
        hasCounter = hasCounter || column.IsCounter();
    // The key is written inline only for one marked column with no explicit list. With a COUNTER
    // no table key is written at all, since that column is already the INTEGER PRIMARY KEY.
    // Example: columns A and B both marked give PRIMARY KEY ("A", "B").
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

QString JetTableSql::PlainFix(JetType type, const QString& value)
{
    // Text is read with either decimal separator; Jet's own reading (the
    // user's separator, errors for what is no number) is the exact trigger's.
    const QString number = QStringLiteral("CAST(replace(trim(%1), ',', '.') AS REAL)").arg(value);
    switch (type) {
    case JetType::Money:
        // For MONEY, text ' 12,5 ' becomes 12.5 after trim, comma-to-dot and the cast, while
        // integers and other storage types pass unchanged.
        return QStringLiteral("CASE typeof(%1) WHEN 'real' THEN round(%1, 4) WHEN 'text' THEN round(%2, 4) "
                              "ELSE %1 END")
            .arg(value, number);
    case JetType::YesNo:
        // For YESNO, NULL becomes 0 and any other value becomes -1 when non-zero and 0 when zero,
        // so 5 gives -1.
        return QStringLiteral("CASE typeof(%1) WHEN 'null' THEN 0 WHEN 'text' THEN -(%2 <> 0) "
                              "ELSE -(%1 <> 0) END")
            .arg(value, number);
    case JetType::DateTime:
        // dd.MM.yyyy (with a time or not) and day numbers become ISO text.
        return QStringLiteral(
                   "CASE WHEN typeof(%1) IN ('integer', 'real') THEN CASE WHEN %1 = CAST(%1 AS INTEGER) "
                   "THEN date(%1 + 2415018.5) ELSE datetime(%1 + 2415018.5) END "
                   "WHEN typeof(%1) = 'text' AND trim(%1) GLOB '[0-9][0-9].[0-9][0-9].[0-9][0-9][0-9][0-9]*' "
                   "THEN substr(trim(%1), 7, 4) || '-' || substr(trim(%1), 4, 2) || '-' || substr(trim(%1), 1, 2) "
                   "|| CASE WHEN length(trim(%1)) > 10 THEN ' ' || CASE WHEN length(trim(substr(trim(%1), 11))) <= 5 "
                   "THEN substr('0' || trim(substr(trim(%1), 11)) || ':00', -8) "
                   "ELSE substr('0' || trim(substr(trim(%1), 11)), -8) END ELSE '' END "
                   "ELSE %1 END")
            .arg(value);
    default:
        return QString();
    }
}

QStringList JetTableSql::Triggers(const QString& table, const QVector<JetColumnDef>& columns)
{
    return TriggerPair(QStringLiteral("CREATE TRIGGER "), QStringLiteral("jet_fix:"), table, columns, false);
}

QStringList JetTableSql::ExactTriggers(const QString& table, const QVector<JetColumnDef>& columns)
{
    return TriggerPair(QStringLiteral("CREATE TEMP TRIGGER "), QStringLiteral("jet_exact:"), table, columns, true);
}

QStringList JetTableSql::TriggerPair(const QString& create, const QString& prefix, const QString& table,
                                     const QVector<JetColumnDef>& columns, bool exact)
{
    // One trigger per table and event: the fix-up runs only when a value is
    // not already in stored form, so writing well-formed values costs one
    // test per such column. The fix reads the row as it is stored, so a
    // value an earlier trigger has fixed stays as it is.
    QStringList names;
    QStringList tests;
    QStringList fixes;
    for (const JetColumnDef& column : columns) {
        const QString function = FixFunction(column.type);
        if (function.isEmpty())
            continue;
        const QString name = JetSqlText::Identifier(column.name);
        const QString newValue = QStringLiteral("NEW.") + name;
        names.append(name);
        if (exact) {
            // IS NOT treats NULL as a value, so a NULL the fix turns into 0 still fires the
            // trigger, while a NULL that stays NULL does not.
            tests.append(QStringLiteral("%1 IS NOT %2(%1)").arg(newValue, function));
            fixes.append(QStringLiteral("%1 = %2(%1)").arg(name, function));
        } else {
            tests.append(QStringLiteral("%1 IS NOT (%2)").arg(newValue, PlainFix(column.type, newValue)));
            fixes.append(QStringLiteral("%1 = %2").arg(name, PlainFix(column.type, name)));
        }
    }
    // When no column has a fix, no triggers are produced.
    if (names.isEmpty())
        return {};
    const QString quotedTable = JetSqlText::Identifier(table);
    // The temporary triggers name the table as main.<table>, since they live in the temp schema
    // while the table is in main.
    const QString target = exact ? QStringLiteral("main.") + quotedTable : quotedTable;
    const QString body = QStringLiteral(" FOR EACH ROW WHEN ") + tests.join(QStringLiteral(" OR "))
                         + QStringLiteral(" BEGIN UPDATE ") + quotedTable + QStringLiteral(" SET ")
                         + fixes.join(QStringLiteral(", ")) + QStringLiteral(" WHERE rowid = NEW.rowid; END");
    // Example: table Orders yields "jet_fix:Orders:i" after insert, and "jet_fix:Orders:u" after
    // an update of a fixed column only, so updates of other columns skip the test.
    return {create + TriggerName(prefix, table, true) + QStringLiteral(" AFTER INSERT ON ") + target + body,
            create + TriggerName(prefix, table, false) + QStringLiteral(" AFTER UPDATE OF ")
                + names.join(QStringLiteral(", ")) + QStringLiteral(" ON ") + target + body};
}

QStringList JetTableSql::DropTriggers(const QString& table)
{
    QStringList drops;
    for (const QString& prefix : {QStringLiteral("jet_fix:"), QStringLiteral("jet_exact:")}) {
        // IF EXISTS lets this run for a table that has either kind of trigger, both or none.
        drops.append(QStringLiteral("DROP TRIGGER IF EXISTS ") + TriggerName(prefix, table, true));
        drops.append(QStringLiteral("DROP TRIGGER IF EXISTS ") + TriggerName(prefix, table, false));
    }
    return drops;
}

QString JetTableSql::TriggerName(const QString& prefix, const QString& table, bool insert)
{
    return JetSqlText::Identifier(prefix + table + (insert ? QStringLiteral(":i") : QStringLiteral(":u")));
}

bool JetTableSql::IsNumeric(JetType type)
{
    // COUNTER and YESNO are not counted, so Converted passes their source without
    // jet_alter_number.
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
