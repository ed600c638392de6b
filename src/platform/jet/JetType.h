#pragma once

#include <QString>

// Field types as Jet knows them. The Jet type name is kept as the declared
// type of the SQLite column, so a reader can tell a YESNO from a LONG and a
// DATETIME from a DOUBLE.
enum class JetType {
    Unknown, // an expression whose type the engine does not fix
    Counter, // auto-increment LONG
    Long,    // 32-bit integer
    Short,   // 16-bit integer
    Byte,
    Double,
    Float, // single precision in Jet; kept as double here
    Money, // currency: exact to 4 decimals
    YesNo, // -1 / 0, never null
    Text,  // TEXT(n)
    Memo,  // TEXT without a size
    DateTime,
};

// The Jet type named by a declared column type ("LONG", "TEXT(60)", "YESNO",
// "MONEY", "DATETIME", ...); Unknown for anything else.
JetType JetTypeFromDeclared(const QString& declared);
