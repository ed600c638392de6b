/*
 * Writes one FIELD element as text. Attributes strings its attributes together in a fixed order,
 * Form chooses how the element closes, and Text joins the two.
 */
#include "reports/packets/TcPacketFieldDef.h"

namespace {
// Gives ' name="value"' with its leading blank; the value goes in without any escaping.
QString Attribute(const char* name, const QString& value)
{
    return QLatin1Char(' ') + QLatin1String(name) + QStringLiteral("=\"") + value + QLatin1Char('"');
}
}

TcPacketFieldForm TcPacketFieldDef::Form(TcPacketFieldForm plainForm) const
{
    // A field with an origin always takes the ORIGIN form, whatever plainForm says.
    return origin ? TcPacketFieldForm::Origin : plainForm;
}

QString TcPacketFieldDef::Attributes() const
{
    QString text = Attribute("attrname", QLatin1String(name)) + Attribute("fieldtype", QLatin1String(type));
    if (subtype)
        text += Attribute("SUBTYPE", QLatin1String(subtype));
    // A decimals of 0 still writes DECIMALS="0", since only kNone leaves it out; a width of 0 or
    // less leaves WIDTH out.
    if (decimals != kNone)
        text += Attribute("DECIMALS", QString::number(decimals));
    if (width > 0)
        text += Attribute("WIDTH", QString::number(width));
    if (required)
        text += Attribute("required", QStringLiteral("true"));
    return text;
}

QString TcPacketFieldDef::Text(TcPacketFieldForm plainForm) const
{
    const QString start = QStringLiteral("<FIELD") + Attributes();
    switch (Form(plainForm)) {
    case TcPacketFieldForm::SelfClosing:
        return start + QStringLiteral(" />");
    case TcPacketFieldForm::Empty:
        return start + QLatin1Char('>') + QLatin1String(inner) + QStringLiteral("</FIELD>");
    case TcPacketFieldForm::Origin:
        break;
    }
    // With the default originGap of one blank this reads Name="ORIGIN" Value="...", and the origin
    // text goes in unescaped.
    return start + QStringLiteral("><PARAM Name=\"ORIGIN\"") + QLatin1String(originGap) + QStringLiteral("Value=\"")
           + QLatin1String(origin) + QStringLiteral("\" Roundtrip=\"True\" /></FIELD>");
}
