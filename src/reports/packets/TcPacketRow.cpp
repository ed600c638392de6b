/*
 * Builds one ROW line by appending attributes to a single string. Add, Escaped and Single each
 * pick an escaping and a quote character. Put then strips control characters through TcXmlText and
 * appends the attribute, and Text wraps the result.
 */
#include "reports/packets/TcPacketRow.h"

#include "base/TcXmlText.h"

#include <algorithm>
#include <cstring>

TcPacketRow& TcPacketRow::Put(const char* name, const QString& value, QChar quote)
{
    // Appended piece by piece: rows are made by the hundred thousand.
    m_attributes += QLatin1Char(' ');
    m_attributes += QLatin1String(name);
    m_attributes += QLatin1Char('=');
    m_attributes += quote;
    // Control characters are removed after escaping, which leaves the entities just written
    // unchanged.
    m_attributes += TcXmlText::WithoutControls(value);
    m_attributes += quote;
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
    // There is no blank before "/>", so a row with no attributes gives "<ROW/>".
    return QStringLiteral("<ROW") + m_attributes + QStringLiteral("/>");
}

namespace {
// Whether the text holds any of the characters; most values hold none and
// go out without a copy.
bool HasAny(const QString& text, const char* characters)
{
    return std::any_of(text.begin(), text.end(), [characters](QChar c) {
        // strchr also matches the terminating NUL, so a NUL character is excluded here explicitly.
        // Characters from 0x80 up never match.
        return c.unicode() < 0x80 && std::strchr(characters, static_cast<char>(c.unicode())) != nullptr
               && c.unicode() != 0;
    });
}
}

QString TcPacketRow::Escape(const QString& text)
{
    if (!HasAny(text, "&\"'><"))
        return text;
    QString result = text;
    // The ampersand goes first so the ampersands of later entities are not escaped again: A&"B
    // gives A&amp;&quot;B.
    result.replace(QLatin1Char('&'), QStringLiteral("&amp;"));
    result.replace(QLatin1Char('"'), QStringLiteral("&quot;"));
    result.replace(QLatin1Char('\''), QStringLiteral("&apos;"));
    result.replace(QLatin1Char('>'), QStringLiteral("&gt;"));
    result.replace(QLatin1Char('<'), QStringLiteral("&lt;"));
    return result;
}

// Leaves apostrophes and > as they are, so a>b stays a>b.
QString TcPacketRow::Protect(const QString& text)
{
    if (!HasAny(text, "&\"<"))
        return text;
    QString result = text;
    result.replace(QLatin1Char('&'), QStringLiteral("&amp;"));
    result.replace(QLatin1Char('"'), QStringLiteral("&quot;"));
    result.replace(QLatin1Char('<'), QStringLiteral("&lt;"));
    return result;
}
