/*
 * Fills and serves per-period cache values. LoadPeriod reads the year, its inflation coefficients,
 * two local settings and the organisation's data, all through keys already cached on the object,
 * so those keys must be set before it runs.
 */
#include "calc/rows/TRowCacheModel.h"

#include "base/TcFieldValue.h"
#include "model/TOrgModel.h"
#include "platform/jet/JetRecordset.h"
#include "storage/TcDbHelper.h"
#include "storage/TcLocalConfig.h"

// Only the norm years 2003 and 2005 have a coefficient; any other year, e.g. 2010, gives 1.0.
double TRowCacheModel::InflationFor(int normYear) const
{
    if (normYear == 2003)
        return CachedInfl03;
    if (normYear == 2005)
        return CachedInfl05;
    return 1.0;
}

void TRowCacheModel::LoadPeriod()
{
    const int year = TcDbHelper::ScalarInteger(QStringLiteral("year"),
                                               QStringLiteral("select [year] from [year] where [id_year] = ")
                                                   + QString::number(CachedYearId));
    // Both coefficients are reset before the lookup, so for a year with no [infl] row, 2003 and
    // 2005 get 0 rather than the values of an earlier period.
    CachedInfl03 = 0.0;
    CachedInfl05 = 0.0;
    const auto infl = TcDbHelper::SprQuery(QStringLiteral("select [infl_03], [infl_05] from [infl] where [year] = ")
                                           + QString::number(year));
    if (!infl->IsEmpty()) {
        CachedInfl03 = TcFieldValue::AsDouble(infl->FieldByName(QStringLiteral("infl_03")));
        CachedInfl05 = TcFieldValue::AsDouble(infl->FieldByName(QStringLiteral("infl_05")));
    }
    CachedCheckUnknownFkko = TcLocalConfig::GetVal(QStringLiteral("check_unknown_fkko")).toInt();
    CachedCheckDuplicateSubstance = TcLocalConfig::GetVal(QStringLiteral("check_duplicate_substance")).toInt();
    const auto org = TOrgModel::Get(CachedOrgId);
    CachedIndustryType = org->IndustryType;
    CachedSmallBusiness = org->IsSmallBusiness;
}

int TRowCacheModel::Key(const JetRecordset& keys, const char* column)
{
    // Reads the column as an integer and narrows it to int.
    return static_cast<int>(TcFieldValue::AsInteger(keys.FieldByName(QString::fromLatin1(column))));
}
