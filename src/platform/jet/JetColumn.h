#pragma once

#include "platform/jet/JetType.h"

#include <QString>
#include <QVariant>

// One column of a table as the layer created it.
struct JetColumn
{
    QString name;
    JetType type = JetType::Unknown;
    int size = 0; // TEXT(n): n; 0 otherwise
    bool notNull = false;
    bool primaryKey = false;
    QVariant defaultValue; // null when the column has no default
};
