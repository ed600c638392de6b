/*
 * Tests TFrmAddProm, the dialog that adds a quarterly site (a prom row) to an NV section by
 * choosing one of the organisation's fixed sites (prom_s). SetUp builds an air section in
 * territory 71701000 with three fixed sites that match it. It also adds three that must not be
 * listed, each with a different territory, kind or organisation, and a quarterly site already
 * bound to Бета. The tests cover ordering and greying of the list, the caption per kind, what Add
 * copies into the new row, refusals, warnings on an empty list, and reopening the list after the
 * manager closes.
 */
#include "manage/TFrmAddProm.h"

#include "manage/ManageFixture.h"
#include "manage/TFrmPromManager.h"
#include "platform/grid/DataGrid.h"
#include "platform/grid/DataGridModel.h"

#include <QLabel>
#include <QPushButton>
#include <QTableView>

// An air section of territory 71701000 holding one site of "Бета"; fixed
// sites of other territories, kinds and organisations stay out of its list.
class TFrmAddPromTest : public ManageFixture
{
protected:
    void SetUp() override
    {
        ManageFixture::SetUp();
        nv = Nv(first, "71701000", 1);
        beta = Fixed(org.org, 1, "71701000", "Бета", "ул. Вторая");
        gamma = Fixed(org.org, 1, "71701000", "гамма", "ул. Третья");
        alpha = Fixed(org.org, 1, "71701000", "Альфа", "ул. Первая");
        Fixed(org.org, 1, "71702000", "Другая территория");
        Fixed(org.org, 3, "71701000", "Выпуск");
        Fixed(AddOrg().org, 1, "71701000", "Чужая");
        // Binding the existing quarterly site to Бета makes that fixed site used in this quarter,
        // which moves it to the end of the list and greys it.
        betaSite = Site(nv, "Бета", beta);
    }

    static QStringList Names(const TFrmAddProm& dialog)
    {
        // Reads the names from column 0 of the grid model in display order.
        const DataGridModel* model = Child<DataGrid>(dialog, "promGrid")->model();
        QStringList names;
        for (int row = 0; row < model->rowCount(); ++row)
            names << model->index(row, 0).data().toString();
        return names;
    }

    static void Choose(const TFrmAddProm& dialog, int row)
    {
        DataGrid* grid = Child<DataGrid>(dialog, "promGrid");
        grid->view()->setCurrentIndex(grid->model()->index(row, 0));
        // A fatal assertion inside this void helper ends only the helper; the test itself goes on.
        ASSERT_EQ(grid->currentRow(), row);
    }

    static int Rows(const QString& table) { return TcDbHelper::Count(table, QString()); }

    Node nv;
    int alpha = 0;
    int beta = 0;
    int gamma = 0;
    int betaSite = 0;
};

// Unused sites come first in name order and used ones last, so Бета follows гамма; both cells of
// its row are grey (128, 128, 128) and the other rows are not.
TEST_F(TFrmAddPromTest, ListsTheFixedSitesOfTheSectionUsedOnesLastInGrey)
{
    TFrmAddProm dialog(nullptr, nv.type);
    dialog.show();
    EXPECT_EQ(dialog.windowTitle(), "Добавить промплощадку");
    EXPECT_EQ(Child<QLabel>(dialog, "lblHeading")->text(), "Выберите промплощадку");
    EXPECT_EQ(Child<QPushButton>(dialog, "btnAdd")->text(), "Добавить");
    QPushButton* manager = Child<QPushButton>(dialog, "btnManager");
    EXPECT_EQ(manager->text(), "Открыть менеджер объектов");
    EXPECT_EQ(manager->toolTip(), "Открыть менеджер объектов<br>в режиме фильтрации по среде и ОКТМО");
    EXPECT_TRUE(Qt::mightBeRichText(manager->toolTip()));
    const DataGrid* grid = Child<DataGrid>(dialog, "promGrid");
    ASSERT_EQ(grid->columns().size(), 2);
    EXPECT_EQ(grid->columns()[0].title, "Наименование");
    EXPECT_EQ(grid->columns()[1].title, "Адрес");
    EXPECT_EQ(Names(dialog), (QStringList{"Альфа", "гамма", "Бета"}));
    const DataGridModel* model = grid->model();
    EXPECT_EQ(model->index(1, 1).data().toString(), "ул. Третья");
    EXPECT_EQ(model->index(2, 0).data(Qt::ForegroundRole).value<QColor>(), QColor(128, 128, 128));
    EXPECT_EQ(model->index(2, 1).data(Qt::ForegroundRole).value<QColor>(), QColor(128, 128, 128));
    EXPECT_NE(model->index(0, 0).data(Qt::ForegroundRole).value<QColor>(), QColor(128, 128, 128));
}

// Each case makes a new section in territory 71709000, where no fixed site exists, with kinds 1, 3
// and 4.
TEST_F(TFrmAddPromTest, CaptionFollowsTheKind)
{
    const struct
    {
        int kind;
        const char* caption;
    } cases[] = {{1, "Добавить промплощадку"}, {3, "Добавить выпуск"}, {4, "Добавить объект НВ"}};
    for (const auto& c : cases) {
        TFrmAddProm dialog(nullptr, Nv(first, "71709000", c.kind).type);
        EXPECT_EQ(dialog.windowTitle(), c.caption);
    }
}

// гамма, in row 1, gets regnv, place_factor and spec_polygon values first, so the new prom row can
// be checked for copies of all of them: place_factor goes to [factor_place], the section type to
// [id_type] and the fixed site id to [id_prom_s].
TEST_F(TFrmAddPromTest, AddCreatesTheQuarterlySiteOfTheChosenFixedSiteAndNothingElse)
{
    TcDbHelper::Exec("update [prom_s] set [regnv] = \"R-1\", [place_factor] = 0.3, [spec_polygon] = -1 "
                     "where [id] = "
                     + Num(gamma));
    const int fixedBefore = Rows("prom_s");
    TFrmAddProm dialog(nullptr, nv.type);
    dialog.show();
    Choose(dialog, 1);
    Child<QPushButton>(dialog, "btnAdd")->click();
    // No message was shown, the dialog accepted, and exactly one prom row and no prom_s row was
    // added.
    EXPECT_TRUE(Texts().isEmpty());
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_FALSE(dialog.ManagerHasOpened());
    const int id = dialog.Selected();
    EXPECT_GT(id, betaSite);
    EXPECT_EQ(Rows("prom"), 2);
    EXPECT_EQ(Rows("prom_s"), fixedBefore);
    const QString row = " from [prom] where [id] = " + Num(id);
    EXPECT_EQ(TcDbHelper::ScalarString("v", "select [name] & \"|\" & [address] & \"|\" & [regnv] & \"|\" & "
                                            "[id_type] & \"|\" & [id_prom_s] & \"|\" & [spec_polygon] as v"
                                                + row),
              "гамма|ул. Третья|R-1|" + Num(nv.type) + "|" + Num(gamma) + "|-1");
    EXPECT_DOUBLE_EQ(TcDbHelper::ScalarDouble("factor_place", "select [factor_place]" + row), 0.3);
}

// The single click puts the current row on row 0 (Альфа), and the double-click then adds it
// without the Add button.
TEST_F(TFrmAddPromTest, DoubleClickAddsToo)
{
    TFrmAddProm dialog(nullptr, nv.type);
    dialog.show();
    QTableView* view = Child<DataGrid>(dialog, "promGrid")->view();
    const QRect cell = view->visualRect(view->model()->index(0, 0));
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, cell.center());
    QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, cell.center());
    EXPECT_TRUE(Texts().isEmpty());
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(BoundTo(dialog.Selected()), alpha);
}

// Row 2 is Бета, already used, so a warning is shown, the dialog stays open, Selected stays 0 and
// no row is added.
TEST_F(TFrmAddPromTest, UsedFixedSiteIsRefusedWithTheWarning)
{
    TFrmAddProm dialog(nullptr, nv.type);
    dialog.show();
    Choose(dialog, 2);
    Child<QPushButton>(dialog, "btnAdd")->click();
    EXPECT_EQ(Texts(), QStringList{"В текущем квартале уже имеется экземпляр промплощадку."});
    EXPECT_EQ(messages->Entries()[0].kind, TErMessageKind::Warning);
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(dialog.Selected(), 0);
    EXPECT_EQ(Rows("prom"), 1);
}

// messages is cleared on each pass so Texts holds only that case's warning; three new sections are
// made, yet prom keeps only betaSite.
TEST_F(TFrmAddPromTest, EmptyListWarnsToOpenTheManager)
{
    const struct
    {
        int kind;
        const char* text;
    } cases[] = {
        {1, "Вы не выбрали выбранной промплощадки Для создания нажмите кнопку \"Открыть менеджер\""},
        {3, "Вы не выбрали выбранного выпуска Для создания нажмите кнопку \"Открыть менеджер\""},
        {4, "Вы не выбрали выбранного объекта НВ Для создания нажмите кнопку \"Открыть менеджер\""},
    };
    for (const auto& c : cases) {
        messages->Clear();
        TFrmAddProm dialog(nullptr, Nv(first, "71709000", c.kind).type);
        dialog.show();
        Child<QPushButton>(dialog, "btnAdd")->click();
        EXPECT_EQ(Texts(), QStringList{c.text});
        EXPECT_TRUE(dialog.isVisible());
    }
    EXPECT_EQ(Rows("prom"), 1);
}

// The callback runs while the manager is open, adds the fixed site "Аааа" and closes it; once the
// click returns the list must have been read again, with the new site first.
TEST_F(TFrmAddPromTest, ManagerOpensFilteredAndTheListIsReadAgain)
{
    TFrmAddProm dialog(nullptr, nv.type);
    dialog.show();
    QString title;
    WhenModal([&](QWidget* modal) {
        EXPECT_EQ(modal->objectName(), "TFrmPromManager");
        title = modal->windowTitle();
        Fixed(org.org, 1, "71701000", "Аааа");
        modal->close();
    });
    Child<QPushButton>(dialog, "btnManager")->click();
    EXPECT_TRUE(dialog.ManagerHasOpened());
    EXPECT_EQ(title, "Управление промплощадками в пределах ОКТМО 71701000");
    EXPECT_EQ(Names(dialog), (QStringList{"Аааа", "Альфа", "гамма", "Бета"}));
    EXPECT_TRUE(dialog.isVisible());
}
