/*
 * Tests the place coefficient of a waste row: which value a characteristic expects, how a value is
 * judged low, and which typed texts are taken. Only two values exist, 1 and 0.3.
 */
#include "calc/rows/TcWastePlaceFactor.h"

#include "base/TcNumFormatter.h"

#include <gtest/gtest.h>

namespace {

// Only a specialised landfill inside the industrial zone pays at 0.3.
TEST(TcWastePlaceFactorTest, TheCharacteristicChoosesTheCoefficient)
{
    EXPECT_EQ(TcWastePlaceFactor::Expected(true, true), 0.3);
    EXPECT_EQ(TcWastePlaceFactor::Expected(true, false), 1.0);
    EXPECT_EQ(TcWastePlaceFactor::Expected(false, true), 1.0);
    EXPECT_EQ(TcWastePlaceFactor::Expected(false, false), 1.0);
    EXPECT_TRUE(TcWastePlaceFactor::IsLow(0.3));
    // 0.1 + 0.2 is not exactly 0.3 in binary, so IsLow compares within a tolerance.
    EXPECT_TRUE(TcWastePlaceFactor::IsLow(0.1 + 0.2));
    EXPECT_FALSE(TcWastePlaceFactor::IsLow(1.0));
}

// 0.3 is taken as the program writes it; the other separator is refused.
TEST(TcWastePlaceFactorTest, OnlyItsTwoValuesAreTaken)
{
    const QString low = TcWastePlaceFactor::LowText();
    EXPECT_EQ(low, QStringLiteral("0") + TcNumFormatter::GetCurrent() + QStringLiteral("3"));
    QString otherSeparator = low;
    // The separator sits at index 1 of "0?3" and is swapped for the one the formatter calls
    // incorrect.
    otherSeparator[1] = TcNumFormatter::GetIncorrect();
    const struct
    {
        QString typed;
        std::optional<double> taken;
    } cases[] = {
        {"1", 1.0},
        {" 1 ", 1.0},
        {low, 0.3},
        {" " + low, 0.3},
        {otherSeparator, std::nullopt},
        {"0", {}},
        {"", std::nullopt},
        {"1.0", std::nullopt},
        {"3", std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(TcWastePlaceFactor::Parse(c.typed), c.taken) << c.typed.toStdString();
}

} // namespace
