/*
 * Holds a model's coefficient set lazily: Factors reads it from the row on the first call,
 * BindDefaultFactors replaces it with a new set bound to the row, and SaveFactors writes it back
 * only when one is held.
 */
#include "model/TSolidModel.h"

TFactors& TSolidModel::Factors()
{
    if (!FFactors)
        FFactors = TFactors::Read(entityName, entityPKName, Id);
    return *FFactors;
}

void TSolidModel::BindDefaultFactors()
{
    FFactors = TFactors::Create();
    FFactors->Bind(entityName, entityPKName, Id);
}

void TSolidModel::SaveFactors()
{
    if (FFactors)
        FFactors->Save();
}
