/*
 * Implements the base of the site-bound row models. It keeps the site id and its
 * TPromplaceCacheModel, builds the SQL that sums a site's bound permits, and writes the site's
 * keys onto the current record. UpdateCache must run before Cache or SetSiteKeys, because Cache
 * raises TcError while no cache is set. Callers join ProratedSum and PermitSource into one select:
 * the first gives the summed expression, and the second gives the from, join and where clauses
 * limited to m_promId.
 */
#include "calc/rows/TSiteRowModel.h"

#include "base/TcError.h"
#include "base/TcSqlLiteral.h"
#include "calc/rows/TPromplaceCacheModel.h"
#include "storage/TcDbHelper.h"

TSiteRowModel::TSiteRowModel(DataSet* grid, int promId) : TSubstanceRowModel(grid), m_promId(promId)
{
}

void TSiteRowModel::UpdateCache(TPromplaceCacheModel* cache, int promId)
{
    // The same pointer is stored twice. Cache reads this copy, and through SetRowCache the base's
    // RowCache, Inflation and CheckListed read it too. The id replaces the one given to the
    // constructor, so later queries and keys use the new site.
    m_siteCache = cache;
    m_promId = promId;
    SetRowCache(cache);
}

const TPromplaceCacheModel& TSiteRowModel::Cache() const
{
    if (!m_siteCache)
        throw TcError(QStringLiteral("У модели строк нет кэша"));
    return *m_siteCache;
}

QString TSiteRowModel::ProratedSum(const QString& certTable, const QString& column, const QString& daysColumn)
{
    // Example: a permit of 120 valid for 45 of its 365 year days within the quarter adds 120 × 45
    // / 365 ≈ 14.79 to the sum.
    return QStringLiteral("sum([") + certTable + QStringLiteral("].[") + column
           + QStringLiteral("] * [cert_mappings].[") + daysColumn + QStringLiteral("] / [cert_mappings].[year_days])");
}

QString TSiteRowModel::PermitSource(const QString& certTable, const QString& condition) const
{
    // The condition is inserted as given, so callers must escape any text in it. The year_days
    // filter keeps mappings with no days out of the division.
    return QStringLiteral(" from [") + certTable
           + QStringLiteral("] inner join [cert_mappings] on [cert_mappings].[id_cert] = [") + certTable
           + QStringLiteral("].[id_cert] where ") + condition
           + QStringLiteral(" and [cert_mappings].[year_days] > 0 and [cert_mappings].[id_prom] = ")
           + QString::number(m_promId);
}

// The name is escaped: a name with a double quote must not break the statement.
TSiteRowModel::PermitSums TSiteRowModel::ReadPermitSums(const QString& certTable, const QString& permittedColumn,
                                                        const QString& temporaryColumn,
                                                        const QString& substanceName) const
{
    const QString days = QStringLiteral("quarter_cross_days");
    const QString from = PermitSource(certTable, QStringLiteral("[") + certTable + QStringLiteral("].[name] = ")
                                                     + TcSqlLiteral::Text(substanceName));
    const QString permitted = ProratedSum(certTable, permittedColumn, days);
    const QString permittedAlias = QStringLiteral("sum_") + permittedColumn;
    const QString temporaryAlias = QStringLiteral("sum_") + temporaryColumn;
    PermitSums sums;
    // Each amount needs its own query and alias, because ScalarDouble reads one named column. Both
    // queries use the same from clause, so they cover the same permits.
    sums.permitted = TcDbHelper::ScalarDouble(permittedAlias, QStringLiteral("select ") + permitted
                                                                  + QStringLiteral(" as ") + permittedAlias + from);
    sums.temporary = TcDbHelper::ScalarDouble(
        temporaryAlias, QStringLiteral("select ") + ProratedSum(certTable, temporaryColumn, days)
                            + QStringLiteral(" - ") + permitted + QStringLiteral(" as ") + temporaryAlias + from);
    return sums;
}

void TSiteRowModel::SetSiteKeys() const
{
    // Cache is taken first, so a model with no cache raises TcError before any field is written.
    // id_type receives the cache's CachedNvId, not the site id.
    const TPromplaceCacheModel& cache = Cache();
    SetValue(QStringLiteral("id_prom"), m_promId);
    SetValue(QStringLiteral("id_type"), cache.CachedNvId);
    SetValue(QStringLiteral("id_obj"), cache.CachedOKATOId);
    SetValue(QStringLiteral("id_quarter"), cache.CachedQuarterId);
    SetValue(QStringLiteral("id_year"), cache.CachedYearId);
    SetValue(QStringLiteral("id_org"), cache.CachedOrgId);
}
