/*
 * Tests the window that manages an organisation's sites. It has two trees grouped by kind and
 * territory: per-quarter dynamic sites on the left and fixed sites on the right, with commands to
 * bind, create, edit and delete. The fixture seeds sites and fixed sites in the database. Each
 * test builds a manager for the organisation, unfiltered or limited to one territory and kind, and
 * drives its trees, buttons and modal dialogs. It then checks the tree texts, the focus, the
 * database rows and the messages shown to the user, as Texts() returns them.
 */
#include "manage/TFrmPromManager.h"

#include "manage/ManageFixture.h"
#include "manage/TFrmCreateProm.h"
#include "manage/TFrmEditFixedProm.h"

#include <QAbstractItemModelTester>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QSplitter>
#include <QToolButton>
#include <QTreeView>

// Air sites in two territories over two quarters and a water outlet; the
// fixed sites "Цех" (holding the first quarter's "Цех"), "администрация"
// and "Бета" of 71701000, "Котельная" of 71702000 and the outlet "Выпуск 1".
class TFrmPromManagerTest : public ManageFixture
{
protected:
    // Builds two quarters, four NV sections and the sites in them. Fixed sites are created before
    // the sites so that one site can be bound to a fixed site when it is made.
    void SetUp() override
    {
        // The base runs first because org and first, used below, come from it.
        ManageFixture::SetUp();
        const Node second = Quarter("2 кв");
        const Node airA = Nv(first, "71701000", 1);
        const Node airB1 = Nv(first, "71702000", 1);
        const Node airB2 = Nv(second, "71702000", 1);
        const Node water = Nv(first, "71701000", 3);
        workshop = Fixed(org.org, 1, "71701000", "Цех");
        Fixed(org.org, 1, "71701000", "администрация");
        beta = Fixed(org.org, 1, "71701000", "Бета");
        boiler = Fixed(org.org, 1, "71702000", "Котельная");
        Fixed(org.org, 3, "71701000", "Выпуск 1");
        // A fixed site of another organisation: neither tree of this organisation may list it, and
        // it still counts in the prom_s totals checked later (6 rows).
        Fixed(AddOrg().org, 1, "71701000", "Чужая");
        store = Site(airA, "склад");
        pit = Site(airA, "Яма");
        // Bound to workshop, so it is missing from the left tree and makes the right tree show "[
        // 1 ] Цех".
        workshopSite = Site(airA, "Цех", workshop);
        boiler1 = Site(airB1, "Котельная");
        boiler2 = Site(airB2, "Котельная");
        outlet = Site(water, "Выпуск 1");
    }

    // Finds the tree by object name, "treeDynamic" for the left side and "treeStatic" for the
    // right.
    static QTreeView* Tree(const TFrmPromManager& manager, const char* name) { return Child<QTreeView>(manager, name); }

    // Qt's checks of the trees' models through every rebuild that follows;
    // the manager owns the testers.
    static void Watch(TFrmPromManager& manager)
    {
        // The testers are parented to the manager, so they are deleted with it. Fatal mode aborts
        // the test the moment a rebuild after a bind, delete or create emits inconsistent model
        // signals.
        for (const char* name : {"treeDynamic", "treeStatic"})
            new QAbstractItemModelTester(Tree(manager, name)->model(),
                                         QAbstractItemModelTester::FailureReportingMode::Fatal, &manager);
    }

    // Every node as its text, indented by two blanks per level.
    static QStringList Lines(const QTreeView* tree, const QModelIndex& parent = QModelIndex(), int depth = 0)
    {
        // Walks the model depth first over column 0 only. A kind has no indent, its territories
        // have two blanks and their sites four, matching the expected lists below.
        QStringList lines;
        const QAbstractItemModel* model = tree->model();
        for (int row = 0; row < model->rowCount(parent); ++row) {
            const QModelIndex index = model->index(row, 0, parent);
            lines << QString(depth * 2, QLatin1Char(' ')) + index.data().toString();
            lines += Lines(tree, index, depth + 1);
        }
        return lines;
    }

    static QModelIndex Find(const QTreeView* tree, const QString& text)
    {
        // Asks for at most one exact match searched through all levels. The expectation therefore
        // fails only when no node carries the text, and value(0) then returns an invalid index.
        const QModelIndexList found = tree->model()->match(tree->model()->index(0, 0), Qt::DisplayRole, text, 1,
                                                           Qt::MatchExactly | Qt::MatchRecursive);
        EXPECT_EQ(found.size(), 1) << text.toStdString();
        return found.value(0);
    }

    static void Focus(QTreeView* tree, const QString& text)
    {
        // Goes through Find, so a missing node is reported by name before the focus is set.
        const QModelIndex index = Find(tree, text);
        tree->setCurrentIndex(index);
        // A node that may not take the focus leaves the current index unchanged, which stops the
        // calling helper here. The ASSERT returns only from Focus, not from the test.
        ASSERT_EQ(tree->currentIndex(), index) << text.toStdString();
    }

    static QString Current(const QTreeView* tree) { return tree->currentIndex().data().toString(); }

    // An empty condition counts every row of the table.
    static int Rows(const QString& table) { return TcDbHelper::Count(table, QString()); }

    // Ids of the rows created in SetUp; BoundTo is compared against them after binding and
    // deleting.
    int workshop = 0;
    int beta = 0;
    int boiler = 0;
    int store = 0;
    int pit = 0;
    int workshopSite = 0;
    int boiler1 = 0;
    int boiler2 = 0;
    int outlet = 0;
};

// The right tree keeps the waste kind "4. Отходы" without territories, while the left tree leaves
// out kinds that have no sites. The order администрация, Бета, Цех shows that sorting ignores
// case.
TEST_F(TFrmPromManagerTest, TreesShowTheOrganisationByKindAndTerritorySortedWithoutCase)
{
    // An empty territory and kind -1 mean no filter; the filtered test below passes both.
    TFrmPromManager manager(nullptr, QString(), -1, org.org);
    manager.show();
    EXPECT_EQ(manager.windowTitle(), "Менеджер объектов");
    const QTreeView* dynamicTree = Tree(manager, "treeDynamic");
    const QTreeView* staticTree = Tree(manager, "treeStatic");
    EXPECT_EQ(Lines(dynamicTree), (QStringList{
                                      "1. Атмосфера",
                                      "  ОКТМО: 71701000",
                                      "    (2016г, 1 кв):склад",
                                      "    (2016г, 1 кв):Яма",
                                      "  ОКТМО: 71702000",
                                      "    (2016г, 1 кв):Котельная",
                                      "    (2016г, 2 кв):Котельная",
                                      "3. Вода",
                                      "  ОКТМО: 71701000",
                                      "    (2016г, 1 кв):Выпуск 1",
                                  }));
    EXPECT_EQ(Lines(staticTree), (QStringList{
                                     "1. Атмосфера",
                                     "  ОКТМО: 71701000",
                                     "    [ 0 ] администрация",
                                     "    [ 0 ] Бета",
                                     "    [ 1 ] Цех",
                                     "  ОКТМО: 71702000",
                                     "    [ 0 ] Котельная",
                                     "3. Вода",
                                     "  ОКТМО: 71701000",
                                     "    [ 0 ] Выпуск 1",
                                     "4. Отходы",
                                 }));
}

// Kinds and territories are bold headers, and sites are plain and selectable. On the left a
// territory is grey and disabled, while on the right it takes the focus, so a create can use its
// territory.
TEST_F(TFrmPromManagerTest, TreesStayExpandedAndOnlyTheirFocusableLevelsTakeTheFocus)
{
    TFrmPromManager manager(nullptr, QString(), -1, org.org);
    manager.show();
    for (const char* name : {"treeDynamic", "treeStatic"}) {
        QTreeView* tree = Tree(manager, name);
        EXPECT_FALSE(tree->itemsExpandable()) << name;
        EXPECT_FALSE(tree->accessibleName().isEmpty()) << name;
        const QModelIndex root = tree->model()->index(0, 0);
        const QModelIndex territory = tree->model()->index(0, 0, root);
        EXPECT_TRUE(tree->isExpanded(root)) << name;
        EXPECT_TRUE(tree->isExpanded(territory)) << name;
        // Collapsing is undone: the tree stays fully expanded.
        tree->collapse(root);
        EXPECT_TRUE(tree->isExpanded(root)) << name;
        EXPECT_TRUE(root.data(Qt::FontRole).value<QFont>().bold()) << name;
        EXPECT_TRUE(territory.data(Qt::FontRole).value<QFont>().bold()) << name;
        const QModelIndex site = tree->model()->index(0, 0, territory);
        EXPECT_FALSE(site.data(Qt::FontRole).value<QFont>().bold()) << name;
        EXPECT_EQ(root.data(Qt::ForegroundRole).value<QColor>(), QColor(128, 128, 128)) << name;
        EXPECT_FALSE(root.flags() & Qt::ItemIsEnabled) << name;
        EXPECT_TRUE(site.flags() & Qt::ItemIsSelectable) << name;
    }
    const QModelIndex leftTerritory = Find(Tree(manager, "treeDynamic"), "ОКТМО: 71702000");
    EXPECT_EQ(leftTerritory.data(Qt::ForegroundRole).value<QColor>(), QColor(128, 128, 128));
    EXPECT_FALSE(leftTerritory.flags() & Qt::ItemIsEnabled);
    const QModelIndex rightTerritory = Find(Tree(manager, "treeStatic"), "ОКТМО: 71702000");
    EXPECT_FALSE(rightTerritory.data(Qt::ForegroundRole).isValid());
    EXPECT_TRUE(rightTerritory.flags() & Qt::ItemIsSelectable);

    // The keyboard passes over the levels that may not take the focus.
    QTreeView* left = Tree(manager, "treeDynamic");
    Focus(left, "(2016г, 1 кв):Яма");
    left->setFocus();
    // From Яма, the last site of 71701000, Down skips the disabled territory row and lands on the
    // first site of 71702000.
    QTest::keyClick(left, Qt::Key_Down);
    EXPECT_EQ(Current(left), "(2016г, 1 кв):Котельная");
}

// Each tree gets half of the splitter's free width less 10. For a free width of 991 this gives
// qRound(485.5) = 486.
TEST_F(TFrmPromManagerTest, TreesShareTheWidthAndTheCommandsHaveTheirTexts)
{
    TFrmPromManager manager(nullptr, QString(), -1, org.org);
    manager.resize(1000, 600);
    manager.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&manager));
    const QSplitter* splitter = Child<QSplitter>(manager, "splitter");
    const int free = splitter->width() - splitter->handleWidth();
    EXPECT_EQ(Tree(manager, "treeDynamic")->width(), qRound(free / 2.0 - 10));
    manager.resize(1200, 600);
    // Lets the layout apply the new size before the widths are read again.
    QApplication::processEvents();
    const int wider = splitter->width() - splitter->handleWidth();
    EXPECT_GT(wider, free);
    EXPECT_EQ(Tree(manager, "treeDynamic")->width(), qRound(wider / 2.0 - 10));
    // Only a lower bound for the right tree: it takes what remains of the width.
    EXPECT_GT(Tree(manager, "treeStatic")->width(), qRound(wider / 2.0 - 10) - 60);
    const struct
    {
        const char *name, *text, *hint;
    } buttons[] = {
        {"btnCreate", "Создать", ""},
        {"btnEdit", "Изменить", ""},
        {"btnDelete", "Удалить",
         "Удалить статический объект<br><i>(прикрепленные динамические объекты не будут удалены)</i>"},
        {"btnClose", "Закрыть", "Закрыть окно"},
    };
    for (const auto& b : buttons) {
        EXPECT_EQ(Child<QPushButton>(manager, b.name)->text(), b.text);
        EXPECT_EQ(Child<QPushButton>(manager, b.name)->toolTip(), b.hint);
    }
    const struct
    {
        const char *name, *hint;
    } icons[] = {
        {"btnBind", "Прикрепить динамический объект к статическому"},
        {"btnCreateByDynamic", "Создать статический объект на основе динамического"},
    };
    for (const auto& b : icons) {
        QToolButton* button = Child<QToolButton>(manager, b.name);
        EXPECT_TRUE(button->text().isEmpty());
        EXPECT_FALSE(button->icon().isNull());
        EXPECT_EQ(button->toolTip(), b.hint);
        EXPECT_EQ(button->accessibleName(), b.hint);
    }
    // Close only hides the window; the stack object still lives for the test's end.
    Child<QPushButton>(manager, "btnClose")->click();
    EXPECT_FALSE(manager.isVisible());
}

// The title depends on the kind filter. Kind 1 names промплощадки, kind -1 names all объекты and
// kind 4 names объекты НВ, each within the given territory.
TEST_F(TFrmPromManagerTest, FilteredManagerShowsOneTerritoryAndKind)
{
    TFrmPromManager manager(nullptr, "71701000", 1, org.org);
    EXPECT_EQ(manager.windowTitle(), "Управление промплощадками в пределах ОКТМО 71701000");
    EXPECT_EQ(Lines(Tree(manager, "treeDynamic")),
              (QStringList{"1. Атмосфера", "  ОКТМО: 71701000", "    (2016г, 1 кв):склад", "    (2016г, 1 кв):Яма"}));
    EXPECT_EQ(Lines(Tree(manager, "treeStatic")),
              (QStringList{"1. Атмосфера", "  ОКТМО: 71701000", "    [ 0 ] администрация", "    [ 0 ] Бета",
                           "    [ 1 ] Цех"}));
    EXPECT_EQ(TFrmPromManager(nullptr, "71701000", -1, org.org).windowTitle(),
              "Управление объектами в пределах ОКТМО 71701000");
    EXPECT_EQ(TFrmPromManager(nullptr, "71701000", 4, org.org).windowTitle(),
              "Управление объектами НВ в пределах ОКТМО 71701000");
    // No dynamic sites exist for kind 4, so the filtered left tree has no rows at all.
    EXPECT_EQ(Lines(TFrmPromManager(nullptr, "71701000", 4, org.org).findChild<QTreeView*>("treeDynamic")),
              QStringList{});
}

// Captions say what the two trees and the numbers in brackets are; an empty
// left tree says why it is empty; a site's hint says what it stands for.
TEST_F(TFrmPromManagerTest, CaptionsAndHintsExplainTheTrees)
{
    // Each caption label has its tree as buddy, so the label's shortcut moves the focus into that
    // tree.
    TFrmPromManager manager(nullptr, QString(), -1, org.org);
    manager.show();
    const struct
    {
        const char* label;
        QString text;
        const char* buddy;
    } captions[] = {
        {"lblDynamic", TFrmPromManager::DynamicCaption(), "treeDynamic"},
        {"lblStatic", TFrmPromManager::StaticCaption(), "treeStatic"},
    };
    for (const auto& caption : captions) {
        const QLabel* label = Child<QLabel>(manager, caption.label);
        EXPECT_EQ(label->text(), caption.text);
        EXPECT_TRUE(label->isVisible()) << caption.label;
        EXPECT_EQ(label->buddy(), Tree(manager, caption.buddy));
    }
    EXPECT_TRUE(TFrmPromManager::StaticCaption().contains("[ n ]"));
    // The empty-tree notice is hidden while the left tree has rows and shown only when it has
    // none, as for the waste filter below.
    EXPECT_FALSE(Child<QLabel>(manager, "lblDynamicEmpty")->isVisible());
    // A fixed site's hint gives its name and the number of bound quarters, matching the count in
    // brackets.
    EXPECT_EQ(Find(Tree(manager, "treeStatic"), "[ 1 ] Цех").data(Qt::ToolTipRole).toString(),
              "Цех\nПрикреплено расчетов за кварталы: 1");
    EXPECT_EQ(Find(Tree(manager, "treeDynamic"), "(2016г, 2 кв):Котельная").data(Qt::ToolTipRole).toString(),
              "Котельная\nРасчет за 2 кв 2016 г., не прикрепленный к статическому объекту");

    TFrmPromManager waste(nullptr, "71701000", 4, org.org);
    waste.show();
    EXPECT_TRUE(Child<QLabel>(waste, "lblDynamicEmpty")->isVisible());
    EXPECT_EQ(Child<QLabel>(waste, "lblDynamicEmpty")->text(), TFrmPromManager::DynamicEmptyText());
}

// Bind needs a fixed site on the right and a dynamic site on the left of the same kind and
// territory. Edit and delete need only the fixed site, and create-by-dynamic needs only the left
// site.
TEST_F(TFrmPromManagerTest, CommandsFollowTheFocusedNodes)
{
    TFrmPromManager manager(nullptr, QString(), -1, org.org);
    manager.show();
    QTreeView* left = Tree(manager, "treeDynamic");
    QTreeView* right = Tree(manager, "treeStatic");
    auto enabled = [&](const char* name) { return manager.findChild<QAbstractButton*>(name)->isEnabled(); };
    // The left tree starts on its first site, the right tree on its first territory, because kind
    // nodes are disabled.
    EXPECT_EQ(Current(left), "(2016г, 1 кв):склад");
    EXPECT_EQ(Current(right), "ОКТМО: 71701000");
    EXPECT_TRUE(enabled("btnCreate"));
    EXPECT_FALSE(enabled("btnEdit"));
    EXPECT_FALSE(enabled("btnDelete"));
    EXPECT_FALSE(enabled("btnBind"));
    EXPECT_TRUE(enabled("btnCreateByDynamic"));

    Focus(right, "[ 0 ] Бета");
    EXPECT_TRUE(enabled("btnEdit"));
    EXPECT_TRUE(enabled("btnDelete"));
    EXPECT_TRUE(enabled("btnBind"));
    // Another territory, another kind.
    Focus(left, "(2016г, 1 кв):Котельная");
    EXPECT_FALSE(enabled("btnBind"));
    Focus(left, "(2016г, 1 кв):Выпуск 1");
    EXPECT_FALSE(enabled("btnBind"));
    Focus(right, "[ 0 ] Котельная");
    Focus(left, "(2016г, 2 кв):Котельная");
    // Both nodes are now air sites of 71702000, so bind is allowed.
    EXPECT_TRUE(enabled("btnBind"));
}

// Яма is of the first quarter, which Цех already holds through the workshop's site.
TEST_F(TFrmPromManagerTest, BindingAQuarterTheFixedSiteHoldsIsRefused)
{
    TFrmPromManager manager(nullptr, QString(), -1, org.org);
    manager.show();
    Focus(Tree(manager, "treeDynamic"), "(2016г, 1 кв):Яма");
    Focus(Tree(manager, "treeStatic"), "[ 1 ] Цех");
    Child<QToolButton>(manager, "btnBind")->click();
    EXPECT_EQ(Texts(), QStringList{"Промплощадка уже содержит расчет за указанный период"});
    // The refusal leaves the database untouched, with Яма still unbound, and keeps the focus on
    // it.
    EXPECT_EQ(BoundTo(pit), -1);
    EXPECT_EQ(Current(Tree(manager, "treeDynamic")), "(2016г, 1 кв):Яма");
}

// After a bind the left site leaves its tree, so the focus moves to its neighbour. The right focus
// stays on the same fixed site, whose count rises by one.
TEST_F(TFrmPromManagerTest, BindingMovesTheFocusToTheNeighbourAndKeepsTheFixedSite)
{
    TFrmPromManager manager(nullptr, QString(), -1, org.org);
    Watch(manager);
    manager.show();
    QTreeView* left = Tree(manager, "treeDynamic");
    QTreeView* right = Tree(manager, "treeStatic");
    Focus(left, "(2016г, 1 кв):Котельная");
    Focus(right, "[ 0 ] Котельная");
    Child<QToolButton>(manager, "btnBind")->click();
    EXPECT_TRUE(Texts().isEmpty());
    EXPECT_EQ(BoundTo(boiler1), boiler);
    EXPECT_EQ(Current(right), "[ 1 ] Котельная");
    EXPECT_EQ(Current(left), "(2016г, 2 кв):Котельная");
    // The last one of its territory: the territory goes, the focus finds the first site.
    Child<QToolButton>(manager, "btnBind")->click();
    EXPECT_EQ(BoundTo(boiler2), boiler);
    EXPECT_EQ(Current(right), "[ 2 ] Котельная");
    EXPECT_FALSE(Lines(left).contains("  ОКТМО: 71702000"));
    EXPECT_EQ(Current(left), "(2016г, 1 кв):склад");
}

TEST_F(TFrmPromManagerTest, RemovingAFixedSiteKeepsItsQuartersUnbound)
{
    // A calculation row bound to the workshop's site. It must survive the delete.
    const int row = AddRow("atmosphere", Node{org.org, year.year, first.quarter, 0, 0, workshopSite}, {}, {});
    TFrmPromManager manager(nullptr, QString(), -1, org.org);
    Watch(manager);
    manager.show();
    QTreeView* right = Tree(manager, "treeStatic");
    Focus(right, "[ 1 ] Цех");
    // The answer to the confirmation is set in advance because the question is asked while the
    // click runs.
    messages->SetYesNoAnswer(TErMessage::mrNo);
    Child<QPushButton>(manager, "btnDelete")->click();
    EXPECT_EQ(Texts(), QStringList{"Удалить промплощадку \"Цех\" ?"});
    // With "No" nothing is deleted: five fixed sites of the organisation plus the other
    // organisation's one make 6.
    EXPECT_EQ(Rows("prom_s"), 6);

    messages->SetYesNoAnswer(TErMessage::mrYes);
    Child<QPushButton>(manager, "btnDelete")->click();
    // The fixed site goes, its site becomes unbound, and the calculation row stays. Цех was last
    // in its territory, so the focus moves to Бета before it, and the unbound site returns to the
    // left tree.
    EXPECT_EQ(Rows("prom_s"), 5);
    EXPECT_EQ(BoundTo(workshopSite), -1);
    EXPECT_EQ(TcDbHelper::Count("atmosphere", "where [id] = " + Num(row)), 1);
    EXPECT_EQ(Current(right), "[ 0 ] Бета");
    EXPECT_TRUE(Lines(Tree(manager, "treeDynamic")).contains("    (2016г, 1 кв):Цех"));

    // The only fixed site of a territory: the focus stays in the kind.
    Focus(right, "[ 0 ] Котельная");
    Child<QPushButton>(manager, "btnDelete")->click();
    EXPECT_EQ(Current(right), "ОКТМО: 71701000");
}

// A new fixed site takes the site's name, and a name already used among fixed sites of that kind
// is refused. For water the message speaks of a Выпуск, for air of a Промплощадка.
TEST_F(TFrmPromManagerTest, CreateFromDynamicMakesAndBindsAFixedSiteUnlessTheNameExists)
{
    TFrmPromManager manager(nullptr, QString(), -1, org.org);
    Watch(manager);
    manager.show();
    QTreeView* left = Tree(manager, "treeDynamic");
    Focus(left, "(2016г, 1 кв):Выпуск 1");
    Child<QToolButton>(manager, "btnCreateByDynamic")->click();
    EXPECT_EQ(Texts(), QStringList{"Выпуск с таким именем уже существует"});
    // Still 6 rows: the refusal inserts nothing and binds nothing.
    EXPECT_EQ(Rows("prom_s"), 6);
    EXPECT_EQ(BoundTo(outlet), -1);

    messages->Clear();
    Focus(left, "(2016г, 1 кв):склад");
    Child<QToolButton>(manager, "btnCreateByDynamic")->click();
    EXPECT_TRUE(Texts().isEmpty());
    // The newest fixed site has the highest id.
    const int created = TcDbHelper::ScalarInteger("id", "select max([id]) as id from [prom_s]");
    EXPECT_EQ(BoundTo(store), created);
    // Joins name, territory, kind and organisation with "|" so that one comparison checks all four
    // copied values.
    EXPECT_EQ(TcDbHelper::ScalarString("v", "select [name] & \"|\" & [oktmo] & \"|\" & [type] & \"|\" & [id_org] "
                                            "as v from [prom_s] where [id] = "
                                                + Num(created)),
              "склад|71701000|1|" + Num(org.org));
    // The new fixed site already holds one quarter and takes the right focus, while the left focus
    // moves to Яма after склад.
    EXPECT_EQ(Current(Tree(manager, "treeStatic")), "[ 1 ] склад");
    EXPECT_EQ(Current(left), "(2016г, 1 кв):Яма");
}

// Create opens a modal dialog, so WhenModal is registered before the click that blocks until the
// dialog closes.
TEST_F(TFrmPromManagerTest, CreateOpensTheDialogWithTheFocusedTerritoryAndFocusesTheNewSite)
{
    TFrmPromManager manager(nullptr, QString(), -1, org.org);
    Watch(manager);
    manager.show();
    QTreeView* right = Tree(manager, "treeStatic");
    Focus(right, "[ 0 ] Котельная");
    bool kindFree = false;
    bool territoryFree = false;
    QString territory;
    WhenModal([&](QWidget* modal) {
        EXPECT_EQ(modal->objectName(), "TFrmCreateProm");
        kindFree = Child<QComboBox>(*modal, "cmbNv")->isEnabled();
        territoryFree = Child<QToolButton>(*modal, "btnOktmo")->isEnabled();
        territory = Child<QLineEdit>(*modal, "edtOktmo")->text();
        Type(Child<QLineEdit>(*modal, "edtName"), "Новая");
        Child<QPushButton>(*modal, "btnCreate")->click();
    });
    Child<QPushButton>(manager, "btnCreate")->click();
    EXPECT_TRUE(kindFree);
    EXPECT_TRUE(territoryFree);
    // The dialog receives the territory of the focused fixed site, and both kind and territory
    // stay editable when the manager has no filter.
    EXPECT_EQ(territory, "71702000");
    // The new site has no bound quarters yet, so it shows "[ 0 ]" and is focused after the
    // rebuild.
    EXPECT_EQ(Current(right), "[ 0 ] Новая");
    EXPECT_EQ(Rows("prom_s"), 7);
}

// A filtered manager fixes the new site's kind and territory to its own: the combo and the
// territory button are disabled.
TEST_F(TFrmPromManagerTest, FilteredManagerLocksKindAndTerritoryOfTheNewSite)
{
    TFrmPromManager manager(nullptr, "71701000", 3, org.org);
    manager.show();
    WhenModal([&](QWidget* modal) {
        EXPECT_FALSE(Child<QComboBox>(*modal, "cmbNv")->isEnabled());
        EXPECT_EQ(Child<QComboBox>(*modal, "cmbNv")->currentText(), "3. Вода");
        EXPECT_FALSE(Child<QToolButton>(*modal, "btnOktmo")->isEnabled());
        EXPECT_EQ(Child<QLineEdit>(*modal, "edtOktmo")->text(), "71701000");
        modal->close();
    });
    Child<QPushButton>(manager, "btnCreate")->click();
    // Closing the dialog without creating adds no row.
    EXPECT_EQ(Rows("prom_s"), 6);
}

// After the rename the site keeps the focus even though its text changed.
TEST_F(TFrmPromManagerTest, EditKeepsTheFocusOnTheChangedSite)
{
    TFrmPromManager manager(nullptr, QString(), -1, org.org);
    Watch(manager);
    manager.show();
    QTreeView* right = Tree(manager, "treeStatic");
    Focus(right, "[ 0 ] Бета");
    WhenModal([&](QWidget* modal) {
        EXPECT_EQ(modal->objectName(), "TFrmEditFixedProm");
        Type(Child<QLineEdit>(*modal, "edtName"), "Альфа");
        Child<QPushButton>(*modal, "btnOk")->click();
    });
    Child<QPushButton>(manager, "btnEdit")->click();
    EXPECT_EQ(Current(right), "[ 0 ] Альфа");
    // Skips the kind and territory lines. Альфа still sorts between администрация and Цех.
    EXPECT_EQ(Lines(right).mid(2, 3), (QStringList{"    [ 0 ] администрация", "    [ 0 ] Альфа", "    [ 1 ] Цех"}));
}

// The SQL literal doubles each quotation mark, so the stored name is Цех "А", as the tree text
// shows.
TEST_F(TFrmPromManagerTest, NamesWithQuotesAreStoredIntact)
{
    TcDbHelper::Exec("update [prom] set [name] = \"Цех \"\"А\"\"\" where [id] = " + Num(pit));
    // A site of a third quarter whose name matches the renamed one, as its tree text below shows.
    const int copy = Site(Nv(Quarter("3 кв"), "71701000", 1), "Цех \"\"А\"\"");
    TFrmPromManager manager(nullptr, QString(), -1, org.org);
    Watch(manager);
    manager.show();
    QTreeView* left = Tree(manager, "treeDynamic");
    Focus(left, "(2016г, 1 кв):Цех \"А\"");
    // Creating from the first site succeeds, which shows that the quotation marks survive both the
    // insert and the name check.
    Child<QToolButton>(manager, "btnCreateByDynamic")->click();
    EXPECT_TRUE(Texts().isEmpty());
    EXPECT_EQ(Current(Tree(manager, "treeStatic")), "[ 1 ] Цех \"А\"");
    Focus(left, "(2016г, 3 кв):Цех \"А\"");
    Child<QToolButton>(manager, "btnCreateByDynamic")->click();
    // The second site carries the same name, now taken by a fixed site, so it is refused and stays
    // unbound.
    EXPECT_EQ(Texts(), QStringList{"Промплощадка с таким именем уже существует"});
    EXPECT_EQ(BoundTo(copy), -1);
}
