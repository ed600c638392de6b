/*
 * Builds the fixed head of a packet's text, from the XML declaration through </METADATA>, and
 * looks up field declarations by name.
 */
#include "reports/packets/TcAviaPacketDef.h"

QString TcAviaPacketDef::Declaration() const
{
    return secondDeclaration
        ? QStringLiteral("<?xml version=\"1.0\" encoding=\"windows-1251\" standalone=\"yes\"?>")
        : QStringLiteral("<?xml version=\"1.0\" encoding=\"windows-1251\" standalone=\"yes\" ?>");
}

QStringList TcAviaPacketDef::MetadataLines() const
{
    QStringList lines{Declaration(), QStringLiteral("<DATAPACKET Version=\"2.0\">"), QStringLiteral("<METADATA>"),
                      QStringLiteral("<FIELDS>")};
    // Fields come in declaration order, each with the packet's plain form unless it carries an
    // origin.
    for (const TcAviaFieldDef& field : fields)
        lines << field.Text(plainForm);
    lines << QStringLiteral("</FIELDS>") << QLatin1String(params) << QStringLiteral("</METADATA>");
    return lines;
}

const TcAviaFieldDef* TcAviaPacketDef::Field(const QString& name) const
{
    // Linear, case-sensitive search; the pointer refers into fields, and nullptr means no such
    // field.
    for (const TcAviaFieldDef& field : fields) {
        if (name == QLatin1String(field.name))
            return &field;
    }
    return nullptr;
}
