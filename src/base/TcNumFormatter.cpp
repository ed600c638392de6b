/*
 * Implements the separator helpers, the rounding comparison and the text-field filters of
 * TcNumFormatter. The current separator is read from TcSystemLocale on every call, so
 * GetIncorrect, Replace, OnPressTextBox and Clean all follow an override set there. Normalize
 * rounds to 14 significant digits by scaling with a power of ten found by DecimalExponent, and
 * Equals compares two normalised values. The filters take a copy of the field's state and return a
 * new state or key, leaving the argument unchanged.
 */
#include "base/TcNumFormatter.h"

#include "base/TcSystemLocale.h"

#include <cmath>
#include <limits>

namespace {
constexpr long double kTolerance = 1e-13L;
// Thirteen digits after the first significant one, fourteen in all: for 123.456 the exponent is 2,
// so the shift is 11 and the value is scaled by 10^11 before rounding.
constexpr int kDecimalsAfterFirstDigit = 13;
// With this limit Clean keeps every digit after the separator.
constexpr int kAnyDecimals = std::numeric_limits<int>::max();

// A zero or negative exponent gives 1, since the loop does not run.
long double PowerOfTen(int exponent)
{
    long double result = 1.0L;
    for (int i = 0; i < exponent; ++i)
        result *= 10.0L;
    return result;
}

// Normalize passes only non-negative magnitudes here, so rounding halves up is rounding them away
// from zero: 2.5 gives 3.
long double RoundHalfAway(long double value)
{
    return std::floor(value + 0.5L);
}

// The power of ten m with m <= a < 10 m, guarding log10 against being off by one.
int DecimalExponent(long double a)
{
    // log10 can land one off next to a power of ten, so the two checks below move the exponent
    // until 10^e <= a < 10^(e+1); for a = 1000 the exponent stays 3.
    int exponent = static_cast<int>(std::floor(std::log10(a)));
    const auto power = [](int e) { return e >= 0 ? PowerOfTen(e) : 1.0L / PowerOfTen(-e); };
    if (power(exponent) > a)
        --exponent;
    else if (power(exponent + 1) <= a)
        ++exponent;
    return exponent;
}
}

QChar TcNumFormatter::GetCurrent()
{
    return TcSystemLocale::DecimalSeparator().at(0);
}

QChar TcNumFormatter::GetIncorrect()
{
    return GetCurrent() == QLatin1Char(',') ? QLatin1Char('.') : QLatin1Char(',');
}

QString TcNumFormatter::Replace(const QString& text)
{
    QString result = text;
    result.replace(GetIncorrect(), GetCurrent());
    return result;
}

const TcNumberFormat& TcNumFormatter::Dot()
{
    static const TcNumberFormat format(QLatin1Char('.'));
    return format;
}

const TcNumberFormat& TcNumFormatter::Comma()
{
    static const TcNumberFormat format(QLatin1Char(','));
    return format;
}

TcNumberFormat TcNumFormatter::GetSystem()
{
    return TcNumberFormat(GetCurrent());
}

QString TcNumFormatter::ToDotString(double value)
{
    return Dot().ToString(value);
}

QString TcNumFormatter::ToCommaString(double value)
{
    return Comma().ToString(value);
}

// Scaling by an exact power of ten (dividing rather than multiplying by an
// inexact negative power) keeps the digits that decide the rounding intact.
long double TcNumFormatter::Normalize(long double value)
{
    // Zero, infinities and NaN are returned as they are, since log10 of zero is minus infinity.
    if (value == 0.0L || !std::isfinite(value))
        return value;
    const long double a = std::fabs(value);
    const int shift = kDecimalsAfterFirstDigit - DecimalExponent(a);
    long double result;
    if (shift >= 0) {
        const long double scale = PowerOfTen(shift);
        result = RoundHalfAway(a * scale) / scale;
    } else {
        const long double scale = PowerOfTen(-shift);
        result = RoundHalfAway(a / scale) * scale;
    }
    // The sign is put back only after rounding the magnitude, so a negative half goes further from
    // zero as well.
    return value < 0 ? -result : result;
}

bool TcNumFormatter::Equals(long double a, long double b)
{
    return std::fabs(Normalize(a) - Normalize(b)) < kTolerance;
}

bool TcNumFormatter::IsSeparator(QChar c)
{
    return c == QLatin1Char(',') || c == QLatin1Char('.');
}

QChar TcNumFormatter::OnPressTextBox(const TcTextField& field, QChar key)
{
    if (IsSeparator(key)) {
        const QChar current = GetCurrent();
        // A second separator, or one with the caret at the start, is refused; otherwise either
        // separator key is turned into the current one.
        if (field.text.contains(current) || field.cursor <= 0)
            return NoKey;
        return current;
    }
    if (key == Backspace || key == Enter || (key >= QLatin1Char('0') && key <= QLatin1Char('9')))
        return key;
    return NoKey;
}

TcTextField TcNumFormatter::OnChangeTextBox(const TcTextField& field)
{
    return Clean(field, kAnyDecimals);
}

TcTextField TcNumFormatter::OnChangeRoundedTextBox(const TcTextField& field, int decimals)
{
    return Clean(field, decimals);
}

// Walks the text once. The caret keeps its place among the kept characters.
TcTextField TcNumFormatter::Clean(const TcTextField& field, int decimals)
{
    const QChar current = GetCurrent();
    // Only the first current separator can be kept; the other separator character never matches
    // this position and is dropped. With "12,345", current "," and two decimals, "3" and "4" are
    // kept and "5" is dropped.
    const qsizetype separatorAt = field.text.indexOf(current);
    qsizetype copiedSeparatorAt = -1;
    TcTextField result;
    result.cursor = field.cursor;
    for (qsizetype i = 0; i < field.text.size(); ++i) {
        const QChar c = field.text.at(i);
        bool keep = false;
        // Only ASCII digits are kept; digits of other scripts are dropped.
        if (c.isDigit() && c.unicode() < 128)
            keep = copiedSeparatorAt < 0 || i - copiedSeparatorAt <= decimals;
        else if (IsSeparator(c) && i == separatorAt && i > 0) {
            keep = true;
            copiedSeparatorAt = i;
        }
        if (keep)
            result.text += IsSeparator(c) ? current : c;
        else if (i < field.cursor)
            --result.cursor;
    }
    return result;
}

QString TcNumFormatter::OnLeaveTextBox(const QString& text)
{
    const QString trimmed = text.trimmed();
    // An empty or blank field is written back as "0".
    return trimmed.isEmpty() ? QStringLiteral("0") : trimmed;
}

double TcNumFormatter::ScaledHalfAwayExact(double value, int decimals)
{
    // The product is split into its rounded value and its exact error, so the
    // rounding of the multiplication itself cannot push a value onto a half.
    const double scale = std::pow(10.0, decimals); // exact up to 10^22
    const double product = value * scale;
    // fma gives the exact difference between the true product and its rounded value. For 2.675 and
    // two decimals the product rounds to 267.5 while the error is negative, so the code below
    // returns 267.
    const double error = std::fma(value, scale, -product);
    const double whole = std::trunc(product);
    if (std::fabs(product - whole) != 0.5)
        return std::round(product); // the error cannot cross a half
    // One step further from zero than the truncated value: 268 for 267.5, -268 for -267.5.
    const double away = whole + std::copysign(1.0, product);
    if (error == 0.0)
        return away;
    return (error > 0.0) == (product > 0.0) ? away : whole;
}
