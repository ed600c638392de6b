#pragma once

#include <QString>

// One OKATO code without an OKTMO code, with the territory it names and the
// OKTMO code and region the user has chosen for it (empty until chosen).
struct TUndefinedOkato
{
    QString okato;
    QString location;
    QString oktmo;
    QString oktmoRegion;
};
