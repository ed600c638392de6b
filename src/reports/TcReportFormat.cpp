#include "reports/TcReportFormat.h"

#include "storage/TcNumFormatter.h"

#include <array>
#include <charconv>
#include <cmath>

namespace {
// value × 10^decimals rounded to a whole number, halves away from zero. The
// product is split into its rounded value and its exact error, so a value
// stored a little below a half (2.675) is not pushed up by the rounding of
// the multiplication itself.
double ScaledAwayFromZero(double value, int decimals)
{
    const double scale = std::pow(10.0, decimals); // exact up to 10^22
    const double product = value * scale;
    const double error = std::fma(value, scale, -product);
    const double whole = std::trunc(product);
    if (std::fabs(product - whole) != 0.5)
        return std::round(product);
    const double away = whole + std::copysign(1.0, product);
    if (error == 0.0)
        return away;
    return (error > 0.0) == (product > 0.0) ? away : whole;
}

// The decimal digits of a whole number held in a double, without a sign.
QString WholeDigits(double whole)
{
    std::array<char, 400> buffer{};
    const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), std::fabs(whole),
                                      std::chars_format::fixed, 0);
    return QString::fromLatin1(buffer.data(), result.ptr - buffer.data());
}
}

QString TcReportFormat::Fixed(double value, int decimals)
{
    const double scaled = ScaledAwayFromZero(value, decimals);
    QString digits = WholeDigits(scaled);
    if (digits.size() <= decimals)
        digits = QString(decimals + 1 - digits.size(), QLatin1Char('0')) + digits;
    if (decimals > 0)
        digits.insert(digits.size() - decimals, QLatin1Char('.'));
    return scaled < 0.0 ? QLatin1Char('-') + digits : digits; // a rounded zero has no sign
}

QString TcReportFormat::General(double value)
{
    return TcNumFormatter::Dot().ToString(value);
}

QString TcReportFormat::Integer(qint64 value)
{
    return QString::number(value);
}

QString TcReportFormat::Boolean(bool value)
{
    return value ? QStringLiteral("true") : QStringLiteral("false");
}

QString TcReportFormat::Date(const QDate& value)
{
    return value.toString(QStringLiteral("yyyy-MM-dd"));
}
