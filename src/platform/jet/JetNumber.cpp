/*
 * Implements Jet's number rules: banker's rounding to a number of decimals, text with 15
 * significant digits, parsing that accepts the locale's decimal comma, and integer conversions
 * that check their range. Errors are thrown as JetNumberError for the SQLite functions to report.
 */
#include "platform/jet/JetNumber.h"

#include <QLocale>

#include <cctype>
#include <charconv>
#include <cmath>
#include <cstring>

namespace {

double PowerOfTen(int n)
{
    // Exact powers up to 10^22 (the largest exactly representable).
    static const double table[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                                   1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
    // Larger exponents fall back to pow and may be inexact.
    return n <= 22 ? table[n] : std::pow(10.0, n);
}

bool IsBlank(char c)
{
    return c == ' ' || c == '\t';
}

} // namespace

double JetNumber::Round(double x, int digits)
{
    if (digits < 0)
        throw JetNumberError("Invalid procedure call or argument");
    if (!std::isfinite(x))
        return x;
    // For example, Round(0.125, 2) scales to 12.5, rounds to even as 12, and gives 0.12. When
    // scaling overflows, x is returned unchanged.
    const double scale = PowerOfTen(digits);
    const double scaled = x * scale;
    if (!std::isfinite(scaled))
        return x;
    const double rounded = RoundToEven(scaled) / scale;
    // No negative zero: -0.004 rounds to a plain 0, as Jet shows it.
    return rounded == 0.0 ? 0.0 : rounded;
}

double JetNumber::RoundToEven(double x)
{
    // nearbyint follows the current rounding mode, which is to-nearest-even.
    return std::nearbyint(x);
}

QByteArray JetNumber::ToUtf8(double x)
{
    // Also catches -0.0, so no "-0" appears.
    if (x == 0.0)
        return QByteArrayLiteral("0");
    char buffer[64];
    // The general format with precision 15 gives, for example, 0.1 + 0.2 as "0.3" and 1e20 as
    // "1e+20", which then becomes "1E+20".
    const auto end = std::to_chars(buffer, buffer + sizeof buffer, x, std::chars_format::general, 15).ptr;
    QByteArray text(buffer, int(end - buffer));
    const int e = text.indexOf('e');
    if (e >= 0)
        text[e] = 'E';
    return text;
}

QString JetNumber::ToText(double x)
{
    return QString::fromLatin1(ToUtf8(x));
}

std::optional<double> JetNumber::Parse(const QString& text)
{
    const QByteArray utf8 = text.toUtf8();
    return Parse(utf8.constData(), int(utf8.size()));
}

std::optional<double> JetNumber::Parse(const char* utf8, int size)
{
    int begin = 0;
    int end = size;
    while (begin < end && IsBlank(utf8[begin]))
        ++begin;
    while (end > begin && IsBlank(utf8[end - 1]))
        --end;
    // Spaces and tabs are trimmed. Empty text and text over 60 bytes are rejected, which keeps the
    // copy within the 64-byte buffer.
    if (begin == end || end - begin > 60)
        return std::nullopt;
    char buffer[64];
    int length = 0;
    // Commas become decimal points only when the text has a comma and the locale's decimal point
    // is a comma. Otherwise "1,5" stops from_chars at the comma and is rejected.
    const bool commaIsDecimal = std::memchr(utf8 + begin, ',', size_t(end - begin)) != nullptr
                                && QLocale().decimalPoint() == QLatin1String(",");
    for (int i = begin; i < end; ++i) {
        const char c = utf8[i];
        // Only a plus before the first copied character is dropped. A later "+" is kept, for
        // example in an exponent.
        if (c == '+' && length == 0)
            continue; // from_chars takes no leading plus
        buffer[length++] = (c == ',' && commaIsDecimal) ? '.' : c;
    }
    const int first = (length > 0 && buffer[0] == '-') ? 1 : 0;
    if (first >= length || !(std::isdigit(static_cast<unsigned char>(buffer[first])) || buffer[first] == '.'))
        return std::nullopt; // no "inf" or "nan"
    double value = 0.0;
    const auto [ptr, ec] = std::from_chars(buffer, buffer + length, value, std::chars_format::general);
    if (ec != std::errc() || ptr != buffer + length || length == 0)
        return std::nullopt;
    return value;
}

int JetNumber::ToShort(double x)
{
    const double rounded = RoundToEven(x);
    // Written so that NaN also fails the check. For example, 32767.5 rounds to 32768 and
    // overflows.
    if (!(rounded >= -32768.0 && rounded <= 32767.0))
        throw JetNumberError("Overflow");
    return int(rounded);
}

int JetNumber::ToLong(double x)
{
    const double rounded = RoundToEven(x);
    if (!(rounded >= -2147483648.0 && rounded <= 2147483647.0))
        throw JetNumberError("Overflow");
    return int(rounded);
}
