#pragma once

#include "calc/rows/TSubstanceRowModel.h"

class TPromplaceCacheModel;

// Base of the row models whose rows belong to a site (air and water): the
// site, its cache, the keys every new row repeats and the permitted amounts
// that the site's bound permits give a substance. Air and water differ here
// only in the names of the permit table and of its two amount columns.
class TSiteRowModel : public TSubstanceRowModel
{
public:
    void UpdateCache(TPromplaceCacheModel* cache, int promId);
    int PromId() const { return m_promId; }

protected:
    TSiteRowModel(DataSet* grid, int promId);

    const TPromplaceCacheModel& Cache() const;

    // Sums over the site's permits that name the substance, each permit's
    // annual amount prorated by the days of its validity in the quarter over
    // those in its year: the permitted amount, and the temporary amount less
    // the permitted one. Null sums are 0; nothing is normalised or clamped.
    struct PermitSums
    {
        long double permitted = 0.0L;
        long double temporary = 0.0L;
    };
    PermitSums ReadPermitSums(const QString& certTable, const QString& permittedColumn, const QString& temporaryColumn,
                              const QString& substanceName) const;

    // "sum([certTable].[column] * [cert_mappings].[daysColumn] /
    // [cert_mappings].[year_days])": an annual amount prorated by the days of
    // each permit's validity in a span (the quarter or the year) over those in
    // its year.
    static QString ProratedSum(const QString& certTable, const QString& column, const QString& daysColumn);
    // " from [certTable] inner join [cert_mappings] ... where " the condition
    // on the permit rows, then the bound permits of the site with a non-empty
    // period.
    QString PermitSource(const QString& certTable, const QString& condition) const;

    // [id_prom] and the keys of the site's ancestors on the current record.
    void SetSiteKeys() const;

private:
    int m_promId;
    const TPromplaceCacheModel* m_siteCache = nullptr;
};
