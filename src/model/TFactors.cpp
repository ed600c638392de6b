/*
 * Holds the coefficient columns of one hierarchy record, writes them back to that record by its
 * key, and reads a water coefficient's region and factor lazily from the reference database. A set
 * from Create stays unbound until Bind; Read returns one already bound. Fields and columns are
 * mapped through TcCoefficientColumns in both directions.
 */
#include "model/TFactors.h"

#include "base/TcError.h"
#include "base/TcSqlLiteral.h"
#include "model/TcCoefficientColumns.h"
#include "storage/TcDbHelper.h"
#include "storage/TcQuery.h"
#include "storage/TcStorage.h"

std::unique_ptr<TFactors> TFactors::Create()
{
    // The constructor is private, so std::make_unique cannot reach it; new is used directly.
    return std::unique_ptr<TFactors>(new TFactors());
}

void TFactors::Bind(const QString& entityName, const QString& entityPKName, int entityId)
{
    // A set binds once; a second call throws before anything changes.
    if (binded)
        throw TcError(QStringLiteral("Cannot bind factors: already binded"));
    this->entityName = entityName;
    this->entityPKName = entityPKName;
    this->entityId = entityId;
    // Save runs before the flag is set, so if it throws the set stays unbound.
    Save();
    binded = true;
}

TcCoefficientColumns TFactors::Columns() const
{
    TcCoefficientColumns columns;
    // Factor2Id goes to cb1 and Factor12Id to cb2; Read maps them back the same way.
    columns.cb1 = Factor2Id;
    columns.cb2 = Factor12Id;
    columns.atmosphereFactorId = AtmosphereFactorId;
    columns.waterFactorId = FWaterFactorId;
    columns.cf = Cf;
    columns.rbK = Rbk;
    columns.rbkEnabled = RbkEnabled;
    columns.sDop = SDop;
    return columns;
}

void TFactors::Save() const
{
    // Updates only the row whose key column equals entityId; table and key names are put into the
    // statement as given.
    TcStorage::Exec(QStringLiteral("UPDATE [") + entityName + QStringLiteral("] SET ") + Columns().Assignments()
                    + QStringLiteral(" WHERE [") + entityPKName + QStringLiteral("] = ")
                    + TcSqlLiteral::Integer(entityId));
}

std::unique_ptr<TFactors> TFactors::Read(const QString& entityName, const QString& entityPKName, int entityId)
{
    const std::unique_ptr<TcQuery> query = TcStorage::Query(QStringLiteral("SELECT * FROM [") + entityName
                                                            + QStringLiteral("] WHERE [") + entityPKName
                                                            + QStringLiteral("] = ") + QString::number(entityId));
    const TcCoefficientColumns columns(*query);
    std::unique_ptr<TFactors> factors = Create();
    factors->Factor2Id = columns.cb1;
    factors->Factor12Id = columns.cb2;
    factors->AtmosphereFactorId = columns.atmosphereFactorId;
    factors->FWaterFactorId = columns.waterFactorId;
    factors->Cf = columns.cf;
    factors->Rbk = columns.rbK;
    factors->RbkEnabled = columns.rbkEnabled;
    factors->SDop = columns.sDop;
    factors->entityName = entityName;
    factors->entityPKName = entityPKName;
    factors->entityId = entityId;
    // Marked bound without writing anything; the water data waits until first asked for.
    factors->binded = true;
    return factors;
}

void TFactors::SetWaterFactorId(int id)
{
    // Setting the same id keeps the cached subject and factor; a different id makes the next read
    // query again.
    if (id != FWaterFactorId)
        isWaterDataLoaded = false;
    FWaterFactorId = id;
}

int TFactors::WaterSubjectId()
{
    LoadWaterData();
    return FWaterSubjectId;
}

double TFactors::WaterFactor()
{
    LoadWaterData();
    return FWaterFactor;
}

void TFactors::LoadWaterData()
{
    // Once loaded, no query runs until the water coefficient id changes.
    if (isWaterDataLoaded)
        return;
    TcQuery query(TcDbHelper::SprQuery(QStringLiteral("SELECT [id_subject], [factor] FROM [factor_water] WHERE [id] = ")
                                       + QString::number(FWaterFactorId)));
    FWaterSubjectId = query.GetInteger(QStringLiteral("id_subject"));
    FWaterFactor = query.GetDouble(QStringLiteral("factor"));
    isWaterDataLoaded = true;
}
