/*
 * Deletes an organisation's bindings on all sites whose NV type number is 4, using one delete
 * statement whose correlated Exists subquery joins each binding's site to its type.
 */
#include "calc/permits/TcSmallBusiness.h"

#include "storage/TcStorage.h"

#include <QString>

void TcSmallBusiness::DropWasteMappings(int orgId)
{
    TcStorage::Exec(QStringLiteral("delete [cert_mappings].* from [cert_mappings] where Exists(select 1 from [prom] "
                                   "inner join [type_nv] on [type_nv].[id_type] = [prom].[id_type] where "
                                   "[type_nv].[num] = 4 and [prom].[id] = [cert_mappings].[id_prom] and "
                                   "[prom].[id_org] = ")
                    + QString::number(orgId) + QStringLiteral(") = True"));
}
