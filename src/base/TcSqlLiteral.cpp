/*
 * Builds the literals of TcSqlLiteral by plain string work. Text wraps the result of Escape in
 * double quotes. The like helpers put each pattern character in brackets before adding "%" and
 * quoting. Float and Date use the dot format of TcNumFormatter and the date text of TcLogWriter.
 */
#include "base/TcSqlLiteral.h"

#include "base/TcNumFormatter.h"
#include "base/log/TcLogWriter.h"

QString TcSqlLiteral::Escape(const QString& text)
{
    QString result = text;
    result.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return result;
}

QString TcSqlLiteral::Text(const QString& text)
{
    return QLatin1Char('"') + Escape(text) + QLatin1Char('"');
}

namespace {
QString LikeLiteral(const QString& text)
{
    QString result;
    result.reserve(text.size() + 4);
    for (const QChar c : text) {
        // "50%_off" becomes "50[%][_]off". Double quotes pass unchanged here and are doubled
        // afterwards by Text.
        if (c == QLatin1Char('%') || c == QLatin1Char('_') || c == QLatin1Char('['))
            result += QLatin1Char('[') + c + QLatin1Char(']');
        else
            result += c;
    }
    return result;
}
}

QString TcSqlLiteral::LikeContains(const QString& text)
{
    return Text(QLatin1Char('%') + LikeLiteral(text) + QLatin1Char('%'));
}

QString TcSqlLiteral::LikePrefix(const QString& text)
{
    return Text(LikeLiteral(text) + QLatin1Char('%'));
}

QString TcSqlLiteral::Integer(qint64 value)
{
    return QString::number(value);
}

QString TcSqlLiteral::Float(double value)
{
    return TcNumFormatter::ToDotString(value);
}

QString TcSqlLiteral::Boolean(bool value)
{
    return value ? QStringLiteral("-1") : QStringLiteral("0");
}

QString TcSqlLiteral::Date(const QDate& value)
{
    // DateText takes a date and time, so the date is given as its start of day.
    return Text(TcLogWriter::DateText(value.startOfDay()));
}

QString TcSqlLiteral::Null()
{
    return QStringLiteral("NULL");
}
