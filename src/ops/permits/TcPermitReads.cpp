/*
 * Read-only queries for the permit manager and its dialogs: OpenList points a DataSet at an
 * organisation's permits of one kind, Fields reads one permit back into TcPermitOps::TFields, and
 * the rest pass straight through to TSertificateModel and TOrgModel. No function here opens a
 * transaction.
 */
#include "ops/permits/TcPermitReads.h"

#include "base/TcSqlLiteral.h"
#include "calc/permits/TSertificateModel.h"
#include "model/TOrgModel.h"
#include "platform/data/DataSet.h"
#include "storage/TcQuery.h"
#include "storage/TcStorage.h"

namespace {
QString Num(int value)
{
    return TcSqlLiteral::Integer(value);
}

QDate DateOf(const TcQuery& row, const QString& field)
{
    // A null column becomes an invalid QDate instead of being read through GetDateTime.
    return row.GetValue(field).isNull() ? QDate() : row.GetDateTime(field).date();
}
}

void TcPermitReads::OpenList(DataSet& set, int type, int orgId, int promId)
{
    const QString rest = QStringLiteral("from [certificate] as cert where [cert].[type] = ") + Num(type)
                         + QStringLiteral(" and [id_org] = ") + Num(orgId);
    const QString columns = QStringLiteral("select [cert].[id], [cert].[date], [cert].[number], [cert].[date_begin], "
                                           "[cert].[date_end], [cert].[unit_measure], [cert].[comment], ");
    // Any promId of 0 or less selects the constant 0 for every permit; a positive one counts that
    // permit's bindings to the site with a correlated subquery.
    if (promId <= 0)
        set.SetCommandText(columns + QStringLiteral("0 as applied ") + rest);
    else
        set.SetCommandText(columns
                           + QStringLiteral("(select count(*) from [cert_mappings] as map where [map].[id_cert] = "
                                            "[cert].[id] and [map].[id_prom] = ")
                           + Num(promId) + QStringLiteral(" ) as applied ") + rest);
    set.Open();
}

std::optional<TcPermitOps::TFields> TcPermitReads::Fields(int certId)
{
    const auto row = TcStorage::Query(
        QStringLiteral("select [date], [number], [date_begin], [date_end], [comment] from [certificate] where [id] = ")
        + Num(certId));
    // Only the first row with that id is used.
    if (!row->Next())
        return std::nullopt;
    return TcPermitOps::TFields{DateOf(*row, QStringLiteral("date")), row->GetString(QStringLiteral("number")),
                                DateOf(*row, QStringLiteral("date_begin")), DateOf(*row, QStringLiteral("date_end")),
                                row->GetString(QStringLiteral("comment"))};
}

int TcPermitReads::MappingCount(int promId)
{
    return TSertificateModel::MappingCount(promId);
}

int TcPermitReads::PromKind(int promId)
{
    return TSertificateModel::PromKind(promId);
}

bool TcPermitReads::SmallBusiness(int orgId)
{
    const auto org = TOrgModel::Get(orgId);
    // A null result from TOrgModel::Get reads as false.
    return org && org->IsSmallBusiness;
}
