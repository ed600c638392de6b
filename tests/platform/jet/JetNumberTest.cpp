/*
 * Pins down the numeric rules of `JetNumber`. `Round` rounds half to even on the value scaled in
 * double. `ToText` writes up to fifteen significant digits, switching to exponent form with a
 * signed two-digit exponent. `Parse` accepts only fully numeric, finite text, and the short and
 * long conversions round half to even and throw `JetNumberError` out of range.
 */
#include "platform/jet/JetNumber.h"

#include <gtest/gtest.h>

#include <cmath>

TEST(JetNumber, RoundHalvesToEvenOnTheScaledDouble)
{
    EXPECT_EQ(JetNumber::Round(2.5, 0), 2.0);
    EXPECT_EQ(JetNumber::Round(3.5, 0), 4.0);
    EXPECT_EQ(JetNumber::Round(-2.5, 0), -2.0);
    // 0.125 scales to exactly 12.5, which rounds to the even 12; a tiny nudge above the half on
    // the next lines rounds up instead.
    EXPECT_EQ(JetNumber::Round(0.125, 2), 0.12);
    EXPECT_EQ(JetNumber::Round(0.135, 2), 0.14);
    EXPECT_EQ(JetNumber::Round(0.125 + 0.000001, 2), 0.13);
    // The scaling happens in double: 2.675 * 100 is exactly 267.5 there, and
    // 0.145 * 100 falls below the half.
    EXPECT_EQ(JetNumber::Round(2.675, 2), 2.68);
    EXPECT_EQ(JetNumber::Round(0.145, 2), 0.14);
    EXPECT_EQ(JetNumber::Round(0.145 + 0.000001, 2), 0.15);
    EXPECT_EQ(JetNumber::Round(1.0 / 3.0, 12), 0.333333333333);
    // A negative value that rounds to zero yields +0, not -0.
    EXPECT_FALSE(std::signbit(JetNumber::Round(-0.004, 2)));
    // A negative number of digits throws.
    EXPECT_THROW(JetNumber::Round(1.0, -1), JetNumberError);
}

TEST(JetNumber, TextHasFifteenSignificantDigitsAndJetExponents)
{
    const struct
    {
        double value;
        const char* text;
    } cases[] = {
        {0.1 + 0.2, "0.3"},
        {6.0, "6"},
        {2.5, "2.5"},
        {-0.75, "-0.75"},
        {1.0 / 3.0, "0.333333333333333"},
        {1234567.5, "1234567.5"},
        {123456789012345.0, "123456789012345"},
        {1e15, "1E+15"},
        {1e20, "1E+20"},
        {0.0001, "0.0001"},
        {0.00001, "1E-05"},
        {1.5e-7, "1.5E-07"},
        {0.0, "0"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(JetNumber::ToText(c.value).toStdString(), c.text) << c.value;
}

TEST(JetNumber, ParsesNumericTextOnly)
{
    EXPECT_EQ(JetNumber::Parse(QStringLiteral(" 12.5 ")), 12.5);
    EXPECT_EQ(JetNumber::Parse(QStringLiteral("-3")), -3.0);
    EXPECT_EQ(JetNumber::Parse(QStringLiteral("+4")), 4.0);
    EXPECT_EQ(JetNumber::Parse(QStringLiteral("1E-5")), 1e-5);
    EXPECT_FALSE(JetNumber::Parse(QStringLiteral("abc")).has_value());
    EXPECT_FALSE(JetNumber::Parse(QStringLiteral("")).has_value());
    EXPECT_FALSE(JetNumber::Parse(QStringLiteral("1.5x")).has_value());
    // NaN and infinity spellings are rejected even though they are valid C library input.
    EXPECT_FALSE(JetNumber::Parse(QStringLiteral("nan")).has_value());
    EXPECT_FALSE(JetNumber::Parse(QStringLiteral("-inf")).has_value());
    // The text round trip is the value rounded to 15 significant digits.
    EXPECT_EQ(*JetNumber::Parse(JetNumber::ToText(0.1 + 0.2)), 0.3);
}

TEST(JetNumber, ConversionsToIntegersRoundToEvenAndCheckTheRange)
{
    EXPECT_EQ(JetNumber::ToShort(2.5), 2);
    EXPECT_EQ(JetNumber::ToShort(3.5), 4);
    EXPECT_EQ(JetNumber::ToLong(-2.5), -2);
    EXPECT_EQ(JetNumber::ToLong(2147483647.0), 2147483647);
    // 32768 is one past the top of the short range, and 2147483648 one past the top of the long
    // range.
    EXPECT_THROW(JetNumber::ToShort(32768), JetNumberError);
    EXPECT_THROW(JetNumber::ToLong(2147483648.0), JetNumberError);
}
