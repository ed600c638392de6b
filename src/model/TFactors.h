#pragma once

#include <QString>

#include <memory>

class TcCoefficientColumns;

// The coefficient set of one record of one hierarchy table, as the table
// models hold it. Made unbound with the defaults of a new organisation
// (Create); Bind ties it once to a record and writes it there; Read gives a
// set already bound to the record it was read from. Save writes the eight
// columns of the bound record and nothing below it (propagation downwards is
// TcFactors::Save).
class TFactors
{
public:
    static std::unique_ptr<TFactors> Create();
    // Raises TcError "Cannot bind factors: already binded" on a bound set.
    void Bind(const QString& entityName, const QString& entityPKName, int entityId);
    void Save() const;
    static std::unique_ptr<TFactors> Read(const QString& entityName, const QString& entityPKName, int entityId);

    bool IsBinded() const { return binded; }
    const QString& EntityName() const { return entityName; }
    const QString& EntityPKName() const { return entityPKName; }
    int EntityId() const { return entityId; }

    // [cb1], [cb2], [atmosphere_factor_id], [cf], [rbK], [rbk_enabled], [s_dop].
    int Factor2Id = 0;
    int Factor12Id = 0;
    int AtmosphereFactorId = 8;
    double Cf = 0.25;
    double Rbk = 1.0;
    bool RbkEnabled = false;
    double SDop = 0.75;

    // [water_factor_id]; changing it forgets the subject and the coefficient
    // read for the old one.
    int WaterFactorId() const { return FWaterFactorId; }
    void SetWaterFactorId(int id);
    // The region and the coefficient of the water coefficient row, read from
    // the reference database together on first use.
    int WaterSubjectId();
    double WaterFactor();

private:
    TFactors() = default;
    // The eight stored columns as this set holds them.
    TcCoefficientColumns Columns() const;
    void LoadWaterData();

    bool binded = false;
    QString entityName;
    QString entityPKName;
    int entityId = 0;
    bool isWaterDataLoaded = false;
    int FWaterSubjectId = 0;
    double FWaterFactor = 0.0;
    int FWaterFactorId = 66;
};
