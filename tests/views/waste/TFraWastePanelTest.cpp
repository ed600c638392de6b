/*
 * Checks the waste section panel: which cells are editable and how they are coloured, which typed
 * values are taken or refused with a message, and what the commands, the cascade calculation and
 * the catalogue dialogs do to the garbage table. WasteViewFixture supplies the org, site and data
 * helpers, and SetUp adds one catalogue code whose class is not fixed. Show builds a fresh panel,
 * initializes it, loads a site with Update and shows it, replacing any earlier panel. The helpers
 * read the grid's model and dataset, or write through setData followed by postIfNeeded as an edit
 * would. Dialogs are answered by PickerDriver handlers registered before the action, and questions
 * by the yes/no answer set on messages beforehand.
 */
#include "views/waste/TFraWastePanel.h"

#include "catalog/TFrmCustomFkko.h"
#include "catalog/TFrmWasteData.h"
#include "platform/grid/DataGrid.h"
#include "platform/grid/DataGridModel.h"
#include "storage/TcLocalConfig.h"
#include "support/EngineFault.h"
#include "support/PickerDriver.h"
#include "views/waste/TFrmWasteCascadeCalc.h"
#include "views/waste/WasteViewFixture.h"

#include <QAction>
#include <QHeaderView>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTableView>
#include <QTextEdit>
#include <QToolButton>
#include <QTreeWidget>

#include <memory>

namespace {
// A catalogue code whose class is fixed at 4, as the class tests expect.
const QString kClass4 = QStringLiteral("11101111494");
// The catalogue's codes ending in 0 are headings; this waste is the test's own.
const QString kOpenClass = QStringLiteral("99999999990");
// Colour of a fixed cell on a row that is not current; kBlueCurrent is the same cell on the
// current row.
const QColor kBlue("#D1EBFF");
const QColor kBlueCurrent("#B8D2E6");
}

class TFraWastePanelTest : public WasteViewFixture
{
protected:
    void SetUp() override
    {
        WasteViewFixture::SetUp();
        // Stored with is_group 0, unlike the catalogue's headings.
        TcDbHelper::SprExec("insert into [fkko] ([fkko], [title], [is_group]) values (\"" + kOpenClass
                            + "\", \"Отход без класса в коде\", 0)");
    }
    void TearDown() override
    {
        // The panel is destroyed before the base fixture tears down.
        panel.reset();
        WasteViewFixture::TearDown();
    }

    TFraWastePanel& Show(int promId)
    {
        // Assigning a new panel destroys any earlier one; Initialize comes before Update, which
        // loads the site whose rows the grid shows.
        panel = std::make_unique<TFraWastePanel>();
        panel->Initialize();
        panel->Update(promId);
        panel->resize(1200, 600);
        panel->show();
        return *panel;
    }
    DataGrid& Grid() const { return *panel->Grid(); }
    QModelIndex Cell(int row, const QString& field) const
    {
        return Grid().model()->index(row, Grid().model()->ColumnOf(field));
    }
    bool Editable(int row, const QString& field) const
    {
        return Grid().model()->flags(Cell(row, field)) & Qt::ItemIsEditable;
    }
    QColor Colour(int row, const QString& field) const
    {
        return Cell(row, field).data(Qt::BackgroundRole).value<QColor>();
    }
    // Relies on the grid's column list being in model column order.
    const GridColumn& ColumnOf(const QString& field) const { return Grid().columns()[Grid().model()->ColumnOf(field)]; }
    // Typed into the cell and stored, as the grid takes a value.
    bool Take(int row, const QString& field, const QString& text)
    {
        // setData returns false for a refused value; postIfNeeded then writes an accepted edit to
        // the table, so stored values can be checked right after.
        const bool taken = Grid().model()->setData(Cell(row, field), text);
        Grid().postIfNeeded();
        return taken;
    }
    void DoubleClick(int row, const QString& field)
    {
        QTableView* view = Grid().view();
        const QRect rect = view->visualRect(Cell(row, field));
        // The single click makes the cell current before the double-click.
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, rect.center());
        QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, rect.center());
    }
    QAction* Action(const char* name) const { return Child<QAction>(*panel, name); }

    // "Добавить отход" with the code chosen in the catalogue.
    void AddFromCatalogue(const QString& code)
    {
        bool seen = false;
        // The handler filters the catalogue by the code and selects it; seen proves the catalogue
        // actually opened.
        PickerDriver::WhenPicker<TFrmWasteData>([code, &seen](TFrmWasteData* picker) {
            seen = true;
            Type(Child<QLineEdit>(*picker, "edtFilter_fkko"), code);
            Child<QPushButton>(*picker, "btnSelect")->click();
        });
        Child<QToolButton>(*panel, "btnAddSubstance")->click();
        EXPECT_TRUE(seen);
    }
    int StoredClass(int row) const
    {
        // Reads class_danger of the garbage row with the given id.
        return TcDbHelper::ScalarInteger("class_danger",
                                         "select [class_danger] from [garbage] where [id] = " + Num(row));
    }
    // Id of the dataset's current record; after an add, the new row is current.
    int CurrentId() const { return Grid().dataSet()->FieldByName("id").AsInteger(); }

    std::unique_ptr<TFraWastePanel> panel;
};

// A code ending in 4 fixes class 4: read-only and blue. A code ending in 0
// leaves the class to the user: 1 to 5 offered, anything else refused.
TEST_F(TFraWastePanelTest, ClassCellFollowsTheCatalogueCode)
{
    Show(wasteSite.prom);
    AddFromCatalogue(kClass4);
    ASSERT_EQ(TcDbHelper::Count("garbage", "where [id_prom] = " + Num(wasteSite.prom)), 1);
    // The newly added row is current and is the only row.
    const int fixedRow = CurrentId();
    EXPECT_EQ(StoredClass(fixedRow), 4);
    EXPECT_FALSE(Editable(0, "class_danger"));
    EXPECT_EQ(Colour(0, "class_danger"), kBlueCurrent);

    AddFromCatalogue(kOpenClass);
    const int openRow = CurrentId();
    ASSERT_NE(openRow, fixedRow);
    // A code with no fixed class starts at class 5.
    EXPECT_EQ(StoredClass(openRow), 5);
    const int row = Grid().currentRow();
    EXPECT_TRUE(Editable(row, "class_danger"));
    EXPECT_EQ(Colour(row, "class_danger"), QColor("#B6E6A3"));
    // With two rows, 1 − row is the other one, whose fixed cell shows the non-current blue.
    EXPECT_EQ(Colour(1 - row, "class_danger"), kBlue);
    EXPECT_EQ(ColumnOf("class_danger").pickList, (QStringList{"1", "2", "3", "4", "5"}));
    messages->Clear();
    // A class outside the pick list is refused with a message and the stored 5 stays; 3 is then
    // taken and stored.
    EXPECT_FALSE(Take(row, "class_danger", "7"));
    EXPECT_EQ(messages->Texts(), QStringList{"Введенное Вами значение класса опасности некорректно"});
    EXPECT_EQ(StoredClass(openRow), 5);
    EXPECT_TRUE(Take(row, "class_danger", "3"));
    EXPECT_EQ(StoredClass(openRow), 3);
}

// A row of a code ending in 4 stored with another class: the cell opens, but
// the code's class comes back with a warning.
TEST_F(TFraWastePanelTest, AFixedClassComesBack)
{
    const int id = AddWaste(wasteSite, "Семена", kClass4, 1, 1, 0, 0);
    // Stores class 3 on a code whose class is 4.
    TcDbHelper::Exec("update [garbage] set [class_danger] = 3 where [id] = " + Num(id));
    Show(wasteSite.prom);
    // Because the stored class differs from the code's, the cell opens.
    ASSERT_TRUE(Editable(0, "class_danger"));
    // Any value taken for such a row is replaced by the code's class 4 with a warning, after which
    // the cell locks again.
    EXPECT_TRUE(Take(0, "class_danger", "3"));
    EXPECT_EQ(messages->Texts(), QStringList{"Для выбранного отхода нельзя изменить класс опасности"});
    EXPECT_EQ(StoredClass(id), 4);
    EXPECT_FALSE(Editable(0, "class_danger"));
}

TEST_F(TFraWastePanelTest, IndustryKindOnlyForClass5)
{
    const int class4 = AddWaste(wasteSite, "Четвертый", kClass4, 1, 1, 0, 0);
    const int class5 = AddWaste(wasteSite, "Пятый", kOpenClass, 1, 1, 0, 0);
    // Rows come in creation order, so row 0 is class 4 and row 1 class 5.
    TcDbHelper::Exec("update [garbage] set [class_danger] = 4 where [id] = " + Num(class4));
    TcDbHelper::Exec("update [garbage] set [class_danger] = 5 where [id] = " + Num(class5));
    Show(wasteSite.prom);
    // Industry kind is read-only on class 4 and editable, in green, on class 5.
    EXPECT_FALSE(Editable(0, "danger_type"));
    EXPECT_EQ(Colour(1, "danger_type"), QColor("#CFFFBC"));
    ASSERT_TRUE(Editable(1, "danger_type"));
    EXPECT_EQ(ColumnOf("danger_type").pickList,
              (QStringList{"1. Прочие виды", "2. Отходы, перерабатывающей промышленности",
                           "3. Отходы, сформированные в добывающей промышленности"}));

    const QString wrong = "Введенное Вами значение вида промышленности некорректно";
    const struct
    {
        const char* typed;
        bool taken;
        const char* stored;
    } cases[] = {{"2. Отходы, перерабатывающей промышленности", true, "2. Отходы, перерабатывающей промышленности"},
                 {"4. Прочее", false, "2. Отходы, перерабатывающей промышленности"},
                 {"", false, "2. Отходы, перерабатывающей промышленности"},
                 {"1. Прочие виды", true, "1. Прочие виды"}};
    // Each case starts from the value the one before left: refused input, the empty string
    // included, keeps "2. ..." stored and raises the message, which appears only on refusal.
    for (const auto& c : cases) {
        messages->Clear();
        EXPECT_EQ(Take(1, "danger_type", QString::fromUtf8(c.typed)), c.taken) << c.typed;
        EXPECT_EQ(messages->Texts(), c.taken ? QStringList() : QStringList{wrong}) << c.typed;
        EXPECT_EQ(
            TcDbHelper::ScalarString("danger_type", "select [danger_type] from [garbage] where [id] = " + Num(class5)),
            QString::fromUtf8(c.stored))
            << c.typed;
    }
}

// The place coefficient offers 1 and 0,3; anything else is refused and the
// stored value stays.
TEST_F(TFraWastePanelTest, PlaceCoefficientTakesOnlyItsTwoValues)
{
    const int row = AddWaste(wasteSite, "Шлам", kClass4, 1, 1, 0, 0);
    Show(wasteSite.prom);
    ASSERT_TRUE(Editable(0, "factor_place"));
    EXPECT_EQ(ColumnOf("factor_place").pickList, (QStringList{"1", "0,3"}));
    const QString wrong = "Введенный Вами коэффициент недопустим.";
    const struct
    {
        const char* typed;
        bool taken;
        double stored;
    } cases[] = {{"0,3", true, 0.3}, {"0,5", false, 0.3}, {"", false, 0.3}, {"1", true, 1.0}, {"2", false, 1.0}};
    for (const auto& c : cases) {
        messages->Clear();
        EXPECT_EQ(Take(0, "factor_place", QString::fromUtf8(c.typed)), c.taken) << c.typed;
        EXPECT_EQ(messages->Texts(), c.taken ? QStringList() : QStringList{wrong}) << c.typed;
        EXPECT_DOUBLE_EQ(Double("garbage", "factor_place", row), c.stored) << c.typed;
    }
}

// A small or medium business has its limits set from the placed masses.
TEST_F(TFraWastePanelTest, SmallBusinessLimitsAreReadOnly)
{
    TcDbHelper::Exec("update [org] set [small_business] = true where [id_org] = " + Num(wasteSite.org));
    AddWaste(wasteSite, "Шлам", kClass4, 3, 3, 0, 0);
    Show(wasteSite.prom);
    // With small_business on, the limit is read-only and blue, filling by limits is off and limits
    // by fact is on; a double-click on the limit explains why.
    EXPECT_FALSE(Editable(0, "lim"));
    EXPECT_EQ(Colour(0, "lim"), kBlueCurrent);
    EXPECT_FALSE(Action("actFillByLimits")->isEnabled());
    EXPECT_TRUE(Action("actLimitsByFact")->isEnabled());
    DoubleClick(0, "lim");
    EXPECT_EQ(messages->Texts(),
              QStringList{"Для субъектов малого и среднего предпринимательства значения лимитов по всем отходам "
                          "(столбец 6) автоматически устанавливаются равными массам размещения соответствующих "
                          "отходов в отчетном периоде (столбец 15).\n\rОтключить признак малого и среднего "
                          "предпринимательства можно в разделе «Данные по организации»."});

    // Show replaces the panel, so the flag is read afresh: the limit becomes editable and the two
    // actions swap.
    TcDbHelper::Exec("update [org] set [small_business] = false where [id_org] = " + Num(wasteSite.org));
    Show(wasteSite.prom);
    EXPECT_TRUE(Editable(0, "lim"));
    EXPECT_EQ(Colour(0, "lim"), QColor("#B6E6A3"));
    EXPECT_TRUE(Action("actFillByLimits")->isEnabled());
    EXPECT_FALSE(Action("actLimitsByFact")->isEnabled());
}

// Column 8 short of what was placed above the limit is orange.
TEST_F(TFraWastePanelTest, ShortColumn8IsOrange)
{
    // The two rows differ only in the last AddWaste argument, 1 versus 5; the static checks below
    // use the same numbers, and with 10 and 5, 1 is short while 5 is not.
    AddWaste(wasteSite, "Короткий", kClass4, 10, 5, 0, 1);
    AddWaste(wasteSite, "Полный", kClass4, 10, 5, 0, 5);
    Show(wasteSite.prom);
    // The first row is current, so its colour is the current row's.
    ASSERT_EQ(Grid().currentRow(), 0);
    EXPECT_EQ(Colour(0, "fact_overlim"), QColor("#E69B5F"));
    EXPECT_EQ(Colour(1, "fact_overlim"), QColor("#FFFFFF"));
    EXPECT_TRUE(TFraWastePanel::OverLimitShort(1.0, 10.0, 5.0));
    EXPECT_FALSE(TFraWastePanel::OverLimitShort(5.0, 10.0, 5.0));
}

// Four quarters of 4 t each under a limit of 10, the earlier ones right.
TEST_F(TFraWastePanelTest, CascadeWithoutProblemsJustSaysSo)
{
    const QList<Node> sites = FourQuarters(AddFixedObject());
    Show(sites[3].prom);
    Action("actCascade")->trigger();
    // The confirmation question comes first, then the success message.
    EXPECT_EQ(messages->Texts(), (QStringList{"Для текущего расчета будут рассчитаны 7 и 8 столбцы. Расчеты в "
                                              "других кварталах изменены не будут. Продолжить?",
                                              "Расчет успешно завершен"}));
    // Four quarters of 4 t make 16 against the limit of 10, so the fourth quarter stores fact_lim
    // 10 and fact_overlim 6, and the grid's dataset shows the 6 as well.
    ExpectColumns("garbage", rows[3], {"fact_lim", "fact_overlim"}, {10, 6}, "fourth quarter");
    // With no problems the results window stays hidden and the panel is enabled again.
    EXPECT_FALSE(TFrmWasteCascadeCalc::GetInstance()->isVisible());
    EXPECT_EQ(Grid().dataSet()->FieldByName("fact_overlim").AsDouble(), 6.0);
    EXPECT_TRUE(panel->isEnabled());
}

// While the cascade runs the wait window is on the screen, painted, and the
// view takes no input; both are gone once the run is over.
TEST_F(TFraWastePanelTest, CascadeRunsUnderThePaintedWaitWindow)
{
    class Watch : public QObject
    {
    public:
        explicit Watch(QWidget* view) : m_view(view) {}
        // Installed on the application, the filter sees every object's events: it counts paints of
        // objects named TFrmWait and, when the watched widget becomes disabled, notes whether a
        // visible wait window had already been painted. Returning false lets every event through.
        bool eventFilter(QObject* watched, QEvent* event) override
        {
            if (event->type() == QEvent::Paint && watched->objectName() == "TFrmWait")
                ++waitPaints;
            if (event->type() == QEvent::EnabledChange && watched == m_view && !m_view->isEnabled()) {
                ++disabled;
                for (QWidget* widget : QApplication::topLevelWidgets())
                    if (widget->objectName() == "TFrmWait" && widget->isVisible())
                        waitShownWhileDisabled = waitPaints > 0;
            }
            return false;
        }
        int waitPaints = 0;
        int disabled = 0;
        bool waitShownWhileDisabled = false;

    private:
        QWidget* m_view;
    };

    const QList<Node> sites = FourQuarters(AddFixedObject());
    Show(sites[3].prom);
    Watch watch(panel.get());
    // The filter is active only for the cascade run.
    qApp->installEventFilter(&watch);
    Action("actCascade")->trigger();
    qApp->removeEventFilter(&watch);
    // The panel is disabled exactly once during the run, enabled afterwards, and no wait window
    // stays visible.
    EXPECT_EQ(watch.disabled, 1);
    EXPECT_TRUE(watch.waitShownWhileDisabled);
    EXPECT_TRUE(panel->isEnabled());
    for (QWidget* widget : QApplication::topLevelWidgets())
        EXPECT_FALSE(widget->objectName() == "TFrmWait" && widget->isVisible());
    ExpectColumns("garbage", rows[3], {"fact_lim", "fact_overlim"}, {10, 6}, "fourth quarter");
}

TEST_F(TFraWastePanelTest, CascadeWithAMissingQuarterShowsTheWindow)
{
    const QList<Node> sites = FourQuarters(AddFixedObject(), 2);
    Show(sites.last().prom);
    // With FourQuarters given 2, the results window opens non-modally with a first warning naming
    // the 2nd quarter, and no success message appears.
    Action("actCascade")->trigger();
    TFrmWasteCascadeCalc* results = TFrmWasteCascadeCalc::GetInstance();
    ASSERT_TRUE(results->isVisible());
    EXPECT_FALSE(results->isModal());
    QTreeWidget* tree = Child<QTreeWidget>(*results, "tvWarnings");
    ASSERT_GE(tree->topLevelItemCount(), 1);
    EXPECT_EQ(tree->topLevelItem(0)->text(0), "[ 1 ] 2 квартал.");
    EXPECT_FALSE(messages->Texts().contains("Расчет успешно завершен"));
}

TEST_F(TFraWastePanelTest, CascadeOfAnObjectTiedToNothingShowsTheErrorLine)
{
    AddWaste(wasteSite, "Шлам", kClass4, 4, 10, 0, 0);
    // This site was not built through AddFixedObject; the cascade shows the error line in the
    // report with the warnings tree hidden.
    Show(wasteSite.prom);
    Action("actCascade")->trigger();
    TFrmWasteCascadeCalc* results = TFrmWasteCascadeCalc::GetInstance();
    ASSERT_TRUE(results->isVisible());
    EXPECT_FALSE(Child<QWidget>(*results, "pnlTree")->isVisible());
    EXPECT_TRUE(Child<QTextEdit>(*results, "memReport")
                    ->toPlainText()
                    .startsWith("[Ошибка] Выбранный расчет не "
                                "привязан к объекту НВ."));
}

TEST_F(TFraWastePanelTest, HeaderShowsTheObjectAndCollapses)
{
    TcDbHelper::Exec("update [prom] set [name] = \"Полигон ТБО\", [address] = \"Поселок\", [regnv] = \"R-15\" "
                     "where [id] = "
                     + Num(wasteSite.prom));
    panel = std::make_unique<TFraWastePanel>();
    // The spy is attached before Initialize and Update so the single tray update is caught.
    QSignalSpy tray(panel.get(), &TFraWastePanel::OnNeedUpdateTray);
    panel->Initialize();
    panel->Update(wasteSite.prom);
    panel->show();
    EXPECT_EQ(Child<QLineEdit>(*panel, "edtName")->text(), "Полигон ТБО");
    EXPECT_EQ(Child<QLineEdit>(*panel, "edtAddress")->text(), "Поселок");
    EXPECT_EQ(Child<QLineEdit>(*panel, "edtRegNum")->text(), "R-15");
    ASSERT_EQ(tray.size(), 1);
    EXPECT_EQ(tray[0][0].toString(), "Отчет за 1 кв. 2018 г.");
    // The site has no rows, so removal is off.
    EXPECT_FALSE(Child<QToolButton>(*panel, "btnRemoveSubstance")->isEnabled());

    QToolButton* collapse = Child<QToolButton>(*panel, "btnCollapse");
    collapse->click();
    EXPECT_EQ(collapse->text(), "Развернуть панель");
    EXPECT_FALSE(Child<QWidget>(*panel, "pnlHeader")->isVisible());
    // The collapsed state survives a reload of the site.
    panel->Update(wasteSite.prom);
    EXPECT_TRUE(panel->Collapsed());
    collapse->click();
    EXPECT_EQ(collapse->text(), "Свернуть панель");
    EXPECT_TRUE(Child<QWidget>(*panel, "pnlHeader")->isVisible());
}

// A catalogue name runs wider than its column; typing an amount into its row
// moves no column (the name shows whole in the cell's hint).
TEST_F(TFraWastePanelTest, AnEditMovesNoColumn)
{
    const QString longName = QStringLiteral("Отходы очистки технологического оборудования, загрязненного "
                                            "нефтепродуктами, при хранении и транспортировании нефти");
    AddWaste(wasteSite, "Второй", kClass4, 2, 10, 2, 0);
    const int edited = AddWaste(wasteSite, longName, kClass4, 4, 10, 3, 1);
    Show(wasteSite.prom);
    const QHeaderView* header = Grid().view()->horizontalHeader();
    // Collects each listed column's header section position, in the order of the grid's column
    // list.
    const auto positions = [this, header] {
        QList<int> result;
        for (const GridColumn& column : Grid().columns())
            result << header->sectionPosition(Grid().model()->ColumnOf(column.field));
        return result;
    };
    const QList<int> before = positions();
    // The name column is narrower than the long name's text, so the cell cannot show it whole.
    ASSERT_LT(Grid().columnWidth(QStringLiteral("name")), Grid().fontMetrics().horizontalAdvance(longName));

    // The lim edit in row 1 is stored while no header section moves, and the tooltip still holds
    // the whole name.
    ASSERT_TRUE(Take(1, QStringLiteral("lim"), QStringLiteral("12")));
    EXPECT_EQ(Double("garbage", "lim", edited), 12.0);
    EXPECT_EQ(positions(), before);
    EXPECT_EQ(Cell(1, QStringLiteral("name")).data(Qt::ToolTipRole).toString(), longName);
}

TEST_F(TFraWastePanelTest, CommandsOverTheRows)
{
    const int first = AddWaste(wasteSite, "Первый", kClass4, 4, 10, 3, 1);
    AddWaste(wasteSite, "Второй", kClass4, 2, 10, 2, 0);
    Show(wasteSite.prom);
    ASSERT_TRUE(Child<QToolButton>(*panel, "btnRemoveSubstance")->isEnabled());
    // Declined, zeroing changes nothing; accepted, it zeroes placed and fact_lim.
    messages->SetYesNoAnswer(TErMessage::mrNo);
    Action("actZero")->trigger();
    EXPECT_EQ(Double("garbage", "placed", first), 4.0);
    messages->SetYesNoAnswer(TErMessage::mrYes);
    Action("actZero")->trigger();
    EXPECT_EQ(Double("garbage", "placed", first), 0.0);
    EXPECT_EQ(Double("garbage", "fact_lim", first), 0.0);

    // The yes answer still set confirms removal of the current row and then of all rows.
    Child<QToolButton>(*panel, "btnRemoveSubstance")->click();
    EXPECT_EQ(TcDbHelper::Count("garbage", "where [id_prom] = " + Num(wasteSite.prom)), 1);
    Action("actRemoveAll")->trigger();
    EXPECT_EQ(TcDbHelper::Count("garbage", "where [id_prom] = " + Num(wasteSite.prom)), 0);
    EXPECT_FALSE(Child<QToolButton>(*panel, "btnRemoveSubstance")->isEnabled());
    // The first two texts are the zeroing questions and are skipped.
    EXPECT_EQ(messages->Texts().mid(2), (QStringList{"Удалить отход?", "Удалить все отходы?"}));

    // Without limits there is nothing to fill from.
    messages->Clear();
    Action("actFillByLimits")->trigger();
    EXPECT_EQ(messages->Texts(), QStringList{"Для текущего объекта НВ отсутствуют лимиты"});

    // Removing the site emits OnNeedRemovePromNode with its id and deletes its prom row.
    QSignalSpy removed(panel.get(), &TFraWastePanel::OnNeedRemovePromNode);
    Action("actRemoveProm")->trigger();
    ASSERT_EQ(removed.size(), 1);
    EXPECT_EQ(removed[0][0].toInt(), wasteSite.prom);
    EXPECT_EQ(TcDbHelper::Count("prom", "where [id] = " + Num(wasteSite.prom)), 0);
}

// The limits overlapping the quarter give the rows, each kind once; the
// rows the object had are replaced after the question.
TEST_F(TFraWastePanelTest, FillByLimitsAddsEachKindOnce)
{
    const int custom = Insert("custom_fkko", "id", {"fkko", "name", "class_danger"},
                              {"\"" + kClass4 + "\"", "\"Шлам особый\"", "4"});
    const QString site = Num(wasteSite.prom);
    // Certificate 1 overlaps the quarter by 90 days; certificate 2 has 0 overlap days, and its
    // code yields no row below.
    Insert("cert_mappings", "id", {"id_prom", "id_cert", "year_days", "quarter_cross_days", "period_cross_days"},
           {site, "1", "365", "90", "90"});
    Insert("cert_mappings", "id", {"id_prom", "id_cert", "year_days", "quarter_cross_days", "period_cross_days"},
           {site, "2", "365", "0", "0"});
    // A negative customId stands for a catalogue code with is_custom 0; otherwise the limit points
    // at the custom entry with is_custom -1.
    const auto limit = [](const char* cert, const QString& fkko, int customId, const char* limit) {
        Insert("waste_cert", "id", {"id_cert", "name", "fkko", "limit", "id_custom_fkko", "is_custom"},
               {cert, "\"Отход\"", "\"" + fkko + "\"", limit, Num(customId), customId < 0 ? "0" : "-1"});
    };
    // The same code appears twice under certificate 1, with limits 8 and 2, and still yields one
    // row.
    limit("1", kClass4, -1, "8");
    limit("1", kClass4, -1, "2");
    limit("1", "", custom, "5");
    limit("2", "11251001333", -1, "7");
    AddWaste(wasteSite, "Старый", "11251001333", 1, 1, 0, 0);
    Show(wasteSite.prom);

    // Declined, the old row stays; accepted, it is replaced by the two rows of certificate 1, one
    // for the catalogue code and one for the custom entry.
    messages->SetYesNoAnswer(TErMessage::mrNo);
    Action("actFillByLimits")->trigger();
    EXPECT_EQ(TcDbHelper::Count("garbage", "where [id_prom] = " + site + " and [name] = \"Старый\""), 1);
    messages->SetYesNoAnswer(TErMessage::mrYes);
    Action("actFillByLimits")->trigger();
    EXPECT_EQ(messages->Texts(), (QStringList{"Объект НВ уже содержит отходы. Они будут удалены. Продолжить?",
                                              "Объект НВ уже содержит отходы. Они будут удалены. Продолжить?"}));
    EXPECT_EQ(TcDbHelper::Count("garbage", "where [id_prom] = " + site), 2);
    EXPECT_EQ(TcDbHelper::Count("garbage",
                                "where [id_prom] = " + site + " and [is_custom] = 0 and [fkko] = \"" + kClass4 + "\""),
              1);
    EXPECT_EQ(TcDbHelper::Count("garbage", "where [id_prom] = " + site
                                               + " and [is_custom] = -1 and "
                                                 "[id_custom_fkko] = "
                                               + Num(custom)),
              1);
    // After the fill the grid shows both rows and the panel is usable.
    EXPECT_EQ(Grid().view()->model()->rowCount(), 2);
    EXPECT_TRUE(Child<QToolButton>(*panel, "btnRemoveSubstance")->isEnabled());
    EXPECT_TRUE(panel->isEnabled());
}

// The engine refuses the second row of the fill: the error reaches the
// caller, the object keeps its rows, and the view is usable again and shows them.
TEST_F(TFraWastePanelTest, AFillThatFailsKeepsTheRowsAndTheViewUsable)
{
    const QString site = Num(wasteSite.prom);
    Insert("cert_mappings", "id", {"id_prom", "id_cert", "year_days", "quarter_cross_days", "period_cross_days"},
           {site, "1", "365", "90", "90"});
    for (const QString& fkko : {kClass4, QStringLiteral("11251001333")})
        Insert("waste_cert", "id", {"id_cert", "name", "fkko", "limit", "id_custom_fkko", "is_custom"},
               {"1", "\"Отход\"", "\"" + fkko + "\"", "5", "-1", "0"});
    const int old = AddWaste(wasteSite, "Старый", kClass4, 1, 1, 0, 0);
    Show(wasteSite.prom);
    messages->SetYesNoAnswer(TErMessage::mrYes);
    // The engine refuses any garbage insert once the site already has a row, so after the old row
    // is removed the first new row goes in and the second is refused.
    EngineFault::Refuse("garbage", "INSERT", "(SELECT count(*) FROM main.garbage WHERE id_prom = " + site + ") >= 1");
    // The error leaves trigger as an exception, and afterwards only the old row exists, as before
    // the fill.
    EXPECT_ANY_THROW(Action("actFillByLimits")->trigger());
    EXPECT_EQ(TcDbHelper::Count("garbage", "where [id_prom] = " + site), 1);
    EXPECT_EQ(TcDbHelper::ScalarString("name", "select [name] from [garbage] where [id] = " + Num(old)), "Старый");
    // The panel is enabled again, no wait window is visible and the grid shows the old row.
    EXPECT_TRUE(panel->isEnabled());
    for (QWidget* widget : QApplication::topLevelWidgets())
        EXPECT_FALSE(widget->objectName() == "TFrmWait" && widget->isVisible());
    ASSERT_EQ(Grid().view()->model()->rowCount(), 1);
    EXPECT_EQ(Cell(0, "name").data().toString(), "Старый");
}

TEST_F(TFraWastePanelTest, SmallBusinessLimitsFollowThePlacedMass)
{
    TcDbHelper::Exec("update [org] set [small_business] = true where [id_org] = " + Num(wasteSite.org));
    // The row is created with 3.5 as the fourth AddWaste argument; after actLimitsByFact, lim is
    // 3.5 both in the table and in the grid's dataset.
    const int row = AddWaste(wasteSite, "Шлам", kClass4, 3.5, 1, 0, 0);
    Show(wasteSite.prom);
    Action("actLimitsByFact")->trigger();
    EXPECT_EQ(Double("garbage", "lim", row), 3.5);
    EXPECT_EQ(Grid().dataSet()->FieldByName("lim").AsDouble(), 3.5);
    // The limit fields explain rather than open the permits.
    QSignalSpy permits(panel.get(), &TFraWastePanel::OnNeedChangePermits);
    QTest::mouseDClick(Child<QLineEdit>(*panel, "edtLimit1Number"), Qt::LeftButton);
    EXPECT_EQ(permits.size(), 0);
    EXPECT_TRUE(messages->Texts().last().startsWith("Для субъектов малого и среднего бизнеса лимит устанавливается"));
}

TEST_F(TFraWastePanelTest, DoubleClicksOpenWhatTheCellIsAbout)
{
    AddWaste(wasteSite, "Шлам", kClass4, 1, 1, 0, 0);
    Show(wasteSite.prom);
    // Coefficient columns emit OnNeedChangeFactors and the limit date field OnNeedChangePermits,
    // once per double-click each.
    QSignalSpy factors(panel.get(), &TFraWastePanel::OnNeedChangeFactors);
    QSignalSpy permits(panel.get(), &TFraWastePanel::OnNeedChangePermits);
    DoubleClick(0, "factor_ecol");
    DoubleClick(0, "addit_factor2");
    EXPECT_EQ(factors.size(), 2);
    QTest::mouseDClick(Child<QLineEdit>(*panel, "edtLimit1Date"), Qt::LeftButton);
    EXPECT_EQ(permits.size(), 1);

    // The waste of the row is changed through the catalogue.
    bool seen = false;
    PickerDriver::WhenPicker<TFrmWasteData>([&seen](TFrmWasteData* picker) {
        seen = true;
        Type(Child<QLineEdit>(*picker, "edtFilter_fkko"), "11251001333");
        Child<QPushButton>(*picker, "btnSelect")->click();
    });
    // A double-click on the name opens the catalogue, and the chosen code replaces the row's fkko.
    DoubleClick(0, "name");
    EXPECT_TRUE(seen);
    EXPECT_EQ(TcDbHelper::ScalarString("fkko", "select [fkko] from [garbage] where [id_prom] = " + Num(wasteSite.prom)),
              "11251001333");
}

// A used custom waste renamed from the catalogue opened by the view: the
// view's rows show the new name even though nothing was chosen.
TEST_F(TFraWastePanelTest, RenamingAUsedCustomWasteRenamesTheShownRows)
{
    const int custom = Insert("custom_fkko", "id", {"fkko", "name", "class_danger"},
                              {"\"" + kClass4 + "\"", "\"Шлам\"", "4"});
    // The row refers to the custom entry through AddWaste's last argument.
    const int row = AddWaste(wasteSite, "Шлам", kClass4, 1, 1, 0, 0, custom);
    Show(wasteSite.prom);
    messages->SetYesNoAnswer(TErMessage::mrYes);
    bool renamed = false;
    // Inside the catalogue the custom tab is opened and the entry located; a nested handler
    // renames it in TFrmCustomFkko, then the catalogue is cancelled, so nothing is chosen.
    PickerDriver::WhenPicker<TFrmWasteData>([custom, &renamed](TFrmWasteData* picker) {
        Child<QTabWidget>(*picker, "pageControl")->setCurrentWidget(Child<QWidget>(*picker, "tabCustom"));
        auto* customs = Child<DataGrid>(*picker, "customGrid");
        EXPECT_TRUE(customs->locate("id", custom));
        PickerDriver::WhenPicker<TFrmCustomFkko>([&renamed](TFrmCustomFkko* dialog) {
            renamed = true;
            Type(Child<QLineEdit>(*dialog, "edtName"), "Шлам очищенный");
            Child<QPushButton>(*dialog, "btnOk")->click();
        });
        Q_EMIT customs->cellDoubleClicked("name", true);
        Child<QPushButton>(*picker, "btnCancel")->click();
    });
    Child<QToolButton>(*panel, "btnAddSubstance")->click();
    ASSERT_TRUE(renamed);
    // The rename reaches both the stored row and the shown cell, and no row is added.
    EXPECT_EQ(TcDbHelper::ScalarString("name", "select [name] from [garbage] where [id] = " + Num(row)),
              "Шлам очищенный");
    EXPECT_EQ(Cell(0, "name").data().toString(), "Шлам очищенный");
    EXPECT_EQ(TcDbHelper::Count("garbage", "where [id_prom] = " + Num(wasteSite.prom)), 1);
}

// Dragging a row by its number exchanges the ordering values.
TEST_F(TFraWastePanelTest, RowsMoveByTheirNumbers)
{
    const int first = AddWaste(wasteSite, "Первый", kClass4, 1, 1, 0, 0);
    const int second = AddWaste(wasteSite, "Второй", kClass4, 1, 1, 0, 0);
    // ordering is set equal to id, so after the exchange each row's ordering is the other row's
    // id.
    TcDbHelper::Exec("update [garbage] set [ordering] = [id]");
    TcLocalConfig::SetVal("grids_record_moving_silent", "1");
    Show(wasteSite.prom);
    EXPECT_TRUE(Grid().isRowDragEnabled());
    bool allowed = false;
    // rowMoveRequested reports through the pointer whether the move is allowed; rowMovePerform
    // then exchanges the two ordering values, and the grid shows the second row first.
    Q_EMIT Grid().rowMoveRequested(0, 1, &allowed);
    EXPECT_TRUE(allowed);
    Q_EMIT Grid().rowMovePerform(0, 1);
    EXPECT_EQ(Double("garbage", "ordering", first), second);
    EXPECT_EQ(Double("garbage", "ordering", second), first);
    EXPECT_EQ(Grid().model()->index(0, Grid().model()->ColumnOf("name")).data().toString(), "Второй");
}
