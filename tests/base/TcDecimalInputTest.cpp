/*
 * Tests TcDecimalInput::Normalize, which turns typed decimal separators of either kind into the
 * system locale's separator and collapses runs of them within a given number of passes. Each case
 * sets its system locale through LocaleScope before normalising.
 */
#include "base/TcDecimalInput.h"

#include "support/LocaleScope.h"

#include <gtest/gtest.h>

TEST(TcDecimalInputTest, SeparatorsBecomeTheSystemsAndDoubledOnesCollapse)
{
    const struct
    {
        QLocale system;
        const char* typed;
        const char* taken;
    } cases[] = {
        {LocaleScope::Russian(), "1..5", "1,5"}, {LocaleScope::Russian(), "1,,,,5", "1,5"},
        {LocaleScope::Russian(), "2.5", "2,5"},  {LocaleScope::English(), "1,,5", "1.5"},
        {LocaleScope::English(), "1..5", "1.5"}, {LocaleScope::English(), "12", "12"},
    };
    for (const auto& test : cases) {
        // The scope is built inside the loop, so each row runs under its own locale.
        const LocaleScope locale(test.system);
        EXPECT_EQ(TcDecimalInput::Normalize(QString::fromLatin1(test.typed), TcDecimalInput::AirPasses),
                  QString::fromLatin1(test.taken))
            << test.typed;
    }
}

// Each pass halves a run of separators: the air grid's 11 passes leave two
// of 4096, the other grids' 21 one.
TEST(TcDecimalInputTest, PassesBoundTheRunsThatCollapse)
{
    const LocaleScope locale(LocaleScope::English());
    const QString typed = QStringLiteral("1") + QString(4096, QLatin1Char('.')) + QStringLiteral("5");
    // With AirPasses the 4096 points are not reduced to one, so the result keeps a doubled
    // separator.
    EXPECT_EQ(TcDecimalInput::Normalize(typed, TcDecimalInput::AirPasses), QStringLiteral("1..5"));
    EXPECT_EQ(TcDecimalInput::Normalize(typed, TcDecimalInput::OtherPasses), QStringLiteral("1.5"));
}
