#include "model/TFactors.h"

#include "storage/TcDbHelper.h"
#include "base/TcError.h"
#include "storage/TcQuery.h"
#include "base/TcSqlLiteral.h"
#include "storage/TcStorage.h"

std::unique_ptr<TFactors> TFactors::Create()
{
    return std::unique_ptr<TFactors>(new TFactors());
}

void TFactors::Bind(const QString& entityName, const QString& entityPKName, int entityId)
{
    if (binded)
        throw TcError(QStringLiteral("Cannot bind factors: already binded"));
    this->entityName = entityName;
    this->entityPKName = entityPKName;
    this->entityId = entityId;
    Save();
    binded = true;
}

void TFactors::Save() const
{
    using L = TcSqlLiteral;
    TcStorage::Exec(QStringLiteral("UPDATE [") + entityName + QStringLiteral("] SET [cb1] = ") + L::Integer(Factor2Id)
                    + QStringLiteral(", [cb2] = ") + L::Integer(Factor12Id)
                    + QStringLiteral(", [atmosphere_factor_id] = ") + L::Integer(AtmosphereFactorId)
                    + QStringLiteral(", [water_factor_id] = ") + L::Integer(FWaterFactorId)
                    + QStringLiteral(", [cf] = ") + L::Float(Cf) + QStringLiteral(", [rbK] = ") + L::Float(Rbk)
                    + QStringLiteral(", [rbk_enabled] = ") + L::Boolean(RbkEnabled) + QStringLiteral(", [s_dop] = ")
                    + L::Float(SDop) + QStringLiteral(" WHERE [") + entityPKName + QStringLiteral("] = ")
                    + L::Integer(entityId));
}

std::unique_ptr<TFactors> TFactors::Read(const QString& entityName, const QString& entityPKName, int entityId)
{
    const std::unique_ptr<TcQuery> query = TcStorage::Query(QStringLiteral("SELECT * FROM [") + entityName
                                                            + QStringLiteral("] WHERE [") + entityPKName
                                                            + QStringLiteral("] = ") + QString::number(entityId));
    std::unique_ptr<TFactors> factors = Create();
    factors->Factor2Id = query->GetInteger(QStringLiteral("cb1"));
    factors->Factor12Id = query->GetInteger(QStringLiteral("cb2"));
    factors->AtmosphereFactorId = query->GetInteger(QStringLiteral("atmosphere_factor_id"));
    factors->FWaterFactorId = query->GetInteger(QStringLiteral("water_factor_id"));
    factors->Cf = query->GetDouble(QStringLiteral("cf"));
    factors->Rbk = query->GetDouble(QStringLiteral("rbK"));
    factors->RbkEnabled = query->GetBoolean(QStringLiteral("rbk_enabled"));
    factors->SDop = query->GetDouble(QStringLiteral("s_dop"));
    factors->entityName = entityName;
    factors->entityPKName = entityPKName;
    factors->entityId = entityId;
    factors->binded = true;
    return factors;
}

void TFactors::SetWaterFactorId(int id)
{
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
    if (isWaterDataLoaded)
        return;
    TcQuery query(TcDbHelper::SprQuery(QStringLiteral("SELECT [id_subject], [factor] FROM [factor_water] WHERE [id] = ")
                                       + QString::number(FWaterFactorId)));
    FWaterSubjectId = query.GetInteger(QStringLiteral("id_subject"));
    FWaterFactor = query.GetDouble(QStringLiteral("factor"));
    isWaterDataLoaded = true;
}
