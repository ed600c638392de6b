/*
 * Tests the substance list editors of a permit: the factory that picks an editor by the permit's
 * kind, and the air, water and waste editors it returns. Substances come in through pickers, which
 * are either a scripted TcWasteChoice picker set by PickWastes or the catalogue dialogs driven
 * through WhenPicker and ChooseSubstance. Each add, replace or removal is checked in the permit's
 * detail table. WasteRows flattens that table for one permit so a whole list compares as one
 * string, and messages gather in the fixture's log read through Texts.
 */
#include "manage/permits/TFrmSertSubstances.h"

#include "catalog/TFrmAtmosphereData.h"
#include "catalog/TFrmCustomFkko.h"
#include "catalog/TFrmWasteData.h"
#include "manage/permits/PermitManageFixture.h"
#include "manage/permits/TFrmAtmosphereSertSubstances.h"
#include "manage/permits/TFrmWasteSertSubstances.h"
#include "manage/permits/TFrmWaterSertSubstances.h"
#include "platform/grid/DataGridHeader.h"

#include <QHeaderView>
#include <QHelpEvent>
#include <QLabel>
#include <QTabWidget>
#include <QToolButton>
#include <QToolTip>

class TFrmSertSubstancesTest : public PermitManageFixture
{
protected:
    // Adds an entry to the organisation's own waste list and returns its id. The fkko may be
    // empty, as one test passes it.
    static int CustomWaste(const QString& fkko, const QString& name)
    {
        return Insert("custom_fkko", "id", {"fkko", "name"}, {TcSqlLiteral::Text(fkko), TcSqlLiteral::Text(name)});
    }

    // The next choices of the waste catalogue, in turn.
    static void PickWastes(QList<TcWasteChoice> choices)
    {
        // The list is copied into a mutable lambda, so each call takes the next choice in order.
        // Once the list is empty the picker returns nullopt, which ends any repeated offer.
        TcWasteChoice::SetPicker([choices](QWidget*) mutable -> std::optional<TcWasteChoice> {
            if (choices.isEmpty())
                return std::nullopt;
            return choices.takeFirst();
        });
    }

    // Each row reads fkko|name|limit|id_custom_fkko|is_custom, and rows are joined by '/' in id
    // order. is_custom reads -1 for true and 0 for false, and a catalogue waste has an empty
    // id_custom_fkko.
    static QString WasteRows(int certId)
    {
        QStringList rows;
        const auto query = TcDbHelper::Query("select [fkko], [name], [limit], [id_custom_fkko], [is_custom] from "
                                             "[waste_cert] where [id_cert] = "
                                             + Num(certId) + " order by [id]");
        for (; !query->Eof(); query->Next())
            rows << QStringList{query->FieldByName("fkko").toString(), query->FieldByName("name").toString(),
                                query->FieldByName("limit").toString(), query->FieldByName("id_custom_fkko").toString(),
                                query->FieldByName("is_custom").toString()}
                        .join('|');
        return rows.join('/');
    }
};

TEST_F(TFrmSertSubstancesTest, TheFactoryGivesTheEditorOfTheKind)
{
    const struct
    {
        int type;
        const char* className;
        const char* heading;
        QStringList titles;
    } cases[] = {
        {1,
         "TFrmAtmosphereSertSubstances",
         "Разрешение № 1-П, выдано 01.01.2016",
         {"Код", "Наименование вещества", "ПДВ", "ВСВ"}},
        {3,
         "TFrmWaterSertSubstances",
         "Разрешение № 1-П, выдано 01.01.2016",
         {"Код", "Наименование вещества", "ПДС", "ВСС"}},
        {4, "TFrmWasteSertSubstances", "Лимит № 1-П, выдан 01.01.2016", {"Код", "Наименование вещества", "Лимит, т."}},
    };
    for (const auto& c : cases) {
        // YearPermit gives number 1-П dated 01.01.2016, as every heading shows.
        const auto editor = TFrmSertSubstances::Create(nullptr, YearPermit(c.type));
        // The dynamic class and the object name must both match the kind.
        EXPECT_STREQ(editor->metaObject()->className(), c.className);
        EXPECT_EQ(editor->objectName(), c.className);
        // The waste permit is headed as a limit, with the matching "выдан" form.
        EXPECT_EQ(Child<QLabel>(*editor, "lblHeading")->text(), c.heading);
        QStringList titles;
        // Titles are read from the grid's column definitions, not from the header view.
        for (const GridColumn& column : Child<DataGrid>(*editor, "substanceGrid")->columns())
            titles << column.title;
        EXPECT_EQ(titles, c.titles) << c.className;
        EXPECT_EQ(Child<QToolButton>(*editor, "btnAdd")->toolTip(), "Добавить вещество");
        EXPECT_EQ(Child<QToolButton>(*editor, "btnRemove")->toolTip(), "Исключить вещество");
    }
}

TEST_F(TFrmSertSubstancesTest, AWasteOfTheOrganisationsOwnListIsStoredAsCustom)
{
    const int certId = YearPermit(4);
    const int custom = CustomWaste("99999999999", "Свой отход");
    // The first non-group catalogue entry by code, with its title. The editor stores that title
    // cut to 255 characters.
    const QString fkko = TcDbHelper::SprScalarString("fkko", "select top 1 [fkko] from [fkko] where [is_group] = 0 "
                                                             "order by [fkko]");
    const QString title = TcDbHelper::SprScalarString("title",
                                                      "select [title] from [fkko] where [fkko] = \"" + fkko + "\"");
    TFrmWasteSertSubstances editor(nullptr, certId);
    editor.show();
    auto* add = Child<QToolButton>(editor, "btnAdd");
    // Each add click draws from the picker set just before it.
    PickWastes({TcWasteChoice::Custom(custom)});
    add->click();
    PickWastes({TcWasteChoice::Catalogue(fkko)});
    add->click();
    // The custom row comes first with its own id and -1; the catalogue row follows with an empty
    // custom id and 0.
    EXPECT_EQ(WasteRows(certId),
              "99999999999|Свой отход|0|" + Num(custom) + "|-1/" + fkko + "|" + title.left(255) + "|0||0");
    EXPECT_EQ(Texts(), QStringList());

    // Each again is a duplicate, and the catalogue is offered again.
    PickWastes({TcWasteChoice::Custom(custom), TcWasteChoice::Catalogue(fkko)});
    add->click();
    EXPECT_EQ(Texts(), (QStringList{"Вещество \"Свой отход\" уже присутствует в сертификате (лимите).",
                                    "Вещество \"" + title + "\" уже присутствует в разрешении (лимите)."}));
    EXPECT_EQ(TcDbHelper::Count("waste_cert", QString()), 2);

    // The limit typed is normalised; the catalogue row becomes a custom one on a double click.
    auto* grid = Child<DataGrid>(editor, "substanceGrid");
    // The comma is the decimal separator, and 2,5000000000004 is stored as exactly 2.5, so digits
    // that far out are dropped.
    EditCell(grid, 0, "limit", "2,5000000000004");
    // The custom row has the lowest id because it was added first; the catalogue row is taken to
    // be the next id.
    const int customRow = TcDbHelper::ScalarInteger("id", "select min([id]) as id from [waste_cert]");
    EXPECT_EQ(Double("waste_cert", "limit", customRow), 2.5);
    const int other = CustomWaste(QString(), "Другой отход");
    PickWastes({TcWasteChoice::Custom(other)});
    // The double click acts on the current row, so the cursor is placed on the catalogue row
    // first. The name column is the one that opens the picker.
    grid->locate("id", customRow + 1);
    Q_EMIT grid->cellDoubleClicked("name", true);
    // The former catalogue row now carries the other custom waste's name and id and is flagged
    // custom.
    EXPECT_EQ(TcDbHelper::ScalarString("v", "select [name] & \"|\" & [id_custom_fkko] & \"|\" & [is_custom] as v "
                                            "from [waste_cert] where [id] = "
                                                + Num(customRow + 1)),
              "Другой отход|" + Num(other) + "|-1");
}

// Without a picker set, the waste comes from the waste catalogue itself: a
// catalogue row found by its title and clicked, then one of the
// organisation's own wastes on the second page.
TEST_F(TFrmSertSubstancesTest, TheWasteCatalogueGivesTheLimitsWastes)
{
    const int certId = YearPermit(4);
    // class_danger is filled as well.
    const int custom = Insert("custom_fkko", "id", {"fkko", "name", "class_danger"},
                              {"\"11101111494\"", "\"Свой отход\"", "4"});
    TFrmWasteSertSubstances editor(nullptr, certId);
    editor.show();
    QString code;
    QString title;
    // The handler runs on the waste catalogue once the next add opens it.
    WhenPicker<TFrmWasteData>([&code, &title](TFrmWasteData* catalogue) {
        Type(Child<QLineEdit>(*catalogue, "edtFilter_title"), "протравленные инсектофунгицидами");
        QTableView* view = Child<DataGrid>(*catalogue, "fkkoGrid")->view();
        // The title filter must leave at least two rows, and the last one is used. Its code and
        // title build the expected row.
        const int last = view->model()->rowCount() - 1;
        // An ASSERT inside the lambda only ends the handler, so the later isEmpty check on code is
        // what stops the test.
        ASSERT_GT(last, 0);
        code = view->model()->index(last, 0).data().toString();
        title = view->model()->index(last, 1).data().toString();
        // Clicking the title cell makes that row current, so btnSelect returns it.
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {},
                          view->visualRect(view->model()->index(last, 1)).center());
        Child<QPushButton>(*catalogue, "btnSelect")->click();
    });
    Child<QToolButton>(editor, "btnAdd")->click();
    WhenPicker<TFrmWasteData>([](TFrmWasteData* catalogue) {
        auto* pages = Child<QTabWidget>(*catalogue, "pageControl");
        // On the custom page, select returns the current row, which is the only own waste this
        // test inserted.
        pages->setCurrentWidget(Child<QWidget>(*catalogue, "tabCustom"));
        Child<QPushButton>(*catalogue, "btnSelect")->click();
    });
    Child<QToolButton>(editor, "btnAdd")->click();
    EXPECT_EQ(Texts(), QStringList());
    ASSERT_FALSE(code.isEmpty());
    // The catalogue pick comes first with a 0 flag; the own waste follows with its id and -1.
    EXPECT_EQ(WasteRows(certId),
              code + "|" + title.left(255) + "|0||0/11101111494|Свой отход|0|" + Num(custom) + "|-1");
    auto* grid = Child<DataGrid>(editor, "substanceGrid");
    EXPECT_EQ(grid->dataSet()->RecordCount(), 2);

    // A rename of the own waste in the catalogue shows in the list, though nothing was chosen.
    WhenPicker<TFrmWasteData>([](TFrmWasteData* catalogue) {
        Child<QTabWidget>(*catalogue, "pageControl")->setCurrentWidget(Child<QWidget>(*catalogue, "tabCustom"));
        // A nested handler for the rename dialog that the double click in the custom grid opens.
        WhenPicker<TFrmCustomFkko>([](TFrmCustomFkko* rename) {
            Type(Child<QLineEdit>(*rename, "edtName"), "Свой отход новый");
            Child<QPushButton>(*rename, "btnOk")->click();
            // If OK left the dialog open, the rename was refused. Rejecting it lets the nested
            // call return so the catalogue handler can go on.
            if (rename->isVisible()) {
                ADD_FAILURE() << "the rename was refused";
                rename->reject();
            }
        });
        Q_EMIT Child<DataGrid>(*catalogue, "customGrid")->cellDoubleClicked("name", true);
        // The catalogue is cancelled, so the editor receives no choice.
        Child<QPushButton>(*catalogue, "btnCancel")->click();
    });
    // Puts the cursor on the own waste, so the double click reopens the catalogue for that row.
    grid->locate("is_custom", -1);
    Q_EMIT grid->cellDoubleClicked("name", true);
    // The own waste is found afresh before its shown name is read.
    ASSERT_TRUE(grid->locate("is_custom", -1));
    EXPECT_EQ(grid->dataSet()->FieldByName("name").AsString(), "Свой отход новый");
    // The rename neither added nor lost a row.
    EXPECT_EQ(grid->dataSet()->RecordCount(), 2);
}

TEST_F(TFrmSertSubstancesTest, ADoubleClickChangesTheAirSubstance)
{
    const int certId = YearPermit(1);
    // The first three entries of the atmosphere reference.
    const Substance first = Reference("DirAtmosphere", 0);
    const Substance second = Reference("DirAtmosphere", 1);
    const Substance third = Reference("DirAtmosphere", 2);
    TFrmAtmosphereSertSubstances editor(nullptr, certId);
    editor.show();
    // ChooseSubstance arranges the pick for the following add click.
    for (const Substance& substance : {first, second}) {
        ChooseSubstance<TFrmAtmosphereData>(substance.id);
        Child<QToolButton>(editor, "btnAdd")->click();
    }
    auto* grid = Child<DataGrid>(editor, "substanceGrid");
    ASSERT_EQ(grid->dataSet()->RecordCount(), 2);
    // The last added row is current. Its id is the row that gets replaced below.
    EXPECT_EQ(grid->currentRow(), 1);
    const int row = grid->dataSet()->FieldByName("id").AsInteger();

    // To a substance the permit holds: refused, and the add selection follows.
    ChooseSubstanceThenCancel<TFrmAtmosphereData>(first.id);
    Q_EMIT grid->cellDoubleClicked("code", true);
    EXPECT_EQ(Texts(), QStringList{"Вещество \"" + first.name + "\" уже присутствует в разрешении."});
    // The name column, like the code column, opens the pick; this time the choice is new.
    ChooseSubstance<TFrmAtmosphereData>(third.id);
    Q_EMIT grid->cellDoubleClicked("name", true);
    // The substance id, code and name are all taken from the reference entry.
    EXPECT_EQ(TcDbHelper::ScalarString("v", "select [id_substance] & \"|\" & [code] & \"|\" & [name] as v from "
                                            "[atmosphere_cert] where [id] = "
                                                + Num(row)),
              Num(third.id) + "|" + Num(third.code) + "|" + third.name);
    // An amount is not a substance: a double click there changes nothing.
    Q_EMIT grid->cellDoubleClicked("pdv", true);

    // Removes the current row, which is still the replaced one.
    Child<QToolButton>(editor, "btnRemove")->click();
    EXPECT_EQ(TcDbHelper::Count("atmosphere_cert", QString()), 1);
    EXPECT_EQ(TcDbHelper::Count("atmosphere_cert", "where [id] = " + Num(row)), 0);
}

TEST_F(TFrmSertSubstancesTest, APendingAmountIsWrittenOnClosing)
{
    const int certId = YearPermit(3);
    // WaterCert returns the id of the new water_cert row.
    const int row = WaterCert(certId, "Нефть", 1, 1);
    TFrmWaterSertSubstances editor(nullptr, certId);
    editor.show();
    auto* grid = Child<DataGrid>(editor, "substanceGrid");
    // The window must be active for focusWidget to report the cell editor after F2.
    Activate(&editor);
    grid->view()->setCurrentIndex(grid->model()->index(0, grid->model()->ColumnOf("vss")));
    grid->view()->setFocus();
    // F2 opens an editor on the vss cell. The value typed there stays in the editor uncommitted.
    QTest::keyClick(grid->view(), Qt::Key_F2);
    auto* cell = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    ASSERT_NE(cell, nullptr);
    // Selecting all makes the typed text replace the existing 1.
    cell->selectAll();
    QTest::keyClicks(cell, "12,5");
    // Closing must commit the open edit first. With the comma, 12,5 is stored as 12.5.
    Child<QPushButton>(editor, "btnClose")->click();
    EXPECT_EQ(Double("water_cert", "vss", row), 12.5);
}

TEST_F(TFrmSertSubstancesTest, TheLimitTitleExplainsItself)
{
    TFrmWasteSertSubstances editor(nullptr, YearPermit(4));
    editor.show();
    QHeaderView* header = Child<DataGrid>(editor, "substanceGrid")->header();
    // Five pixels into section 2, the limit column after the code and name columns.
    const QPoint limit(header->sectionViewportPosition(2) + 5, 5);
    // The tooltip event is sent directly, so no hover delay is needed.
    QHelpEvent help(QEvent::ToolTip, limit, header->viewport()->mapToGlobal(limit));
    QApplication::sendEvent(header->viewport(), &help);
    EXPECT_EQ(QToolTip::text(), "Лимит на размещение отходов, т.");
    // Hidden again so the tooltip does not carry into later tests.
    QToolTip::hideText();
}

// A removed row's place goes to the row that followed it, after the last
// row to the one before; the last row removed leaves nothing to remove.
TEST_F(TFrmSertSubstancesTest, RemovingARowSelectsItsNeighbour)
{
    const int certId = YearPermit(3);
    const int oil = WaterCert(certId, "Нефть", 1, 1);
    const int iron = WaterCert(certId, "Железо", 1, 1);
    const int lead = WaterCert(certId, "Свинец", 1, 1);
    TFrmWaterSertSubstances editor(nullptr, certId);
    editor.show();
    auto* grid = Child<DataGrid>(editor, "substanceGrid");
    auto* remove = Child<QToolButton>(editor, "btnRemove");
    const struct
    {
        int removed;
        int selected;
    } cases[] = {{iron, lead}, {lead, oil}};
    for (const auto& c : cases) {
        ASSERT_TRUE(grid->locate("id", c.removed));
        remove->click();
        EXPECT_EQ(TcDbHelper::Count("water_cert", "where [id] = " + Num(c.removed)), 0);
        EXPECT_EQ(grid->dataSet()->FieldByName("id").AsInteger(), c.selected) << c.removed;
    }
    // Removes oil, the only row left.
    remove->click();
    EXPECT_EQ(TcDbHelper::Count("water_cert", QString()), 0);
    // With no rows, remove is disabled.
    EXPECT_FALSE(remove->isEnabled());
}
