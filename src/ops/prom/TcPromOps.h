#pragma once

#include "calc/hierarchy/TcCreateProm.h"
#include "calc/hierarchy/TcFixedProm.h"

// What the object manager and its dialogs change: fixed sites ([prom_s]),
// the quarterly sites made from them and the binding between the two. Each
// function is one user action in one transaction; a refusal by a rule comes
// back as a result, the database unchanged, for the window to tell.
class TcPromOps
{
public:
    // A quarterly site of the NV section made from the fixed site; id 0 and
    // the warning when the section has one of that fixed site already.
    static TcCreateProm::TCreated AddSite(int nvId, int fixedId);

    // A fixed site of the organisation, kind and territory of the fields,
    // with their name and address and, for a waste object only, the
    // registration number, the two characteristics and the place factor.
    // 0 when a fixed site of that kind and territory bears the trimmed name.
    static int CreateFixed(const TcFixedProm::TFields& fields);
    // A fixed site copied from the organisation's quarterly site, which is
    // then bound to it; 0 when one of the site's kind and territory bears
    // its name.
    static int CreateFixedFromSite(int orgId, int promId);
    // False when another fixed site of the territory bears the trimmed name.
    static bool SaveFixed(int fixedId, const TcFixedProm::TFields& fields);
    // Its quarterly sites stay, unbound.
    static void RemoveFixed(int fixedId);

    // False when the fixed site holds a site of the same quarter already.
    static bool Bind(int promId, int fixedId);
    static void Unbind(int promId);
};
