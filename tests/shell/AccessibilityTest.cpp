#include "calc/factors/TcFactors.h"
#include "catalog/TFrmAtmosphereData.h"
#include "catalog/TFrmSelectOKATO.h"
#include "catalog/TFrmSelectOKTMO.h"
#include "catalog/TFrmTransportConversion.h"
#include "catalog/TFrmTransportData.h"
#include "catalog/TFrmWaterData.h"
#include "manage/TFrmAddProm.h"
#include "manage/TFrmCreateProm.h"
#include "manage/TFrmEditFixedProm.h"
#include "manage/TFrmFactors.h"
#include "manage/TFrmPromManager.h"
#include "manage/TFrmWaterCoef.h"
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
        quarter = AddQuarter(AddYear(owner, 2016));
        air = AddSite(AddNv(AddSection(quarter), 1));
        TcDbHelper::Exec(QStringLiteral("update [object] set [oktmo] = \"71701000\" where [id_object] = ")
                         + Num(air.object));
        TcDbHelper::Exec(QStringLiteral("update [type_nv] set [type] = \"1. Атмосфера\" where [id_type] = ")
                         + Num(air.type));
        fixed = Insert(QStringLiteral("prom_s"), QStringLiteral("id"), {"id_org", "type", "name", "oktmo"},
                       {Num(owner.org), "4", "\"Полигон\"", "\"71701000\""});
    }

    // Names of visible controls that a screen reader could not name.
    static QStringList Unnamed(const QWidget& window)
    {
        QStringList unnamed;
        for (QWidget* widget : window.findChildren<QWidget*>()) {
            if (!widget->isVisibleTo(&window))
                continue;
            QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(widget);
            const bool control = qobject_cast<QAbstractButton*>(widget) || qobject_cast<QAbstractItemView*>(widget)
                                 || qobject_cast<QLineEdit*>(widget);
            if (control && accessible && accessible->text(QAccessible::Name).trimmed().isEmpty())
                unnamed << widget->metaObject()->className() + QStringLiteral(" ") + widget->objectName();
        }
        return unnamed;
    }

    static QAccessibleInterface* Find(QAccessibleInterface* root, const QString& name)
    {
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
    Node air;
    int fixed = 0;
};

} // namespace

TEST_F(AccessibilityTest, EveryControlOfEveryWindowHasAName)
{
    TFrmMain main;
    main.Init();
    main.show();
    main.RunStart();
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

    // The main window with the view of each level.
    auto* tree = Child<QTreeView>(main, "tvMain");
    QModelIndex node;
    for (const char* level : {"Данные по организации", "2016", "1 кв", "ОКТМО: 71701000", "1. Атмосфера"}) {
        const QModelIndexList found = tree->model()->match(tree->model()->index(0, 0, node), Qt::DisplayRole,
                                                           QString::fromUtf8(level), 1, Qt::MatchExactly);
        ASSERT_FALSE(found.isEmpty()) << level;
        node = found.first();
        tree->setCurrentIndex(node);
        EXPECT_EQ(Unnamed(main), QStringList()) << level;
    }
    for (const auto& window : windows) {
        window->show();
        EXPECT_EQ(Unnamed(*window), QStringList()) << window->objectName().toStdString();
        window->close();
    }
    main.SetClosingSilently(true);
}

TEST_F(AccessibilityTest, CommandsArePressedByTheirText)
{
    TFrmMain main;
    main.Init();
    main.show();
    main.RunStart();
    QAccessibleInterface* root = QAccessible::queryAccessibleInterface(&main);
    for (const char* command :
         {"Коэффициенты", "Менеджер организаций", "Менеджер объектов", "Разрешения и лимиты", "Экспорт в XML",
          "Экспорт в Excel", "Каталог с  отчетами ", "Обновление", "Настройка", "Справка", "О программе",
          "Изменить данные по организации", "Добавить год", "Свернуть", "Развернуть"})
        EXPECT_NE(Find(root, QString::fromUtf8(command)), nullptr) << command;

    QString opened;
    WhenModal([&](QWidget* about) {
        opened = about->objectName();
        about->close();
    });
    QAccessibleInterface* about = Find(root, QStringLiteral("О программе"));
    ASSERT_NE(about, nullptr);
    about->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_EQ(opened, QStringLiteral("TFrmAbout"));
    main.SetClosingSilently(true);
}
