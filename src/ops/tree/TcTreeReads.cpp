/*
 * Builds Jet SQL text for the navigation tree's reads and runs it through TcStorage. LevelQuery
 * makes one select per level. It names the level's key, parent key, display text and expanded flag
 * id, parent, name and expanded. It joins upward through Source to the top level, filters on the
 * top table's owner column, and orders by the level's order column and then its key. LevelRows
 * runs that statement and maps the columns by position into TcTreeRow. The single-record readers
 * use RecordQuery or OwnerQuery, and ScalarInteger turns a missing or non-numeric scalar into -1.
 */
#include "ops/tree/TcTreeReads.h"

#include "base/TcFieldValue.h"
#include "calc/hierarchy/TcNodeLevel.h"
#include "storage/TcQuery.h"
#include "storage/TcStorage.h"

namespace {
QString Num(int value)
{
    return QString::number(value);
}

QString Column(const QString& table, const QString& column)
{
    // For example Column("year", "id_year") gives [year].[id_year].
    return QLatin1Char('[') + table + QStringLiteral("].[") + column + QLatin1Char(']');
}

// The record's value of the column, read through the key of its level.
QString RecordQuery(int level, const QString& column, int key)
{
    return QStringLiteral("select [") + column + QStringLiteral("] from [") + TcNodeLevel::Table(level)
           + QStringLiteral("] where [") + TcNodeLevel::OwnKey(level) + QStringLiteral("] = ") + Num(key);
}

// The value of a column of the year or quarter that owns the record.
QString OwnerQuery(int level, int key, const QString& select, const QString& owner)
{
    const QString table = TcNodeLevel::Table(level);
    // The owner table and the record's table share the key column id_<owner>, so owner "year"
    // joins on [year].[id_year] = [table].[id_year]. The record is still picked by its own level's
    // key.
    const QString ownerKey = QStringLiteral("id_") + owner;
    return QStringLiteral("select ") + select + QStringLiteral(" from [") + table + QStringLiteral("] inner join [")
           + owner + QStringLiteral("] on [") + owner + QStringLiteral("].[") + ownerKey + QStringLiteral("] = [")
           + table + QStringLiteral("].[") + ownerKey + QStringLiteral("] where [") + table + QStringLiteral("].[")
           + TcNodeLevel::OwnKey(level) + QStringLiteral("] = ") + Num(key);
}
}

bool TcTreeReads::OrgExpanded(int orgId)
{
    TcQuery query(TcStorage::QueryADO(QStringLiteral("select [expanded] from [org] where [id_org] = ") + Num(orgId)));
    // An organisation with no row reads as collapsed: Next() fails and the && never reads the
    // field.
    return query.Next() && query.GetBoolean(QStringLiteral("expanded"));
}

std::vector<TcTreeRow> TcTreeReads::LevelRows(int level, int topLevel, int topKey)
{
    const auto query = TcStorage::QueryADO(LevelQuery(level, topLevel, topKey));
    // Columns by position: a rebuild reads tens of thousands of rows.
    const JetResult& result = query->Result();
    // The indexes are resolved once by alias, so the loop below does no name lookups per row.
    const int id = result.ColumnIndex(QStringLiteral("id"));
    const int parent = result.ColumnIndex(QStringLiteral("parent"));
    const int name = result.ColumnIndex(QStringLiteral("name"));
    const int expanded = result.ColumnIndex(QStringLiteral("expanded"));
    // LevelQuery selects id_prom_s only for sites. On other levels the index is expected to be
    // negative, and the check below then leaves unbound false.
    const int fixedSite = result.ColumnIndex(QStringLiteral("id_prom_s"));
    std::vector<TcTreeRow> rows;
    rows.reserve(static_cast<std::size_t>(result.rows.size()));
    for (const QVector<QVariant>& values : result.rows) {
        TcTreeRow row;
        row.key = static_cast<int>(TcFieldValue::AsInteger(values[id]));
        row.parent = static_cast<int>(TcFieldValue::AsInteger(values[parent]));
        row.text = TcFieldValue::AsString(values[name]);
        row.expanded = TcFieldValue::AsBoolean(values[expanded]);
        // A site counts as unbound only when its id_prom_s reads as -1.
        row.unbound = fixedSite >= 0 && TcFieldValue::AsInteger(values[fixedSite]) == -1;
        rows.push_back(std::move(row));
    }
    return rows;
}

QString TcTreeReads::LevelQuery(int level, int topLevel, int topKey)
{
    const QString table = TcNodeLevel::Table(level);
    // The aliases are fixed, so LevelRows reads every level with the same column names.
    QString sql = QStringLiteral("select ") + Column(table, TcNodeLevel::OwnKey(level)) + QStringLiteral(" as id, ")
                  + Column(table, ParentColumn(level)) + QStringLiteral(" as parent, ")
                  + Column(table, TextColumn(level)) + QStringLiteral(" as name, ")
                  + Column(table, QStringLiteral("expanded")) + QStringLiteral(" as expanded");
    // The unbound flag comes with the site instead of a count per site.
    if (level == TcNodeLevel::Site)
        sql += QStringLiteral(", ") + Column(table, QStringLiteral("id_prom_s")) + QStringLiteral(" as id_prom_s");
    // The filter applies to the top table, not the level's table. For level Quarter with topLevel
    // Year, quarter rows are joined to their years, and the years are picked by their owner column
    // (OwnKey of the level above Year) equal to topKey. Ties in the order column are broken by the
    // key, so the row order is deterministic.
    const QString topTable = TcNodeLevel::Table(topLevel);
    return sql + QStringLiteral(" from ") + Source(level, topLevel) + QStringLiteral(" where ")
           + Column(topTable, ParentColumn(topLevel)) + QStringLiteral(" = ") + Num(topKey)
           + QStringLiteral(" order by ") + Column(table, OrderColumn(level)) + QStringLiteral(" asc, ")
           + Column(table, TcNodeLevel::OwnKey(level)) + QStringLiteral(" asc");
}

QStringList TcTreeReads::OrgQueries(int orgId)
{
    QStringList queries;
    // Each level is read with Year as top, so every statement picks the organisation's years by
    // orgId and reaches its own level through the joins.
    for (int level = TcNodeLevel::Year; level <= TcNodeLevel::Site; ++level)
        queries << LevelQuery(level, TcNodeLevel::Year, orgId);
    return queries;
}

// The level's table joined to the tables above it up to topLevel.
QString TcTreeReads::Source(int level, int topLevel)
{
    QString source = QLatin1Char('[') + TcNodeLevel::Table(level) + QLatin1Char(']');
    // When level equals topLevel the loop does not run and the source is the bare table.
    for (int upper = level - 1; upper >= topLevel; --upper) {
        // Jet needs each earlier join wrapped in parentheses before the next is added. Three
        // tables give "([A] inner join [B] on ...) inner join [C] on ...", with each upper table
        // joined through its own key to the parent column of the table below it.
        if (upper < level - 1)
            source = QLatin1Char('(') + source + QLatin1Char(')');
        const QString table = TcNodeLevel::Table(upper);
        source += QStringLiteral(" inner join [") + table + QStringLiteral("] on ")
                  + Column(table, TcNodeLevel::OwnKey(upper)) + QStringLiteral(" = ")
                  + Column(TcNodeLevel::Table(upper + 1), ParentColumn(upper + 1));
    }
    return source;
}

QString TcTreeReads::TextColumn(int level)
{
    switch (level) {
    case TcNodeLevel::Year:
        return QStringLiteral("year");
    case TcNodeLevel::Quarter:
        return QStringLiteral("quarter");
    case TcNodeLevel::OktmoSection:
        return QStringLiteral("oktmo");
    case TcNodeLevel::NvSection:
        return QStringLiteral("type");
    // Levels not listed show their [name] column.
    default:
        return QStringLiteral("name");
    }
}

QString TcTreeReads::ParentColumn(int level)
{
    // This relies on adjacent level numbers: a level's parent column is the own key of the level
    // one number lower.
    return TcNodeLevel::OwnKey(level - 1);
}

QString TcTreeReads::OrderColumn(int level)
{
    switch (level) {
    case TcNodeLevel::Year:
        return QStringLiteral("year");
    case TcNodeLevel::Quarter:
        return QStringLiteral("quarter");
    case TcNodeLevel::NvSection:
        return QStringLiteral("num");
    default:
        // Levels not listed keep the order of their keys.
        return TcNodeLevel::OwnKey(level);
    }
}

int TcTreeReads::ParentKey(int level, int key)
{
    const QString column = ParentColumn(level);
    // A record that is gone, or a parent value that is not a whole number, gives -1.
    return ScalarInteger(column, RecordQuery(level, column, key), -1);
}

QString TcTreeReads::Text(int level, int key)
{
    const QString column = TextColumn(level);
    // The value is passed through as text with no fallback, so a missing record gives whatever
    // text the empty scalar converts to.
    return TcStorage::Scalar(column, RecordQuery(level, column, key)).toString();
}

int TcTreeReads::NvKind(int nvId)
{
    return ScalarInteger(QStringLiteral("num"), RecordQuery(TcNodeLevel::NvSection, QStringLiteral("num"), nvId), -1);
}

bool TcTreeReads::Unbound(int promId)
{
    const QString column = QStringLiteral("id_prom_s");
    // A missing site and a stored -1 both come back as -1 here, so both count as unbound.
    return ScalarInteger(column, RecordQuery(TcNodeLevel::Site, column, promId), -1) == -1;
}

int TcTreeReads::Year(int level, int key)
{
    const QString column = QStringLiteral("year");
    // A year record reads its own [year]; every other level reads it from the year it joins to.
    if (level == TcNodeLevel::Year)
        return ScalarInteger(column, RecordQuery(level, column, key), -1);
    return ScalarInteger(column, OwnerQuery(level, key, QStringLiteral("[year]"), QStringLiteral("year")), -1);
}

int TcTreeReads::QuarterNumber(int level, int key)
{
    // Only the first character of the quarter text is taken. A text that starts with its digit
    // yields that number, and any other text fails toInt and gives -1.
    const QString select = QStringLiteral("left([quarter], 1) as quarter");
    if (level == TcNodeLevel::Quarter)
        return ScalarInteger(QStringLiteral("quarter"),
                             QStringLiteral("select ") + select
                                 + QStringLiteral(" from [quarter] where [id_quarter] = ") + Num(key),
                             -1);
    return ScalarInteger(QStringLiteral("quarter"), OwnerQuery(level, key, select, QStringLiteral("quarter")), -1);
}

int TcTreeReads::ScalarInteger(const QString& field, const QString& sql, int absent)
{
    bool ok = false;
    // Trimming lets padded digits convert. Any text that is not a whole number, the empty text
    // included, leaves ok false and gives absent.
    const int value = TcStorage::Scalar(field, sql).toString().trimmed().toInt(&ok);
    return ok ? value : absent;
}
