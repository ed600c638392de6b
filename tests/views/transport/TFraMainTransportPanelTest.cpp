/*
 * Drives the transport section panel through its real widgets and checks the rows it stores. The
 * fixture builds an organisation, year, quarter, section and node, gives the object a region name,
 * fills the fuel reference, then shows, activates and initializes the panel. Each test adds its
 * own fuel rows and calls Update with the node's type before it touches the grid. Helpers find the
 * grid and buttons by object name, move the current cell, type into editors and click cells.
 * Answers for the fuel reference and the conversion dialog are registered through PickerDriver
 * before the action that opens them. Most checks read stored columns back through TcDbHelper,
 * while footers, buttons and signals are checked on the panel itself.
 */
#include "views/transport/TFraMainTransportPanel.h"

#include "base/TcSqlLiteral.h"
#include "catalog/TFrmTransportConversion.h"
#include "catalog/TFrmTransportData.h"
#include "platform/grid/DataGrid.h"
#include "platform/grid/DataGridDelegate.h"
#include "platform/grid/DataGridModel.h"
#include "storage/TcLocalConfig.h"
#include "support/PickerDriver.h"
#include "views/ViewFixture.h"

#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QSignalSpy>
#include <QTableView>
#include <QToolButton>

namespace {
// A transport NV section of the first quarter of 2016 in the OKTMO section
// 71701000 "город Тюмень", and three fuels in the reference (which ships
// none): diesel (norm 2.5, density 0.75), petrol (1.3) and gas (0.7).
class TransportPanel : public ViewFixture
{
protected:
    // The panel is shown and must become the active window before Initialize, since tests send it
    // keys and mouse events; the ASSERT ends set-up when activation never happens.
    void SetUp() override
    {
        ViewFixture::SetUp();
        // The node holds the org, year, quarter, object and type ids that later queries filter on;
        // nv.type is what Update and Rows use.
        nv = AddNv(AddSection(AddQuarter(AddYear(AddOrg(), 2016))), 2);
        // The region name set here is what the header label and the third tray value are expected
        // to show.
        TcDbHelper::Exec("update [object] set [oktmo_region] = \"город Тюмень\" where [id_object] = " + Num(nv.object));
        // Fuel ids 1 to 3 are the ones Row and ChooseFuel index by.
        AddFuel(1, "Д", "Дизельное топливо", "тонна", "2.5", "0.75");
        AddFuel(2, "Б", "Бензин", "тонна", "1.3", "0.74");
        AddFuel(3, "Г", "Газ", "тыс. куб. м", "0.7", "0");
        panel = new TFraMainTransportPanel;
        panel->resize(1000, 500);
        panel->show();
        panel->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(panel));
        panel->Initialize();
    }

    // The panel is deleted first, then any other top-level windows still open are closed, and the
    // base fixture is torn down last.
    void TearDown() override
    {
        delete panel;
        for (QWidget* widget : QApplication::topLevelWidgets())
            widget->close();
        ViewFixture::TearDown();
    }

    // Text values are quoted through TcSqlLiteral::Text, while norm and density are spliced in as
    // raw numeric literals and so must be written with a point; every fuel is stored for year
    // 2016, the year of the fixture's section.
    static void AddFuel(int id, const char* code, const char* name, const char* unit, const char* norm,
                        const char* density)
    {
        TcDbHelper::SprExec(QStringLiteral("insert into [DirTransport] ([id], [code_moscow], [type_fuel], "
                                           "[unit_measure], [norm_pay], [year], [density]) values (%1, %2, %3, %4, "
                                           "%5, \"2016\", %6)")
                                .arg(id)
                                .arg(TcSqlLiteral::Text(QString::fromUtf8(code)),
                                     TcSqlLiteral::Text(QString::fromUtf8(name)),
                                     TcSqlLiteral::Text(QString::fromUtf8(unit)), QString::fromLatin1(norm),
                                     QString::fromLatin1(density)));
    }

    // A stored fuel row as the program writes one, with the fuel used.
    int Row(int fuelId, const char* fact, int ordering) const
    {
        // Both arrays are indexed by fuelId with slot 0 unused, so fuelId must be 1, 2 or 3; the
        // row's norm matches the reference norm of the same id.
        const char* names[] = {"", "Дизельное топливо", "Бензин", "Газ"};
        const char* norms[] = {"", "2.5", "1.3", "0.7"};
        // Every row gets coefficients 2, 1 and 1.2, inflation 1 and total 0, so a recomputed
        // payment is fact × norm × 2.4; the code is "К" followed by the fuel id, and the new row's
        // id is returned.
        return AddRow("transport", nv,
                      {"id_substance", "code", "fuel_kind", "unit_measure", "norm_pay", "fuel_fact", "factor_ecol",
                       "addit_factor2", "addit_factor12", "factor_infl", "total", "year_v", "ordering"},
                      {Num(fuelId), "\"К" + Num(fuelId) + "\"", '"' + QString::fromUtf8(names[fuelId]) + '"',
                       "\"тонна\"", QString::fromLatin1(norms[fuelId]), QString::fromLatin1(fact), "2", "1", "1.2", "1",
                       "0", "2016", Num(ordering)});
    }

    // Reads one numeric column of the transport row with that id.
    static double Stored(const char* column, int id) { return Double("transport", QString::fromLatin1(column), id); }
    // Counts only the fixture section's rows, so rows of other sections never affect it.
    int Rows() const { return TcDbHelper::Count("transport", "where [id_type] = " + Num(nv.type)); }

    DataGrid* Grid() const { return Child<DataGrid>(*panel, "transportGrid"); }
    QToolButton* Button(const char* name) const { return Child<QToolButton>(*panel, name); }

    // QTest key events go to the focused widget of the active window, so the panel is made active
    // again if another window took that role; then the cell at row and field becomes current and
    // the view takes focus.
    void GoTo(int row, const QString& field) const
    {
        if (!panel->isActiveWindow()) {
            panel->activateWindow();
            EXPECT_TRUE(QTest::qWaitForWindowActive(panel));
        }
        DataGrid* grid = Grid();
        grid->view()->setCurrentIndex(grid->model()->index(row, grid->model()->ColumnOf(field)));
        grid->view()->setFocus();
    }

    // Typing into the current cell: the first key opens the editor.
    QWidget* TypeIntoCell(const QString& text) const
    {
        // The first key goes to the view and opens the editor, which then holds focus and gets the
        // rest of the text; text must not be empty.
        QTest::keyClick(Grid()->view(), text.at(0).toLatin1());
        QWidget* editor = QApplication::focusWidget();
        QTest::keyClicks(editor, text.mid(1));
        return editor;
    }

    // Returned in viewport coordinates, as the mouse helpers need.
    QRect CellRect(int row, const QString& field) const
    {
        DataGrid* grid = Grid();
        return grid->view()->visualRect(grid->model()->index(row, grid->model()->ColumnOf(field)));
    }

    void DoubleClick(int row, const QString& field) const
    {
        // The single click makes the cell current before the double-click is sent at the same
        // point.
        const QPoint point = CellRect(row, field).center();
        QTest::mouseClick(Grid()->view()->viewport(), Qt::LeftButton, {}, point);
        QTest::mouseDClick(Grid()->view()->viewport(), Qt::LeftButton, {}, point);
    }

    // The next norms reference chooses the fuel.
    static void ChooseFuel(int fuelId, int* shownOn = nullptr)
    {
        // The handler applies to the next TFrmTransportData opened: it records the id of the
        // reference row current when the dialog appears, which shows which fuel it opened on, then
        // locates fuelId and presses select. Call it before the action that opens the reference.
        PickerDriver::WhenPicker<TFrmTransportData>([fuelId, shownOn](TFrmTransportData* dialog) {
            if (shownOn) {
                DataSet* list = Child<DataGrid>(*dialog, "normsGrid")->dataSet();
                *shownOn = list->FieldByName("id").AsInteger();
            }
            EXPECT_TRUE(dialog->Locate(fuelId));
            Child<QPushButton>(*dialog, "btnSelect")->click();
        });
    }

    // The fixture's section node, filled in SetUp.
    Node nv;
    // Owned by the fixture and deleted in TearDown.
    TFraMainTransportPanel* panel = nullptr;
};
}

TEST_F(TransportPanel, ShowsTheSectionWithItsHeaderColumnsAndTray)
{
    Row(1, "10", 1);
    // The spy is attached before Update so the single tray update is caught; its three arguments
    // are the report period, the OKTMO code and the region name.
    QSignalSpy tray(panel, &TFraMainTransportPanel::OnNeedUpdateTray);
    panel->Update(nv.type);

    EXPECT_EQ(Child<QLabel>(*panel, "lblCaption")->text(),
              "Раздел 2. Выбросы загрязняющих веществ в атмосферный воздух передвижными объектами");
    EXPECT_EQ(Child<QLabel>(*panel, "lblOktmoCaption")->text(), "Код по ОКТМО:");
    EXPECT_EQ(Child<QLabel>(*panel, "lblOktmo")->text(), "71701000");
    EXPECT_EQ(Child<QLabel>(*panel, "lblOktmoRegion")->text(), "город Тюмень");
    ASSERT_EQ(tray.count(), 1);
    EXPECT_EQ(tray.at(0).at(0).toString(), "Отчет за 1 кв. 2016 г.");
    EXPECT_EQ(tray.at(0).at(1).toString(), "ОКТМО: 71701000");
    EXPECT_EQ(tray.at(0).at(2).toString(), "город Тюмень");

    // Only the first ten columns are checked in order; the rest, at least nineteen in all, include
    // the hidden ones checked below.
    const QList<GridColumn>& columns = Grid()->columns();
    const QStringList fields{"code",        "fuel_kind",     "fuel_fact",      "unit_measure", "norm_pay",
                             "factor_ecol", "addit_factor2", "addit_factor12", "factor_infl",  "total"};
    const QList<int> widths{40, 150, 80, 110, 64, 50, 50, 50, 60, 49};
    ASSERT_GE(columns.size(), 19);
    for (int c = 0; c < fields.size(); ++c) {
        EXPECT_EQ(columns[c].field, fields[c]);
        EXPECT_EQ(columns[c].width, widths[c]) << c;
        // Each title ends with a bar and the 1-based column number, for example "|3" for
        // fuel_fact.
        EXPECT_TRUE(columns[c].title.endsWith("|" + Num(c + 1))) << c;
        // Only fuel_fact, index 2, is editable, and it alone has the ellipsis button.
        EXPECT_EQ(columns[c].readOnly, c != 2) << c;
    }
    EXPECT_EQ(columns[2].editor, EditorKind::Ellipsis);
    EXPECT_EQ(columns[1].footerText, "СУММА:");
    for (const char* hidden :
         {"id_type", "id_obj", "id_quarter", "id_year", "id_org", "year_v", "id", "ordering", "id_substance"})
        EXPECT_FALSE(Grid()->isColumnVisible(hidden)) << hidden;
    // With one row present the remove button is enabled.
    EXPECT_TRUE(Button("btnRemoveSubstance")->isEnabled());
    EXPECT_EQ(Button("btnAddSubstance")->text().remove('&'), "Добавить вещество");
    EXPECT_EQ(Button("btnActions")->text().remove('&'), "Действия...");
}

TEST_F(TransportPanel, TonnesTypedWithDoubledSeparatorsAreStoredAndThePaymentRecomputed)
{
    const int id = Row(1, "0", 1);
    panel->Update(nv.type);
    GoTo(0, "fuel_fact");
    // "1,,5" ends up stored as 1.5, so the doubled separator does not yield an invalid number.
    QWidget* editor = TypeIntoCell("1,,5");
    QTest::keyClick(editor, Qt::Key_Return);
    EXPECT_DOUBLE_EQ(Stored("fuel_fact", id), 1.5);
    // 1.5 t × 2.5 × 2 × 1 × 1.2 × inflation 1 of a 2016 norm.
    EXPECT_DOUBLE_EQ(Stored("total", id), 9.0);
    EXPECT_DOUBLE_EQ(Stored("factor_infl", id), 1.0);

    // The point is taken for the comma of the Russian locale.
    GoTo(0, "fuel_fact");
    // Points work the same way: "2..25" is stored as 2.25, and the total becomes 2.25 × 2.5 × 2 ×
    // 1.2 = 13.5.
    editor = TypeIntoCell("2..25");
    QTest::keyClick(editor, Qt::Key_Return);
    EXPECT_DOUBLE_EQ(Stored("fuel_fact", id), 2.25);
    EXPECT_DOUBLE_EQ(Stored("total", id), 13.5);
    // The footer formats the sum with a comma and two decimals.
    EXPECT_EQ(Grid()->footerText("total"), "13,50");
    // Neither entry raised a message.
    EXPECT_TRUE(Texts().isEmpty());
}

TEST_F(TransportPanel, AnEmptyAmountIsStoredAsZeroAndOnlyTheAmountIsEditable)
{
    const int id = Row(2, "4", 1);
    panel->Update(nv.type);
    GoTo(0, "fuel_fact");
    // Typing 7 and then Backspace leaves the editor empty; committing that stores 0, and the total
    // drops to 0 with it.
    QWidget* editor = TypeIntoCell("7");
    QTest::keyClick(editor, Qt::Key_Backspace);
    QTest::keyClick(editor, Qt::Key_Return);
    EXPECT_DOUBLE_EQ(Stored("fuel_fact", id), 0.0);
    EXPECT_DOUBLE_EQ(Stored("total", id), 0.0);

    // norm_pay is read-only: a key press opens no editor and fuel 2's stored 1.3 is unchanged.
    GoTo(0, "norm_pay");
    QTest::keyClick(Grid()->view(), '9');
    EXPECT_FALSE(Grid()->isEditing());
    EXPECT_DOUBLE_EQ(Stored("norm_pay", id), 1.3);
}

TEST_F(TransportPanel, LitresConvertedFromTheCellButtonBecomeTonnesAtOnce)
{
    const int id = Row(1, "3", 1);
    panel->Update(nv.type);
    bool converted = false;
    // The handler checks the dialog names the row's fuel and enters 2000 litres; at diesel's
    // density 0.75 that is stored at once as 1.5 tonnes, with total 1.5 × 2.5 × 2.4 = 9.0.
    PickerDriver::WhenPicker<TFrmTransportConversion>([&converted](TFrmTransportConversion* dialog) {
        converted = true;
        EXPECT_EQ(Child<QLabel>(*dialog, "lblSubstance")->text(), "Вещество: Дизельное топливо");
        Type(Child<QLineEdit>(*dialog, "edtLiters"), "2000");
        Child<QPushButton>(*dialog, "btnOk")->click();
    });
    GoTo(0, "fuel_fact");
    const QRect cell = CellRect(0, "fuel_fact");
    // Clicks the button drawn inside the fuel_fact cell, located through the delegate's ButtonRect
    // for that cell.
    QTest::mouseClick(Grid()->view()->viewport(), Qt::LeftButton, {}, DataGridDelegate::ButtonRect(cell).center());
    EXPECT_TRUE(converted);
    EXPECT_DOUBLE_EQ(Stored("fuel_fact", id), 1.5);
    EXPECT_DOUBLE_EQ(Stored("total", id), 9.0);

    // Ctrl+Enter on the cell is the button's key; cancelled, the row stays as it is.
    PickerDriver::WhenPicker<TFrmTransportConversion>([&converted](TFrmTransportConversion* dialog) {
        // The flag was left true by the first conversion, so resetting it here proves the dialog
        // did open on Ctrl+Enter.
        converted = false;
        Child<QPushButton>(*dialog, "btnCancel")->click();
    });
    GoTo(0, "fuel_fact");
    QTest::keyClick(Grid()->view(), Qt::Key_Return, Qt::ControlModifier);
    EXPECT_FALSE(converted);
    EXPECT_DOUBLE_EQ(Stored("fuel_fact", id), 1.5);
}

TEST_F(TransportPanel, AFuelIsAddedChangedAndRemovedThroughTheReference)
{
    panel->Update(nv.type);
    // On an empty section the remove button starts disabled.
    EXPECT_FALSE(Button("btnRemoveSubstance")->isEnabled());

    // The answer is registered before the click that opens the reference.
    ChooseFuel(2);
    Button("btnAddSubstance")->click();
    ASSERT_EQ(Rows(), 1);
    const int id = TcDbHelper::ScalarInteger("id", "select [id] from [transport]");
    EXPECT_EQ(TcDbHelper::ScalarString("fuel_kind", "select [fuel_kind] from [transport]"), "Бензин");
    EXPECT_DOUBLE_EQ(Stored("norm_pay", id), 1.3);
    // A new row gets an ordering equal to its own id and is tied to the fixture's object.
    EXPECT_EQ(TcDbHelper::ScalarInteger("ordering", "select [ordering] from [transport]"), id);
    EXPECT_EQ(TcDbHelper::ScalarInteger("id_obj", "select [id_obj] from [transport]"), nv.object);
    EXPECT_TRUE(Button("btnRemoveSubstance")->isEnabled());

    // A double-click on the fuel opens the reference on it; the amount stays.
    TcDbHelper::Exec("update [transport] set [fuel_fact] = 2 where [id] = " + Num(id));
    // Update reloads the grid so it shows the amount written straight to the table.
    panel->Update(nv.type);
    int shownOn = 0;
    ChooseFuel(1, &shownOn);
    DoubleClick(0, "fuel_kind");
    // shownOn is 2: the reference opened on the row's current fuel, petrol, before diesel was
    // chosen.
    EXPECT_EQ(shownOn, 2);
    EXPECT_EQ(TcDbHelper::ScalarString("fuel_kind", "select [fuel_kind] from [transport]"), "Дизельное топливо");
    // The new fuel brings its norm 2.5, while the amount 2 stays.
    EXPECT_DOUBLE_EQ(Stored("norm_pay", id), 2.5);
    EXPECT_DOUBLE_EQ(Stored("fuel_fact", id), 2.0);

    // Declined, nothing goes; confirmed, the row goes.
    messages->SetYesNoAnswer(TErMessage::mrNo);
    Button("btnRemoveSubstance")->click();
    EXPECT_EQ(Rows(), 1);
    messages->SetYesNoAnswer(TErMessage::mrYes);
    Button("btnRemoveSubstance")->click();
    EXPECT_EQ(Rows(), 0);
    // The question is asked on both clicks, the declined one and the confirmed one.
    EXPECT_EQ(Texts(), (QStringList{"Удалить вещество?", "Удалить вещество?"}));
    // With the last row gone the remove button is disabled again.
    EXPECT_FALSE(Button("btnRemoveSubstance")->isEnabled());
}

TEST_F(TransportPanel, OnAnEmptySectionADoubleClickOrEnterOnTheFuelAddsOne)
{
    panel->Update(nv.type);
    ChooseFuel(3);
    // A double-click anywhere in the empty viewport adds a row through the reference, here with
    // fuel 3.
    QTest::mouseDClick(Grid()->view()->viewport(), Qt::LeftButton, {}, QPoint(20, 20));
    EXPECT_EQ(Rows(), 1);

    // The table is emptied and reloaded so the second path also starts from an empty section.
    TcDbHelper::Exec("delete from [transport]");
    panel->Update(nv.type);
    // With no rows the current field is set directly; Enter on it opens the reference and adds the
    // chosen fuel.
    Grid()->setCurrentField("fuel_kind");
    Grid()->view()->setFocus();
    ChooseFuel(1);
    QTest::keyClick(Grid()->view(), Qt::Key_Return);
    EXPECT_EQ(TcDbHelper::ScalarString("fuel_kind", "select [fuel_kind] from [transport]"), "Дизельное топливо");
}

// Enter on "Вид топлива" of a row opens the reference on the row's fuel and
// changes it; the amount stays and the payment follows the new norm.
TEST_F(TransportPanel, EnterOnTheFuelOpensTheReferenceOnIt)
{
    const int id = Row(2, "2", 1);
    panel->Update(nv.type);
    int shownOn = 0;
    ChooseFuel(1, &shownOn);
    GoTo(0, "fuel_kind");
    QTest::keyClick(Grid()->view(), Qt::Key_Return);
    EXPECT_EQ(shownOn, 2);
    EXPECT_EQ(TcDbHelper::ScalarString("fuel_kind", "select [fuel_kind] from [transport]"), "Дизельное топливо");
    EXPECT_DOUBLE_EQ(Stored("norm_pay", id), 2.5);
    EXPECT_DOUBLE_EQ(Stored("fuel_fact", id), 2.0);
    // The row is changed in place, not added.
    EXPECT_EQ(Rows(), 1);
}

// The fuels reference comes back where and as large as it was closed.
TEST_F(TransportPanel, TheReferenceReopensWhereAndAsLargeAsItWasClosed)
{
    panel->Update(nv.type);
    // The first opening moves and resizes the dialog, then cancels.
    PickerDriver::WhenPicker<TFrmTransportData>([](TFrmTransportData* dialog) {
        dialog->resize(600, 400);
        dialog->move(40, 30);
        Child<QPushButton>(*dialog, "btnCancel")->click();
    });
    Button("btnAddSubstance")->click();
    QRect seen;
    PickerDriver::WhenPicker<TFrmTransportData>([&seen](TFrmTransportData* dialog) {
        seen = QRect(dialog->pos(), dialog->size());
        Child<QPushButton>(*dialog, "btnCancel")->click();
    });
    Button("btnAddSubstance")->click();
    // The second opening finds the dialog at the same position and size, and two cancellations add
    // no row.
    EXPECT_EQ(seen, QRect(40, 30, 600, 400));
    EXPECT_EQ(Rows(), 0);
}

TEST_F(TransportPanel, TheCoefficientColumnsAskForTheCoefficients)
{
    Row(1, "1", 1);
    panel->Update(nv.type);
    // Each double-click on a coefficient column emits OnNeedChangeFactors once, so three
    // double-clicks give three signals and Enter on one of them a fourth.
    QSignalSpy factors(panel, &TFraMainTransportPanel::OnNeedChangeFactors);
    for (const char* field : {"factor_ecol", "addit_factor2", "addit_factor12"})
        DoubleClick(0, field);
    EXPECT_EQ(factors.count(), 3);
    GoTo(0, "addit_factor2");
    QTest::keyClick(Grid()->view(), Qt::Key_Return);
    EXPECT_EQ(factors.count(), 4);
    // Other read-only columns do nothing.
    DoubleClick(0, "norm_pay");
    EXPECT_EQ(factors.count(), 4);
}

TEST_F(TransportPanel, SettingToZeroKeepsTheFuelsAndClearingRemovesThem)
{
    const int first = Row(1, "3", 1);
    Row(2, "4", 2);
    // Sets total 5 on the two rows present so far; the row added next for another section has its
    // own values.
    TcDbHelper::Exec("update [transport] set [total] = 5");
    // A second section of the same object, whose row both actions must leave alone.
    const int otherNv = AddNv(nv, 2).type;
    AddRow("transport", Node{nv.org, nv.year, nv.quarter, nv.object, otherNv, 0}, {"fuel_fact", "total"}, {"8", "9"});
    panel->Update(nv.type);
    // The footer sums only this section's amounts: 3 + 4 = 7, leaving out the other section's 8.
    EXPECT_EQ(Grid()->footerText("fuel_fact"), "7");

    auto* zero = panel->findChild<QAction*>("miZeroAll");
    ASSERT_NE(zero, nullptr);
    EXPECT_EQ(zero->text().remove('&'), "Обнулить все значения");
    // Zeroing clears only amount and total: norm 2.5, coefficient 2 and both rows remain.
    zero->trigger();
    EXPECT_DOUBLE_EQ(Stored("fuel_fact", first), 0.0);
    EXPECT_DOUBLE_EQ(Stored("total", first), 0.0);
    EXPECT_DOUBLE_EQ(Stored("norm_pay", first), 2.5);
    EXPECT_DOUBLE_EQ(Stored("factor_ecol", first), 2.0);
    EXPECT_EQ(Rows(), 2);
    EXPECT_EQ(Grid()->footerText("fuel_fact"), "0");

    auto* clear = panel->findChild<QAction*>("miRemoveAll");
    ASSERT_NE(clear, nullptr);
    EXPECT_EQ(clear->text().remove('&'), "Удалить все вещества");
    // Removing deletes only this section's rows; the other section keeps its row.
    clear->trigger();
    EXPECT_EQ(Rows(), 0);
    EXPECT_EQ(TcDbHelper::Count("transport", "where [id_type] = " + Num(otherNv)), 1);
    // Each action asks once, and the two questions are recorded in order.
    EXPECT_EQ(Texts(), (QStringList{"Обнулить все значения?", "Удалить все вещества?"}));
    EXPECT_FALSE(Button("btnRemoveSubstance")->isEnabled());
}

TEST_F(TransportPanel, ARowDraggedToAnotherPlaceTakesItsOrdering)
{
    // The local setting grids_record_moving_silent is set before the move is emitted.
    TcLocalConfig::SetVal("grids_record_moving_silent", "1");
    const int a = Row(1, "1", 10);
    const int b = Row(2, "1", 20);
    const int c = Row(3, "1", 30);
    panel->Update(nv.type);
    EXPECT_TRUE(Grid()->isRowDragEnabled());
    // Moving row 0 to position 2 rotates the orderings: a takes 30 while b and c move up to 10 and
    // 20, so the moved row takes the ordering of its target place.
    Q_EMIT Grid()->rowMovePerform(0, 2);
    EXPECT_EQ(Double("transport", "ordering", a), 30);
    EXPECT_EQ(Double("transport", "ordering", b), 10);
    EXPECT_EQ(Double("transport", "ordering", c), 20);

    // With allow_record_moving set to 0, the next Update turns row dragging off.
    TcLocalConfig::SetVal("allow_record_moving", "0");
    panel->Update(nv.type);
    EXPECT_FALSE(Grid()->isRowDragEnabled());
}

// The actions drop down under the button, their right edge one pixel right
// of the button's.
TEST_F(TransportPanel, TheActionsDropDownRightAlignedUnderTheButton)
{
    panel->Update(nv.type);
    QToolButton* actions = Button("btnActions");
    actions->click();
    auto* menu = panel->findChild<QMenu*>("pmActions");
    ASSERT_NE(menu, nullptr);
    ASSERT_TRUE(menu->isVisible());
    // The global point of the button's bottom-right corner, one pixel beyond its last column and
    // row.
    const QPoint buttonCorner = actions->mapToGlobal(QPoint(actions->width(), actions->height()));
    // QRect::right() is left + width − 1, so the menu's last pixel column sits at
    // buttonCorner.x(), one pixel right of the button's own last column, and its top lies on the
    // row just below the button.
    EXPECT_EQ(menu->geometry().right() + 1, buttonCorner.x() + 1);
    EXPECT_EQ(menu->geometry().top(), buttonCorner.y());
    menu->close();
}
