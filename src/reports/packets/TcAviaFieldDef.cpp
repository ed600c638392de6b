/*
 * Renders one FIELD declaration of packet metadata as text: fixed attributes first, then a body
 * shape chosen by Form.
 */
#include "reports/packets/TcAviaFieldDef.h"

namespace {
// The value is inserted unescaped: ("WIDTH", "20") gives ` WIDTH="20"`.
QString Attribute(const char* name, const QString& value)
{
    return QLatin1Char(' ') + QLatin1String(name) + QStringLiteral("=\"") + value + QLatin1Char('"');
}
}

TcAviaFieldForm TcAviaFieldDef::Form(TcAviaFieldForm plainForm) const
{
    // A field with an origin is always written with its ORIGIN parameter, whatever the packet's
    // plain form.
    return origin ? TcAviaFieldForm::Origin : plainForm;
}

QString TcAviaFieldDef::Attributes() const
{
    // Optional attributes are dropped when subtype is null, decimals is kNone, width is 0 or less,
    // or required is false.
    QString text = Attribute("attrname", QLatin1String(name)) + Attribute("fieldtype", QLatin1String(type));
    if (subtype)
        text += Attribute("SUBTYPE", QLatin1String(subtype));
    if (decimals != kNone)
        text += Attribute("DECIMALS", QString::number(decimals));
    if (width > 0)
        text += Attribute("WIDTH", QString::number(width));
    if (required)
        text += Attribute("required", QStringLiteral("true"));
    return text;
}

QString TcAviaFieldDef::Text(TcAviaFieldForm plainForm) const
{
    const QString start = QStringLiteral("<FIELD") + Attributes();
    switch (Form(plainForm)) {
    case TcAviaFieldForm::SelfClosing:
        return start + QStringLiteral(" />");
    case TcAviaFieldForm::Empty:
        return start + QLatin1Char('>') + QLatin1String(inner) + QStringLiteral("</FIELD>");
    case TcAviaFieldForm::Origin:
        break;
    }
    // originGap sits between the Name and Value attributes, so its text alone sets that spacing.
    return start + QStringLiteral("><PARAM Name=\"ORIGIN\"") + QLatin1String(originGap) + QStringLiteral("Value=\"")
        + QLatin1String(origin) + QStringLiteral("\" Roundtrip=\"True\" /></FIELD>");
}
