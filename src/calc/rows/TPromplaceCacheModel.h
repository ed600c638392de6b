#pragma once

#include "calc/rows/TRowCacheModel.h"

// The cache of one site (an air, water or waste site): the site's NV section
// and the values of TRowCacheModel. Owned by the view that shows the site;
// the row models only read it.
class TPromplaceCacheModel : public TRowCacheModel
{
public:
    explicit TPromplaceCacheModel(int promId);

    int promId = 0;
    int CachedNvId = 0;

    // Reloads everything for the site.
    void Update(int promId);
};
