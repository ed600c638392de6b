#pragma once

#include "calc/rows/TRowCacheModel.h"

// The cache of one transport NV section, whose rows hang on the section
// itself: the values of TRowCacheModel for the section's period. Owned by the
// transport view; the row model only reads it.
class TTransportCacheModel : public TRowCacheModel
{
public:
    explicit TTransportCacheModel(int nvId);

    int nvId = 0;

    // Reloads everything for the section.
    void Update(int nvId);
};
