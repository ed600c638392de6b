/*
 * Read-only queries for a site's view and edit dialog, on the data database through TcDbHelper and
 * TcStorage, and on the reference database for the gas factors. Info joins the site to its
 * territory, year and quarter in one query, then looks up the fixed site's name separately.
 * FixedNameAddress reads the binding first and returns nothing when it is -1.
 */
#include "ops/site/TcSiteReads.h"

#include "base/TcDisplayFormat.h"
#include "platform/jet/JetRecordset.h"
#include "storage/TcDbHelper.h"
#include "storage/TcQuery.h"
#include "storage/TcStorage.h"

namespace {
QString Num(int value)
{
    return QString::number(value);
}
}

TcSiteReads::TNameAddress TcSiteReads::NameAddress(int promId)
{
    // This tail is shared by two single-column scalar reads of the same [prom] row.
    const QString where = QStringLiteral(" from [prom] where [id] = ") + Num(promId);
    return {TcDbHelper::ScalarString(QStringLiteral("name"), QStringLiteral("select [name]") + where),
            TcDbHelper::ScalarString(QStringLiteral("address"), QStringLiteral("select [address]") + where)};
}

TcSiteReads::TSiteInfo TcSiteReads::Info(int promId)
{
    // With inner joins, the site's [object], [year] and [quarter] rows must all exist for the
    // columns to come back.
    const std::unique_ptr<TcQuery> site = TcStorage::Query(
        QStringLiteral("select [prom].[name], [prom].[address], [prom].[id_prom_s], [object].[oktmo], "
                       "[object].[oktmo_region], [quarter].[quarter], [year].[year] from (([prom] inner join "
                       "[object] on [object].[id_object] = [prom].[id_object]) inner join [year] on "
                       "[year].[id_year] = [prom].[id_year]) inner join [quarter] on [quarter].[id_quarter] = "
                       "[prom].[id_quarter] where [id] = ")
        + Num(promId));
    TSiteInfo info;
    info.name = site->GetString(QStringLiteral("name"));
    info.address = site->GetString(QStringLiteral("address"));
    info.oktmo = site->GetString(QStringLiteral("oktmo"));
    info.oktmoRegion = site->GetString(QStringLiteral("oktmo_region"));
    info.quarter = site->GetString(QStringLiteral("quarter"));
    info.year = site->GetString(QStringLiteral("year"));
    info.fixedId = site->GetInteger(QStringLiteral("id_prom_s"));
    // The test treats -1 as unbound, and fixedName then stays empty.
    if (info.fixedId >= 0)
        info.fixedName = TcDbHelper::ScalarString(
            QStringLiteral("name"), QStringLiteral("select [name] from [prom_s] where [id] = ") + Num(info.fixedId));
    return info;
}

std::optional<TcSiteReads::TNameAddress> TcSiteReads::FixedNameAddress(int promId)
{
    const int fixedId = TcDbHelper::ScalarInteger(
        QStringLiteral("id_prom_s"), QStringLiteral("select [id_prom_s] from [prom] where [id] = ") + Num(promId));
    // -1 marks a site bound to no fixed site, the same value as TSiteInfo's default.
    if (fixedId == -1)
        return std::nullopt;
    const std::unique_ptr<TcQuery> fixed = TcStorage::Query(
        QStringLiteral("select [name], [address] from [prom_s] where [id] = ") + Num(fixedId));
    return TNameAddress{fixed->GetString(QStringLiteral("name")), fixed->GetString(QStringLiteral("address"))};
}

QStringList TcSiteReads::GasFactors()
{
    QStringList values;
    // Ordering by id keeps the reference table's order. Each row's factor_gas is formatted for
    // display as it is read.
    const auto rows = TcDbHelper::SprQuery(QStringLiteral("select * from [factor_gas] order by [id]"));
    while (!rows->Eof()) {
        values << TcDisplayFormat::Format(rows->FieldByName(QStringLiteral("factor_gas")), QString());
        rows->Next();
    }
    return values;
}
