#pragma once

#include "reports/packets/TcPacketDef.h"

#include <vector>

// The metadata of the 22 packets of the DATAPACKET report set, in the order
// the set is written.
class TcPacketCatalog
{
public:
    static const std::vector<TcPacketDef>& All();
    // The packet of that file name (letter case as written); an unknown name
    // is an error.
    static const TcPacketDef& Get(const QString& fileName);
};
