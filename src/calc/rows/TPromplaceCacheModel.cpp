/*
 * Loads the keys of one [prom] site into the cache, then the period values that depend on those
 * keys.
 */
#include "calc/rows/TPromplaceCacheModel.h"

#include "platform/jet/JetRecordset.h"
#include "storage/TcDbHelper.h"

TPromplaceCacheModel::TPromplaceCacheModel(int promId)
{
    Update(promId);
}

void TPromplaceCacheModel::Update(int promId)
{
    // The site id and the five keys are set first, because LoadPeriod reads the cached year and
    // organisation keys.
    this->promId = promId;
    const auto keys = TcDbHelper::Query(
        QStringLiteral("select [id_type], [id_object], [id_quarter], [id_year], [id_org] from [prom] where [id] = ")
        + QString::number(promId));
    CachedNvId = Key(*keys, "id_type");
    CachedOKATOId = Key(*keys, "id_object");
    CachedQuarterId = Key(*keys, "id_quarter");
    CachedYearId = Key(*keys, "id_year");
    CachedOrgId = Key(*keys, "id_org");
    LoadPeriod();
}
