/*
 * Tests the input filters installed on a QLineEdit. The decimal field runs under the Russian
 * locale, where the comma is the separator, and is checked both typed and pasted, with an optional
 * cap on decimals. The digit field has a length limit. Typed cases are given as pairs of typed and
 * expected text.
 */
#include "platform/widgets/TcNumericInput.h"

#include "support/LocaleScope.h"

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QTest>

namespace {

struct TypingCase
{
    // Keys typed one by one, as UTF-8.
    const char* typed;
    // The text the field must hold afterwards.
    const char* expected;
};

class TcNumericInputTest : public ::testing::TestWithParam<TypingCase>
{
};

TEST_P(TcNumericInputTest, DecimalFieldUnderCommaSeparator)
{
    LocaleScope locale(LocaleScope::Russian());
    QLineEdit field;
    TcNumericInput::InstallDecimal(&field);
    QTest::keyClicks(&field, QString::fromUtf8(GetParam().typed));
    EXPECT_EQ(field.text(), QString::fromUtf8(GetParam().expected));
}

INSTANTIATE_TEST_SUITE_P(Keys, TcNumericInputTest,
                         ::testing::Values(TypingCase{"1.5", "1,5"},    // point becomes the separator
                                           TypingCase{"1,5,2", "1,52"}, // a second one is refused
                                           TypingCase{".5", "5"},       // none at the start
                                           TypingCase{"-a 7", "7"}));   // no sign, letters or blanks

TEST(TcNumericInput, PastedTextIsCleaned)
{
    LocaleScope locale(LocaleScope::Russian());
    QLineEdit field;
    TcNumericInput::InstallDecimal(&field);
    // Text set in code also passes through the filter: the point grouping is dropped, so "1.234,5"
    // becomes "1234,5".
    field.setText(QStringLiteral("1.234,5"));
    EXPECT_EQ(field.text(), QStringLiteral("1234,5"));

    QLineEdit rounded;
    // The second argument caps the digits after the comma, so "3,14159" is left as "3,14".
    TcNumericInput::InstallDecimal(&rounded, 2);
    rounded.setText(QStringLiteral("3,14159"));
    EXPECT_EQ(rounded.text(), QStringLiteral("3,14"));
}

TEST(TcNumericInput, DigitFieldTakesDigitsUpToItsLength)
{
    QLineEdit field;
    TcNumericInput::InstallDigits(&field, 5);
    // The letter and the comma are dropped and typing stops at five digits: 1, 2, 3, 4, 5 are kept
    // and the rest is refused.
    QTest::keyClicks(&field, QStringLiteral("12a3,45678"));
    EXPECT_EQ(field.text(), QStringLiteral("12345"));
}

} // namespace
