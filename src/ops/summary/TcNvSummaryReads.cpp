/*
 * Builds and opens the summary query of an NV section's rows. TableOf picks a fixed table, alias,
 * column list and order for the kind number. Statement joins each row (alias2) to its site (prm2)
 * and prepends a correlated count that numbers the row, either within its site or across the whole
 * section. OpenRows hands the statement to TcRowOps::Open; Grouping and SiteName are single-row
 * reads used alongside it.
 */
#include "ops/summary/TcNvSummaryReads.h"

#include "calc/hierarchy/TcNvKind.h"
#include "ops/rows/TcRowOps.h"
#include "storage/TcDbHelper.h"
#include "storage/TcQuery.h"
#include "storage/TcStorage.h"

namespace {
// The row table of a kind, its alias ("atm": atm1 in the counts, atm2 in the
// rows), the columns shown and their order.
struct TSummaryTable
{
    const char* table;
    const char* alias;
    const char* selectList;
    const char* orderBy;
};

// The result is a reference to a function-local static built on the first call, so callers may
// keep the reference.
const TSummaryTable& TableOf(int num)
{
    // Air and waste order by site id and water by site name; after that, each orders by the row's
    // ordering within the site.
    static const TSummaryTable air{
        "atmosphere", "atm",
        "[atm2].[name] as atmname, [unit_measure], [ust_pdv], [ust_vsv], "
        "[fact_emmision], [incl_pdv], [incl_vsv], [incl_slv], "
        "[norm_pay_pdv], [norm_pay_vsv], [factor_gas], [factor_norm], [factor_ecol], "
        "[addit_factor2], [addit_factor12], [factor_infl], "
        "[pay_pdv], [pay_vsv], [pay_slv], [total], [prm2].[name] as pname, [prm2].[id] as pid ",
        "order by [prm2].[id] asc, [atm2].[ordering] asc"};
    static const TSummaryTable water{"water", "wat",
                                     "[wat2].[name] as watname, [ust_pds], [ust_vss], [fact_dump], "
                                     "[incl_pds], [incl_vss], [incl_sls], "
                                     "[norm_pay_pds], [norm_pay_vss], [factor_norm_pay], [factor_ecol], "
                                     "[addit_factor2], [factor_subst], [factor_infl], "
                                     "[pay_pds], [pay_vss], [pay_sls], [total], [prm2].[name] as pname, [prm2].[id] "
                                     "as pid ",
                                     "order by [prm2].[name] asc, [wat2].[ordering] asc"};
    static const TSummaryTable waste{"garbage", "was",
                                     "[was2].[name] as wasname, [fkko], [unit_measure], [class_danger], "
                                     "[danger_type], [lim], [fact_lim], [fact_overlim], "
                                     "[traff_formed], [traff_import], [traff_used], [traff_del], "
                                     "[traff_export], [traff_export1], [placed], [incl_lim], "
                                     "[incl_overlim], [mass], [norm_pay], [factor_norm_pay], "
                                     "[factor_ecol], [addit_factor2], [factor_infl], [was2].[factor_place], "
                                     "[total_lim], [total_over_lim], [total], [prm2].[name] as pname, [prm2].[id] "
                                     "as pid ",
                                     "order by [prm2].[id] asc, [was2].[ordering] asc"};
    switch (num) {
    case TcNvKind::Water:
        return water;
    case TcNvKind::Waste:
        return waste;
    default:
        return air;
    }
}

// The rows of the section up to this one by ordering, on this row's site.
QString CountOwnSite(const QString& table, const QString& alias, const QString& n)
{
    // Two aliases of one table: alias1 is counted and alias2 is the outer row, which makes this a
    // correlated subquery.
    const QString row1 = alias + QLatin1Char('1');
    const QString row2 = alias + QLatin1Char('2');
    // Counts rows of the same section and site whose ordering is at most this row's, giving the
    // row's 1-based place in its site. Example: distinct orderings 3, 5 and 8 on one site give 1,
    // 2 and 3.
    return QStringLiteral("select count(*) from [") + table + QStringLiteral("] as ") + row1
           + QStringLiteral(" inner join [prom] as prm1 on [prm1].[id] = [") + row1
           + QStringLiteral("].[id_prom] where [") + row1 + QStringLiteral("].[ordering] <= [") + row2
           + QStringLiteral("].[ordering] and [") + row1 + QStringLiteral("].[id_type] = ") + n
           + QStringLiteral(" and ") + QStringLiteral("[prm1].[id] = [prm2].[id]");
}

// The rows of the section on sites with a smaller id.
QString CountSmallerSites(const QString& table, const QString& alias, const QString& n)
{
    const QString row1 = alias + QLatin1Char('1');
    // Counts every row of the section on a site with a smaller id, the offset that makes the
    // numbers run on across sites. Example: with site 4 holding 3 rows, site 9's two rows get 3+1
    // and 3+2.
    return QStringLiteral("select count(*) from [") + table + QStringLiteral("] as ") + row1 + QLatin1Char(' ')
           + QStringLiteral("inner join [prom] as prm1 on [prm1].[id] = [") + row1 + QStringLiteral("].[id_prom] ")
           + QStringLiteral("where [") + row1 + QStringLiteral("].[id_type] = ") + n + QStringLiteral(" and ")
           + QStringLiteral("[prm1].[id] < [prm2].[id]");
}
}

TcNvSummaryReads::TGrouping TcNvSummaryReads::Grouping(int nvId)
{
    // One row per section id; GetBoolean reads each yes/no column.
    const std::unique_ptr<TcQuery> query = TcStorage::Query(
        QStringLiteral("select [hoz], [proizv] from [type_nv] where [id_type] = ") + QString::number(nvId));
    return {query->GetBoolean(QStringLiteral("hoz")), query->GetBoolean(QStringLiteral("proizv"))};
}

QString TcNvSummaryReads::Statement(int num, int nvId, bool grouped)
{
    const TSummaryTable& kind = TableOf(num);
    const QString table = QString::fromLatin1(kind.table);
    const QString alias = QString::fromLatin1(kind.alias);
    const QString n = QString::number(nvId);
    const QString row2 = alias + QLatin1Char('2');
    // Grouped numbering uses the within-site count alone. Ungrouped numbering adds both counts,
    // each converted with CInt first. Example: with 3 rows on smaller sites, a row second on its
    // site gets 5 ungrouped and 2 grouped.
    const QString number = grouped ? QStringLiteral("select (") + CountOwnSite(table, alias, n)
                                         + QStringLiteral(") as num, ")
                                   : QStringLiteral("select (CInt((") + CountOwnSite(table, alias, n)
                                         + QStringLiteral(")) + CInt((") + CountSmallerSites(table, alias, n)
                                         + QStringLiteral("))) as num, ");
    // The select list ends in a space. The alias2 and prm2 join supplies the outer row and site
    // that both counts refer to, and the where clause keeps only this section's rows.
    return number + QString::fromLatin1(kind.selectList) + QStringLiteral("from [") + table + QStringLiteral("] as ")
           + row2 + QLatin1Char(' ') + QStringLiteral("inner join [prom] as prm2 on [prm2].[id] = [") + row2
           + QStringLiteral("].[id_prom] ") + QStringLiteral("where [") + row2 + QStringLiteral("].[id_type] = ") + n
           + QLatin1Char(' ') + QString::fromLatin1(kind.orderBy);
}

void TcNvSummaryReads::OpenRows(DataSet& rows, int num, int nvId, bool grouped)
{
    // TcRowOps::Open closes the set before setting the statement, so the new rows replace whatever
    // the set showed.
    TcRowOps::Open(rows, Statement(num, nvId, grouped));
}

QString TcNvSummaryReads::SiteName(const QVariant& siteId)
{
    // The id is read as a 64-bit integer, so it may be held as a number or as numeric text; a null
    // QVariant gives 0.
    return TcDbHelper::ScalarString(QStringLiteral("name"), QStringLiteral("select [name] from [prom] where [id] = ")
                                                                + QString::number(siteId.toLongLong()));
}
