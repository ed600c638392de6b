#pragma once

#include "calc/rows/TPollutantRowModel.h"

#include <QString>

#include <optional>

// Rows of [atmosphere], the pollutants one site of a stationary-air NV
// section emits. CalculateRow splits the actual emission of the current
// record into the parts within ПДВ, within ВСВ and above the limit and prices
// each with the norms, the coefficients on the row and the inflation
// coefficient of the norm year. See TSubstanceRowModel for what the model
// expects of its view.
class TAtmosphereModel : public TPollutantRowModel
{
public:
    struct TAtmosphereSubstance
    {
        int Id = 0;
        int Code = 0;
        QString Name;
        long double Pdv = 0.0L;
        long double Vsv = 0.0L;
        QString Year;
        bool IsAssociatedGas = false;
    };
    // Permitted amounts of one substance for the site and quarter.
    struct TAtmosphereLimits
    {
        long double Pdv = 0.0L;
        long double Vsv = 0.0L;
    };

    TAtmosphereModel(DataSet* grid, int promId);

    // The values the associated gas coefficient may take in a row of
    // associated gas (elsewhere it is 1).
    static bool IsGasFactor(double value);

    void CalculateRow() override;
    TAtmosphereLimits GetSubstanceLimits(const QString& substanceName) const;
    void AddSubstance(int substanceId, int silentMode) override;
    // The actual emission, coefficients, keys and order stay.
    void ChangeSubstance(int substanceId) override;
    QString GetDataSetString() const override;

private:
    static std::optional<TAtmosphereSubstance> ReadSubstance(int substanceId);
    // The fields that adding and changing a substance both set.
    void SetSubstance(const TAtmosphereSubstance& substance, const TAtmosphereLimits& limits) const;
};
