#pragma once

#include "platform/jet/JetType.h"

#include <QString>

// A column as DDL states it, or as the layer reads it back from the schema.
struct JetColumnDef
{
    QString name;
    QString declared; // the Jet type name kept as SQLite declared type: "TEXT(60)", "YESNO"
    JetType type = JetType::Unknown;
    bool notNull = false;
    bool primaryKey = false;
    QString defaultSql; // the default as SQLite text; empty when none

    bool IsCounter() const { return type == JetType::Counter; }
    bool IsText() const { return type == JetType::Text || type == JetType::Memo; }
};
