/*
 * Checks that the program's windows can be used through Qt's accessibility layer. SetUp fills the
 * test database with one organisation and a 2016 quarter. That quarter holds a section at OKTMO
 * 71701000 with an air kind and its site, plus a transport kind with one fuel row, and the
 * organisation also gets a fixed site. The first test builds the main window and many dialogs over
 * these records. It then requires every visible button, item view and line edit to carry a
 * non-empty accessible name, including at each level of the navigation tree. The second test finds
 * commands in the accessibility tree by their text and presses one through its action interface.
 */
#include "calc/factors/TcFactors.h"
#include "catalog/TFrmAtmosphereData.h"
#include "catalog/TFrmCustomFkko.h"
#include "catalog/TFrmSelectOKATO.h"
#include "catalog/TFrmSelectOKTMO.h"
#include "catalog/TFrmTransportConversion.h"
#include "catalog/TFrmTransportData.h"
#include "catalog/TFrmWasteData.h"
#include "catalog/TFrmWaterData.h"
#include "manage/TFrmAddProm.h"
#include "manage/TFrmCreateProm.h"
#include "manage/TFrmEditFixedProm.h"
#include "manage/TFrmFactors.h"
#include "manage/TFrmPromManager.h"
#include "manage/TFrmWaterCoef.h"
#include "manage/permits/TFrmApplyCert.h"
#include "manage/permits/TFrmCreateSert.h"
#include "manage/permits/TFrmEditCert.h"
#include "manage/permits/TFrmRemoveMapping.h"
#include "manage/permits/TFrmSertSubstances.h"
#include "manage/permits/TFrmSertificate.h"
#include "repair/TFrmMergeOktmo.h"
#include "repair/TFrmUndefinedFkko.h"
#include "repair/TFrmUndefinedFkkoOccurence.h"
#include "repair/TFrmUndefinedOktmo.h"
#include "shell/TFrmAbout.h"
#include "shell/TFrmHelpReader.h"
#include "shell/TFrmMain.h"
#include "shell/TFrmSelectOrg.h"
#include "shell/TFrmSelectQuarter.h"
#include "shell/TFrmSettings.h"
#include "shell/TFrmUpdater.h"
#include "shell/TFrmUpdatesHistory.h"
#include "storage/TcLocalConfig.h"
#include "views/ViewFixture.h"
#include "views/oktmo/TFrmAddOktmo.h"
#include "views/oktmo/TFrmEditOkatoBonus.h"
#include "views/org/TFrmCreateOrg.h"
#include "views/org/TFrmEditOrg.h"
#include "views/period/TFrmEditQuarter.h"
#include "views/period/TFrmYear.h"
#include "views/site/TFrmEditAtmosphere.h"
#include "views/site/TFrmEditWater.h"
#include "views/waste/TFraWastePanel.h"
#include "views/waste/TFrmEditWaste.h"
#include "views/waste/TFrmWasteCascadeCalc.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QLabel>
#include <QLineEdit>
#include <QTreeView>

namespace {

// Windows as a screen reader and a scripted check see them: every control
// has a name, and every command is found and pressed by its visible text.
class AccessibilityTest : public ViewFixture
{
protected:
    void SetUp() override
    {
        ViewFixture::SetUp();
        TcLocalConfig::SetVal(QStringLiteral("show_updates_history"), QStringLiteral("0"));
        Node owner;
        owner.org = Org(QStringLiteral("[name] = \"ООО Тест\""));
        // Each builder takes the node of the parent level and returns it with the new level's id
        // added, so quarter also carries the organisation id that many dialogs below receive.
        quarter = AddQuarter(AddYear(owner, 2016));
        air = AddSite(AddNv(AddSection(quarter), 1));
        // The section gets this OKTMO so that the tree shows the "ОКТМО: 71701000" level walked in
        // the first test, the same code the fixed site and TFrmCreateProm use.
        TcDbHelper::Exec(QStringLiteral("update [object] set [oktmo] = \"71701000\" where [id_object] = ")
                         + Num(air.object));
        // The titles are overwritten so that the tree texts match the exact strings the first test
        // looks for with Qt::MatchExactly.
        TcDbHelper::Exec(QStringLiteral("update [type_nv] set [type] = \"1. Атмосфера\" where [id_type] = ")
                         + Num(air.type));
        // A second kind in the same section as air, so the transport node is a sibling of the air
        // node in the tree.
        const Node transport = AddNv(air, 2);
        TcDbHelper::Exec(QStringLiteral("update [type_nv] set [type] = \"2. Транспорт\" where [id_type] = ")
                         + Num(transport.type));
        // The fuel kind written here is the same literal that TFrmTransportConversion is opened
        // with in the first test.
        AddRow(QStringLiteral("transport"), transport, {"fuel_kind", "fuel_fact", "total"}, {"\"Бензин\"", "2", "0"});
        // A fixed site of the organisation with the same OKTMO; its id is what TFrmEditFixedProm
        // is opened on.
        fixed = Insert(QStringLiteral("prom_s"), QStringLiteral("id"), {"id_org", "type", "name", "oktmo"},
                       {Num(owner.org), "4", "\"Полигон\"", "\"71701000\""});
    }

    // Names of visible controls that a screen reader could not name.
    static QStringList Unnamed(const QWidget& window)
    {
        QStringList unnamed;
        // findChildren searches recursively, so controls nested in frames, tabs and splitters are
        // checked too.
        for (QWidget* widget : window.findChildren<QWidget*>()) {
            // Visibility is judged relative to the window itself, so controls on hidden pages or
            // hidden panels are not required to have names.
            if (!widget->isVisibleTo(&window))
                continue;
            QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(widget);
            // Only buttons, item views and line edits count; labels and containers may stay
            // unnamed.
            const bool control = qobject_cast<QAbstractButton*>(widget) || qobject_cast<QAbstractItemView*>(widget)
                                 || qobject_cast<QLineEdit*>(widget);
            // A name made only of spaces counts as missing, because of trimmed().
            if (control && accessible && accessible->text(QAccessible::Name).trimmed().isEmpty())
                unnamed << widget->metaObject()->className() + QStringLiteral(" ") + widget->objectName();
        }
        return unnamed;
    }

    // Depth-first search, parent before children, for the first accessible node whose name equals
    // the text exactly and that offers actions. Returns nullptr when nothing matches.
    static QAccessibleInterface* Find(QAccessibleInterface* root, const QString& name)
    {
        // child(i) may return null, so the null check here also covers children, not only the root
        // passed in.
        if (!root)
            return nullptr;
        if (root->text(QAccessible::Name) == name && root->actionInterface())
            return root;
        for (int i = 0; i < root->childCount(); ++i)
            if (QAccessibleInterface* found = Find(root->child(i), name))
                return found;
        return nullptr;
    }

    Node quarter;
    // Carries the ids of the air kind and its site; most site windows are opened on air.prom.
    Node air;
    // Id of the inserted fixed site.
    int fixed = 0;
};

} // namespace

TEST_F(AccessibilityTest, EveryControlOfEveryWindowHasAName)
{
    // Init, show and RunStart run in this order before any dialog is built, so the dialogs see a
    // started main window.
    TFrmMain main;
    main.Init();
    main.show();
    main.RunStart();
    // Declared after main, so the windows are destroyed before the main window they were given as
    // parent.
    std::vector<std::unique_ptr<QWidget>> windows;
    windows.emplace_back(new TFrmSelectOrg(&main, true));
    windows.emplace_back(new TFrmCreateOrg(&main));
    windows.emplace_back(new TFrmEditOrg(&main, quarter.org));
    windows.emplace_back(new TFrmYear(&main, quarter.org));
    windows.emplace_back(new TFrmEditQuarter(&main, quarter.quarter));
    windows.emplace_back(new TFrmSelectQuarter(&main, quarter.org));
    windows.emplace_back(new TFrmSettings(&main, quarter.org));
    windows.emplace_back(new TFrmAbout(&main));
    windows.emplace_back(new TFrmUpdatesHistory(&main));
    windows.emplace_back(new TFrmHelpReader(&main));
    windows.emplace_back(new TFrmUpdater(&main));
    windows.emplace_back(new TFrmAddOktmo(&main, quarter.quarter));
    windows.emplace_back(new TFrmSelectOKTMO(&main));
    windows.emplace_back(new TFrmSelectOKATO(&main));
    windows.emplace_back(new TFrmEditOkatoBonus(&main, air.object));
    windows.emplace_back(new TFrmAddProm(&main, air.type));
    windows.emplace_back(new TFrmPromManager(&main, QString(), -1, quarter.org));
    windows.emplace_back(new TFrmCreateProm(&main, true, true, QStringLiteral("71701000"), 4, quarter.org));
    windows.emplace_back(new TFrmEditFixedProm(&main, fixed));
    const auto factors = TcFactors::Get(air.object, 3);
    windows.emplace_back(new TFrmFactors(&main, air.object, 3, factors.get(), -1));
    windows.emplace_back(new TFrmWaterCoef(&main));
    windows.emplace_back(new TFrmAtmosphereData(&main, 2025002));
    windows.emplace_back(new TFrmWaterData(&main));
    windows.emplace_back(new TFrmTransportData(&main));
    windows.emplace_back(new TFrmTransportConversion(&main, QStringLiteral("Бензин")));
    // A permit with one atmosphere substance, so the permit windows open on a record that has
    // content.
    const int permit = Insert(QStringLiteral("certificate"), QStringLiteral("id"),
                              {"id_org", "type", "number", "date", "date_begin", "date_end"},
                              {Num(quarter.org), "1", "\"1\"", "\"2016-01-01\"", "\"2016-01-01\"", "\"2016-12-31\""});
    Insert(QStringLiteral("atmosphere_cert"), QStringLiteral("id"), {"id_cert", "name", "code", "pdv", "vsv"},
           {Num(permit), "\"Сажа\"", "328", "1", "0"});
    windows.emplace_back(new TFrmSertificate(&main, air.prom, quarter.org));
    windows.emplace_back(new TFrmSertificate(&main, -1, quarter.org));
    windows.emplace_back(new TFrmCreateSert(&main, 1, quarter.org));
    windows.emplace_back(new TFrmEditCert(&main, permit));
    // Create returns owning storage; release() hands the window to the vector, which then deletes
    // it.
    windows.emplace_back(TFrmSertSubstances::Create(&main, permit).release());
    windows.emplace_back(new TFrmApplyCert(&main, air.prom));
    windows.emplace_back(new TFrmRemoveMapping(&main, permit, air.prom));
    windows.emplace_back(new TFrmEditAtmosphere(&main, air.prom));
    windows.emplace_back(new TFrmEditWater(&main, air.prom));
    windows.emplace_back(new TFrmWasteData(&main));
    windows.emplace_back(new TFrmCustomFkko(&main));
    windows.emplace_back(new TFrmEditWaste(&main, air.prom));
    // The waste panel has no parent and no dialog of its own. It is initialised and filled with
    // air's site before it is checked like the other windows.
    auto* wastePanel = new TFraWastePanel;
    wastePanel->Initialize();
    wastePanel->Update(air.prom);
    windows.emplace_back(wastePanel);
    windows.emplace_back(new TFrmUndefinedOktmo(&main));
    windows.emplace_back(new TFrmMergeOktmo(&main));
    windows.emplace_back(new TFrmUndefinedFkko(&main));
    windows.emplace_back(new TFrmUndefinedFkkoOccurence(
        &main, {TcFkkoCandidate{QStringLiteral("11101011495"), QStringLiteral("[11101011495] Семена")}}));

    // The main window with the view of each level.
    auto* tree = Child<QTreeView>(main, "tvMain");
    // An invalid index stands for the root, so the first search runs over the top-level rows.
    QModelIndex node;
    for (const char* level : {"Данные по организации", "2016", "1 кв", "ОКТМО: 71701000", "1. Атмосфера", "Площадка"}) {
        // Without Qt::MatchRecursive, match scans only the rows under the same parent as its start
        // index, so each step looks among the children of the previous match.
        const QModelIndexList found = tree->model()->match(tree->model()->index(0, 0, node), Qt::DisplayRole,
                                                           QString::fromUtf8(level), 1, Qt::MatchExactly);
        // ASSERT ends the test, because the next levels cannot be found under a missing node.
        ASSERT_FALSE(found.isEmpty()) << level;
        node = found.first();
        // Selecting a node switches the main window's view, and the whole main window is then
        // checked with that view shown.
        tree->setCurrentIndex(node);
        EXPECT_EQ(Unnamed(main), QStringList()) << level;
    }
    // Beside the air section of the site just walked to.
    const QModelIndex oktmo = node.parent().parent();
    const QModelIndexList transport = tree->model()->match(tree->model()->index(0, 0, oktmo), Qt::DisplayRole,
                                                           QStringLiteral("2. Транспорт"), 1, Qt::MatchExactly);
    ASSERT_FALSE(transport.isEmpty());
    tree->setCurrentIndex(transport.first());
    EXPECT_EQ(main.CurrentView()->objectName(), QStringLiteral("TransportNvPanel"));
    EXPECT_EQ(Unnamed(main), QStringList()) << "2. Транспорт";
    // Each window is shown, checked and closed before the next, and a failure is labelled by the
    // window's object name.
    for (const auto& window : windows) {
        window->show();
        EXPECT_EQ(Unnamed(*window), QStringList()) << window->objectName().toStdString();
        window->close();
    }
    // The one results window of the waste calculation.
    TFrmWasteCascadeCalc* cascade = TFrmWasteCascadeCalc::GetInstance(&main);
    cascade->show();
    EXPECT_EQ(Unnamed(*cascade), QStringList());
    TFrmWasteCascadeCalc::FreeInstance();
    // Lets the main window close at the end of scope without the closing question.
    main.SetClosingSilently(true);
}

TEST_F(AccessibilityTest, CommandsArePressedByTheirText)
{
    TFrmMain main;
    main.Init();
    main.show();
    main.RunStart();
    // The accessibility tree of the main window, searched for every command below.
    QAccessibleInterface* root = QAccessible::queryAccessibleInterface(&main);
    // Each command must be present under its visible text and must offer an action.
    for (const char* command :
         {"Коэффициенты", "Менеджер организаций", "Менеджер объектов", "Разрешения и лимиты", "Экспорт в XML",
          "Экспорт в Excel", "Каталог с отчетами", "Обновление", "Настройка", "Справка", "О программе",
          "Изменить данные по организации", "Добавить год", "Свернуть", "Развернуть"})
        EXPECT_NE(Find(root, QString::fromUtf8(command)), nullptr) << command;

    QString opened;
    // Registered before the press: the handler records the modal window that opens and closes it,
    // so the press below can return.
    WhenModal([&](QWidget* about) {
        opened = about->objectName();
        about->close();
    });
    QAccessibleInterface* about = Find(root, QStringLiteral("О программе"));
    ASSERT_NE(about, nullptr);
    // Presses the command through accessibility alone, as a screen reader or scripted check would.
    about->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_EQ(opened, QStringLiteral("TFrmAbout"));
    main.SetClosingSilently(true);
}
