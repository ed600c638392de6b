/*
 * Tests the rules for the danger class of a waste row. Editable decides whether the class cell
 * opens from the row's user-defined flag, its code and the stored class. Take judges a typed class
 * and returns a verdict and the value kept. TakeIndustry and HasIndustry govern the
 * kind-of-industry text, which only class 5 carries.
 */
#include "calc/rows/TcWasteClass.h"

#include <gtest/gtest.h>

namespace {

using TVerdict = TcWasteClass::TVerdict;

// A full code whose last digit is 4 fixes the class at 4.
const QString kClass4 = QStringLiteral("11101111494");
// A code ending in 0 leaves the class to the user.
const QString kOpen = QStringLiteral("99999999990");
const QString kOther = QStringLiteral("1. Прочие виды");

// The class cell opens where the code leaves the class to the user, or where
// the stored class disagrees with the code (so the code's class can come back).
TEST(TcWasteClassTest, TheCellOpensUnlessTheCodeFixesTheStoredClass)
{
    const struct
    {
        const char* name;
        bool isCustom;
        QString fkko;
        QString stored;
        bool editable;
    } cases[] = {
        {"code ending in 4, class 4", false, kClass4, "4", false},
        {"code ending in 4, class 3 stored", false, kClass4, "3", true},
        {"code ending in 0, class 5", false, kOpen, "5", true},
        {"no code, no class", false, "", "", false},
        {"no code, class 2", false, "", "2", true},
        {"user-defined waste", true, kOpen, "5", false},
    };
    // With no code and no stored class the cell stays shut, but a stored class without a code
    // opens it. A user-defined waste never opens it here.
    for (const auto& c : cases)
        EXPECT_EQ(TcWasteClass::Editable(c.isCustom, c.fkko, c.stored), c.editable) << c.name;
}

TEST(TcWasteClassTest, ATypedClassIsOneToFiveUnlessTheCodeFixesIt)
{
    const struct
    {
        const char* name;
        bool isCustom;
        QString fkko;
        QString typed;
        TVerdict verdict;
        int value;
    } cases[] = {
        {"the code's own class", false, kClass4, "4", TVerdict::Taken, 4},
        {"another class than the code's", false, kClass4, "3", TVerdict::FixedByCode, 4},
        {"nonsense on a fixed code", false, kClass4, "x", TVerdict::FixedByCode, 4},
        {"open code, class 3 with spaces", false, kOpen, " 3 ", TVerdict::Taken, 3},
        {"open code, class 6", false, kOpen, "6", TVerdict::Invalid, 0},
        {"open code, nothing", false, kOpen, "", TVerdict::Invalid, 0},
        {"open code, class 0", false, kOpen, "0", TVerdict::Invalid, 0},
        {"user-defined with a class-4 code", true, kClass4, "2", TVerdict::Taken, 2},
        {"user-defined, class 7", true, kClass4, "7", TVerdict::Invalid, 0},
    };
    for (const auto& c : cases) {
        // A code that fixes the class answers FixedByCode with the code's class 4, even for "3" or
        // "x". A user-defined waste ignores the code and accepts only 1 to 5.
        const TcWasteClass::TTaken taken = TcWasteClass::Take(c.isCustom, c.fkko, c.typed);
        EXPECT_EQ(taken.verdict, c.verdict) << c.name;
        if (c.verdict != TVerdict::Invalid) {
            // The value is checked only when the verdict is not Invalid.
            EXPECT_EQ(taken.value, c.value) << c.name;
        }
    }
}

TEST(TcWasteClassTest, AKindOfIndustryOnlyForClass5)
{
    const struct
    {
        QString classText;
        QString typed;
        TVerdict verdict;
    } cases[] = {
        {"5", kOther, TVerdict::Taken},
        {"5", QStringLiteral("3. Отходы, сформированные в добывающей промышленности"), TVerdict::Taken},
        {"5", QStringLiteral("4. Прочее"), TVerdict::Invalid},
        {"5", "", TVerdict::Invalid},
        {"4", "", TVerdict::Taken},
        {"4", kOther, TVerdict::Cleared},
        {"", kOther, TVerdict::Cleared},
    };
    for (const auto& c : cases)
        EXPECT_EQ(TcWasteClass::TakeIndustry(c.classText, c.typed), c.verdict)
            << c.classText.toStdString() << " " << c.typed.toStdString();
    EXPECT_TRUE(TcWasteClass::HasIndustry("5"));
    EXPECT_FALSE(TcWasteClass::HasIndustry("4"));
}

} // namespace
