/*
 * Tests the tab strip of the main window. Pages are added with object names and captions, pages
 * carry command buttons, and a menu page pops a QMenu instead of becoming current. The fixture
 * builds four pages and a three-entry menu, and starts on the data page. It shows the control and
 * waits until the window is active so mouse and key events are delivered. Its helpers click a tab
 * at the centre of its rectangle and find buttons by accessible name.
 */
#include "platform/widgets/TcPageControl.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QMenu>
#include <QSignalSpy>
#include <QTabBar>
#include <QTest>
#include <QTextDocument>
#include <QToolButton>

namespace {

// The strip of the main window: a menu page, then pages with commands.
class PageControlTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The caption is padded with blanks on purpose; a test checks that they are kept.
        menuPage = control.AddPage(QStringLiteral("tabMenu"), QStringLiteral("  Tundravis      "));
        data = control.AddPage(QStringLiteral("tabData"), QStringLiteral("   Данные   "));
        control.AddCommand(data, QStringLiteral("btnFactors"), QStringLiteral("Коэффициенты"), kFactorsHint);
        control.AddCommand(data, QStringLiteral("btnOrgManager"), QStringLiteral("Менеджер организаций"), QString());
        reports = control.AddPage(QStringLiteral("tabReports"), QStringLiteral("   Отчеты   "));
        control.AddCommand(reports, QStringLiteral("btnXml"), QStringLiteral("Экспорт в XML"),
                           QStringLiteral("Создание электронного XML отчета"));
        control.AddCommand(reports, QStringLiteral("btnReportFolder"), QStringLiteral("Каталог с  отчетами "),
                           QStringLiteral("Открыть каталог с отчетами (XML и Excel)"));
        service = control.AddPage(QStringLiteral("tabService"), QStringLiteral("   Сервис   "));
        control.AddCommand(service, QStringLiteral("btnAbout"), QStringLiteral("О программе"),
                           QStringLiteral("Информация о программе Tundravis"));
        // The first action is kept so the keyboard test can check that it is the active one.
        first = menu.addAction(QStringLiteral("    Менеджер организаций"));
        menu.addSeparator();
        menu.addAction(QStringLiteral("    Выход"));
        control.SetMenuPage(menuPage, &menu);
        // Starting on the data page means the menu page is never current.
        control.setCurrentIndex(data);
        control.resize(800, 120);
        control.show();
        control.activateWindow();
        // Focus and key events reach the control only once its window is active.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&control));
    }

    // Hides the menu so no popup outlives the test.
    void TearDown() override { menu.hide(); }

    void ClickTab(int index)
    {
        // Clicks with no modifiers at the tab's centre, in tab bar coordinates.
        QTest::mouseClick(control.tabBar(), Qt::LeftButton, {}, control.tabBar()->tabRect(index).center());
    }

    QToolButton* Command(const QString& accessibleName) const
    {
        // Searches all tool buttons in turn; returns the first with that name, or null if none has
        // it.
        for (QToolButton* button : control.findChildren<QToolButton*>()) {
            if (button->accessibleName() == accessibleName)
                return button;
        }
        return nullptr;
    }

    // The hint contains <br> tags, so Qt treats the tooltip as rich text.
    static inline const QString kFactorsHint = QStringLiteral(
        "Коэффициенты экологической значимости,<br>особо охраняемых природных территорий, воздуха "
        "городов,<br>взвешенных веществ");

    TcPageControl control;
    QMenu menu;
    QAction* first = nullptr;
    // Each index stays -1 until SetUp assigns the page's index.
    int menuPage = -1;
    int data = -1;
    int reports = -1;
    int service = -1;
};

} // namespace

TEST_F(PageControlTest, CaptionsKeepTheirBlanks)
{
    EXPECT_EQ(control.tabText(menuPage), "  Tundravis      ");
    EXPECT_EQ(control.tabText(data), "   Данные   ");
    EXPECT_EQ(control.widget(reports)->objectName(), "tabReports");
    EXPECT_EQ(control.MenuPage(), menuPage);
}

TEST_F(PageControlTest, MenuPagePopsItsMenuAndReturnsToThePreviousPage)
{
    // Runs twice, from data and from service, to show the control returns to whichever page was
    // current.
    for (const int previous : {data, service}) {
        ClickTab(previous);
        ASSERT_EQ(control.currentIndex(), previous);
        ClickTab(menuPage);
        EXPECT_TRUE(menu.isVisible()) << previous;
        // Clicking the menu tab opens the menu but leaves the current page unchanged.
        EXPECT_EQ(control.currentIndex(), previous);
        // The bottom-left corner of the menu tab in screen coordinates. The menu must line up with
        // it on the left and open below it.
        const QPoint under = control.tabBar()->mapToGlobal(control.tabBar()->tabRect(menuPage).bottomLeft());
        EXPECT_EQ(menu.pos().x(), under.x());
        EXPECT_GT(menu.pos().y(), under.y());
        // Hides the menu before the next round, so its visibility is tested afresh.
        menu.hide();
    }
}

TEST_F(PageControlTest, ClickedOnMouseClickAndPageChange)
{
    QSignalSpy clicked(&control, &TcPageControl::Clicked);
    // A click on the page body emits Clicked once.
    QTest::mouseClick(control.widget(data), Qt::LeftButton);
    EXPECT_EQ(clicked.count(), 1);

    clicked.clear();
    // A page change made in code also emits Clicked once.
    control.setCurrentIndex(reports);
    EXPECT_EQ(clicked.count(), 1);

    clicked.clear();
    ClickTab(service);
    // Clicking a tab may emit more than once, so the check is only that it emits at least once.
    EXPECT_GE(clicked.count(), 1);
    EXPECT_EQ(control.currentIndex(), service);
}

TEST_F(PageControlTest, CommandsFoundByAccessibleNameAndClickable)
{
    QToolButton* factors = Command(QStringLiteral("Коэффициенты"));
    ASSERT_NE(factors, nullptr);
    EXPECT_EQ(factors->objectName(), "btnFactors");
    EXPECT_EQ(factors->text(), "Коэффициенты");
    EXPECT_EQ(factors->toolTip(), kFactorsHint);
    EXPECT_TRUE(Qt::mightBeRichText(factors->toolTip()));
    EXPECT_EQ(factors->toolButtonStyle(), Qt::ToolButtonTextUnderIcon);

    // The accessible name keeps the caption's double and trailing blanks.
    QToolButton* folder = Command(QStringLiteral("Каталог с  отчетами "));
    ASSERT_NE(folder, nullptr);
    EXPECT_EQ(folder->text(), "Каталог с  отчетами ");

    // Makes the data page current so the factors button is visible and can take the click.
    control.setCurrentIndex(data);
    QSignalSpy pressed(factors, &QToolButton::clicked);
    QTest::mouseClick(factors, Qt::LeftButton);
    EXPECT_EQ(pressed.count(), 1);
    // A command added with an empty hint has an empty tooltip.
    EXPECT_EQ(Command(QStringLiteral("Менеджер организаций"))->toolTip(), QString());
}

TEST_F(PageControlTest, KeyboardChangesPagesReachesTheMenuAndTheButtons)
{
    QSignalSpy clicked(&control, &TcPageControl::Clicked);
    control.tabBar()->setFocus(Qt::TabFocusReason);
    ASSERT_TRUE(control.tabBar()->hasFocus());

    // Right moves from data to reports. Focus stays on the tab bar, and this keyboard change is
    // expected to emit no Clicked.
    QTest::keyClick(control.tabBar(), Qt::Key_Right);
    EXPECT_EQ(control.currentIndex(), reports);
    EXPECT_TRUE(control.tabBar()->hasFocus());
    EXPECT_EQ(clicked.count(), 0);

    // Tab goes on to the page's first button.
    QTest::keyClick(control.tabBar(), Qt::Key_Tab);
    // Tab moves focus from the tab bar to the current page's first button.
    EXPECT_EQ(QApplication::focusWidget()->objectName(), "btnXml");

    // Ctrl+Tab from a button moves to the next page.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab, Qt::ControlModifier);
    // Ctrl+Tab on a button moves from reports to the next page, service.
    EXPECT_EQ(control.currentIndex(), service);

    control.setCurrentIndex(data);
    control.tabBar()->setFocus(Qt::TabFocusReason);
    // Left from data reaches the menu page at index 0. The menu opens with its first action
    // active, and the current page stays data.
    QTest::keyClick(control.tabBar(), Qt::Key_Left);
    EXPECT_TRUE(menu.isVisible());
    EXPECT_EQ(menu.activeAction(), first);
    EXPECT_EQ(control.currentIndex(), data);
}

TEST(TcPageControl, MenuPageSetWhileCurrentGivesWayToAnOrdinaryPage)
{
    TcPageControl control;
    QMenu menu;
    // The first page added becomes current, so the menu page is set while it is the current page.
    const int menuPage = control.AddPage(QStringLiteral("tabMenu"), QStringLiteral("Меню"));
    control.SetMenuPage(menuPage, &menu);
    const int page = control.AddPage(QStringLiteral("tabData"), QStringLiteral("Данные"));
    // Adding an ordinary page then moves the current index off the menu page and onto it.
    EXPECT_EQ(control.currentIndex(), page);
}
