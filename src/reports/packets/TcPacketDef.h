#pragma once

#include "reports/packets/TcPacketFieldDef.h"

#include <QStringList>

#include <vector>

// The fixed metadata block of one data packet: its XML declaration, its
// PARAMS element and its column declarations in order.
struct TcPacketDef
{
    const char* fileName;
    bool secondDeclaration; // the declaration without a blank before "?>"
    const char* params;     // "<PARAMS />" or "<PARAMS/>"
    TcPacketFieldForm plainForm;
    const char* originTable; // nullptr when no field carries an ORIGIN
    std::vector<TcPacketFieldDef> fields;

    QString Declaration() const;
    // From the declaration through </METADATA>, one piece per line.
    QStringList MetadataLines() const;
    const TcPacketFieldDef* Field(const QString& name) const;
};
