#pragma once

#include "calc/rows/TSiteRowModel.h"

#include <QString>

// Base of the row models of the pollutants a site emits or discharges (air
// and water), named by their classifier id: what the site views and their
// operations do with either kind.
class TPollutantRowModel : public TSiteRowModel
{
public:
    // Appends, fills and stores a row of the classifier substance; a missing
    // or ambiguous id adds nothing. A non-zero silentMode skips the
    // duplicate warning (rows filled from permits).
    virtual void AddSubstance(int substanceId, int silentMode) = 0;
    // Puts another classifier substance on the current record and stores it.
    virtual void ChangeSubstance(int substanceId) = 0;
    // The statement of the view's data set for the site.
    virtual QString GetDataSetString() const = 0;

protected:
    using TSiteRowModel::TSiteRowModel;
};
