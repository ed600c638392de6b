/*
 * Reads an organisation's sites from storage into a three-level tree of kind, territory and site.
 * Dynamic and Static each run one query per kind that Kinds gives, and TerritoryFilter narrows
 * either query to one territory when a code is given. The rows arrive ordered by territory code,
 * so Append can group them by comparing each row only with the last territory. Dynamic drops kinds
 * that read no rows, while Static keeps every kind asked for.
 */
#include "calc/hierarchy/TcPromTree.h"

#include "base/TcSqlLiteral.h"
#include "calc/hierarchy/TcNvKind.h"
#include "storage/TcQuery.h"
#include "storage/TcStorage.h"

QList<int> TcPromTree::Kinds(int typeNv)
{
    // Transport (2) is not in the -1 list. Any other value, even one outside 1..4, passes through
    // as a single kind.
    if (typeNv == -1)
        return {TcNvKind::Air, TcNvKind::Water, TcNvKind::Waste};
    return {typeNv};
}

QString TcPromTree::TerritoryFilter(const QString& column, const QString& oktmo)
{
    // An empty code gives an empty suffix, so the query is not narrowed; otherwise the code goes
    // in as a text literal from TcSqlLiteral::Text.
    return oktmo.isEmpty() ? QString()
                           : QStringLiteral(" and ") + column + QStringLiteral(" = ") + TcSqlLiteral::Text(oktmo);
}

TcPromTree::TSite& TcPromTree::Append(TKind& kind, const QString& oktmo)
{
    // Grouping depends on the query's order by territory code: a code that is not the last one
    // seen would open a second territory with the same code.
    if (kind.territories.isEmpty() || kind.territories.last().oktmo != oktmo)
        kind.territories.append(TTerritory{oktmo, {}});
    kind.territories.last().sites.append(TSite{});
    // The reference points into the nested lists and stays usable only until the next append, so
    // callers fill it at once.
    return kind.territories.last().sites.last();
}

QList<TcPromTree::TKind> TcPromTree::Dynamic(int orgId, const QString& oktmo, int typeNv)
{
    QList<TKind> result;
    for (const int num : Kinds(typeNv)) {
        TKind kind{num, {}};
        // Reads only the quarterly sites of this organisation and kind that are not bound to a
        // fixed site ([id_prom_s] = -1). Ordering by name, year and quarter keeps each site's
        // quarters together in time order.
        const std::unique_ptr<TcQuery> sites = TcStorage::Query(
            QStringLiteral("select [prom].[id], [prom].[name], [prom].[id_quarter], [object].[oktmo], "
                           "[quarter].[quarter], [year].[year] from ((([prom] inner join [object] on "
                           "[object].[id_object] = [prom].[id_object]) inner join [quarter] on "
                           "[quarter].[id_quarter] = [prom].[id_quarter]) inner join [year] on [year].[id_year] = "
                           "[prom].[id_year]) inner join [type_nv] on [type_nv].[id_type] = [prom].[id_type] "
                           "where [prom].[id_org] = ")
            + TcSqlLiteral::Integer(orgId) + QStringLiteral(" and [type_nv].[num] = ") + TcSqlLiteral::Integer(num)
            + QStringLiteral(" and [prom].[id_prom_s] = -1")
            + TerritoryFilter(QStringLiteral("[object].[oktmo]"), oktmo)
            + QStringLiteral(" order by [object].[oktmo] asc, [prom].[name] asc, [year].[year] asc, "
                             "[quarter].[quarter] asc"));
        // Each row is appended under its territory's code and then filled in place.
        while (sites->Next()) {
            TSite& site = Append(kind, sites->GetString(QStringLiteral("oktmo")));
            site.id = sites->GetInteger(QStringLiteral("id"));
            site.name = sites->GetString(QStringLiteral("name"));
            site.quarterId = sites->GetInteger(QStringLiteral("id_quarter"));
            site.quarter = sites->GetString(QStringLiteral("quarter"));
            site.year = sites->GetInteger(QStringLiteral("year"));
        }
        // A kind with no rows gets no entry here.
        if (!kind.territories.isEmpty())
            result.append(kind);
    }
    return result;
}

QList<TcPromTree::TKind> TcPromTree::Static(int orgId, const QString& oktmo, int typeNv)
{
    QList<TKind> result;
    for (const int num : Kinds(typeNv)) {
        TKind kind{num, {}};
        // The left join keeps fixed sites that no quarterly site is bound to, with a count of 0.
        // Grouping by the selected columns gives one row per fixed site. Here the kind is matched
        // on [prom_s].[type] directly, without [type_nv].
        const std::unique_ptr<TcQuery> sites = TcStorage::Query(
            QStringLiteral("select [prom_s].[id], [prom_s].[name], [prom_s].[oktmo], count([prom].[id]) as num "
                           "from [prom_s] left join [prom] on [prom].[id_prom_s] = [prom_s].[id] "
                           "where [prom_s].[id_org] = ")
            + TcSqlLiteral::Integer(orgId) + QStringLiteral(" and [prom_s].[type] = ") + TcSqlLiteral::Integer(num)
            + TerritoryFilter(QStringLiteral("[prom_s].[oktmo]"), oktmo)
            + QStringLiteral(" group by [prom_s].[id], [prom_s].[name], [prom_s].[oktmo] "
                             "order by [prom_s].[oktmo] asc, [prom_s].[name] asc"));
        while (sites->Next()) {
            TSite& site = Append(kind, sites->GetString(QStringLiteral("oktmo")));
            site.id = sites->GetInteger(QStringLiteral("id"));
            site.name = sites->GetString(QStringLiteral("name"));
            // The number of [prom] rows whose [id_prom_s] points at this fixed site.
            site.bound = sites->GetInteger(QStringLiteral("num"));
        }
        result.append(kind);
    }
    return result;
}
