/*
 * Builds one ROW element by appending name-quote-value-quote attributes in call order; Text wraps
 * them. Add escapes only &, " and < inside double quotes, Escaped escapes all five XML specials
 * inside double quotes, and Single does the same inside single quotes.
 */
#include "reports/packets/TcAviaRow.h"

TcAviaRow& TcAviaRow::Put(const char* name, const QString& value, QChar quote)
{
    // Nothing checks names, so a name put twice appears twice.
    m_attributes += QLatin1Char(' ') + QLatin1String(name) + QLatin1Char('=') + quote + value + quote;
    return *this;
}

TcAviaRow& TcAviaRow::Add(const char* name, const QString& value)
{
    return Put(name, Protect(value), QLatin1Char('"'));
}

TcAviaRow& TcAviaRow::Escaped(const char* name, const QString& value)
{
    return Put(name, Escape(value), QLatin1Char('"'));
}

TcAviaRow& TcAviaRow::Single(const char* name, const QString& value)
{
    return Put(name, Escape(value), QLatin1Char('\''));
}

QString TcAviaRow::Text() const
{
    return QStringLiteral("<ROW") + m_attributes + QStringLiteral("/>");
}

QString TcAviaRow::Escape(const QString& text)
{
    QString result = text;
    // '&' goes first so the entities added after it are not escaped again: "a<b" becomes "a&lt;b",
    // not "a&amp;lt;b".
    result.replace(QLatin1Char('&'), QStringLiteral("&amp;"));
    result.replace(QLatin1Char('"'), QStringLiteral("&quot;"));
    result.replace(QLatin1Char('\''), QStringLiteral("&apos;"));
    result.replace(QLatin1Char('>'), QStringLiteral("&gt;"));
    result.replace(QLatin1Char('<'), QStringLiteral("&lt;"));
    return result;
}

QString TcAviaRow::Protect(const QString& text)
{
    // Apostrophes and '>' stay as they are: `it's >"` becomes `it's >&quot;`.
    QString result = text;
    result.replace(QLatin1Char('&'), QStringLiteral("&amp;"));
    result.replace(QLatin1Char('"'), QStringLiteral("&quot;"));
    result.replace(QLatin1Char('<'), QStringLiteral("&lt;"));
    return result;
}
