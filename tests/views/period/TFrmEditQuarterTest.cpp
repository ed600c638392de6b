/*
 * Exercises the quarter edit dialog on the fixture's first quarter: correction 2, five pages, and
 * both signatories with their dates. Each test builds a dialog for that quarter id, edits fields,
 * clicks Save and reads the row back through QuarterValue. Empty numbers and dates are stored as
 * NULL, and a failed date check keeps the dialog open with nothing written. For a foreign natural
 * person the accountant fields are hidden and stay as stored.
 */
#include "views/period/TFrmEditQuarter.h"

#include "platform/widgets/TcDateEdit.h"
#include "views/period/QuarterViewFixture.h"

#include <gtest/gtest.h>

#include <QDateTime>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

class EditQuarter : public QuarterViewFixture
{
protected:
    template <typename T>
    static T* Find(const QWidget& owner, const char* name)
    {
        // A missing child becomes a non-fatal failure that names it, and findChild's result is
        // returned as is.
        T* child = owner.findChild<T*>(QString::fromLatin1(name));
        EXPECT_NE(child, nullptr) << name;
        return child;
    }

    // As typed (QTest types ASCII keys only).
    static void Retype(QLineEdit* field, const QString& text)
    {
        // Selecting and deleting empties the field first, so the inserted text replaces the old
        // value instead of adding to it.
        field->selectAll();
        field->del();
        field->insert(text);
    }

    static void Save(TFrmEditQuarter& dialog) { Find<QPushButton>(dialog, "btnSave")->click(); }
};

TEST_F(EditQuarter, LoadsTheQuarterAsStored)
{
    TFrmEditQuarter dialog(nullptr, quarter.quarter);
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Редактирование"));
    EXPECT_EQ(dialog.objectName(), QStringLiteral("TFrmEditQuarter"));
    EXPECT_TRUE(Find<QRadioButton>(dialog, "rbCorrective")->isChecked());
    EXPECT_EQ(Find<QLineEdit>(dialog, "txtNumCorr")->text(), QStringLiteral("2"));
    EXPECT_EQ(Find<QLineEdit>(dialog, "txtPages")->text(), QStringLiteral("5"));
    EXPECT_EQ(Find<QLineEdit>(dialog, "txtDirector")->text(), QStringLiteral("Сидоров П. П."));
    // The stored dd.MM.yyyy strings load as dates: 14.10.2016 becomes 14 October 2016.
    EXPECT_EQ(Find<TcDateEdit>(dialog, "txtDateDir")->Date(), QDate(2016, 10, 14));
    EXPECT_EQ(Find<QLineEdit>(dialog, "txtGlBuh")->text(), QStringLiteral("Козлова А. О."));
    EXPECT_EQ(Find<TcDateEdit>(dialog, "txtDateGlBuh")->Date(), QDate(2016, 10, 15));
    EXPECT_EQ(Find<QLineEdit>(dialog, "txtDirector")->maxLength(), 255);
}

TEST_F(EditQuarter, SaveWritesNullsForEmptyNumbersAndDatesAndTheCorrectionNumber)
{
    TFrmEditQuarter dialog(nullptr, quarter.quarter);
    dialog.show();
    Find<QLineEdit>(dialog, "txtPages")->clear();
    Find<TcDateEdit>(dialog, "txtDateDir")->Clear();
    Retype(Find<QLineEdit>(dialog, "txtNumCorr"), QStringLiteral("7"));
    Retype(Find<QLineEdit>(dialog, "txtDirector"), QStringLiteral("Иванов \"И\""));
    Find<TcDateEdit>(dialog, "txtDateGlBuh")->Clear();
    // Digits typed into the cleared date field read as day, month and year, so 01042016 becomes 1
    // April 2016.
    QTest::keyClicks(Find<TcDateEdit>(dialog, "txtDateGlBuh"), QStringLiteral("01042016"));
    Save(dialog);

    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    // The cleared pages and director date are stored as NULL, not as zero or an empty string. The
    // quoted name is stored verbatim, and perv_corr stays -1 because Corrective is still chosen.
    EXPECT_TRUE(QuarterValue(QStringLiteral("pages")).isNull());
    EXPECT_TRUE(QuarterValue(QStringLiteral("date_dir")).isNull());
    EXPECT_EQ(QuarterValue(QStringLiteral("director")).toString(), QStringLiteral("Иванов \"И\""));
    EXPECT_EQ(QuarterValue(QStringLiteral("perv_corr")).toInt(), -1);
    EXPECT_EQ(QuarterValue(QStringLiteral("num_corr")).toInt(), 7);
    EXPECT_EQ(QuarterValue(QStringLiteral("date_gl_buh")).toDateTime().date(), QDate(2016, 4, 1));

    // An empty correction number is NULL as well.
    TFrmEditQuarter again(nullptr, quarter.quarter);
    // Clearing only the number makes the saved num_corr NULL.
    Find<QLineEdit>(again, "txtNumCorr")->clear();
    Save(again);
    EXPECT_TRUE(QuarterValue(QStringLiteral("num_corr")).isNull());
}

TEST_F(EditQuarter, SwitchingToPrimaryKeepsTheStoredCorrectionNumber)
{
    TFrmEditQuarter dialog(nullptr, quarter.quarter);
    QLineEdit* number = Find<QLineEdit>(dialog, "txtNumCorr");
    EXPECT_TRUE(number->isEnabled());
    // Primary empties and disables the number field, and going back to Corrective enables it
    // again.
    Find<QRadioButton>(dialog, "rbPrimary")->click();
    EXPECT_TRUE(number->text().isEmpty());
    EXPECT_FALSE(number->isEnabled());
    Find<QRadioButton>(dialog, "rbCorrective")->click();
    EXPECT_TRUE(number->isEnabled());
    Find<QRadioButton>(dialog, "rbPrimary")->click();
    Save(dialog);

    // Saving as primary stores 0 in perv_corr, but num_corr keeps its stored 2.
    EXPECT_EQ(QuarterValue(QStringLiteral("perv_corr")).toInt(), 0);
    EXPECT_EQ(QuarterValue(QStringLiteral("num_corr")).toInt(), 2);
}

TEST_F(EditQuarter, ForeignNaturalPersonLeavesTheAccountantUntouched)
{
    SetOrgType(QStringLiteral("foreign"));
    TFrmEditQuarter dialog(nullptr, quarter.quarter);
    // The label keeps its & mnemonic marker in the text.
    EXPECT_EQ(Find<QLabel>(dialog, "lblDirector")->text(), QStringLiteral("&ФИО иностранного физического лица:"));
    for (const char* name : {"txtGlBuh", "txtDateGlBuh", "lblGlBuh", "lblDateGlBuh"})
        EXPECT_TRUE(Find<QWidget>(dialog, name)->isHidden()) << name;
    // The height is fixed, since the minimum equals the maximum.
    EXPECT_GE(dialog.minimumHeight(), TFrmEditQuarter::kForeignHeight);
    EXPECT_EQ(dialog.minimumHeight(), dialog.maximumHeight());

    // Even an invalid date in the hidden accountant's field does not matter.
    Find<TcDateEdit>(dialog, "txtDateGlBuh")->setText(QStringLiteral("99.99.2016"));
    // With the accountant hidden, filling from the organisation sets only the director.
    Find<QPushButton>(dialog, "btnFillFromOrg")->click();
    EXPECT_EQ(Find<QLineEdit>(dialog, "txtDirector")->text(), QStringLiteral("Директоров Д. Д."));
    EXPECT_EQ(Find<QLineEdit>(dialog, "txtGlBuh")->text(), QString());
    Save(dialog);

    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(QuarterValue(QStringLiteral("director")).toString(), QStringLiteral("Директоров Д. Д."));
    // The accountant and the accountant's date stay as stored, even though the field showed empty
    // and held a bad date.
    EXPECT_EQ(QuarterValue(QStringLiteral("gl_buh")).toString(), QStringLiteral("Козлова А. О."));
    EXPECT_EQ(QuarterValue(QStringLiteral("date_gl_buh")).toDateTime().date(), QDate(2016, 10, 15));
}

TEST_F(EditQuarter, FillFromOrganisationTakesBothSignatories)
{
    TFrmEditQuarter dialog(nullptr, quarter.quarter);
    Find<QPushButton>(dialog, "btnFillFromOrg")->click();
    EXPECT_EQ(Find<QLineEdit>(dialog, "txtDirector")->text(), QStringLiteral("Директоров Д. Д."));
    EXPECT_EQ(Find<QLineEdit>(dialog, "txtGlBuh")->text(), QStringLiteral("Бухгалтерова Б. Б."));
}

TEST_F(EditQuarter, InvalidDateKeepsTheDialogOpenAndWritesNothing)
{
    const struct
    {
        const char* field;
        const char* typed;
    } cases[] = {{"txtDateDir", "31022016"}, {"txtDateGlBuh", "0104"}};
    for (const auto& test : cases) {
        // The recorder is cleared for each case so the check sees only that case's message.
        messages->Clear();
        TFrmEditQuarter dialog(nullptr, quarter.quarter);
        dialog.show();
        Retype(Find<QLineEdit>(dialog, "txtDirector"), QStringLiteral("Другой"));
        auto* date = Find<TcDateEdit>(dialog, test.field);
        date->Clear();
        // The cursor goes back to the start so the typed digits fill from the first position.
        date->setCursorPosition(0);
        QTest::keyClicks(date, QString::fromLatin1(test.typed));
        Save(dialog);

        EXPECT_TRUE(dialog.isVisible()) << test.field;
        EXPECT_NE(dialog.result(), QDialog::Accepted) << test.field;
        EXPECT_EQ(messages->Texts(), QStringList{TcDateEdit::InvalidDateText(date->displayText())}) << test.field;
        // The director typed next to the bad date is not written either.
        EXPECT_EQ(QuarterValue(QStringLiteral("director")).toString(), QStringLiteral("Сидоров П. П."));
    }
}
