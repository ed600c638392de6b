#pragma once

#include "storage/TModel.h"

// Base of the table models whose rows carry a coefficient set: the columns
// [cb1], [cb2], [atmosphere_factor_id], [water_factor_id], [cf], [rbK],
// [rbk_enabled] and [s_dop] of the model's own row.
class TSolidModel : public TModel
{
public:
    using TModel::TModel;

protected:
    // Writes the coefficient set of a new organisation onto the model's row
    // (Id must be the key of an existing row).
    void BindDefaultFactors();
    static TModelValues DefaultFactors();
};
