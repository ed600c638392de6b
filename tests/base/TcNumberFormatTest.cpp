/*
 * Checks that TcNumberFormat::ToString writes a double as the 15-significant-digit general format,
 * using the decimal separator given to the constructor and an upper-case exponent with no plus
 * sign or leading zeros. The first test pins a table of chosen values. The second test compares
 * ToString with GeneralText, a rendering built on QLocale, over random bit patterns, scaled
 * money-like values, integers near 1e15 and a grid of small mantissas times powers of ten. It
 * reports only the first ten mismatches but counts all of them.
 */
#include "base/TcNumberFormat.h"

#include <gtest/gtest.h>

#include <QLocale>

#include <cmath>
#include <cstring>
#include <limits>
#include <random>

namespace {

TEST(TcNumberFormatTest, GeneralTextOfFifteenDigits)
{
    // Each case sits on a boundary. Negative zero prints as plain 0. 0.0001 stays in fixed form
    // while 0.00001 switches to exponent form. 0.1 + 0.2 loses its binary error at 15 digits.
    // 999999999999999.9 rounds up to 1E15 instead of printing sixteen nines. denorm_min tests a
    // three-digit negative exponent.
    const struct
    {
        double value;
        const char* text;
    } cases[] = {
        {0.0, "0"},
        {-0.0, "0"},
        {1.0, "1"},
        {-0.75, "-0,75"},
        {1234567.5, "1234567,5"},
        {100000.0, "100000"},
        {0.0001, "0,0001"},
        {0.00001, "1E-5"},
        {-0.000123, "-0,000123"},
        {0.1 + 0.2, "0,3"},
        {1.0 / 3.0, "0,333333333333333"},
        {123456789012345.0, "123456789012345"},
        {999999999999999.0, "999999999999999"},
        {999999999999999.9, "1E15"},
        {1e15, "1E15"},
        {1234567890123456.0, "1,23456789012346E15"},
        {1.5e-5, "1,5E-5"},
        {1e100, "1E100"},
        {std::numeric_limits<double>::denorm_min(), "4,94065645841247E-324"},
    };
    const TcNumberFormat format(QLatin1Char(','));
    for (const auto& c : cases)
        EXPECT_EQ(format.ToString(c.value), QString::fromLatin1(c.text)) << c.text;
    // The separator comes only from the constructor, so the same kind of value prints with a point
    // when a point is passed.
    EXPECT_EQ(TcNumberFormat(QLatin1Char('.')).ToString(-2.5), QStringLiteral("-2.5"));
}

// The text the format has always given: the general format of precision 15
// with a compact exponent. Every number must read the same whichever road
// the conversion takes.
QString GeneralText(double value)
{
    // OmitGroupSeparator keeps long integer parts such as 1234567 unbroken, matching the table
    // above.
    QLocale c = QLocale::c();
    c.setNumberOptions(QLocale::OmitGroupSeparator);
    // Qt's 'g' form writes a signed exponent of at least two digits, such as 1.5e-05 or 1e+15.
    QString text = c.toString(value, 'g', 15);
    const qsizetype at = text.indexOf(QLatin1Char('e'));
    if (at >= 0) {
        // The first character of the exponent is always its sign. It is removed whether it is '+'
        // or '-', and only '-' is put back.
        QString exponent = text.mid(at + 1);
        const bool negative = exponent.startsWith(QLatin1Char('-'));
        exponent.remove(0, 1);
        // Leading zeros are stripped but the last digit always stays. Trace: "1.5e-05" gives "05",
        // then "5", then "1.5E-5", and finally "1,5E-5".
        while (exponent.size() > 1 && exponent.startsWith(QLatin1Char('0')))
            exponent.remove(0, 1);
        text = text.left(at) + QStringLiteral("E") + (negative ? QStringLiteral("-") : QString()) + exponent;
    }
    return text.replace(QLatin1Char('.'), QLatin1Char(','));
}

TEST(TcNumberFormatTest, EveryKindOfNumberReadsAsTheGeneralFormat)
{
    const TcNumberFormat format(QLatin1Char(','));
    // A fixed seed makes every run draw the same values, so a failure can be reproduced.
    std::mt19937_64 random(20261213);
    std::uniform_int_distribution<quint64> bits;
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    int mismatches = 0;
    const auto check = [&](double value) {
        // Zero and non-finite values are skipped; zero is covered by the table above.
        if (value == 0.0 || !std::isfinite(value))
            return;
        const QString expected = GeneralText(value);
        const QString actual = format.ToString(value);
        // Only the first ten mismatches are printed to keep the output short. The counter still
        // grows for every mismatch and is checked at the end.
        if (actual != expected && ++mismatches <= 10)
            ADD_FAILURE() << qPrintable(expected) << " became " << qPrintable(actual);
    };
    for (int i = 0; i < 200000; ++i) {
        const quint64 pattern = bits(random);
        double value = 0;
        // Copying raw bits reaches every exponent, subnormals included, which a real distribution
        // would rarely produce.
        std::memcpy(&value, &pattern, sizeof value);
        check(value);
        // unit * 40 truncates to 0..39, so the scale is a power of ten from 1e-20 to 1e19.
        const double scale = std::pow(10.0, static_cast<int>(unit(random) * 40) - 20);
        check(std::round(unit(random) * 1e8) / 100 * scale); // kopecks at every magnitude
        check(-unit(random) * scale);
        check(std::round(unit(random) * 1e16)); // integers around the 15-digit edge
    }
    // Values of one to three significant digits at each exponent from -20 to 20 cross the switch
    // between fixed and exponent form at every magnitude.
    for (int exponent = -20; exponent <= 20; ++exponent)
        for (int mantissa = 1; mantissa < 1000; ++mantissa)
            check(mantissa * std::pow(10.0, exponent));
    EXPECT_EQ(mismatches, 0);
}

} // namespace
