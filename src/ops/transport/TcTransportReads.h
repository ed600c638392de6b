#pragma once

#include <QString>

// What the view of a transport NV section reads besides its rows.
class TcTransportReads
{
public:
    struct TTerritory
    {
        QString oktmo;
        QString region;
    };
    // The OKTMO code and territory of an OKTMO section.
    static TTerritory Territory(int objectId);
};
