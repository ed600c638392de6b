#pragma once

#include "ops/permits/TcPermitOps.h"

#include <optional>

class DataSet;

// What the permit manager and its dialogs read.
class TcPermitReads
{
public:
    // The organisation's permits of the NV kind: id, date, number,
    // date_begin, date_end, unit_measure, comment and applied, the number of
    // their bindings to the site (0 for every permit without a site, promId
    // -1).
    static void OpenList(DataSet& set, int type, int orgId, int promId);
    // Nothing when there is no such permit.
    static std::optional<TcPermitOps::TFields> Fields(int certId);

    // The number of permits bound to the site.
    static int MappingCount(int promId);
    // The NV kind of the site's section (1 air, 3 water, 4 waste).
    static int PromKind(int promId);
    // The organisation is a small or medium business (false when unknown).
    static bool SmallBusiness(int orgId);
};
