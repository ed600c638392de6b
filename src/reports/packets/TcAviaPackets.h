#pragma once

#include "reports/packets/TcAviaPacketDef.h"

#include <vector>

// The metadata of the 22 packets of the DATAPACKET report set, in the order
// the set is written.
class TcAviaPackets
{
public:
    static const std::vector<TcAviaPacketDef>& All();
    // The packet of that file name (letter case as written); an unknown name
    // is an error.
    static const TcAviaPacketDef& Get(const QString& fileName);
};
