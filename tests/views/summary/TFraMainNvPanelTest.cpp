/*
 * Exercises the summary panel for the air, water and waste kinds over a database seeded per test.
 * NvPanel builds a quarter and lets each test add NV sections, sites and named rows. AirPanel adds
 * one air section with two sites and a kind-1 panel that tests load with Update. The tests cover
 * numbering per site or through the section, and where the grouping choice lives: the hoz and
 * proizv flags of type_nv for air and water, and a choice shared by all waste panels that leaves
 * type_nv alone. They also cover footer sums, cell styling, read-only double-clicks, painting
 * while frozen, the tray signal and the add-site dialog.
 */
#include "views/summary/TFraMainNvPanel.h"

#include "platform/grid/DataGrid.h"
#include "platform/grid/DataGridFooter.h"
#include "platform/grid/DataGridModel.h"
#include "platform/jet/JetDatabase.h"
#include "views/ViewFixture.h"
#include "views/summary/TcNvSummaryKind.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QDialog>
#include <QLabel>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTableView>
#include <QToolButton>

#include <sqlite3.h>

namespace {
// One quarter 1 of 2016 with OKTMO sections holding NV sections of each kind.
class NvPanel : public ViewFixture
{
protected:
    void SetUp() override
    {
        ViewFixture::SetUp();
        quarter = AddQuarter(AddYear(AddOrg(), 2016));
    }

    // Click shows the panel's window, and dialogs may be left open; closing every top-level widget
    // keeps them out of the next test before the base teardown runs.
    void TearDown() override
    {
        for (QWidget* widget : QApplication::topLevelWidgets())
            widget->close();
        ViewFixture::TearDown();
    }

    // A new NV section in an OKTMO section of its own, opening grouped.
    Node Nv(int num, const char* oktmo = "71701000")
    {
        // Each call adds its own OKTMO section; the object row gets the given code and the region
        // "Город", and flags 0/-1 select the grouped view.
        const Node nv = AddNv(AddSection(quarter), num);
        TcDbHelper::Exec(QStringLiteral("update [object] set [oktmo] = \"%1\", [oktmo_region] = \"Город\" "
                                        "where [id_object] = %2")
                             .arg(QString::fromLatin1(oktmo), Num(nv.object)));
        SetFlags(nv.type, "0", "-1");
        return nv;
    }
    // hoz and proizv are pasted in as raw SQL literals such as "0" and "-1".
    static void SetFlags(int nvId, const char* hoz, const char* proizv)
    {
        TcDbHelper::Exec(QStringLiteral("update [type_nv] set [hoz] = %1, [proizv] = %2 where [id_type] = %3")
                             .arg(QString::fromLatin1(hoz), QString::fromLatin1(proizv), Num(nvId)));
    }
    // Returns the two flags as "hoz/proizv", for example "-1/0" after choosing the whole mode.
    static QString Flags(int nvId)
    {
        const auto query = TcDbHelper::Query("select [hoz], [proizv] from [type_nv] where [id_type] = " + Num(nvId));
        return query->FieldByName("hoz").toString() + QLatin1Char('/') + query->FieldByName("proizv").toString();
    }
    // Adds a site under nv and names it; the name is pasted between double quotes in the SQL.
    static Node Site(const Node& nv, const QString& name)
    {
        const Node site = AddSite(nv);
        TcDbHelper::Exec("update [prom] set [name] = \"" + name + "\" where [id] = " + Num(site.prom));
        return site;
    }
    // Rows named by their substance, in the order of `ordering` given.
    static void Rows(const QString& table, const Node& site, const QList<std::pair<const char*, int>>& rows)
    {
        // Each row stores only its name and ordering; the list order is the insert order, so tests
        // can store rows out of their ordering.
        for (const auto& [name, ordering] : rows)
            AddRow(table, site, {"name", "ordering"}, {'"' + QString::fromUtf8(name) + '"', Num(ordering)});
    }

    // Clicked as the user does, on the shown window, at the end of the
    // button's text (the label of a choice acts on the choice).
    static void Click(QAbstractButton* button)
    {
        button->window()->show();
        // Waits until the window is exposed so the click lands on a painted widget.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(button->window()));
        QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(button->width() - 4, button->height() / 2));
    }

    // What the grid shows: "[group]" for a group row, else "number name".
    static QStringList Shown(const TFraMainNvPanel& panel, const char* nameField)
    {
        // Group rows show the group's title in the num column, so both kinds read num; the name
        // column is read only for records.
        const DataGridModel* model = panel.Grid()->model();
        const int num = model->ColumnOf(QStringLiteral("num"));
        const int name = model->ColumnOf(QString::fromLatin1(nameField));
        QStringList rows;
        for (int row = 0; row < model->rowCount(); ++row)
            rows << (model->IsGroupRow(row)
                         ? '[' + model->index(row, num).data().toString() + ']'
                         : model->index(row, num).data().toString() + ' ' + model->index(row, name).data().toString());
        return rows;
    }

    Node quarter;
};

// An air section with two sites of three and two rows, stored out of order.
class AirPanel : public NvPanel
{
protected:
    void SetUp() override
    {
        NvPanel::SetUp();
        nv = Nv(1);
        const Node first = Site(nv, QStringLiteral("Котельная"));
        const Node second = Site(nv, QStringLiteral("Автобаза"));
        Rows("atmosphere", second, {{"д", 1}, {"е", 2}});
        // The first site's rows go in as в, а, б with orderings 3, 1, 2, so a sorted grid proves
        // it orders by ordering, not by insert order.
        Rows("atmosphere", first, {{"в", 3}, {"а", 1}, {"б", 2}});
    }

    Node nv;
    // Built with the fixture, before SetUp seeds data; nothing is shown until a test calls Update.
    TFraMainNvPanel panel{1};
};
}

TEST_F(AirPanel, NumbersRunWithinEachSiteOrThroughTheSection)
{
    panel.Update(nv.type);
    EXPECT_TRUE(Child<QRadioButton>(panel, "rbProizv")->isChecked());
    EXPECT_FALSE(Child<QRadioButton>(panel, "rbHoz")->isChecked());
    // The flags from Nv select grouping: numbers restart per site, rows sort by ordering, and
    // Котельная, added first, comes before Автобаза although Автобаза sorts first by name.
    EXPECT_EQ(Shown(panel, "atmname"), QStringList({"[Котельная]", "1 а", "2 б", "3 в", "[Автобаза]", "1 д", "2 е"}));
    EXPECT_EQ(panel.Grid()->columnWidth(QStringLiteral("num")), TcNvSummaryKind::kGroupedNumberWidth);

    Click(Child<QRadioButton>(panel, "rbHoz"));
    // In whole mode the group rows vanish, numbers run 1 to 5 through the section, and the num
    // column switches to kWholeNumberWidth.
    EXPECT_EQ(Shown(panel, "atmname"), QStringList({"1 а", "2 б", "3 в", "4 д", "5 е"}));
    EXPECT_EQ(panel.Grid()->columnWidth(QStringLiteral("num")), TcNvSummaryKind::kWholeNumberWidth);
    EXPECT_FALSE(panel.Grid()->isGroupingEnabled());
}

TEST_F(AirPanel, TheGroupingChoiceIsStoredForItsSectionOnly)
{
    // A second air section in another OKTMO section, left at its grouped flags.
    const Node other = Nv(1, "71702000");
    TFraMainNvPanel otherPanel(1);
    panel.Update(nv.type);
    Click(Child<QRadioButton>(panel, "rbHoz"));
    // Choosing whole mode stores -1/0 for this section only.
    EXPECT_EQ(Flags(nv.type), QStringLiteral("-1/0"));
    EXPECT_EQ(Flags(other.type), QStringLiteral("0/-1"));

    otherPanel.Update(other.type);
    EXPECT_TRUE(otherPanel.Grouped());
    // The same panel reloaded for the other section shows that section's choice; reloading the
    // first restores whole mode from its stored flags.
    panel.Update(other.type);
    EXPECT_TRUE(Child<QRadioButton>(panel, "rbProizv")->isChecked());
    panel.Update(nv.type); // the choice survives
    EXPECT_TRUE(Child<QRadioButton>(panel, "rbHoz")->isChecked());
    EXPECT_FALSE(panel.Grouped());

    Click(Child<QRadioButton>(panel, "rbProizv"));
    EXPECT_EQ(Flags(nv.type), QStringLiteral("0/-1"));
    EXPECT_TRUE(panel.Grid()->isGroupingEnabled());
}

TEST_F(AirPanel, FlagsSetBothOrNeitherAreShownAsStored)
{
    const struct
    {
        const char* hoz;
        const char* proizv;
        bool whole, bySite;
    } cases[] = {{"-1", "-1", false, true}, {"0", "0", false, false}, {"-1", "0", true, false}};
    for (const auto& test : cases) {
        SetFlags(nv.type, test.hoz, test.proizv);
        panel.Update(nv.type);
        EXPECT_EQ(Child<QRadioButton>(panel, "rbHoz")->isChecked(), test.whole) << test.hoz << test.proizv;
        EXPECT_EQ(Child<QRadioButton>(panel, "rbProizv")->isChecked(), test.bySite) << test.hoz << test.proizv;
        EXPECT_EQ(panel.Grid()->isGroupingEnabled(), test.bySite);
    }
    // A choice made from neither checks one and unchecks the other.
    Click(Child<QRadioButton>(panel, "rbProizv"));
    EXPECT_EQ(Flags(nv.type), QStringLiteral("0/-1"));
}

TEST_F(AirPanel, FooterSumsAreKopeckExactAndBold)
{
    const Node site = Site(nv, QStringLiteral("Склад"));
    // Three amounts of 0.7, 0.3 and 0.015 under a new site sum to 1.015, which both money footers
    // are expected to show as 1,02.
    for (const char* total : {"0.7", "0.3", "0.015"})
        AddRow("atmosphere", site, {"total", "pay_slv", "ordering"}, {total, total, "9"});
    panel.Update(nv.type);
    DataGrid* grid = panel.Grid();
    EXPECT_EQ(grid->footerText(QStringLiteral("total")), QStringLiteral("1,02"));
    EXPECT_EQ(grid->footerText(QStringLiteral("pay_slv")), QStringLiteral("1,02"));
    // The name column's footer carries the caption.
    EXPECT_EQ(grid->footerText(QStringLiteral("atmname")), QStringLiteral("СУММА:"));
    EXPECT_TRUE(grid->footer()->font().bold());
    EXPECT_EQ(grid->footer()->Color(), QColor(0xD1, 0xEB, 0xFF));

    // The same sums in whole mode; money cells show two decimals.
    Click(Child<QRadioButton>(panel, "rbHoz"));
    EXPECT_EQ(grid->footerText(QStringLiteral("total")), QStringLiteral("1,02"));
    const DataGridModel* model = grid->model();
    // Row 7 is the last of 8 records in whole mode, the 0.015 row, expected as 0,02.
    EXPECT_EQ(model->index(7, model->ColumnOf(QStringLiteral("total"))).data().toString(), QStringLiteral("0,02"));
}

TEST_F(AirPanel, CellsOfRowsNotSelectedAreBlueAndGroupsBold)
{
    panel.Update(nv.type);
    const DataGridModel* model = panel.Grid()->model();
    // Row 0 is the Котельная group row: bold and spanning every column.
    EXPECT_TRUE(model->index(0, 0).data(Qt::FontRole).value<QFont>().bold());
    EXPECT_EQ(panel.Grid()->view()->columnSpan(0, 0), model->columnCount());
    EXPECT_EQ(panel.Grid()->currentRow(), 0);
    // Row 1, the first record, has no background; row 2 is blue across its columns, the same
    // colour as the footer.
    EXPECT_FALSE(model->index(1, 3).data(Qt::BackgroundRole).isValid()); // the selected row
    for (int column : {0, 5, 20})
        EXPECT_EQ(model->index(2, column).data(Qt::BackgroundRole).value<QColor>(), QColor(0xD1, 0xEB, 0xFF));
    EXPECT_FALSE(panel.Grid()->isColumnVisible(QStringLiteral("pname")));
    EXPECT_FALSE(panel.Grid()->isColumnVisible(QStringLiteral("pid")));
}

TEST_F(AirPanel, DoubleClickOnlyInforms)
{
    // Sized and shown so visualRect gives real cell positions for the double-clicks.
    panel.resize(900, 500);
    panel.show();
    panel.Update(nv.type);
    QTableView* view = panel.Grid()->view();
    for (int row : {0, 2}) { // a group row and a record
        const QPoint cell = view->visualRect(panel.Grid()->model()->index(row, 1)).center();
        QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, cell);
    }
    const auto entries = messages->Entries();
    // The group row and the record each produce one Info message; no modal dialog or cell editor
    // opens.
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0].kind, TErMessageKind::Info);
    EXPECT_EQ(entries[0].caption, QStringLiteral("Tundravis: Расчет платы за НВОС"));
    EXPECT_EQ(entries[1].text,
              QStringLiteral("В таблице раздела \"Атмосфера\" информация представлена только для просмотра. Для ввода "
                             "данных перейдите в раздел \"Промплощадка\""));
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    EXPECT_TRUE(view->viewport()->findChildren<QWidget*>().isEmpty()); // no editor
}

namespace {
// Counts statements seen by the SQLite trace; it is a plain global because the trace is installed
// with a null context.
int g_statements = 0;
// Matches the sqlite3_trace_v2 callback signature and returns 0 as that interface expects.
int CountStatement(unsigned, void*, void*, void*)
{
    ++g_statements;
    return 0;
}
}

// The export freezes the grid while another thread uses the connection.
TEST_F(AirPanel, PaintingAFrozenSummaryRunsNoStatement)
{
    panel.resize(900, 500);
    panel.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&panel));
    panel.Update(nv.type);
    sqlite3* handle = TcDbHelper::GetConnection()->Handle();
    // The trace is installed, and the counter reset, only after Update has loaded the data, so
    // only the repaints are counted.
    sqlite3_trace_v2(handle, SQLITE_TRACE_STMT, CountStatement, nullptr);
    g_statements = 0;
    panel.Grid()->beginFreeze();
    // Repaints once while frozen and once after endFreeze; both are expected to draw from data
    // already loaded.
    panel.Grid()->view()->viewport()->repaint();
    panel.Grid()->endFreeze();
    panel.Grid()->view()->viewport()->repaint();
    QApplication::processEvents();
    // The trace is removed before the assertions so later statements are not counted.
    sqlite3_trace_v2(handle, 0, nullptr, nullptr);
    EXPECT_EQ(g_statements, 0);
    // The grid still shows its first group row after the freeze.
    EXPECT_EQ(Shown(panel, "atmname").first(), QStringLiteral("[Котельная]"));
}

TEST_F(AirPanel, UpdateTellsThePeriodAndTerritory)
{
    QSignalSpy tray(&panel, &TFraMainNvPanel::OnNeedUpdateTray);
    // btnAddProm stays disabled until Update gives the panel a section.
    EXPECT_FALSE(Child<QToolButton>(panel, "btnAddProm")->isEnabled());
    panel.Update(nv.type);
    EXPECT_TRUE(Child<QToolButton>(panel, "btnAddProm")->isEnabled());
    // One OnNeedUpdateTray per Update, carrying the period, the OKTMO code and the region.
    ASSERT_EQ(tray.size(), 1);
    EXPECT_EQ(tray[0][0].toString(), QStringLiteral("Отчет за 1 кв. 2016 г."));
    EXPECT_EQ(tray[0][1].toString(), QStringLiteral("ОКТМО: 71701000"));
    EXPECT_EQ(tray[0][2].toString(), QStringLiteral("Город"));
}

TEST_F(AirPanel, ACancelledAddSiteRaisesNothing)
{
    panel.Update(nv.type);
    QSignalSpy added(&panel, &TFraMainNvPanel::OnNeedAddPromNode);
    QSignalSpy refresh(&panel, &TFraMainNvPanel::OnNeedRefreshTree);
    panel.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&panel));
    QString opened;
    // The handler is set before the click that opens the modal; it records the dialog's name and
    // rejects it.
    WhenModal([&opened](QWidget* modal) {
        opened = modal->objectName();
        static_cast<QDialog*>(modal)->reject();
    });
    QTest::mouseClick(Child<QToolButton>(panel, "btnAddProm"), Qt::LeftButton);
    EXPECT_EQ(opened, QStringLiteral("TFrmAddProm"));
    // A rejected dialog raises neither signal.
    EXPECT_TRUE(added.isEmpty());
    EXPECT_TRUE(refresh.isEmpty());
}

TEST_F(NvPanel, EachKindHasItsTexts)
{
    const struct
    {
        int num;
        const char* caption;
        const char* addSite;
        const char* whole;
        const char* bySite;
    } cases[] = {
        {1, "Раздел 1. Выбросы загрязняющих веществ в атмосферный воздух стационарными объектами",
         "Добавить промплощадку", "По хозяйствующему субъекту в целом", "По производственной территории"},
        {3, "Раздел 3. Сбросы загрязняющих веществ в водные объекты", "Добавить выпуск",
         "По производственной территории", "По каждому выпуску"},
        {4, "Раздел 4. Размещение отходов производства и потребления", "Добавить объект НВ", nullptr, nullptr},
    };
    for (const auto& test : cases) {
        TFraMainNvPanel panel(test.num);
        EXPECT_EQ(Child<QLabel>(panel, "lblCaption")->text(), QString::fromUtf8(test.caption));
        EXPECT_EQ(Child<QToolButton>(panel, "btnAddProm")->text(), '&' + QString::fromUtf8(test.addSite));
        EXPECT_FALSE(panel.Grid()->accessibleName().isEmpty());
        // Air and water show the two radio buttons with kind-specific texts and no checkbox; waste
        // shows only cbGroup.
        if (test.whole) {
            EXPECT_EQ(Child<QRadioButton>(panel, "rbHoz")->text(), QString::fromUtf8(test.whole));
            EXPECT_EQ(Child<QRadioButton>(panel, "rbProizv")->text(), QString::fromUtf8(test.bySite));
            EXPECT_EQ(panel.findChild<QCheckBox*>(), nullptr);
        } else {
            EXPECT_EQ(Child<QCheckBox>(panel, "cbGroup")->text(), QStringLiteral("Группировать"));
            EXPECT_EQ(panel.findChild<QRadioButton*>(), nullptr);
        }
    }
    // Column lists per kind: 30 for waste and 21 for water; titles carry text after a | separator.
    const QList<GridColumn> waste = TcNvSummaryKind::Of(4).Columns();
    ASSERT_EQ(waste.size(), 30);
    EXPECT_EQ(waste[5].title, QStringLiteral("Вид промышленности|5\u201D"));
    EXPECT_EQ(waste[2].footerText, QStringLiteral("СУММА:"));
    EXPECT_EQ(TcNvSummaryKind::Of(3).Columns().size(), 21);
    EXPECT_EQ(TcNvSummaryKind::Of(1).Columns()[16].title, QStringLiteral("Коэф. ПНГ|K"));
}

// Outlets are listed by name; the through numbers count outlets by id.
TEST_F(NvPanel, WaterOutletsByNameNumberedByIdThroughTheSection)
{
    const Node nv = Nv(3);
    const Node older = Site(nv, QStringLiteral("Выпуск Б"));
    // Выпуск Б is added first and so has the smaller id, while Выпуск А sorts first by name.
    const Node newer = Site(nv, QStringLiteral("Выпуск А"));
    Rows("water", older, {{"б1", 1}, {"б2", 2}});
    Rows("water", newer, {{"а1", 1}, {"а2", 2}});
    TFraMainNvPanel panel(3);
    panel.Update(nv.type);
    // Grouped, outlets are listed by name, А first.
    EXPECT_EQ(Shown(panel, "watname"), QStringList({"[Выпуск А]", "1 а1", "2 а2", "[Выпуск Б]", "1 б1", "2 б2"}));
    Click(Child<QRadioButton>(panel, "rbHoz"));
    // In whole mode the listing keeps name order, but numbers follow site id, so Б's rows are 1
    // and 2 and А's are 3 and 4.
    EXPECT_EQ(Shown(panel, "watname"), QStringList({"3 а1", "4 а2", "1 б1", "2 б2"}));
}

TEST_F(NvPanel, WasteGroupingIsSharedByEveryWasteSummary)
{
    const Node first = Nv(4);
    const Node second = Nv(4, "71702000");
    Rows("garbage", Site(first, QStringLiteral("Полигон")), {{"о1", 1}});
    Rows("garbage", Site(second, QStringLiteral("Отвал")), {{"о2", 1}, {"о3", 2}});
    TFraMainNvPanel one(4);
    TFraMainNvPanel two(4);
    one.Update(first.type);
    ASSERT_TRUE(Child<QCheckBox>(one, "cbGroup")->isChecked()); // checked from the start
    EXPECT_EQ(Shown(one, "wasname"), QStringList({"[Полигон]", "1 о1"}));

    // Unchecking in one panel also decides the other panel's next Update: two opens ungrouped.
    Click(Child<QCheckBox>(one, "cbGroup"));
    EXPECT_EQ(Shown(one, "wasname"), QStringList({"1 о1"}));
    two.Update(second.type);
    EXPECT_FALSE(Child<QCheckBox>(two, "cbGroup")->isChecked());
    EXPECT_EQ(Shown(two, "wasname"), QStringList({"1 о2", "2 о3"}));
    // The waste choice is not written to type_nv.
    EXPECT_EQ(Flags(second.type), QStringLiteral("0/-1")); // nothing stored

    Click(Child<QCheckBox>(two, "cbGroup"));
    // Checked again from the second panel, the choice makes the first panel load the second
    // section grouped.
    one.Update(second.type);
    EXPECT_TRUE(Child<QCheckBox>(one, "cbGroup")->isChecked());
    EXPECT_EQ(Shown(one, "wasname"), QStringList({"[Отвал]", "1 о2", "2 о3"}));
}

TEST_F(NvPanel, AnEmptySectionShowsZeroSums)
{
    const Node nv = Nv(4);
    TFraMainNvPanel panel(4);
    panel.Update(nv.type);
    // With no rows, the money footer shows 0,00 and lim shows 0 without decimals.
    EXPECT_FALSE(panel.Grid()->hasRows());
    EXPECT_EQ(panel.Grid()->footerText(QStringLiteral("total")), QStringLiteral("0,00"));
    EXPECT_EQ(panel.Grid()->footerText(QStringLiteral("lim")), QStringLiteral("0"));
}
