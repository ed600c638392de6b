/*
 * Tests of the organisation tree side panel on SideBarFixture. Each test builds a panel for an
 * organisation with Panel, reads its tree through Dump, Find, Tree and IsExpanded, and moves the
 * focus with Focus or with key clicks. It then checks the panel's getters, the OnFocusNode and
 * OnShowHide signals, and the rows the database holds. Expanded state is kept in the [expanded]
 * column of each record, read back with Expanded and Rows, and Changes counts the writes. Tests
 * that change data behind the panel with TcDbHelper::Exec call Update afterwards so the tree is
 * rebuilt from it.
 */
#include "shell/TFraSideBar.h"

#include "shell/SideBarFixture.h"

#include <QApplication>
#include <QLabel>
#include <QTest>

namespace {

using SideBarTest = SideBarFixture;

// Builds the argument list OnFocusNode is expected to carry, in signal order: level, kind of NV
// section, record id and the force flag, so that an entry of a QSignalSpy compares equal to it.
QList<QVariant> Focused(int level, int nodeType, int id, bool force)
{
    return {level, nodeType, id, force};
}

TEST_F(SideBarTest, ShowsTheOrganisationsRecordsInTheirOrder)
{
    const auto bar = Panel(data.org.org);
    // Dump lists the tree's texts in order, and StandardTree is the fixture's expected list for
    // data.org.org, so any change to the tree's order or labels shows up here.
    EXPECT_EQ(Dump(*bar), StandardTree());
    EXPECT_EQ(bar->objectName(), "TFraSideBar");
    const auto* label = bar->findChild<QLabel*>("lblOrg");
    EXPECT_EQ(label->text(), "ООО «Северная тундра»");
    EXPECT_EQ(label->toolTip(), "ООО «Северная тундра»");
    EXPECT_EQ(label->alignment(), Qt::AlignCenter);
    // The height is bounded rather than fixed: at most 42 pixels, and more than the single pixel
    // the label gets when the panel shows no organisation.
    EXPECT_LE(label->height(), 42);
    EXPECT_GT(label->height(), 1);
    const auto* collapse = bar->findChild<QPushButton*>("btnCollapse");
    const auto* expand = bar->findChild<QPushButton*>("btnExpand");
    const auto* fold = bar->findChild<QToolButton*>("btnFold");
    EXPECT_EQ(collapse->text(), "Свернуть");
    EXPECT_EQ(collapse->toolTip(), "Свернуть все узлы");
    EXPECT_EQ(expand->text(), "Развернуть");
    EXPECT_EQ(expand->toolTip(), "Развернуть все узлы");
    // The fold button carries only an icon, so its hint and its accessible name are where its text
    // lives.
    EXPECT_TRUE(fold->text().isEmpty());
    EXPECT_EQ(fold->toolTip(), "Спрятать дерево");
    EXPECT_EQ(fold->accessibleName(), "Спрятать дерево");
    for (const QWidget* button : {static_cast<const QWidget*>(collapse), static_cast<const QWidget*>(expand),
                                  static_cast<const QWidget*>(fold)})
        EXPECT_TRUE(button->isEnabled());
    const QTreeView* tree = Tree(*bar);
    EXPECT_TRUE(tree->isHeaderHidden());
    EXPECT_FALSE(tree->accessibleName().isEmpty());
    EXPECT_EQ(tree->selectionBehavior(), QAbstractItemView::SelectRows);
    // 300 is the unfolded width; the folding test expects the panel to come back to it after
    // unfolding.
    EXPECT_EQ(bar->width(), 300);
    // The root has the focus after a rebuild.
    EXPECT_EQ(bar->GetLevel(), 0);
    // The root stands for the organisation itself, so its id is the organisation's and its NV kind
    // is -1.
    EXPECT_EQ(bar->GetId(), data.org.org);
    EXPECT_EQ(bar->GetTypeNv(), -1);
    EXPECT_EQ(bar->GetLastLevel(), 0);
}

TEST_F(SideBarTest, KindsOfNvSectionsAndSites)
{
    const auto bar = Panel(data.org.org);
    // Reads KindRole from the node found at the given tree level with the given record key.
    const auto kind = [&](int level, int key) { return Find(*bar, level, key).data(TcSideBarModel::KindRole).toInt(); };
    // Year and section nodes carry 255, while an NV section carries the number of its kind, 1 for
    // air and 3 for water, and each site carries the same number as the NV section it lies under.
    EXPECT_EQ(kind(1, data.y2016.year), 255);
    EXPECT_EQ(kind(3, data.s1.object), 255);
    EXPECT_EQ(kind(4, data.air.type), 1);
    EXPECT_EQ(kind(4, data.water.type), 3);
    EXPECT_EQ(kind(5, data.siteA.prom), 3);
    EXPECT_EQ(kind(5, data.airSite.prom), 1);
}

TEST_F(SideBarTest, WithoutOrganisationThePanelIsEmpty)
{
    const auto bar = Panel(data.org.org);
    // Update(-1) empties the panel: no rows, an empty label one pixel high, all three buttons
    // disabled and -1 from each getter checked.
    bar->Update(-1);
    EXPECT_EQ(Tree(*bar)->model()->rowCount(), 0);
    const auto* label = bar->findChild<QLabel*>("lblOrg");
    EXPECT_TRUE(label->text().isEmpty());
    EXPECT_TRUE(label->toolTip().isEmpty());
    EXPECT_EQ(label->height(), 1);
    for (const char* name : {"btnCollapse", "btnExpand", "btnFold"})
        EXPECT_FALSE(bar->findChild<QWidget*>(name)->isEnabled()) << name;
    EXPECT_EQ(bar->GetLevel(), -1);
    EXPECT_EQ(bar->GetId(), -1);
    EXPECT_EQ(bar->GetCurrentYear(), -1);
    EXPECT_EQ(bar->GetCurrentQuarter(), -1);
}

TEST_F(SideBarTest, AnOrganisationThatIsNotThereShowsTheBareRoot)
{
    // An id with no organisation record still gives the bare root node with its fixed text and
    // focus, but the label shrinks to one pixel as with no organisation at all.
    const auto bar = Panel(0);
    EXPECT_EQ(Dump(*bar), QStringList{"Данные по организации"});
    EXPECT_EQ(bar->GetLevel(), 0);
    EXPECT_EQ(bar->findChild<QLabel*>("lblOrg")->height(), 1);
}

TEST_F(SideBarTest, ExpandedStateSurvivesARestartAndARebuildWritesNothing)
{
    {
        const auto bar = Panel(data.org.org);
        QTreeView* tree = Tree(*bar);
        // A fresh database holds nothing expanded, so the root starts closed.
        EXPECT_FALSE(tree->isExpanded(Find(*bar, 0, data.org.org)));
        tree->setFocus();
        // As a user would: the arrow key opens the focused node.
        QTest::keyClick(tree, Qt::Key_Right);
        // Opening a node writes -1 to its record's [expanded] column at once, before the panel is
        // closed.
        EXPECT_EQ(Expanded("org", "id_org", data.org.org), -1);
        Focus(*bar, 1, data.y2016.year);
        QTest::keyClick(tree, Qt::Key_Right);
        Focus(*bar, 2, data.q1.quarter);
        QTest::keyClick(tree, Qt::Key_Right);
        // Opening and then closing the 2015 year leaves 0 in its record, the stored value for a
        // closed node.
        Focus(*bar, 1, data.y2015.year);
        QTest::keyClick(tree, Qt::Key_Right);
        QTest::keyClick(tree, Qt::Key_Left);
        EXPECT_EQ(Expanded("year", "id_year", data.y2016.year), -1);
        EXPECT_EQ(Expanded("quarter", "id_quarter", data.q1.quarter), -1);
        EXPECT_EQ(Expanded("year", "id_year", data.y2015.year), 0);
    }
    // Changes counts the writes; building a panel from the stored state must add none, so
    // restoring expansions does not write them back.
    const int before = Changes();
    const auto restarted = Panel(data.org.org);
    EXPECT_EQ(Changes(), before);
    EXPECT_TRUE(IsExpanded(*restarted, 0, data.org.org));
    EXPECT_TRUE(IsExpanded(*restarted, 1, data.y2016.year));
    EXPECT_TRUE(IsExpanded(*restarted, 2, data.q1.quarter));
    EXPECT_FALSE(IsExpanded(*restarted, 1, data.y2015.year));
    // The section under the quarter was never opened, so it stays closed although every node above
    // it is open.
    EXPECT_FALSE(IsExpanded(*restarted, 3, data.s1.object));
}

TEST_F(SideBarTest, ExpandAndCollapseEveryNodeOfTheOrganisation)
{
    const auto bar = Panel(data.org.org);
    // Each table with the number of the organisation's records in it, as the fixture creates them;
    // every one of them must turn to -1 on expand and to 0 on collapse.
    const std::vector<std::pair<QString, int>> tables{{"org", 1},    {"year", 2},    {"quarter", 3},
                                                      {"object", 2}, {"type_nv", 2}, {"prom", 3}};
    // Limits the counts to the organisation shown, so the other organisation's records are counted
    // apart below.
    const QString ofOrg = "where [id_org] = " + Num(data.org.org);
    const int before = Changes();
    // Expand sets every record of the organisation, and the tree follows, including nodes never
    // shown before such as the water section and the quarter of 2015.
    bar->findChild<QPushButton*>("btnExpand")->click();
    for (const auto& [table, rows] : tables)
        EXPECT_EQ(Rows(table, ofOrg + " and [expanded] = -1"), rows) << table.toStdString();
    EXPECT_EQ(Changes() - before, 13); // the six statements, nothing per node
    EXPECT_TRUE(IsExpanded(*bar, 4, data.water.type));
    EXPECT_TRUE(IsExpanded(*bar, 2, data.q2015.quarter));
    // The other organisation's records keep their state.
    EXPECT_EQ(Rows("prom", "where [id_org] = " + Num(other.org) + " and [expanded] = -1"), 0);

    bar->findChild<QPushButton*>("btnCollapse")->click();
    for (const auto& [table, rows] : tables)
        EXPECT_EQ(Rows(table, ofOrg + " and [expanded] = 0"), rows) << table.toStdString();
    EXPECT_FALSE(IsExpanded(*bar, 0, data.org.org));
    EXPECT_FALSE(IsExpanded(*bar, 4, data.water.type));

    // A new panel reads the collapsed state back, which proves the collapse reached the database.
    const auto restarted = Panel(data.org.org);
    EXPECT_FALSE(IsExpanded(*restarted, 0, data.org.org));
}

TEST_F(SideBarTest, RebuildKeepsTheFocusOnTheSameRecord)
{
    const auto bar = Panel(data.org.org);
    Focus(*bar, 5, data.siteA.prom);
    // The spy is attached after the focus was set, so it counts only the signal of the rebuild.
    QSignalSpy focused(bar.get(), &TFraSideBar::OnFocusNode);
    // The rebuild looks up the focused record again by level and id; the signal fires once, with
    // force false because neither the level nor the kind changed.
    bar->Update(data.org.org);
    EXPECT_EQ(bar->GetLevel(), 5);
    EXPECT_EQ(bar->GetId(), data.siteA.prom);
    EXPECT_EQ(bar->GetTypeNv(), 3);
    ASSERT_EQ(focused.count(), 1);
    EXPECT_EQ(focused[0], Focused(5, 3, data.siteA.prom, false));

    // The same holds for a section, which has no NV kind.
    Focus(*bar, 3, data.s2.object);
    bar->Update(data.org.org);
    EXPECT_EQ(bar->GetLevel(), 3);
    EXPECT_EQ(bar->GetId(), data.s2.object);
}

TEST_F(SideBarTest, RebuildFocusesTheRootWhenTheSiteIsGone)
{
    const auto bar = Panel(data.org.org);
    Focus(*bar, 5, data.siteA.prom);
    // Removes the focused site behind the panel's back; the rebuild cannot find it, falls back to
    // the root and forces the switch because the level changed.
    TcDbHelper::Exec("delete from [prom] where [id] = " + Num(data.siteA.prom));
    QSignalSpy focused(bar.get(), &TFraSideBar::OnFocusNode);
    bar->Update(data.org.org);
    EXPECT_EQ(bar->GetLevel(), 0);
    EXPECT_EQ(bar->GetId(), data.org.org);
    ASSERT_EQ(focused.count(), 1);
    EXPECT_EQ(focused[0], Focused(0, -1, data.org.org, true));
}

TEST_F(SideBarTest, ArrowKeysMoveTheFocusAndRaiseOnFocusNode)
{
    const auto bar = Panel(data.org.org);
    // Everything is expanded first so that Down walks through every level in the tree's order.
    bar->findChild<QPushButton*>("btnExpand")->click();
    QTreeView* tree = Tree(*bar);
    tree->setFocus();
    QSignalSpy focused(bar.get(), &TFraSideBar::OnFocusNode);
    // Eight presses give eight signals, each with the new node's level, its NV kind (-1 above the
    // NV level) and its id; force is true whenever the level or the kind differs from the node
    // focused before.
    QTest::keyClick(tree, Qt::Key_Down);
    QTest::keyClick(tree, Qt::Key_Down);
    QTest::keyClick(tree, Qt::Key_Down);
    QTest::keyClick(tree, Qt::Key_Down);
    QTest::keyClick(tree, Qt::Key_Down);
    QTest::keyClick(tree, Qt::Key_Down);
    QTest::keyClick(tree, Qt::Key_Down);
    QTest::keyClick(tree, Qt::Key_Down);
    ASSERT_EQ(focused.count(), 8);
    EXPECT_EQ(focused[0], Focused(1, -1, data.y2016.year, true));
    EXPECT_EQ(focused[1], Focused(2, -1, data.q1.quarter, true));
    EXPECT_EQ(focused[2], Focused(3, -1, data.s1.object, true));
    EXPECT_EQ(focused[3], Focused(4, 1, data.air.type, true));
    EXPECT_EQ(focused[4], Focused(5, 1, data.airSite.prom, true));
    EXPECT_EQ(focused[5], Focused(4, 3, data.water.type, true));
    EXPECT_EQ(focused[6], Focused(5, 3, data.siteB.prom, true));
    // Another site of the same kind: no forced switch of views.
    EXPECT_EQ(focused[7], Focused(5, 3, data.siteA.prom, false));
    // GetLastLevel gives the level of the last focus, 5 after the walk ended on a site.
    EXPECT_EQ(bar->GetLastLevel(), 5);

    // The same level with another kind forces the switch.
    Focus(*bar, 4, data.water.type);
    Focus(*bar, 4, data.air.type);
    EXPECT_EQ(focused.last(), Focused(4, 1, data.air.type, true));
}

TEST_F(SideBarTest, CurrentYearAndQuarterOfTheFocusedBranch)
{
    const auto bar = Panel(data.org.org);
    // The node to focus and the year and quarter it should report, -1 where its branch has none.
    struct Case
    {
        int level;
        int key;
        int year;
        int quarter;
    };
    // For example, the quarter under 2015 reports 2015 and 4, the year and quarter of its own
    // branch, while every node below the first quarter of 2016 reports 2016 and 1.
    const Case cases[] = {
        {0, data.org.org, -1, -1},        {1, data.y2016.year, 2016, -1}, {2, data.q1.quarter, 2016, 1},
        {2, data.q2015.quarter, 2015, 4}, {3, data.s2.object, 2016, 1},   {4, data.water.type, 2016, 1},
        {5, data.siteA.prom, 2016, 1},
    };
    for (const Case& c : cases) {
        Focus(*bar, c.level, c.key);
        EXPECT_EQ(bar->GetCurrentYear(), c.year) << c.level;
        EXPECT_EQ(bar->GetCurrentQuarter(), c.quarter) << c.level;
    }
}

TEST_F(SideBarTest, UnboundSitesAreRedUnlessFocused)
{
    const auto bar = Panel(data.org.org);
    // An invalid QVariant from ForegroundRole means the site is drawn in the default colour.
    const auto colour = [&](int key) { return Find(*bar, 5, key).data(Qt::ForegroundRole); };
    // siteA is drawn in the warning colour and siteB is not; focusing siteA drops its colour, and
    // moving the focus to siteB gives it back.
    EXPECT_EQ(colour(data.siteA.prom), QVariant(QColor(159, 53, 53)));
    EXPECT_FALSE(colour(data.siteB.prom).isValid());
    Focus(*bar, 5, data.siteA.prom);
    EXPECT_FALSE(colour(data.siteA.prom).isValid());
    Focus(*bar, 5, data.siteB.prom);
    EXPECT_EQ(colour(data.siteA.prom), QVariant(QColor(159, 53, 53)));

    // Unbinds siteB by setting [id_prom_s] to -1; the colour follows only after the rebuild, and
    // the focus is moved to the root first so that siteB is not the focused node afterwards.
    TcDbHelper::Exec("update [prom] set [id_prom_s] = -1 where [id] = " + Num(data.siteB.prom));
    Focus(*bar, 0, data.org.org);
    bar->Update(data.org.org);
    EXPECT_EQ(colour(data.siteB.prom), QVariant(QColor(159, 53, 53)));
}

TEST_F(SideBarTest, FoldingNarrowsThePanelAndUnfoldingWidensItAgain)
{
    const auto bar = Panel(data.org.org);
    // OnShowHide carries false when the panel folds and true when it unfolds.
    QSignalSpy shown(bar.get(), &TFraSideBar::OnShowHide);
    auto* fold = bar->findChild<QToolButton*>("btnFold");
    const QIcon unfolded = fold->icon();
    // Events are processed so the layout has settled before the button's position is read; folding
    // must leave the button at the same height.
    QApplication::processEvents();
    const int top = fold->y();
    fold->click();
    QApplication::processEvents();
    EXPECT_EQ(fold->y(), top);
    // 40 is the folded width, a strip holding only the fold button.
    EXPECT_EQ(bar->width(), 40);
    EXPECT_TRUE(bar->IsFolded());
    for (const char* name : {"tvMain", "btnCollapse", "btnExpand", "lblOrg"})
        EXPECT_FALSE(bar->findChild<QWidget*>(name)->isVisible()) << name;
    EXPECT_TRUE(fold->isVisible());
    EXPECT_EQ(fold->toolTip(), "Развернуть панель");
    EXPECT_EQ(fold->accessibleName(), "Развернуть панель");
    // The icon changes with the state; cacheKey tells two icons apart.
    EXPECT_NE(fold->icon().cacheKey(), unfolded.cacheKey());

    fold->click();
    EXPECT_EQ(bar->width(), 300);
    EXPECT_FALSE(bar->IsFolded());
    for (const char* name : {"tvMain", "btnCollapse", "btnExpand", "lblOrg"})
        EXPECT_TRUE(bar->findChild<QWidget*>(name)->isVisible()) << name;
    // After unfolding, the hint reads "Свернуть панель", not the "Спрятать дерево" the panel
    // starts with.
    EXPECT_EQ(fold->toolTip(), "Свернуть панель");
    ASSERT_EQ(shown.count(), 2);
    EXPECT_EQ(shown[0], QList<QVariant>{false});
    EXPECT_EQ(shown[1], QList<QVariant>{true});
}

TEST_F(SideBarTest, ALongNameIsCutWithAnEllipsisAndKeptInTheHint)
{
    // Four copies of a long name, far more than the label can show; trimmed drops the last space.
    const QString name = QString("Общество с ограниченной ответственностью «Северная тундра» ").repeated(4).trimmed();
    TcDbHelper::Exec("update [org] set [name] = " + Text(name) + " where [id_org] = " + Num(data.org.org));
    const auto bar = Panel(data.org.org);
    const auto* label = bar->findChild<QLabel*>("lblOrg");
    EXPECT_LE(label->height(), 42);
    // The shown text is cut and ends with the ellipsis character U+2026, while the hint keeps the
    // full name.
    EXPECT_TRUE(label->text().endsWith(QChar(0x2026))) << label->text().toStdString();
    EXPECT_EQ(label->toolTip(), name);

    // UpdateOrgNode changes the label to another organisation's name without a rebuild; a short
    // name is shown whole.
    bar->UpdateOrgNode(other.org);
    EXPECT_EQ(label->text(), "Другая");
    EXPECT_EQ(label->toolTip(), "Другая");
}

} // namespace
