#pragma once

#include "platform/jet/JetType.h"

#include <QString>

// One field of a DataSet: its name and type as the query (or the code, for an
// in-memory set) gives them, and whether it is a column of the write-back
// table, that is whether a posted record writes it.
struct DataFieldDef
{
    QString name;
    JetType type = JetType::Unknown;
    bool stored = false;
};
