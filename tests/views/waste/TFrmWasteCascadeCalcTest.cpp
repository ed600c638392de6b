/*
 * Runs the cascade calculation window over quarterly sites of a fixed object and checks what it
 * reports; the window is one instance shared by every caller. Run takes that instance, passes it
 * the prom id through Init and calls Calculate, whose result says whether the window has anything
 * to show. Warnings form a tree with quarters at the top and waste kinds below them, and selecting
 * a node puts its message into memReport. A run whose earlier quarters are right writes the fourth
 * quarter's totals into garbage. A run on an object without a fixed object leaves the rows as they
 * were.
 */
#include "views/waste/TFrmWasteCascadeCalc.h"

#include "views/waste/WasteViewFixture.h"

#include <QLabel>
#include <QTextEdit>
#include <QTreeWidget>

class TFrmWasteCascadeCalcTest : public WasteViewFixture
{
protected:
    // The instance outlives each test, so it is freed before the base teardown closes the
    // remaining top-level widgets, and the next test gets a new window.
    void TearDown() override
    {
        TFrmWasteCascadeCalc::FreeInstance();
        WasteViewFixture::TearDown();
    }

    static TFrmWasteCascadeCalc* Run(int promId)
    {
        TFrmWasteCascadeCalc* window = TFrmWasteCascadeCalc::GetInstance();
        window->Init(promId);
        // Kept in a static member because Run is static; each run overwrites it.
        shown = window->Calculate();
        return window;
    }
    static QString Label(const QWidget& window, const char* name) { return Child<QLabel>(window, name)->text(); }
    static QTreeWidget* Tree(const QWidget& window) { return Child<QTreeWidget>(window, "tvWarnings"); }
    static QString Report(const QWidget& window) { return Child<QTextEdit>(window, "memReport")->toPlainText(); }

    static inline bool shown = false;
};

// Right earlier quarters: nothing to show, the fourth quarter gets 10 / 6.
TEST_F(TFrmWasteCascadeCalcTest, ConsistentQuartersNeedNoWindow)
{
    const QList<Node> sites = FourQuarters(AddFixedObject());
    TFrmWasteCascadeCalc* window = Run(sites[3].prom);
    EXPECT_FALSE(shown);
    EXPECT_EQ(Tree(*window)->topLevelItemCount(), 0);
    // With 4 t a quarter under a limit of 10, the running totals are 4, 8, 12 and 16. The fourth
    // quarter therefore stores 10 within the limit and 6 over it, and its own 4 t fall wholly over
    // the limit, giving 0 and 4.
    ExpectColumns("garbage", rows[3], {"fact_lim", "fact_overlim", "incl_lim", "incl_overlim"}, {10, 6, 0, 4},
                  "fourth quarter");
}

TEST_F(TFrmWasteCascadeCalcTest, MissingQuarterIsANodeWithItsMessage)
{
    const QList<Node> sites = FourQuarters(AddFixedObject(), 2);
    TFrmWasteCascadeCalc* window = Run(sites.last().prom);
    // isVisible is true only for a shown window, so the window is shown before the panel is
    // checked.
    window->show();
    ASSERT_TRUE(shown);
    EXPECT_EQ(Label(*window, "lblObject"), "Наименование объекта НВ: \"Полигон\"");
    EXPECT_EQ(Label(*window, "lblSite"), "Наименование расчета: \"Полигон, расчет\" (за 4 кв. 2018 г.)");
    EXPECT_TRUE(Child<QWidget>(*window, "pnlTree")->isVisible());
    QTreeWidget* tree = Tree(*window);
    ASSERT_GE(tree->topLevelItemCount(), 1);
    QTreeWidgetItem* quarter = tree->topLevelItem(0);
    // The bracketed number counts the messages on the node; here the quarter node carries the
    // missing-quarter message itself.
    EXPECT_EQ(quarter->text(0), "[ 1 ] 2 квартал.");
    // Selecting the node is what fills memReport.
    tree->setCurrentItem(quarter);
    EXPECT_EQ(Report(*window).trimmed(), "[Предупреждение] Объект НВ \"Полигон\" не имеет расчета во 2 квартале. "
                                         "Этот квартал будет пропущен.");
}

// A waste kind missing in an earlier quarter: a waste node below the
// quarter, its text cut after 50 characters.
TEST_F(TFrmWasteCascadeCalcTest, WasteNodesCarryTheirCountAndCutName)
{
    const int fixed = AddFixedObject();
    QuarterSite(1, fixed);
    const Node current = QuarterSite(2, fixed);
    const QString longName = "Отходы с очень длинным наименованием, которое не помещается в дерево";
    AddWaste(current, longName, kCode(), 4, 10, 0, 0);
    TFrmWasteCascadeCalc* window = Run(current.prom);
    ASSERT_TRUE(shown);
    QTreeWidget* tree = Tree(*window);
    ASSERT_EQ(tree->topLevelItemCount(), 1);
    QTreeWidgetItem* quarter = tree->topLevelItem(0);
    // There is no count here because the message sits on the waste node below, not on the quarter.
    EXPECT_EQ(quarter->text(0), "1 квартал.");
    ASSERT_EQ(quarter->childCount(), 1);
    const QString text = quarter->child(0)->text(0);
    // The prefix '[ 1 ] ' takes 6 characters and the code with ' (' takes 13 more, leaving 31
    // characters of the name before the cut at 50. Trailing spaces are trimmed before ' ...)' is
    // appended.
    EXPECT_EQ(text, ("[ 1 ] " + kCode() + " (" + longName).left(50).trimmed() + " ...)");
    tree->setCurrentItem(quarter->child(0));
    EXPECT_TRUE(Report(*window).startsWith("[Предупреждение] Вещество \"" + longName + "\" отсутствует в 1 квартале."));
}

// Without a fixed object: the red error line alone, nothing written.
TEST_F(TFrmWasteCascadeCalcTest, ObjectWithoutAFixedObjectShowsTheErrorLine)
{
    // The stored totals 3 and 1 let the test show that the aborted run wrote nothing.
    const int row = AddWaste(wasteSite, kName(), kCode(), 4, 10, 3, 1);
    TFrmWasteCascadeCalc* window = Run(wasteSite.prom);
    window->show();
    EXPECT_TRUE(shown);
    EXPECT_FALSE(Child<QWidget>(*window, "pnlTree")->isVisible());
    EXPECT_TRUE(Label(*window, "lblObject").isEmpty());
    const QString line = "[Ошибка] Выбранный расчет не привязан к объекту НВ. Действие прервано. Необходимо "
                         "привязать расчет к объекту НВ с помощью \"Менеджера объектов\".";
    EXPECT_EQ(Report(*window), line);
    QTextEdit* report = Child<QTextEdit>(*window, "memReport");
    EXPECT_EQ(report->lineWrapMode(), QTextEdit::WidgetWidth);
    QTextCursor cursor(report->document());
    // The format at the document's end is that of the last text written, the error line.
    cursor.movePosition(QTextCursor::End);
    EXPECT_EQ(cursor.charFormat().foreground().color(), QColor(Qt::red));
    ExpectColumns("garbage", row, {"fact_lim", "fact_overlim"}, {3, 1}, "untouched");
}

// One window for every run; a new run starts from a clean window.
TEST_F(TFrmWasteCascadeCalcTest, SecondRunReusesTheWindow)
{
    TFrmWasteCascadeCalc* first = Run(wasteSite.prom);
    // isVisibleTo is used because the window is never shown in this test.
    EXPECT_FALSE(Child<QWidget>(*first, "pnlTree")->isVisibleTo(first));
    const QList<Node> sites = FourQuarters(AddFixedObject(), 2);
    TFrmWasteCascadeCalc* second = Run(sites.last().prom);
    // GetInstance hands back the same window until FreeInstance is called.
    EXPECT_EQ(first, second);
    // The panel hidden by the first run is shown again for a run that has warnings.
    EXPECT_TRUE(Child<QWidget>(*second, "pnlTree")->isVisibleTo(second));
    EXPECT_EQ(Tree(*second)->topLevelItem(0)->text(0), "[ 1 ] 2 квартал.");
    Child<QTextEdit>(*second, "memReport")->clear();
    TFrmWasteCascadeCalc::FreeInstance();
    // After FreeInstance, GetInstance makes a new window rather than returning null.
    EXPECT_NE(TFrmWasteCascadeCalc::GetInstance(), nullptr);
}
