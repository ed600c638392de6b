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
    return Text(TcLogWriter::DateText(value.startOfDay()));
}

QString TcSqlLiteral::Null()
{
    return QStringLiteral("NULL");
}
