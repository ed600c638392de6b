/*
 * Checks the rounding helpers of TcCalcNumber against decimal expectations: R2 rounds to two
 * decimals with halves away from zero, N keeps twelve decimals within fourteen significant digits,
 * M keeps fourteen significant digits, Round takes any count of decimals, and Money turns
 * negatives into zero. The tables go through ExpectCases, which calls the function under test on
 * each input and compares the result with a tolerance relative to the expected value.
 */
#include "base/TcCalcNumber.h"

#include <gtest/gtest.h>

namespace {

// One table row: a label printed on failure, the value passed to the function, and the decimal it
// must give.
struct Case
{
    const char* name;
    long double input;
    long double expected;
};

// Expected values are decimals; the result must be the long double nearest
// to them, so compare with a tolerance far below the last kept digit.
void ExpectCases(long double (*f)(long double), std::initializer_list<Case> cases)
{
    for (const Case& c : cases) {
        const long double result = f(c.input);
        // Relative bound of 1e-17 of the expected magnitude, plus 1e-30 so that an expected zero
        // still gets a bound above zero; for 104.80 the bound is about 1.05e-15.
        const long double tolerance = 1e-17L * (c.expected < 0 ? -c.expected : c.expected) + 1e-30L;
        // The double comparison gives gtest's readable numbers; the check below repeats it in long
        // double, where the cast to double would blur the last digits.
        EXPECT_NEAR(static_cast<double>(result), static_cast<double>(c.expected), static_cast<double>(tolerance))
            << c.name;
        EXPECT_LE(result > c.expected ? result - c.expected : c.expected - result, tolerance) << c.name;
    }
}

TEST(TcCalcNumberTest, MoneyRoundsHalvesAwayFromZero)
{
    // Inputs without the L suffix are doubles, so 104.795 and 2.675 arrive a little below their
    // decimal half and must still round up.
    ExpectCases(TcCalcNumber::R2, {
                                      {"below a half", 2.344L, 2.34L},
                                      {"exact binary half", 1.125L, 1.13L},
                                      {"decimal half stored below it", 104.795, 104.80L},
                                      {"decimal half of a double", 2.675, 2.68L},
                                      {"decimal half of a product", 0.5L * 209.59, 104.80L},
                                      {"negative half", -2.675, -2.68L},
                                      {"just below a half", 2.674999, 2.67L},
                                      {"large amount", 12345678.905, 12345678.91L},
                                      {"tiny negative is 0", -0.001L, 0.0L},
                                      {"zero", 0.0L, 0.0L},
                                  });
    // A tiny negative must round to +0, not -0; the two compare equal, so only signbit tells them
    // apart.
    EXPECT_FALSE(std::signbit(TcCalcNumber::R2(-0.001L)));
}

TEST(TcCalcNumberTest, AmountsKeepTwelveDecimalsAndFourteenDigits)
{
    // 0.1 + 0.2 is a double slightly above 0.3; keeping twelve decimals drops the excess.
    ExpectCases(TcCalcNumber::N, {
                                     {"twelve decimals kept", 0.123456789012L, 0.123456789012L},
                                     {"thirteenth decimal rounds", 0.1234567890125L, 0.123456789013L},
                                     {"sixteen digits cut to fourteen", 1234.567890123456L, 1234.5678901235L},
                                     {"binary noise removed", 0.1 + 0.2, 0.3L},
                                     {"negative", -0.0000000000005L, -0.000000000001L},
                                     {"whole", 1500.0L, 1500.0L},
                                 });
}

TEST(TcCalcNumberTest, NormaliseKeepsFourteenSignificantDigits)
{
    ExpectCases(TcCalcNumber::M, {
                                     {"fourteen digits", 123456789.123456789L, 123456789.12346L},
                                     {"small", 0.000012345678901234567L, 0.000012345678901235L},
                                     {"zero", 0.0L, 0.0L},
                                 });
}

TEST(TcCalcNumberTest, RoundToAnyNumberOfDecimals)
{
    // Both signs of 2.5 go away from zero, which rounding halves to even would not do.
    EXPECT_EQ(TcCalcNumber::Round(2.5L, 0), 3.0L);
    EXPECT_EQ(TcCalcNumber::Round(-2.5L, 0), -3.0L);
    // 0.0625 is exact in binary, so its third decimal is a true half and goes up to 0.063.
    EXPECT_EQ(TcCalcNumber::Round(0.0625L, 3), 0.063L);
}

TEST(TcCalcNumberTest, NegativePaymentsAreZero)
{
    // A negative payment becomes +0, again checked with signbit; a positive one is rounded as R2
    // rounds it.
    EXPECT_EQ(TcCalcNumber::Money(-12.5L), 0.0L);
    EXPECT_FALSE(std::signbit(TcCalcNumber::Money(-12.5L)));
    EXPECT_EQ(TcCalcNumber::Money(12.345L), TcCalcNumber::R2(12.345L));
}

} // namespace
