#include "reports/packets/TcPacketRow.h"

#include "base/TcXmlText.h"

TcPacketRow& TcPacketRow::Put(const char* name, const QString& value, QChar quote)
{
    m_attributes += QLatin1Char(' ') + QLatin1String(name) + QLatin1Char('=') + quote
                    + TcXmlText::WithoutControls(value) + quote;
    return *this;
}

TcPacketRow& TcPacketRow::Add(const char* name, const QString& value)
{
    return Put(name, Protect(value), QLatin1Char('"'));
}

TcPacketRow& TcPacketRow::Escaped(const char* name, const QString& value)
{
    return Put(name, Escape(value), QLatin1Char('"'));
}

TcPacketRow& TcPacketRow::Single(const char* name, const QString& value)
{
    return Put(name, Escape(value), QLatin1Char('\''));
}

QString TcPacketRow::Text() const
{
    return QStringLiteral("<ROW") + m_attributes + QStringLiteral("/>");
}

QString TcPacketRow::Escape(const QString& text)
{
    QString result = text;
    result.replace(QLatin1Char('&'), QStringLiteral("&amp;"));
    result.replace(QLatin1Char('"'), QStringLiteral("&quot;"));
    result.replace(QLatin1Char('\''), QStringLiteral("&apos;"));
    result.replace(QLatin1Char('>'), QStringLiteral("&gt;"));
    result.replace(QLatin1Char('<'), QStringLiteral("&lt;"));
    return result;
}

QString TcPacketRow::Protect(const QString& text)
{
    QString result = text;
    result.replace(QLatin1Char('&'), QStringLiteral("&amp;"));
    result.replace(QLatin1Char('"'), QStringLiteral("&quot;"));
    result.replace(QLatin1Char('<'), QStringLiteral("&lt;"));
    return result;
}
