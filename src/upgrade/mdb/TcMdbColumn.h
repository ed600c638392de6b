#pragma once

#include "platform/jet/JetType.h"

#include <QString>

// A column of an Access table as the conversion reads it: its type in the
// Jet dialect, the size of a text column, and whether a value is required.
// A column of a type the program's data never used (OLE objects, binary,
// replication ids, decimals) has the type Unknown and the Access type's
// number in accessType.
struct TcMdbColumn
{
    QString name;
    JetType type = JetType::Unknown;
    int size = 0;
    bool required = false;
    int accessType = 0;
};
