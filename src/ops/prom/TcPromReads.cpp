/*
 * Reads for the object manager. The trees and a fixed site come straight from TcPromTree and
 * TcFixedProm. Section data, region names and the grid lists are built here as SQL, with values
 * quoted by TcSqlLiteral. Section reads one joined row from [type_nv] and [object], and its result
 * feeds OpenFixedSites, which filters fixed sites by that kind, organisation and territory. The
 * two Open methods only set a DataSet's command text and open it; the caller owns the set.
 */
#include "ops/prom/TcPromReads.h"

#include "base/TcError.h"
#include "base/TcSqlLiteral.h"
#include "platform/data/DataSet.h"
#include "storage/TcDatabase.h"
#include "storage/TcQuery.h"
#include "storage/TcStorage.h"

QList<TcPromTree::TKind> TcPromReads::Dynamic(int orgId, const QString& oktmo, int typeNv)
{
    return TcPromTree::Dynamic(orgId, oktmo, typeNv);
}

QList<TcPromTree::TKind> TcPromReads::Static(int orgId, const QString& oktmo, int typeNv)
{
    return TcPromTree::Static(orgId, oktmo, typeNv);
}

TcPromReads::TSection TcPromReads::Section(int nvId)
{
    // The inner join drops a section whose [object] row is gone, so such a section also ends in
    // the not-found error.
    const std::unique_ptr<TcQuery> section = TcStorage::Query(
        QStringLiteral("select [type_nv].[num], [type_nv].[id_org], [object].[oktmo] from [type_nv] inner join "
                       "[object] on [object].[id_object] = [type_nv].[id_object] where [type_nv].[id_type] = ")
        + TcSqlLiteral::Integer(nvId));
    // Next returns false when the query has no row, so an unknown key raises TcError instead of
    // reading empty columns.
    if (!section->Next())
        throw TcError(QStringLiteral("Раздел НВ с ключом %1 не найден").arg(nvId));
    return {section->GetInteger(QStringLiteral("num")), section->GetInteger(QStringLiteral("id_org")),
            section->GetString(QStringLiteral("oktmo"))};
}

TcFixedProm::TFields TcPromReads::Fixed(int fixedId)
{
    return TcFixedProm::Read(fixedId);
}

QString TcPromReads::Region(const QString& oktmo)
{
    // Reads the classifier through Spr rather than the data database, and compares the code as a
    // text literal.
    return TcStorage::Spr()
        .Scalar(QStringLiteral("region"),
                QStringLiteral("select [region] from [oktmo] where oktmo = ") + TcSqlLiteral::Text(oktmo))
        .toString();
}

void TcPromReads::OpenFixedSites(DataSet& set, int nvId, const TSection& section)
{
    // The subquery narrows [prom] to this section before the left join. That way cnt counts only
    // this section's sites, while fixed sites with none still appear with cnt 0; filtering in the
    // outer where would drop them. Example: fixed site A used twice and B unused are listed B (0)
    // then A (2).
    set.SetCommandText(
        QStringLiteral("select [prom_s].[id], [prom_s].[name], [prom_s].[address], "
                       "count([filtered_prom].[id_prom_s]) as cnt from [prom_s] left join (select [id_prom_s] "
                       "from [prom] where [id_type] = ")
        + TcSqlLiteral::Integer(nvId)
        + QStringLiteral(" ) as filtered_prom on [filtered_prom].[id_prom_s] = [prom_s].[id] "
                         "where [prom_s].[oktmo] = ")
        + TcSqlLiteral::Text(section.oktmo) + QStringLiteral(" and [prom_s].[type] = ")
        + TcSqlLiteral::Integer(section.kind) + QStringLiteral(" and [prom_s].[id_org] = ")
        + TcSqlLiteral::Integer(section.orgId)
        + QStringLiteral(" group by [prom_s].[id], [prom_s].[name], [prom_s].[address] "
                         "order by count([filtered_prom].[id_prom_s]) asc, [prom_s].[name] asc"));
    set.Open();
}

void TcPromReads::OpenBoundSites(DataSet& set, int fixedId)
{
    // The parenthesised joins are the nesting Jet needs for more than one join. A site whose
    // quarter or year row is missing is left out of the list.
    set.SetCommandText(
        QStringLiteral("select [prom].[name], [prom].[address], [quarter].[quarter], [year].[year], [prom].[id] from "
                       "([prom] inner join [quarter] on [quarter].[id_quarter] = [prom].[id_quarter]) inner join "
                       "[year] on [year].[id_year] = [prom].[id_year] where [id_prom_s] = ")
        + TcSqlLiteral::Integer(fixedId));
    set.Open();
}
