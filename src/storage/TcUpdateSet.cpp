#include "storage/TcUpdateSet.h"

#include "base/TcSqlLiteral.h"

#include <cmath>
#include <cstdlib>

const QString TcUpdateSet::EmptyDateMask = QStringLiteral("  .  .    ");

void TcUpdateSet::AddItem(const QString& column, const QString& literal)
{
    m_items.append(QLatin1Char('[') + column + QStringLiteral("] = ") + literal);
}

void TcUpdateSet::Add(const QString& column, int value)
{
    AddItem(column, TcSqlLiteral::Integer(value));
}

void TcUpdateSet::Add(const QString& column, double value)
{
    AddItem(column, TcSqlLiteral::Float(value));
}

void TcUpdateSet::Add(const QString& column, int decimals, double value)
{
    AddItem(column, TcSqlLiteral::Float(RoundTo(value, decimals)));
}

void TcUpdateSet::Add(const QString& column, const QDate& value)
{
    AddItem(column, TcSqlLiteral::Date(value));
}

void TcUpdateSet::Add(const QString& column, bool value)
{
    AddItem(column, value ? QStringLiteral("True") : QStringLiteral("False"));
}

void TcUpdateSet::Add(const QString& column, const QString& value)
{
    AddItem(column, TcSqlLiteral::Text(value));
}

void TcUpdateSet::AddNullableInt(const QString& column, const QString& text)
{
    const QString trimmed = text.trimmed();
    AddItem(column, trimmed.isEmpty() ? TcSqlLiteral::Null() : trimmed);
}

// The text is quoted with its quotes doubled: a filled-in date has none, and
// anything else then fails as a bad date instead of breaking the statement.
void TcUpdateSet::AddNullableDate(const QString& column, const QString& text)
{
    AddItem(column, text == EmptyDateMask ? TcSqlLiteral::Null() : TcSqlLiteral::Text(text));
}

QString TcUpdateSet::GetSetString() const
{
    return m_items.join(QStringLiteral(", "));
}

QString TcUpdateSet::SqlEsc(const QString& text)
{
    return TcSqlLiteral::Escape(text);
}

// Scaled by the exact power 10^n rather than divided by the inexact 10^-n, so
// that a value lying exactly on a half (0.125 to two decimals) goes away from
// zero; in extended precision the product of a double and 10^n is exact.
double TcUpdateSet::RoundTo(double value, int decimals)
{
    const long double scale = std::pow(10.0L, std::abs(decimals));
    const long double offset = value >= 0 ? 0.5L : -0.5L;
    if (decimals < 0)
        return static_cast<double>(std::trunc(value / scale + offset) * scale);
    return static_cast<double>(std::trunc(value * scale + offset) / scale);
}
