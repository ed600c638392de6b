/*
 * Tests TcNumFormatter. Its separator queries follow the system locale, given as LocaleScope's
 * second locale. Its fixed dot and comma forms ignore every locale, and each number format parses
 * only its own separator. Normalize keeps fourteen significant digits, and Equals tolerates binary
 * error only. The text-box handlers filter a key, clean edited text while keeping the caret, limit
 * decimals, and fill an empty field.
 */
#include "base/TcNumFormatter.h"

#include "base/TcError.h"
#include "support/LocaleScope.h"
#include "support/QtPrinters.h"

#include <gtest/gtest.h>

namespace {

const QChar kComma = QLatin1Char(',');
const QChar kDot = QLatin1Char('.');

// Picks a locale whose separator is the one given, used as the system locale in the table tests.
QLocale SystemWith(QChar separator)
{
    return separator == kComma ? LocaleScope::Russian() : LocaleScope::English();
}

} // namespace

TEST(TcNumFormatterTest, SeparatorsFollowTheSystemLocaleNotTheProgramFormat)
{
    {
        // The program locale is English but the system one is Russian, so the current separator is
        // the comma and Replace turns every point into one.
        LocaleScope scope(LocaleScope::English(), LocaleScope::Russian());
        EXPECT_EQ(TcNumFormatter::GetCurrent(), kComma);
        EXPECT_EQ(TcNumFormatter::GetIncorrect(), kDot);
        EXPECT_EQ(TcNumFormatter::Replace(QStringLiteral("1.5 2.5")), QStringLiteral("1,5 2,5"));
        EXPECT_EQ(TcNumFormatter::GetSystem().DecimalSeparator(), kComma);
    }
    {
        LocaleScope scope(LocaleScope::Russian(), LocaleScope::English());
        EXPECT_EQ(TcNumFormatter::GetCurrent(), kDot);
        EXPECT_EQ(TcNumFormatter::GetIncorrect(), kComma);
        EXPECT_EQ(TcNumFormatter::Replace(QStringLiteral("1,5")), QStringLiteral("1.5"));
    }
}

TEST(TcNumFormatterTest, FixedFormatsIgnoreEveryLocale)
{
    LocaleScope scope(LocaleScope::Russian());
    struct Case
    {
        double value;
        const char* dot;
    };
    // Fifteen significant digits are kept; the exponent form starts at 1E15 and below 0.0001, and
    // no grouping is added.
    const Case cases[] = {
        {0.75, "0.75"},
        {1234567.5, "1234567.5"}, // no grouping
        {-2.68, "-2.68"},
        {0.1 + 0.2, "0.3"}, // 15 significant digits hide the binary error
        {1.0 / 3.0, "0.333333333333333"},
        {123456789012345.0, "123456789012345"},
        {1e15, "1E15"},
        {0.0001, "0.0001"},
        {0.00001, "1E-5"},
        {-1.5e-7, "-1.5E-7"},
        {0.0, "0"},
        {-0.0, "0"},
        {42.0, "42"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(TcNumFormatter::ToDotString(c.value), QString::fromLatin1(c.dot)) << c.dot;
        // The comma form is the dot form with the point replaced, so one table checks both.
        QString comma = QString::fromLatin1(c.dot);
        comma.replace(kDot, kComma);
        EXPECT_EQ(TcNumFormatter::ToCommaString(c.value), comma) << c.dot;
    }
}

TEST(TcNumFormatterTest, NumberFormatParsesOnlyItsOwnSeparator)
{
    // Spaces around the text are accepted; the wrong separator or a non-number throws TcError.
    EXPECT_DOUBLE_EQ(TcNumFormatter::Comma().ToDouble(QStringLiteral(" 1,5 ")), 1.5);
    EXPECT_DOUBLE_EQ(TcNumFormatter::Dot().ToDouble(QStringLiteral("1E-5")), 1e-5);
    // The fifteen-digit dot text of 1/3 parses back to the same fifteen digits.
    EXPECT_DOUBLE_EQ(TcNumFormatter::Dot().ToDouble(TcNumFormatter::ToDotString(1.0 / 3.0)), 0.333333333333333);
    EXPECT_THROW(TcNumFormatter::Comma().ToDouble(QStringLiteral("1.5")), TcError);
    EXPECT_THROW(TcNumFormatter::Dot().ToDouble(QStringLiteral("1,5")), TcError);
    EXPECT_THROW(TcNumFormatter::Dot().ToDouble(QStringLiteral("abc")), TcError);
}

TEST(TcNumFormatterTest, NormalizeKeepsFourteenSignificantDigitsHalvesAwayFromZero)
{
    EXPECT_EQ(TcNumFormatter::ToDotString(static_cast<double>(TcNumFormatter::Normalize(123456789.123456789L))),
              QStringLiteral("123456789.12346"));
    // 12345678901234.5 has fifteen significant digits, so its half goes away from zero to ...235
    // for either sign.
    EXPECT_EQ(TcNumFormatter::Normalize(12345678901234.5L), 12345678901235.0L);
    EXPECT_EQ(TcNumFormatter::Normalize(-12345678901234.5L), -12345678901235.0L);
    EXPECT_EQ(TcNumFormatter::Normalize(1000.0L), 1000.0L); // exact power of ten
    EXPECT_EQ(TcNumFormatter::Normalize(0.0L), 0.0L);
    EXPECT_EQ(TcNumFormatter::ToDotString(static_cast<double>(TcNumFormatter::Normalize(0.000123456789012345678L))),
              QStringLiteral("0.00012345678901235"));
}

TEST(TcNumFormatterTest, EqualsToleratesBinaryErrorOnly)
{
    EXPECT_TRUE(TcNumFormatter::Equals(0.1 + 0.2, 0.3));
    EXPECT_TRUE(TcNumFormatter::Equals(-(0.1 + 0.2), -0.3));
    // A difference of 1e-7 is far beyond binary error, and equal magnitudes of opposite sign are
    // not equal either.
    EXPECT_FALSE(TcNumFormatter::Equals(0.3, 0.3000001));
    EXPECT_FALSE(TcNumFormatter::Equals(0.3, -0.3));
    EXPECT_TRUE(TcNumFormatter::Equals(0.0, 0.0));
}

TEST(TcNumFormatterTest, OnPressTextBoxFiltersOneKey)
{
    struct Case
    {
        QChar system;
        const char* text;
        int cursor;
        QChar key;
        QChar expected;
    };
    // NoKey is what a refused key becomes.
    const QChar none = TcNumFormatter::NoKey;
    // A separator key of either kind gives the system's separator, but only when the text has none
    // yet and the caret is not at the start. Digits 0 to 9, Backspace and Enter pass. Signs,
    // spaces, letters and digits of other scripts are refused.
    const Case cases[] = {
        {kComma, "12", 2, kDot, kComma}, // "." typed under a comma system gives ","
        {kComma, "12", 2, kComma, kComma},
        {kDot, "12", 1, kComma, kDot},
        {kComma, "1,2", 3, kDot, none}, // a second separator is refused
        {kComma, "1,2", 3, kComma, none},
        {kComma, "12", 0, kComma, none}, // not as the first character
        {kComma, "", 0, kDot, none},
        {kComma, "12", 1, QLatin1Char('7'), QLatin1Char('7')},
        {kComma, "", 0, QLatin1Char('0'), QLatin1Char('0')},
        {kComma, "12", 2, TcNumFormatter::Backspace, TcNumFormatter::Backspace},
        {kComma, "12", 2, TcNumFormatter::Enter, TcNumFormatter::Enter},
        {kComma, "12", 0, QLatin1Char('-'), none}, // no sign
        {kComma, "12", 2, QLatin1Char(' '), none},
        {kComma, "12", 2, QLatin1Char('e'), none},
        {kComma, "12", 2, QChar(0x0663), none}, // a digit of another script
    };
    for (const Case& c : cases) {
        // The program locale is C, so only the system locale decides the separator in each row.
        LocaleScope scope(QLocale::c(), SystemWith(c.system));
        const TcTextField field{QString::fromUtf8(c.text), c.cursor};
        EXPECT_EQ(TcNumFormatter::OnPressTextBox(field, c.key), c.expected)
            << c.text << " at " << c.cursor << " key " << int(c.key.unicode());
    }
}

TEST(TcNumFormatterTest, OnChangeTextBoxCleansTextAndKeepsTheCaretInPlace)
{
    struct Case
    {
        QChar system;
        const char* text;
        int cursor;
        const char* expected;
        int expectedCursor;
    };
    // The caret moves back once for each character dropped before it. For "1.234,5" with the caret
    // at 7, the point goes and the caret becomes 6. For "1,2,3" at 5, the second comma goes and it
    // becomes 4. For "1 000" at 1, the space lies after the caret, which stays at 1.
    const Case cases[] = {
        {kComma, "1.234,5", 7, "1234,5", 6}, // pasted: the point goes, the comma stays
        {kComma, "12,5", 4, "12,5", 4},
        {kComma, ",5", 2, "5", 1},       // a separator at the start is dropped
        {kComma, "1,2,3", 5, "1,23", 4}, // only the first separator stays
        {kComma, "a1b2", 4, "12", 2},
        {kComma, "-12", 3, "12", 2},
        {kComma, "1 000", 1, "1000", 1}, // dropped characters after the caret do not move it
        {kDot, "3.5", 3, "3.5", 3},
        {kDot, "3,5.1", 5, "35.1", 4},
        {kComma, "", 0, "", 0},
    };
    for (const Case& c : cases) {
        LocaleScope scope(QLocale::c(), SystemWith(c.system));
        const TcTextField result = TcNumFormatter::OnChangeTextBox({QString::fromUtf8(c.text), c.cursor});
        EXPECT_EQ(result.text, QString::fromUtf8(c.expected)) << c.text;
        EXPECT_EQ(result.cursor, c.expectedCursor) << c.text;
    }
}

TEST(TcNumFormatterTest, OnChangeRoundedTextBoxLimitsDecimals)
{
    struct Case
    {
        const char* text;
        int decimals;
        const char* expected;
    };
    // The text is cleaned first, so "1.234,567" becomes "1234,567" and then keeps one decimal,
    // "1234,5"; zero decimals leave the separator with nothing after it, "3,".
    const Case cases[] = {
        {"3,14159", 2, "3,14"}, {"3,1", 2, "3,1"},          {"314159", 2, "314159"}, // no separator, no limit
        {"3,14159", 0, "3,"},   {"1.234,567", 1, "1234,5"},
    };
    LocaleScope scope(QLocale::c(), LocaleScope::Russian());
    for (const Case& c : cases) {
        const QString text = QString::fromUtf8(c.text);
        // The caret starts at the end of the text and must end at the end of the shortened text.
        const TcTextField result = TcNumFormatter::OnChangeRoundedTextBox({text, static_cast<int>(text.size())},
                                                                          c.decimals);
        EXPECT_EQ(result.text, QString::fromUtf8(c.expected)) << c.text << " / " << c.decimals;
        EXPECT_EQ(result.cursor, result.text.size()) << c.text;
    }
}

TEST(TcNumFormatterTest, OnLeaveTextBoxGivesZeroForAnEmptyField)
{
    // Blank or null text becomes "0"; any other text is returned trimmed.
    EXPECT_EQ(TcNumFormatter::OnLeaveTextBox(QStringLiteral("   ")), QStringLiteral("0"));
    EXPECT_EQ(TcNumFormatter::OnLeaveTextBox(QString()), QStringLiteral("0"));
    EXPECT_EQ(TcNumFormatter::OnLeaveTextBox(QStringLiteral(" 12,5 ")), QStringLiteral("12,5"));
}
