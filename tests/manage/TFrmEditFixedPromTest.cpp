/*
 * Exercises the dialog that edits an existing fixed site: its read-only header fields, the grid of
 * quarter calculations bound to the site, the OK checks and the exclude action. SetUp seeds three
 * fixed rows and binds two quarter sites to the first of them, so the grid starts with two rows.
 * Tests open the dialog on that id, act through widgets found by object name, and then read
 * prom_s, prom and the message recorder to see what was written.
 */
#include "manage/TFrmEditFixedProm.h"

#include "manage/ManageFixture.h"
#include "manage/TFraFixedWastePanel.h"
#include "platform/grid/DataGrid.h"
#include "platform/grid/DataGridModel.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>

// The outlet "Выпуск" of 71701000 holds the first and second quarters.
class TFrmEditFixedPromTest : public ManageFixture
{
protected:
    void SetUp() override
    {
        ManageFixture::SetUp();
        // Renames the first quarter so the exclude question, which quotes the quarter name, reads
        // "1 кв".
        TcDbHelper::Exec("update [quarter] set [quarter] = \"1 кв\" where [id_quarter] = " + Num(first.quarter));
        fixed = Fixed(org.org, 3, "71701000", "Выпуск", "ул. Речная");
        // Same territory, different kind: the edit dialog still refuses this name, so its
        // uniqueness check ignores the kind.
        Fixed(org.org, 1, "71701000", "Цех");
        // Same kind but another territory, so this name may be reused on OK.
        Fixed(org.org, 3, "71702000", "Другой");
        site1 = Site(Nv(first, "71701000", 3), "Выпуск", fixed);
        site2 = Site(Nv(Quarter("2 кв"), "71701000", 3), "Выпуск второй", fixed);
    }

    // Reads the count from the grid's model, so it reflects the reload after each exclusion.
    static int GridRows(const TFrmEditFixedProm& dialog)
    {
        return Child<DataGrid>(dialog, "quartersGrid")->model()->rowCount();
    }

    // Ids filled by SetUp; they stay 0 until it runs.
    int fixed = 0;
    int site1 = 0;
    int site2 = 0;
};

TEST_F(TFrmEditFixedPromTest, ShowsTheFixedSiteAndItsQuarters)
{
    TFrmEditFixedProm dialog(nullptr, fixed);
    dialog.show();
    EXPECT_EQ(dialog.windowTitle(), "Редактирование выпуска");
    // 400 is the height for a kind without the waste panel.
    EXPECT_EQ(dialog.height(), 400);
    EXPECT_FALSE(Child<TFraFixedWastePanel>(dialog, "pnlWaste")->isVisible());
    EXPECT_EQ(Child<QLineEdit>(dialog, "edtNv")->text(), "3. Вода");
    EXPECT_TRUE(Child<QLineEdit>(dialog, "edtNv")->isReadOnly());
    EXPECT_EQ(Child<QLineEdit>(dialog, "edtOktmo")->text(), "71701000");
    EXPECT_TRUE(Child<QLineEdit>(dialog, "edtOktmo")->isReadOnly());
    EXPECT_EQ(Child<QLineEdit>(dialog, "edtName")->text(), "Выпуск");
    EXPECT_EQ(Child<QLineEdit>(dialog, "edtAddress")->text(), "ул. Речная");
    EXPECT_EQ(Child<QLabel>(dialog, "lblQuarters")->text(), "Расчеты:");
    EXPECT_EQ(GridRows(dialog), 2);
    QPushButton* exclude = Child<QPushButton>(dialog, "btnExclude");
    EXPECT_TRUE(exclude->isEnabled());
    EXPECT_EQ(exclude->toolTip(), "Исключить выпуск из списка");
    EXPECT_EQ(Child<QPushButton>(dialog, "btnOk")->text(), "ОК");
}

TEST_F(TFrmEditFixedPromTest, OkChecksTheNameInTheTerritory)
{
    TFrmEditFixedProm dialog(nullptr, fixed);
    dialog.show();
    QLineEdit* name = Child<QLineEdit>(dialog, "edtName");
    QPushButton* ok = Child<QPushButton>(dialog, "btnOk");
    const struct
    {
        const char *name, *message;
    } refusals[] = {
        {"  ", "Введите наименование выпуска"},
        {" Цех ", "Выпуск с таким наименованием уже существует. Введите другое наименование"},
    };
    // Each refusal keeps the dialog open; the stored name is checked once, after both refusals.
    for (const auto& r : refusals) {
        messages->Clear();
        Type(name, r.name);
        ok->click();
        EXPECT_EQ(Texts(), QStringList{r.message});
        EXPECT_TRUE(dialog.isVisible());
    }
    EXPECT_EQ(TcDbHelper::ScalarString("name", "select [name] from [prom_s] where [id] = " + Num(fixed)), "Выпуск");

    messages->Clear();
    Type(name, " Другой ");
    // The embedded double quotes must reach the database unchanged, as the read-back comparison
    // shows.
    Type(Child<QLineEdit>(dialog, "edtAddress"), "ул. \"Новая\"");
    ok->click();
    EXPECT_TRUE(Texts().isEmpty());
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(TcDbHelper::ScalarString("v", "select [name] & \"|\" & [address] as v from [prom_s] where [id] = "
                                                + Num(fixed)),
              "Другой|ул. \"Новая\"");
}

// Exclusion asks first. "No" leaves the binding; "Yes" sets the site's binding to -1 and reloads
// the grid. The prom rows themselves remain, as the final count of 2 shows, and the button is
// disabled once the grid is empty.
TEST_F(TFrmEditFixedPromTest, ExcludeUnbindsTheQuarterAfterTheQuestion)
{
    TFrmEditFixedProm dialog(nullptr, fixed);
    dialog.show();
    DataGrid* grid = Child<DataGrid>(dialog, "quartersGrid");
    grid->view()->setCurrentIndex(grid->model()->index(0, 0));
    // The current id from the grid's data set confirms that row 0 is site1 before the click.
    const int row = grid->dataSet()->FieldByName("id").AsInteger();
    ASSERT_EQ(row, site1);
    messages->SetYesNoAnswer(TErMessage::mrNo);
    QPushButton* exclude = Child<QPushButton>(dialog, "btnExclude");
    exclude->click();
    EXPECT_EQ(Texts(), QStringList{"Вы действительно хотите исключить расчет выпуска \"Выпуск\" за 1 кв 2016 г. ? "
                                   "Все данные будут сохранены."});
    EXPECT_EQ(BoundTo(site1), fixed);

    messages->SetYesNoAnswer(TErMessage::mrYes);
    exclude->click();
    EXPECT_EQ(BoundTo(site1), -1);
    EXPECT_EQ(BoundTo(site2), fixed);
    EXPECT_EQ(GridRows(dialog), 1);
    // After the reload the remaining row is current without a new selection, so this click
    // excludes site2.
    exclude->click();
    EXPECT_EQ(BoundTo(site2), -1);
    EXPECT_EQ(GridRows(dialog), 0);
    EXPECT_FALSE(exclude->isEnabled());
    EXPECT_EQ(TcDbHelper::Count("prom", QString()), 2);
}

TEST_F(TFrmEditFixedPromTest, DoubleClickOnTheGridExplains)
{
    TFrmEditFixedProm dialog(nullptr, fixed);
    dialog.show();
    QTableView* view = Child<DataGrid>(dialog, "quartersGrid")->view();
    // Double-clicks the centre of the first cell; the grid only shows a read-only hint and changes
    // nothing.
    QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(view->model()->index(0, 0)).center());
    EXPECT_EQ(Texts(), QStringList{"В таблице \"Включенные выпуски\" информация представлена только для просмотра. "
                                   "Для исключения выпуска нажмите на кнопку \"Исключить\""});
}

TEST_F(TFrmEditFixedPromTest, WasteObjectKeepsItsPanel)
{
    // A kind 4 row turned into a waste object by direct update: regnv, both flags set to -1 and
    // factor 0.3.
    const int waste = Fixed(org.org, 4, "71701000", "Полигон");
    TcDbHelper::Exec("update [prom_s] set [regnv] = \"R-1\", [spec_polygon] = -1, [prom_zona] = -1, "
                     "[place_factor] = 0.3 where [id] = "
                     + Num(waste));
    TFrmEditFixedProm dialog(nullptr, waste);
    dialog.show();
    EXPECT_EQ(dialog.windowTitle(), "Редактирование объекта НВ");
    EXPECT_TRUE(Child<TFraFixedWastePanel>(dialog, "pnlWaste")->isVisible());
    EXPECT_EQ(Child<QLineEdit>(dialog, "edtRegNv")->text(), "R-1");
    EXPECT_TRUE(Child<QRadioButton>(dialog, "rbSpecPolygon")->isChecked());
    EXPECT_TRUE(Child<QRadioButton>(dialog, "rbPromZona")->isChecked());
    EXPECT_EQ(Child<QComboBox>(dialog, "cmbPlaceFactor")->currentText(), "0,3");
    // The exclude button is disabled here, as it is for the emptied grid above.
    EXPECT_FALSE(Child<QPushButton>(dialog, "btnExclude")->isEnabled());
    // Switching to rbNotPromZona resets the factor to "1"; on OK spec_polygon stays -1, prom_zona
    // becomes 0 and the factor becomes 1.0.
    Child<QRadioButton>(dialog, "rbNotPromZona")->click();
    EXPECT_EQ(Child<QComboBox>(dialog, "cmbPlaceFactor")->currentText(), "1");
    Type(Child<QLineEdit>(dialog, "edtRegNv"), "R-2");
    Child<QPushButton>(dialog, "btnOk")->click();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(TcDbHelper::ScalarString("v", "select [regnv] & \"|\" & [spec_polygon] & \"|\" & [prom_zona] as v "
                                            "from [prom_s] where [id] = "
                                                + Num(waste)),
              "R-2|-1|0");
    EXPECT_DOUBLE_EQ(Double("prom_s", "place_factor", waste), 1.0);
}
