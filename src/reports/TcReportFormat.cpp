/*
 * Turns values into report text that does not depend on the locale. Fixed builds the decimal text
 * itself from the whole number that TcNumFormatter scaled and rounded. The other formatters hand
 * the work to TcNumFormatter or to Qt with fixed formats.
 */
#include "reports/TcReportFormat.h"

#include "base/TcNumFormatter.h"

#include <array>
#include <charconv>
#include <cmath>

namespace {
// The decimal digits of a whole number held in a double, without a sign.
QString WholeDigits(double whole)
{
    // 400 chars hold every digit of the largest finite double (309 whole digits) written in fixed
    // form with no decimals.
    std::array<char, 400> buffer{};
    const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), std::fabs(whole),
                                      std::chars_format::fixed, 0);
    return QString::fromLatin1(buffer.data(), result.ptr - buffer.data());
}
}

QString TcReportFormat::Fixed(double value, int decimals)
{
    // scaled is treated as a whole number whose last `decimals` digits are the fraction.
    // Fixed(12.5, 2) gives 1250, then "1250", then "12.50".
    const double scaled = TcNumFormatter::ScaledHalfAwayExact(value, decimals);
    QString digits = WholeDigits(scaled);
    // Pads to decimals + 1 digits so that the text has a leading zero. With 2 decimals, scaled 5
    // becomes "005" and then "0.05".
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
