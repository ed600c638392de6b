/*
 * Drives the dialog that creates a fixed site through its widgets and checks both the form and the
 * prom_s row it writes. The helpers ChooseKind, Row, Factor and Rows reach the dialog by object
 * name and the database by SQL. Each test builds a dialog, types into it and clicks btnCreate,
 * then compares the joined row string, the factor or the recorded messages with expected values.
 * The constructor's OKTMO and kind arguments preset the form, and the message recorder is cleared
 * between steps so each check sees only the newest texts.
 */
#include "manage/TFrmCreateProm.h"

#include "manage/ManageFixture.h"
#include "manage/TFraFixedWastePanel.h"
#include "support/PickerDriver.h"

#include <QComboBox>
#include <QLabel>
#include <QLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>

class TFrmCreatePromTest : public ManageFixture
{
protected:
    // Selects by visible text, so the title must match an item exactly; findText gives -1 for no
    // match, and setCurrentIndex(-1) leaves the combo with no selection.
    static void ChooseKind(TFrmCreateProm& dialog, const QString& title)
    {
        QComboBox* kinds = Child<QComboBox>(dialog, "cmbNv");
        kinds->setCurrentIndex(kinds->findText(title));
    }

    // Joins eight columns of prom_s with "|" using the query's & operator, so one string
    // comparison checks the whole row; an empty column shows as nothing between two bars, as in
    // "Цех|ул. Первая||0|0" where regnv is empty.
    static QString Row(int id)
    {
        return TcDbHelper::ScalarString("v", "select [id_org] & \"|\" & [type] & \"|\" & [oktmo] & \"|\" & [name] & "
                                             "\"|\" & [address] & \"|\" & [regnv] & \"|\" & [spec_polygon] & \"|\" "
                                             "& [prom_zona] as v from [prom_s] where [id] = "
                                                 + Num(id));
    }

    static double Factor(int id) { return Double("prom_s", "place_factor", id); }
    // Counts every prom_s row with no filter, so the total includes rows seeded by Fixed.
    static int Rows() { return TcDbHelper::Count("prom_s", QString()); }
};

// One dialog is switched through all three kinds in turn, so each case checks that labels, the
// waste panel and the height follow a change of kind and not only the initial one.
TEST_F(TFrmCreatePromTest, LabelsAndHeightFollowTheKind)
{
    TFrmCreateProm dialog(nullptr, true, true, "01000000", -1, org.org);
    dialog.show();
    EXPECT_EQ(dialog.windowTitle(), "Создание объекта");
    QComboBox* kinds = Child<QComboBox>(dialog, "cmbNv");
    ASSERT_EQ(kinds->count(), 3);
    EXPECT_EQ(kinds->itemText(0), "1. Атмосфера");
    EXPECT_EQ(kinds->itemText(1), "3. Вода");
    EXPECT_EQ(kinds->itemText(2), "4. Отходы");
    EXPECT_EQ(Child<QLabel>(dialog, "lblRegion")->text(), "Муниципальные образования Алтайского края");
    EXPECT_EQ(Child<QToolButton>(dialog, "btnOktmo")->text(), "...");
    EXPECT_EQ(Child<QToolButton>(dialog, "btnOktmo")->toolTip(), "Выбрать ОКТМО");
    EXPECT_EQ(Child<QLineEdit>(dialog, "edtName")->maxLength(), 255);
    EXPECT_EQ(Child<QLineEdit>(dialog, "edtAddress")->maxLength(), 255);
    const struct
    {
        const char *kind, *name, *address;
        bool waste;
        int height;
    } cases[] = {
        {"1. Атмосфера", "Наименование производственной территории", "Адрес", false, 247},
        {"3. Вода", "Наименование выпуска", "Адрес", false, 247},
        {"4. Отходы", "Наименование объекта негативного воздействия", "Адрес фактического местонахождения", true, 470},
    };
    for (const auto& c : cases) {
        ChooseKind(dialog, c.kind);
        EXPECT_EQ(Child<QLabel>(dialog, "lblName")->text(), c.name);
        EXPECT_EQ(Child<QLabel>(dialog, "lblAddress")->text(), c.address);
        // isVisible is only meaningful because the dialog was shown above; children of a hidden
        // dialog report false whatever the kind.
        EXPECT_EQ(Child<TFraFixedWastePanel>(dialog, "pnlWaste")->isVisible(), c.waste);
        EXPECT_EQ(dialog.height(), c.height) << c.kind;
        // The fixed height must still be at least the layout's minimum, so 247 for the non-waste
        // kinds leaves room for every visible control.
        EXPECT_LE(dialog.layout()->minimumSize().height(), c.height) << c.kind;
    }
    EXPECT_EQ(Child<QLineEdit>(dialog, "edtRegNv")->maxLength(), 255);
}

TEST_F(TFrmCreatePromTest, RefusalsWarnAndWriteNothing)
{
    Fixed(org.org, 1, "71701000", "Цех");
    TFrmCreateProm dialog(nullptr, true, true, QString(), 1, org.org);
    dialog.show();
    QLineEdit* name = Child<QLineEdit>(dialog, "edtName");
    QPushButton* create = Child<QPushButton>(dialog, "btnCreate");
    // A name of spaces counts as empty: the dialog trims it before the check and writes the
    // trimmed empty text back into the field.
    Type(name, "   ");
    create->click();
    EXPECT_EQ(Texts(), QStringList{"Введите наименование промплощадки"});
    EXPECT_TRUE(name->text().isEmpty());

    messages->Clear();
    // With a name but the empty OKTMO this dialog was built with, the next check refuses instead.
    Type(name, " Цех ");
    create->click();
    EXPECT_EQ(Texts(), QStringList{"Выберите ОКТМО"});

    messages->Clear();
    // A second dialog with the seeded row's OKTMO and kind 1; the padded " Цех " still collides,
    // so names are compared after trimming.
    TFrmCreateProm located(nullptr, false, false, "71701000", 1, org.org);
    located.show();
    Type(Child<QLineEdit>(located, "edtName"), " Цех ");
    Child<QPushButton>(located, "btnCreate")->click();
    EXPECT_EQ(Texts(), QStringList{"Промплощадка с таким именем уже существует. Укажите другое имя"});
    EXPECT_TRUE(located.isVisible());
    // Only the seeded row exists; no refusal wrote anything.
    EXPECT_EQ(Rows(), 1);
}

// Duplicates are keyed on territory and kind together: the first case changes only the OKTMO, the
// second only the kind, and both are accepted.
TEST_F(TFrmCreatePromTest, SameNameInAnotherTerritoryOrKindIsCreated)
{
    Fixed(org.org, 1, "71701000", "Цех");
    const struct
    {
        const char* oktmo;
        int kind;
    } cases[] = {{"71702000", 1}, {"71701000", 3}};
    for (const auto& c : cases) {
        TFrmCreateProm dialog(nullptr, false, false, c.oktmo, c.kind, org.org);
        dialog.show();
        Type(Child<QLineEdit>(dialog, "edtName"), " Цех ");
        Type(Child<QLineEdit>(dialog, "edtAddress"), " ул. Первая ");
        Child<QPushButton>(dialog, "btnCreate")->click();
        EXPECT_TRUE(Texts().isEmpty());
        ASSERT_EQ(dialog.result(), QDialog::Accepted);
        // Name and address are stored trimmed; regnv stays empty and both waste flags read 0 for a
        // non-waste kind.
        EXPECT_EQ(Row(dialog.CreatedId()), Num(org.org) + "|" + Num(c.kind) + "|" + c.oktmo + "|Цех|ул. Первая||0|0");
        EXPECT_DOUBLE_EQ(Factor(dialog.CreatedId()), 0.0);
    }
    // The seeded row plus one per case.
    EXPECT_EQ(Rows(), 3);
}

// For kind 4 the place factor follows the radio buttons: rbSpecPolygon alone keeps "1", and
// rbPromZona switches to "0,3"; both flags are then stored as -1 and the factor as 0.3.
TEST_F(TFrmCreatePromTest, WasteObjectTakesItsPanel)
{
    TFrmCreateProm dialog(nullptr, false, true, "71701000", 4, org.org);
    dialog.show();
    QComboBox* factor = Child<QComboBox>(dialog, "cmbPlaceFactor");
    ASSERT_EQ(factor->count(), 2);
    EXPECT_EQ(factor->itemText(0), "1");
    EXPECT_EQ(factor->itemText(1), "0,3");
    EXPECT_EQ(factor->currentText(), "1");
    Type(Child<QLineEdit>(dialog, "edtName"), "Полигон");
    Type(Child<QLineEdit>(dialog, "edtRegNv"), "R-77");
    Child<QRadioButton>(dialog, "rbSpecPolygon")->click();
    EXPECT_EQ(factor->currentText(), "1");
    Child<QRadioButton>(dialog, "rbPromZona")->click();
    EXPECT_EQ(factor->currentText(), "0,3");
    Child<QPushButton>(dialog, "btnCreate")->click();
    ASSERT_EQ(dialog.result(), QDialog::Accepted);
    // No address was typed, so the field between the name and "R-77" is empty.
    EXPECT_EQ(Row(dialog.CreatedId()), Num(org.org) + "|4|71701000|Полигон||R-77|-1|-1");
    EXPECT_DOUBLE_EQ(Factor(dialog.CreatedId()), 0.3);
}

// Changing the factor by hand, against the radio buttons, asks a yes/no question: "No" puts "1"
// back, "Yes" keeps "0,3". The flags stay 0 while the chosen 0.3 is stored.
TEST_F(TFrmCreatePromTest, FactorThatDoesNotMatchNeedsConfirmation)
{
    TFrmCreateProm dialog(nullptr, false, false, "71701000", 4, org.org);
    dialog.show();
    QComboBox* factor = Child<QComboBox>(dialog, "cmbPlaceFactor");
    // The combo needs focus for Key_Down to step it to the next item, which is what raises the
    // question.
    factor->setFocus();
    messages->SetYesNoAnswer(TErMessage::mrNo);
    QTest::keyClick(factor, Qt::Key_Down);
    EXPECT_EQ(Texts(), QStringList{"Коэффициент места расположения объекта размещения отходов (столбец 24) не "
                                   "соответствует характеристике объекта размещения отхода. \n\r\n\rВы уверены, что "
                                   "следует установить выбранное значение коэффициента?"});
    EXPECT_EQ(messages->Entries()[0].kind, TErMessageKind::YesNo);
    EXPECT_EQ(factor->currentText(), "1");

    messages->SetYesNoAnswer(TErMessage::mrYes);
    QTest::keyClick(factor, Qt::Key_Down);
    EXPECT_EQ(factor->currentText(), "0,3");
    Type(Child<QLineEdit>(dialog, "edtName"), "Полигон");
    Child<QPushButton>(dialog, "btnCreate")->click();
    EXPECT_DOUBLE_EQ(Factor(dialog.CreatedId()), 0.3);
    EXPECT_EQ(Row(dialog.CreatedId()), Num(org.org) + "|4|71701000|Полигон|||0|0");
}

// PickerDriver is armed before the action that opens the classifier, and it sets seen when the
// picker runs. Cancelling keeps the preset OKTMO; choosing writes the picked code. A double click
// on edtOktmo and btnOktmo both open it.
TEST_F(TFrmCreatePromTest, TerritoryIsChosenInTheClassifierDialog)
{
    TFrmCreateProm dialog(nullptr, true, false, "71701000", 1, org.org);
    dialog.show();
    bool seen = false;
    PickerDriver::Cancel(&seen);
    QTest::mouseDClick(Child<QLineEdit>(dialog, "edtOktmo"), Qt::LeftButton);
    EXPECT_TRUE(seen);
    EXPECT_EQ(Child<QLineEdit>(dialog, "edtOktmo")->text(), "71701000");

    seen = false;
    PickerDriver::ChooseOktmo("80701000", &seen);
    Child<QToolButton>(dialog, "btnOktmo")->click();
    EXPECT_TRUE(seen);
    EXPECT_EQ(Child<QLineEdit>(dialog, "edtOktmo")->text(), "80701000");
}
