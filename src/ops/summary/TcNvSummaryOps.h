#pragma once

// What the user changes in the summary of an NV section.
class TcNvSummaryOps
{
public:
    // The grouping choice of an air or water section ([type_nv].[hoz] for
    // the whole section, [proizv] by site).
    static void StoreGrouping(int nvId, bool whole, bool bySite);
};
