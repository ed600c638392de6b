/*
 * Drives the waste-object edit dialog through the object names of its controls, while the
 * fixture's recorded message boxes give the yes or no answers. Open builds the dialog for one prom
 * row and shows it. The tests check that the placement characteristics pick the coefficient in
 * cmbFactorPlace and that a hand-picked coefficient which disagrees must be confirmed. They also
 * check that saving asks once and then writes prom and its garbage row, and that an empty or taken
 * name keeps the dialog open.
 */
#include "views/waste/TFrmEditWaste.h"

#include "views/waste/WasteViewFixture.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

#include <memory>

class TFrmEditWasteTest : public WasteViewFixture
{
protected:
    // Each call makes a separate dialog owned by the caller, so two dialogs can be open in one
    // test and each is destroyed at the end of its scope.
    std::unique_ptr<TFrmEditWaste> Open(int promId)
    {
        auto dialog = std::make_unique<TFrmEditWaste>(nullptr, promId);
        dialog->show();
        return dialog;
    }
    static QComboBox* Factor(const QWidget& dialog) { return Child<QComboBox>(dialog, "cmbFactorPlace"); }
    // setCurrentIndex alone does not emit activated, because Qt sends that signal only for user
    // choices, so it is emitted by hand to reach the dialog's coefficient check.
    static void Choose(const QWidget& dialog, int index)
    {
        Factor(dialog)->setCurrentIndex(index);
        Q_EMIT Factor(dialog)->activated(index);
    }
    static void Click(const QWidget& dialog, const char* name) { Child<QAbstractButton>(dialog, name)->click(); }
    static QString PromText(int id, const QString& column)
    {
        // Reads one column of the prom row straight from the database, so the test sees what
        // saving wrote rather than what the dialog holds.
        return TcDbHelper::ScalarString(column, "select [" + column + "] from [prom] where [id] = " + Num(id));
    }
};

TEST_F(TFrmEditWasteTest, CharacteristicsChooseTheCoefficient)
{
    const auto dialog = Open(wasteSite.prom);
    EXPECT_EQ(dialog->windowTitle(), "Редактирование расчета по объекту НВ");
    EXPECT_EQ(Factor(*dialog)->currentText(), "1");
    // The decimal comma comes from the fixture's Russian number format.
    EXPECT_EQ(Factor(*dialog)->itemText(1), "0,3");
    Click(*dialog, "rbPolygon");
    Click(*dialog, "rbInZone");
    // Polygon inside the zone selects item 1, the value 0,3.
    EXPECT_EQ(Factor(*dialog)->currentText(), "0,3");
    // The answer is set before Choose because the confirmation is asked while the activated signal
    // is handled.
    messages->SetYesNoAnswer(TErMessage::mrNo);
    Choose(*dialog, 0);
    EXPECT_EQ(messages->Texts(),
              QStringList{"Коэффициент места расположения объекта размещения отходов (столбец 24) не соответствует "
                          "характеристике объекта размещения отхода. \n\r\n\rВы уверены, что следует установить "
                          "выбранное значение коэффициента?"});
    EXPECT_EQ(Factor(*dialog)->currentText(), "0,3");
    messages->SetYesNoAnswer(TErMessage::mrYes);
    Choose(*dialog, 0);
    EXPECT_EQ(Factor(*dialog)->currentText(), "1");
    Click(*dialog, "rbOutZone");
    // Moving the object outside the zone leaves the confirmed 1 in place.
    EXPECT_EQ(Factor(*dialog)->currentText(), "1");
    // Unbound to a fixed object: nothing to copy from.
    EXPECT_FALSE(Child<QPushButton>(*dialog, "btnCopy")->isEnabled());
    EXPECT_EQ(Child<QLineEdit>(*dialog, "edtFixedName")->text(), "Расчет не связан с объектом НВ");
}

TEST_F(TFrmEditWasteTest, SavingStoresAndRecountsTheRows)
{
    const int row = AddWaste(wasteSite, "Шлам", "11101111494", 4, 10, 4, 0);
    const auto dialog = Open(wasteSite.prom);
    Type(Child<QLineEdit>(*dialog, "edtName"), "Полигон 2");
    Type(Child<QLineEdit>(*dialog, "edtRegNum"), "R-1");
    Click(*dialog, "rbPolygon");
    Click(*dialog, "rbInZone");

    messages->SetYesNoAnswer(TErMessage::mrNo);
    Click(*dialog, "btnSave");
    // Answering no still accepts the dialog but writes nothing, so the stored name stays the
    // fixture's.
    EXPECT_EQ(dialog->result(), QDialog::Accepted);
    EXPECT_EQ(PromText(wasteSite.prom, "name"), "Площадка");

    const auto again = Open(wasteSite.prom);
    Type(Child<QLineEdit>(*again, "edtName"), "Полигон 2");
    Type(Child<QLineEdit>(*again, "edtRegNum"), "R-1");
    Click(*again, "rbPolygon");
    Click(*again, "rbInZone");
    messages->SetYesNoAnswer(TErMessage::mrYes);
    Click(*again, "btnSave");
    EXPECT_EQ(PromText(wasteSite.prom, "name"), "Полигон 2");
    EXPECT_EQ(PromText(wasteSite.prom, "regnv"), "R-1");
    // The 0,3 from polygon in zone is stored on the prom row and copied to the garbage row added
    // at the start.
    EXPECT_DOUBLE_EQ(Double("prom", "factor_place", wasteSite.prom), 0.3);
    EXPECT_DOUBLE_EQ(Double("garbage", "factor_place", row), 0.3);
    // There is one question per save and no mismatch warning, since the coefficient came from the
    // characteristics.
    EXPECT_EQ(messages->Texts(), (QStringList{"Применить изменения?", "Применить изменения?"}));
}

TEST_F(TFrmEditWasteTest, NameMustBeGivenAndFree)
{
    const Node other = AddSite(wasteSite);
    TcDbHelper::Exec("update [prom] set [name] = \"Занято\" where [id] = " + Num(other.prom));
    const auto dialog = Open(wasteSite.prom);
    // A name of spaces only counts as no name.
    Type(Child<QLineEdit>(*dialog, "edtName"), "  ");
    Click(*dialog, "btnSave");
    Type(Child<QLineEdit>(*dialog, "edtName"), "Занято");
    Click(*dialog, "btnSave");
    EXPECT_EQ(messages->Texts(), (QStringList{"Необходимо указать имя объекта НВ",
                                              "Объект НВ с таким именем уже существует. Необходимо указать другое "
                                              "имя"}));
    // Neither failed save closes the dialog.
    EXPECT_TRUE(dialog->isVisible());
}
