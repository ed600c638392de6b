#pragma once

#include <QStringList>

// The descriptor TableList.inf of the DATAPACKET report set. It names 24
// tables in the portal's own order and letter case, two of which the set
// never holds; the portal expects exactly this text.
class TcPacketTableList
{
public:
    static QStringList Lines(const QString& inn, const QString& orgName, int year);
};
