#pragma once

#include "calc/permits/TcCertDays.h"

#include <QString>

#include <optional>

// Bindings of permits (and waste limits) to sites, table [cert_mappings],
// and their three day counts: the days of the report year, the days of the
// permit's validity in the site's quarter and in its year. The counts are
// stored; they change only through RecountPromMappings, which the callers
// run after every binding added or removed and after a permit is edited.
// When two permits are bound, the older one counts only up to the day before
// the newer one begins.
class TSertificateModel
{
public:
    // The permit's validity has at least one day in the site's quarter.
    static bool Intersects(int certId, int promId);
    // Another permit bound to the site begins on the same date.
    static bool HasEqualCert(int certId, int promId);
    // Binds with the counts 1, 1, 1 and a new uuid; the caller recounts.
    static void CreateMapping(int certId, int promId);
    static void RemoveMapping(int certId, int promId);
    // Recomputes the day counts of every binding of the site, in one
    // transaction.
    static void RecountPromMappings(int promId);

    static int MappingCount(int promId);
    static bool IsMapped(int certId, int promId);
    // The calendar year and the quarter number (1 to 4) of the site.
    static int PromYear(int promId);
    static int PromQuarter(int promId);
    // The NV kind of the site's section (1 air, 3 water, 4 waste).
    static int PromKind(int promId);

private:
    // Recounts one binding, its validity cut to end a day before the newer
    // permit begins; returns the start of its own validity.
    static TcCertDays::Instant RecountMapping(int mappingId, int promId, std::optional<TcCertDays::Instant> newerBegin);
    static void WriteCounts(int mappingId, int yearDays, int quarterDays, int periodDays);
};
