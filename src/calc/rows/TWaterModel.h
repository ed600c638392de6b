#pragma once

#include "calc/rows/TPollutantRowModel.h"

#include <QString>

#include <optional>

// Rows of [water], the pollutants one outlet of a water NV section
// discharges. As the air rows, with the parts within ПДС, within ВСС and
// above the limit; the norms are used as they are, the parts are normalised
// before they are priced, and the row of suspended substances carries the
// coefficient K of the outlet's set. See TSubstanceRowModel for what the
// model expects of its view.
class TWaterModel : public TPollutantRowModel
{
public:
    struct TWaterSubstance
    {
        int Id = 0;
        int Code = 0;
        QString Name;
        long double Pds = 0.0L;
        long double Vss = 0.0L;
        QString Year;
    };
    // Permitted amounts of one substance for the outlet and quarter.
    struct TWaterLimits
    {
        long double Pds = 0.0L;
        long double Vss = 0.0L;
    };

    // The substance whose rows carry the coefficient K.
    static const QString& SuspendedMatter();

    TWaterModel(DataSet* grid, int promId);

    void CalculateRow() override;
    TWaterLimits GetSubstanceLimits(const QString& substanceName) const;
    void AddSubstance(int substanceId, int silentMode) override;
    // Puts another classifier substance on the current record and stores it;
    // the actual discharge, coefficients (K included), keys and order stay.
    void EditSubstance(int substanceId);
    void ChangeSubstance(int substanceId) override { EditSubstance(substanceId); }
    QString GetDataSetString() const override;

private:
    static std::optional<TWaterSubstance> ReadSubstance(int substanceId);
    void SetSubstance(const TWaterSubstance& substance, const TWaterLimits& limits) const;
};
