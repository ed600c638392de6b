#pragma once

class JetRecordset;

// Values that the row models of one site or transport section need for every
// row, read once when the site or section is opened and never refreshed while
// it stays open: the keys of the ancestors, the inflation coefficients of the
// report year, two settings and two flags of the organisation. The derived
// caches read the keys of their own node and then call LoadPeriod.
class TRowCacheModel
{
public:
    virtual ~TRowCacheModel() = default;

    int CachedOKATOId = 0;
    int CachedQuarterId = 0;
    int CachedYearId = 0;
    int CachedOrgId = 0;
    // Inflation coefficients of the report year for the norms of 2003 and of
    // 2005; 0 when the reference has no row for the year.
    double CachedInfl03 = 0.0;
    double CachedInfl05 = 0.0;
    int CachedCheckUnknownFkko = 0;
    int CachedCheckDuplicateSubstance = 0;
    int CachedIndustryType = 0;
    bool CachedSmallBusiness = false;

    // The inflation coefficient of a norm year: only the norms of 2003 and
    // 2005 are indexed, every other year takes 1.
    double InflationFor(int normYear) const;

protected:
    TRowCacheModel() = default;
    // Inflation, settings and organisation flags, once CachedYearId and
    // CachedOrgId are set.
    void LoadPeriod();
    // An integer column of the first row of a key query (0 for a null).
    static int Key(const JetRecordset& keys, const char* column);
};
