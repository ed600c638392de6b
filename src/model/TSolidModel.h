#pragma once

#include "model/TFactors.h"
#include "storage/TModel.h"

#include <memory>

// Base of the table models whose rows carry a coefficient set: the columns
// [cb1], [cb2], [atmosphere_factor_id], [water_factor_id], [cf], [rbK],
// [rbk_enabled] and [s_dop] of the model's own row. The model owns its set;
// it is read from the row on first use of Factors (Id must be set by then).
class TSolidModel : public TModel
{
public:
    using TModel::TModel;

    TFactors& Factors();

protected:
    // Writes the coefficient set of a new organisation onto the model's row
    // (Id must be the key of an existing row) and keeps it as the model's set.
    void BindDefaultFactors();
    // Writes the model's set back onto its row, when it has been read.
    void SaveFactors();

private:
    std::unique_ptr<TFactors> FFactors;
};
