#pragma once

#include <QString>
#include <QVariant>

class DataSet;

// What the summary of an air (1), water (3) or waste (4) NV section reads:
// every row of the section's sites, numbered within each site (grouped) or
// through the whole section, with the site's name and id (pname, pid); any
// other kind number reads as air.
class TcNvSummaryReads
{
public:
    // The stored grouping choice of an air or water section; both flags may
    // be set or both clear.
    struct TGrouping
    {
        bool whole = false;
        bool bySite = false;
    };
    static TGrouping Grouping(int nvId);

    static QString Statement(int num, int nvId, bool grouped);
    // Reads the rows into the set anew.
    static void OpenRows(DataSet& rows, int num, int nvId, bool grouped);
    // The name of a site, for the group rows.
    static QString SiteName(const QVariant& siteId);
};
