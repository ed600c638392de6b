/*
 * Fills the cache of a transport section. Update stores the section id, reads the four ancestor
 * keys from the section's [type_nv] row, and only then calls LoadPeriod, which needs the year and
 * organisation keys.
 */
#include "calc/rows/TTransportCacheModel.h"

#include "platform/jet/JetRecordset.h"
#include "storage/TcDbHelper.h"

TTransportCacheModel::TTransportCacheModel(int nvId)
{
    Update(nvId);
}

void TTransportCacheModel::Update(int nvId)
{
    this->nvId = nvId;
    const auto keys = TcDbHelper::Query(
        QStringLiteral("select [id_object], [id_quarter], [id_year], [id_org] from [type_nv] where [id_type] = ")
        + QString::number(nvId));
    CachedOKATOId = Key(*keys, "id_object");
    CachedQuarterId = Key(*keys, "id_quarter");
    CachedYearId = Key(*keys, "id_year");
    CachedOrgId = Key(*keys, "id_org");
    LoadPeriod();
}
