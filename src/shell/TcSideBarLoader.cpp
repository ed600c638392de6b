#include "shell/TcSideBarLoader.h"

#include "base/TcFieldValue.h"
#include "calc/hierarchy/TcNodeLevel.h"
#include "storage/TcQuery.h"
#include "storage/TcStorage.h"

#include <QHash>

namespace {
QString Num(int value)
{
    return QString::number(value);
}

QString Column(const QString& table, const QString& column)
{
    return QLatin1Char('[') + table + QStringLiteral("].[") + column + QLatin1Char(']');
}

// The kind of an NV section is the number its title begins with.
int KindOfTitle(const QString& title)
{
    return title.left(1).toInt();
}
}

QString TcSideBarLoader::OrgName(int orgId)
{
    return TcStorage::Scalar(QStringLiteral("name"),
                             QStringLiteral("select [name] from [org] where [id_org] = ") + Num(orgId))
        .toString();
}

bool TcSideBarLoader::OrgExpanded(int orgId)
{
    TcQuery query(TcStorage::QueryADO(QStringLiteral("select [expanded] from [org] where [id_org] = ") + Num(orgId)));
    return query.Next() && query.GetBoolean(QStringLiteral("expanded"));
}

std::unique_ptr<TcSideBarNode> TcSideBarLoader::LoadOrg(int orgId)
{
    auto root = std::make_unique<TcSideBarNode>();
    root->level = TcNodeLevel::Organisation;
    root->key = orgId;
    root->text = QStringLiteral("Данные по организации");
    LoadLevels(*root, TcNodeLevel::Year, TcNodeLevel::Site);
    return root;
}

QStringList TcSideBarLoader::OrgQueries(int orgId)
{
    QStringList queries;
    for (int level = TcNodeLevel::Year; level <= TcNodeLevel::Site; ++level)
        queries << LevelQuery(level, TcNodeLevel::Year, orgId);
    return queries;
}

void TcSideBarLoader::LoadSections(TcSideBarNode& quarter)
{
    LoadLevels(quarter, TcNodeLevel::OktmoSection, TcNodeLevel::Site);
}

void TcSideBarLoader::LoadLevels(TcSideBarNode& top, int firstLevel, int lastLevel)
{
    QHash<int, TcSideBarNode*> parents{{top.key, &top}};
    for (int level = firstLevel; level <= lastLevel; ++level) {
        QHash<int, TcSideBarNode*> nodes;
        const auto query = TcStorage::QueryADO(LevelQuery(level, firstLevel, top.key));
        // Columns by position: a rebuild reads tens of thousands of rows.
        const JetResult& result = query->Result();
        const TLevelColumns columns{
            result.ColumnIndex(QStringLiteral("id")), result.ColumnIndex(QStringLiteral("parent")),
            result.ColumnIndex(QStringLiteral("name")), result.ColumnIndex(QStringLiteral("expanded")),
            result.ColumnIndex(QStringLiteral("id_prom_s"))};
        nodes.reserve(result.rows.size());
        for (const QVector<QVariant>& row : result.rows) {
            TcSideBarNode* parent = parents.value(static_cast<int>(TcFieldValue::AsInteger(row[columns.parent])));
            if (parent == nullptr)
                continue;
            TcSideBarNode* node = parent->Append(RowNode(level, row, columns, parent->kind));
            nodes.insert(node->key, node);
        }
        // Years come newest first; OKTMO sections are listed by code.
        if (level == TcNodeLevel::Year || level == TcNodeLevel::OktmoSection) {
            for (TcSideBarNode* parent : std::as_const(parents))
                parent->SortChildren();
        }
        parents = std::move(nodes);
    }
}

std::unique_ptr<TcSideBarNode> TcSideBarLoader::RowNode(int level, const QVector<QVariant>& row,
                                                        const TLevelColumns& columns, int parentKind)
{
    auto node = std::make_unique<TcSideBarNode>();
    node->level = level;
    node->key = static_cast<int>(TcFieldValue::AsInteger(row[columns.id]));
    node->text = TcFieldValue::AsString(row[columns.name]);
    node->expanded = TcFieldValue::AsBoolean(row[columns.expanded]);
    if (level == TcNodeLevel::NvSection)
        node->kind = KindOfTitle(node->text);
    if (level == TcNodeLevel::Site) {
        node->kind = parentKind;
        node->unbound = TcFieldValue::AsInteger(row[columns.fixedSite]) == -1;
    }
    return node;
}

// The level's rows under one record of the level above firstLevel (the
// organisation for a rebuild, a quarter for a new quarter), with the key of
// each row's owner.
QString TcSideBarLoader::LevelQuery(int level, int topLevel, int topKey)
{
    const QString table = TcNodeLevel::Table(level);
    QString sql = QStringLiteral("select ") + Column(table, TcNodeLevel::OwnKey(level)) + QStringLiteral(" as id, ")
                  + Column(table, ParentColumn(level)) + QStringLiteral(" as parent, ")
                  + Column(table, TextColumn(level)) + QStringLiteral(" as name, ")
                  + Column(table, QStringLiteral("expanded")) + QStringLiteral(" as expanded");
    // The unbound flag comes with the site instead of a count per site.
    if (level == TcNodeLevel::Site)
        sql += QStringLiteral(", ") + Column(table, QStringLiteral("id_prom_s")) + QStringLiteral(" as id_prom_s");
    const QString topTable = TcNodeLevel::Table(topLevel);
    return sql + QStringLiteral(" from ") + Source(level, topLevel) + QStringLiteral(" where ")
           + Column(topTable, ParentColumn(topLevel)) + QStringLiteral(" = ") + Num(topKey)
           + QStringLiteral(" order by ") + Column(table, OrderColumn(level)) + QStringLiteral(" asc, ")
           + Column(table, TcNodeLevel::OwnKey(level)) + QStringLiteral(" asc");
}

// The level's table joined to the tables above it up to topLevel.
QString TcSideBarLoader::Source(int level, int topLevel)
{
    QString source = QLatin1Char('[') + TcNodeLevel::Table(level) + QLatin1Char(']');
    for (int upper = level - 1; upper >= topLevel; --upper) {
        if (upper < level - 1)
            source = QLatin1Char('(') + source + QLatin1Char(')');
        const QString table = TcNodeLevel::Table(upper);
        source += QStringLiteral(" inner join [") + table + QStringLiteral("] on ")
                  + Column(table, TcNodeLevel::OwnKey(upper)) + QStringLiteral(" = ")
                  + Column(TcNodeLevel::Table(upper + 1), ParentColumn(upper + 1));
    }
    return source;
}

QString TcSideBarLoader::TextColumn(int level)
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
    default:
        return QStringLiteral("name");
    }
}

QString TcSideBarLoader::ParentColumn(int level)
{
    return TcNodeLevel::OwnKey(level - 1);
}

QString TcSideBarLoader::OrderColumn(int level)
{
    switch (level) {
    case TcNodeLevel::Year:
        return QStringLiteral("year");
    case TcNodeLevel::Quarter:
        return QStringLiteral("quarter");
    case TcNodeLevel::NvSection:
        return QStringLiteral("num");
    default:
        return TcNodeLevel::OwnKey(level);
    }
}

int TcSideBarLoader::ParentKey(int level, int key)
{
    const QString column = ParentColumn(level);
    return ScalarInteger(column,
                         QStringLiteral("select [") + column + QStringLiteral("] from [") + TcNodeLevel::Table(level)
                             + QStringLiteral("] where [") + TcNodeLevel::OwnKey(level) + QStringLiteral("] = ")
                             + Num(key),
                         -1);
}

QString TcSideBarLoader::ReadText(int level, int key)
{
    const QString column = TextColumn(level);
    return TcStorage::Scalar(column, QStringLiteral("select [") + column + QStringLiteral("] from [")
                                         + TcNodeLevel::Table(level) + QStringLiteral("] where [")
                                         + TcNodeLevel::OwnKey(level) + QStringLiteral("] = ") + Num(key))
        .toString();
}

std::unique_ptr<TcSideBarNode> TcSideBarLoader::ReadNode(int level, int key)
{
    auto node = std::make_unique<TcSideBarNode>();
    node->level = level;
    node->key = key;
    node->text = ReadText(level, key);
    const auto kindOf = [](int nvId) {
        return ScalarInteger(QStringLiteral("num"),
                             QStringLiteral("select [num] from [type_nv] where [id_type] = ") + Num(nvId),
                             TcSideBarNode::NoKind);
    };
    if (level == TcNodeLevel::NvSection)
        node->kind = kindOf(key);
    if (level == TcNodeLevel::Site) {
        node->kind = kindOf(ParentKey(level, key));
        // A site made from a fixed site is bound; one added otherwise shows
        // as unbound at once, as a rebuild would show it.
        node->unbound = ScalarInteger(QStringLiteral("id_prom_s"),
                                      QStringLiteral("select [id_prom_s] from [prom] where [id] = ") + Num(key), -1)
                        == -1;
    }
    return node;
}

int TcSideBarLoader::CurrentYear(int level, int key)
{
    if (level == TcNodeLevel::Year)
        return ScalarInteger(QStringLiteral("year"),
                             QStringLiteral("select [year] from [year] where [id_year] = ") + Num(key), -1);
    const QString table = TcNodeLevel::Table(level);
    return ScalarInteger(QStringLiteral("year"),
                         QStringLiteral("select [year] from [") + table
                             + QStringLiteral("] inner join [year] on [year].[id_year] = [") + table
                             + QStringLiteral("].[id_year] where [") + table + QStringLiteral("].[")
                             + TcNodeLevel::OwnKey(level) + QStringLiteral("] = ") + Num(key),
                         -1);
}

int TcSideBarLoader::CurrentQuarter(int level, int key)
{
    if (level == TcNodeLevel::Quarter)
        return ScalarInteger(
            QStringLiteral("quarter"),
            QStringLiteral("select left([quarter], 1) as quarter from [quarter] where [id_quarter] = ") + Num(key), -1);
    const QString table = TcNodeLevel::Table(level);
    return ScalarInteger(QStringLiteral("quarter"),
                         QStringLiteral("select left([quarter], 1) as quarter from [") + table
                             + QStringLiteral("] inner join [quarter] on [quarter].[id_quarter] = [") + table
                             + QStringLiteral("].[id_quarter] where [") + table + QStringLiteral("].[")
                             + TcNodeLevel::OwnKey(level) + QStringLiteral("] = ") + Num(key),
                         -1);
}

void TcSideBarLoader::WriteExpanded(int level, int key, bool expanded)
{
    TcStorage::Exec(QStringLiteral("update [") + TcNodeLevel::Table(level) + QStringLiteral("] set [expanded] = ")
                    + (expanded ? QStringLiteral("-1") : QStringLiteral("0")) + QStringLiteral(" where [")
                    + TcNodeLevel::OwnKey(level) + QStringLiteral("] = ") + Num(key));
}

void TcSideBarLoader::WriteAllExpanded(int orgId, bool expanded)
{
    for (int level = TcNodeLevel::Organisation; level <= TcNodeLevel::Site; ++level)
        TcStorage::Exec(QStringLiteral("update [") + TcNodeLevel::Table(level) + QStringLiteral("] set [expanded] = ")
                        + (expanded ? QStringLiteral("-1") : QStringLiteral("0")) + QStringLiteral(" where [id_org] = ")
                        + Num(orgId));
}

int TcSideBarLoader::ScalarInteger(const QString& field, const QString& sql, int absent)
{
    bool ok = false;
    const int value = TcStorage::Scalar(field, sql).toString().trimmed().toInt(&ok);
    return ok ? value : absent;
}
