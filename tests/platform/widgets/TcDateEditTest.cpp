/*
 * Tests the masked date field under the locale set by LocaleScope: its format, the empty mask, how
 * typed digits fill it, its validation message, and another locale's field order. RecordedMessages
 * captures the messages Check raises, so the exact texts can be compared.
 */
#include "platform/widgets/TcDateEdit.h"

#include "support/LocaleScope.h"
#include "support/QtPrinters.h"
#include "support/RecordedMessages.h"

#include <gtest/gtest.h>

#include <QTest>

TEST(TcDateEditTest, RussianMaskStartsEmptyAndTakesTypedDates)
{
    LocaleScope scope(LocaleScope::Russian());
    EXPECT_EQ(TcDateEdit::DateFormat(), QStringLiteral("dd.MM.yyyy"));
    TcDateEdit edit;
    EXPECT_TRUE(edit.IsEmpty());
    EXPECT_TRUE(edit.IsValid());
    EXPECT_FALSE(edit.Date().isValid());
    // An empty field shows only the separators and blanks of dd.MM.yyyy.
    EXPECT_EQ(edit.displayText(), QStringLiteral("  .  .    "));

    // Only digits are typed and the mask supplies the dots, so "14102016" reads 14.10.2016.
    QTest::keyClicks(&edit, QStringLiteral("14102016"));
    EXPECT_EQ(edit.displayText(), QStringLiteral("14.10.2016"));
    EXPECT_EQ(edit.Date(), QDate(2016, 10, 14));

    edit.SetDate(QDate(2015, 4, 1));
    EXPECT_EQ(edit.displayText(), QStringLiteral("01.04.2015"));
    edit.Clear();
    EXPECT_TRUE(edit.IsEmpty());
    // One day before 1 January of year 1; the field shows this value as empty, the same as after
    // Clear.
    edit.SetDate(QDate(1, 1, 1).addDays(-1)); // the models' "no date"
    EXPECT_TRUE(edit.IsEmpty());
}

TEST(TcDateEditTest, InvalidOrHalfTypedDatesRaiseTheControlsOwnError)
{
    LocaleScope scope(LocaleScope::Russian());
    // The cases are 31 February, a half-typed date, a zero day and month, and month 13 with a
    // three-digit year.
    const char* invalid[] = {"31022016", "3112", "00002016", "1513201"};
    for (const char* typed : invalid) {
        // A fresh recorder and field in each round, so each case's messages are checked on their
        // own.
        RecordedMessages messages;
        TcDateEdit edit;
        QTest::keyClicks(&edit, QString::fromLatin1(typed));
        EXPECT_FALSE(edit.IsEmpty()) << typed;
        EXPECT_FALSE(edit.IsValid()) << typed;
        EXPECT_FALSE(edit.Check()) << typed;
        // Exactly one message, built from the text the field shows. For "3112" that is the partly
        // filled mask.
        EXPECT_EQ(messages->Texts(), QStringList{TcDateEdit::InvalidDateText(edit.displayText())}) << typed;
    }
    RecordedMessages messages;
    TcDateEdit edit;
    EXPECT_TRUE(edit.Check()); // empty is allowed
    EXPECT_TRUE(messages->Texts().isEmpty());
}

TEST(TcDateEditTest, OtherLocalesGetTheirOwnOrderWithFourDigitYears)
{
    LocaleScope scope(LocaleScope::English());
    EXPECT_EQ(TcDateEdit::DateFormat(), QStringLiteral("MM/dd/yyyy"));
    TcDateEdit edit;
    // The English layout puts the month first, so "12312016" becomes 31 December 2016.
    QTest::keyClicks(&edit, QStringLiteral("12312016"));
    EXPECT_EQ(edit.Date(), QDate(2016, 12, 31));
}
