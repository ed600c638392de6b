/*
 * Turns a packet's fixed metadata into text. Declaration picks one of two XML declarations, and
 * MetadataLines wraps it, each field's line and the PARAMS text into the METADATA block, one piece
 * per line. Field finds a column by its name.
 */
#include "reports/packets/TcPacketDef.h"

QString TcPacketDef::Declaration() const
{
    return secondDeclaration ? QStringLiteral("<?xml version=\"1.0\" encoding=\"windows-1251\" standalone=\"yes\"?>")
                             : QStringLiteral("<?xml version=\"1.0\" encoding=\"windows-1251\" standalone=\"yes\" ?>");
}

QStringList TcPacketDef::MetadataLines() const
{
    QStringList lines{Declaration(), QStringLiteral("<DATAPACKET Version=\"2.0\">"), QStringLiteral("<METADATA>"),
                      QStringLiteral("<FIELDS>")};
    for (const TcPacketFieldDef& field : fields)
        lines << field.Text(plainForm);
    lines << QStringLiteral("</FIELDS>") << QLatin1String(params) << QStringLiteral("</METADATA>");
    return lines;
}

// The match is exact and case-sensitive, and the returned pointer points into fields.
const TcPacketFieldDef* TcPacketDef::Field(const QString& name) const
{
    for (const TcPacketFieldDef& field : fields) {
        if (name == QLatin1String(field.name))
            return &field;
    }
    return nullptr;
}
