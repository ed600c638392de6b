/*
 * Tests the dialog that computes the water discharge coefficient K for suspended matter. When a
 * discharge norm was set, K = 1 / (Сф + Сдоп), with Сдоп chosen by one of two radio buttons. When
 * no norm was set, K is 1. Init fills the working copies: the norm flag, Сдоп and Сф. Every change
 * of norm, Сф or Сдоп recomputes K in the read-only field with a comma as the decimal separator.
 * An Сф that is no number reports an error and keeps the previous K, and OK is refused while it
 * stays so.
 */
#include "manage/TFrmWaterCoef.h"

#include "manage/ManageFixture.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace {

class TFrmWaterCoefTest : public ManageFixture
{
protected:
    // setCurrentText alone emits no activated signal, which Qt sends only on user choice, so the
    // handler is triggered by emitting it here.
    static void ChooseNorm(const TFrmWaterCoef& dialog, const char* text)
    {
        auto* norm = Child<QComboBox>(dialog, "cmbNorm");
        norm->setCurrentText(QString::fromUtf8(text));
        Q_EMIT norm->activated(norm->currentIndex());
    }

    // A click on the button's circle: the button is wider than its text.
    static void Check(const TFrmWaterCoef& dialog, const char* name)
    {
        auto* button = Child<QRadioButton>(dialog, name);
        // The vertical middle of the button, just inside its left edge.
        QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(6, button->height() / 2));
    }

    // Reads the coefficient as the read-only field shows it.
    static QString K(const TFrmWaterCoef& dialog) { return Child<QLineEdit>(dialog, "txtK")->text(); }
};

TEST_F(TFrmWaterCoefTest, ShowsTheTextsAndTheChoiceItWasGiven)
{
    TFrmWaterCoef dialog(nullptr);
    dialog.Init(true, 0.25, 0.5);
    dialog.show();
    EXPECT_EQ(dialog.windowTitle(), "Коэффициент к нормативу платы для взвешенных веществ");
    QStringList texts;
    for (const QLabel* label : dialog.findChildren<QLabel*>())
        texts << label->text();
    for (const char* text :
         {"Коэффициент рассчитывается по следующей формуле:", "K = ", "1", "___________", "Сф + Сдоп",
          "где:", "Сдоп - допустимое увелечение содержания взвешенных веществ для водного объекта.", "Сф =", ", мг/дм3",
          "Для сброса взвешенных веществ с данного объекта негативного воздействия", "установлен",
          "норматив предельно допустимых сбросов взвешенных веществ.", "К = "})
        EXPECT_TRUE(texts.contains(QString::fromUtf8(text))) << text;
    EXPECT_EQ(Child<QRadioButton>(dialog, "chkDop25")->text(), "Сдоп = 0,25 мг/дм3");
    EXPECT_EQ(Child<QRadioButton>(dialog, "chkDop75")->text(), "Сдоп = 0,75 мг/дм3");
    auto* norm = Child<QComboBox>(dialog, "cmbNorm");
    ASSERT_EQ(norm->count(), 2);
    EXPECT_EQ(norm->itemText(0), "был");
    EXPECT_EQ(norm->itemText(1), "не был");
    EXPECT_EQ(Child<QPushButton>(dialog, "btnOk")->text(), "ОК");
    EXPECT_TRUE(Child<QPushButton>(dialog, "btnOk")->isDefault());
    EXPECT_EQ(Child<QPushButton>(dialog, "btnCancel")->text(), "Отмена");
    EXPECT_TRUE(Child<QLineEdit>(dialog, "txtK")->isReadOnly());

    EXPECT_EQ(Child<QLineEdit>(dialog, "txtSf")->text(), "0,5");
    EXPECT_EQ(norm->currentText(), "был");
    EXPECT_TRUE(Child<QRadioButton>(dialog, "chkDop25")->isChecked());
    // 1 / (0,5 + 0,25) = 1,333…, shown with a comma.
    EXPECT_EQ(K(dialog), "1,33333333333333");
}

// Any Сдоп but 0,25 opens as 0,75; a norm that was not set gives K = 1.
TEST_F(TFrmWaterCoefTest, InitTakesTheWorkingCopies)
{
    TFrmWaterCoef dialog(nullptr);
    dialog.Init(false, 0.5, 0.25);
    EXPECT_TRUE(Child<QRadioButton>(dialog, "chkDop75")->isChecked());
    EXPECT_EQ(Child<QComboBox>(dialog, "cmbNorm")->currentText(), "не был");
    EXPECT_EQ(K(dialog), "1");
    EXPECT_FALSE(dialog.RbKEnabled());
    EXPECT_DOUBLE_EQ(dialog.SDop(), 0.75);
    EXPECT_DOUBLE_EQ(dialog.Cf(), 0.25);
}

TEST_F(TFrmWaterCoefTest, KFollowsEveryChange)
{
    const struct
    {
        const char* norm;
        const char* sf;
        const char* dop;
        const char* k;
    } cases[] = {
        {"не был", "0,5", "chkDop25", "1"}, {"был", "0,25", "chkDop75", "1"},   {"был", "0,25", "chkDop25", "2"},
        {"был", "0,5", "chkDop75", "0,8"},  {"был", "1,75", "chkDop25", "0,5"},
    };
    TFrmWaterCoef dialog(nullptr);
    dialog.Init(false, 0.75, 0.25);
    dialog.show();
    for (const auto& c : cases) {
        ChooseNorm(dialog, c.norm);
        // Typing would pass an empty field on the way, which is no number.
        Child<QLineEdit>(dialog, "txtSf")->setText(QString::fromUtf8(c.sf));
        Check(dialog, c.dop);
        EXPECT_EQ(K(dialog), QString::fromUtf8(c.k)) << c.norm << " " << c.sf << " " << c.dop;
    }
    // setText never passes through an empty value, so no error message is raised during the cases.
    EXPECT_EQ(Texts(), QStringList());
}

// The key filter lets digits and one separator through; a "." typed becomes
// the user's ",". (Emptying the field on the way is told as no number.)
TEST_F(TFrmWaterCoefTest, SfTakesNumbersOnly)
{
    TFrmWaterCoef dialog(nullptr);
    dialog.Init(true, 0.75, 0.25);
    dialog.show();
    auto* sf = Child<QLineEdit>(dialog, "txtSf");
    // The letters are dropped and "." becomes ",", giving 0,25. With Сдоп 0,75, K = 1 / 1 = 1.
    Type(sf, "0аб.2x5");
    EXPECT_EQ(sf->text(), "0,25");
    EXPECT_EQ(K(dialog), "1");
    // The second comma is refused: 1,25 + 0,75 = 2, so K = 0,5.
    Type(sf, "1,2,5");
    EXPECT_EQ(sf->text(), "1,25");
    EXPECT_EQ(K(dialog), "0,5");
}

// An empty Сф is no number: the user is told, K stays, OK is refused.
TEST_F(TFrmWaterCoefTest, SfThatIsNoNumberKeepsKAndTheDialogOpen)
{
    TFrmWaterCoef dialog(nullptr);
    dialog.Init(true, 0.25, 0.25);
    dialog.show();
    // 1 / (0,25 + 0,25) = 2 before Сф is emptied.
    ASSERT_EQ(K(dialog), "2");
    Type(Child<QLineEdit>(dialog, "txtSf"), "");
    EXPECT_EQ(K(dialog), "2");
    ASSERT_EQ(messages->Entries().size(), 1U);
    EXPECT_EQ(messages->Entries()[0].kind, TErMessageKind::Error);
    EXPECT_EQ(Texts(), QStringList{"Значение \"\" не является числом"});

    messages->Clear();
    QTest::mouseClick(Child<QPushButton>(dialog, "btnOk"), Qt::LeftButton);
    EXPECT_EQ(Texts(), QStringList{"Значение \"\" не является числом"});
    EXPECT_TRUE(dialog.isVisible());
    // The dialog was never accepted, so its result remains Rejected.
    EXPECT_EQ(dialog.result(), QDialog::Rejected);

    // Pasted letters are cleaned away: told once, for the cleaned text.
    messages->Clear();
    Child<QLineEdit>(dialog, "txtSf")->setText("абв");
    EXPECT_EQ(Child<QLineEdit>(dialog, "txtSf")->text(), "");
    EXPECT_EQ(Texts(), QStringList{"Значение \"\" не является числом"});

    // With no norm set, K needs no Сф; OK still takes Сф as a number.
    messages->Clear();
    ChooseNorm(dialog, "не был");
    EXPECT_EQ(K(dialog), "1");
    EXPECT_EQ(Texts(), QStringList());
}

TEST_F(TFrmWaterCoefTest, OkAndCancelCloseTheDialog)
{
    TFrmWaterCoef dialog(nullptr);
    dialog.Init(false, 0.75, 0.25);
    dialog.show();
    ChooseNorm(dialog, "был");
    Type(Child<QLineEdit>(dialog, "txtSf"), "0,5");
    QTest::mouseClick(Child<QPushButton>(dialog, "btnOk"), Qt::LeftButton);
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    // 1 / (0,5 + 0,75) = 0,8; the accessors return the values that were confirmed.
    EXPECT_EQ(dialog.KText(), "0,8");
    EXPECT_DOUBLE_EQ(dialog.Cf(), 0.5);
    EXPECT_TRUE(dialog.RbKEnabled());
    EXPECT_DOUBLE_EQ(dialog.SDop(), 0.75);

    TFrmWaterCoef cancelled(nullptr);
    cancelled.show();
    // Escape rejects and closes the dialog without any Init call.
    QTest::keyClick(&cancelled, Qt::Key_Escape);
    EXPECT_EQ(cancelled.result(), QDialog::Rejected);
    EXPECT_FALSE(cancelled.isVisible());
}

} // namespace
