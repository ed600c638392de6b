#pragma once

#include "reports/packets/TcAviaFieldDef.h"

#include <QStringList>
#include <vector>

// The fixed metadata block of one data packet: its XML declaration, its
// PARAMS element and its column declarations in order.
struct TcAviaPacketDef
{
    const char* fileName;
    bool secondDeclaration; // the declaration without a blank before "?>"
    const char* params;     // "<PARAMS />" or "<PARAMS/>"
    TcAviaFieldForm plainForm;
    const char* originTable; // nullptr when no field carries an ORIGIN
    std::vector<TcAviaFieldDef> fields;

    QString Declaration() const;
    // From the declaration through </METADATA>, one piece per line.
    QStringList MetadataLines() const;
    const TcAviaFieldDef* Field(const QString& name) const;
};
