/*
 * End-to-end tests of the main window. MainWindowTest builds a demo organisation with Demo and
 * Section, starts the window as the program does with Start, then drives the side bar tree, the
 * ribbon commands and the child views by object name, checking views, status texts, messages and
 * database rows. Modal dialogs are answered by WhenModal and PickerDriver::WhenPicker callbacks,
 * registered before the action that opens them; answers to messages are preset on the fixture's
 * messages. Desktop opens are recorded in opened and succeed unless desktopOpens is cleared.
 * PermitWalkTest runs one permit scenario for water and air sites, and StatementSpy numbers SQLite
 * statements by thread during an export.
 */
#include "shell/TFrmMain.h"

#include "base/TcSqlLiteral.h"
#include "calc/factors/TcFactors.h"
#include "catalog/TFrmNormsReference.h"
#include "catalog/TFrmWasteData.h"
#include "manage/TFrmAddProm.h"
#include "manage/TFrmCreateProm.h"
#include "manage/TFrmPromManager.h"
#include "manage/permits/TFrmApplyCert.h"
#include "manage/permits/TFrmCreateSert.h"
#include "manage/permits/TFrmRemoveMapping.h"
#include "manage/permits/TFrmSertSubstances.h"
#include "manage/permits/TFrmSertificate.h"
#include "platform/grid/DataGrid.h"
#include "platform/grid/DataGridDelegate.h"
#include "platform/grid/DataGridModel.h"
#include "platform/jet/JetDatabase.h"
#include "platform/widgets/TcDesktop.h"
#include "repair/TFrmMergeOktmo.h"
#include "repair/TFrmUndefinedOktmo.h"
#include "reports/TXMLExport.h"
#include "shell/TFraSideBar.h"
#include "shell/TFrmXMLExport.h"
#include "shell/TcMainRibbon.h"
#include "storage/TcLocalConfig.h"
#include "support/PickerDriver.h"
#include "upgrade/TcUpdateMarkers.h"
#include "views/ViewFixture.h"
#include "views/oktmo/TFrmAddOktmo.h"
#include "views/oktmo/TFrmEditOkatoBonus.h"
#include "views/waste/TFrmWasteCascadeCalc.h"

#include <QAbstractButton>
#include <QAbstractItemModel>
#include <QAction>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QSplitter>
#include <QStatusBar>
#include <QTabBar>
#include <QTableView>
#include <QTextEdit>
#include <QThread>
#include <QToolButton>
#include <QTreeView>

#include <sqlite3.h>

#include <algorithm>

namespace {

// The caption the started window must carry.
const QString kCaption = QStringLiteral("Tundravis. Расчет платы за негативное воздействие на окружающую среду");
// Text of the tree's root node, the first element of every tree path below.
const QString kRoot = QStringLiteral("Данные по организации");

// The main window on "ООО Тест" with the years 2015 and 2016, each with its
// first quarter; the quarter of 2016 has two OKTMO sections whose payments
// come from transport rows. Folders the window would open are recorded.
class MainWindowTest : public ViewFixture
{
protected:
    void SetUp() override
    {
        ViewFixture::SetUp();
        // Reports are written under the test's own folder, so expected paths are built with Path.
        TXMLExport::SetBaseFolder(Path(QString()));
        TcLocalConfig::SetVal(QStringLiteral("show_updates_history"), QStringLiteral("0"));
        // opened keeps local file paths rather than URLs; the return value decides whether the
        // window treats the open as done.
        TcDesktop::SetOpener([this](const QUrl& url) {
            opened << url.toLocalFile();
            return desktopOpens;
        });
    }

    void TearDown() override
    {
        TcDesktop::SetOpener({});
        // The opener and the report folder are reset before the fixture's own teardown.
        TXMLExport::SetBaseFolder(QString());
        ViewFixture::TearDown();
    }

    void Demo()
    {
        // The INN given here reappears in the workbook names, as in "Расчет 0000000000--2016-1
        // кв.xlsx".
        org = Org(QStringLiteral("[name] = \"ООО Тест\", [inn] = \"0000000000\", [oktmo] = \"71701000\", "
                                 "[address_index] = \"625000\", [address_region] = \"г. Тюмень\", "
                                 "[address_street] = \"ул. Республики, д. 1\""));
        Node owner;
        owner.org = org;
        // 2015 is added first, then 2016 with its first quarter kept in quarter; the tree still
        // lists 2016 first.
        AddQuarter(AddYear(owner, 2015));
        quarter = AddQuarter(AddYear(owner, 2016));
        // Two sections in the first quarter of 2016; their payments add up to 100.10 + 0.01 +
        // 50.25 = 150.36, the quarter grid's footer.
        Section(quarter, "71701000", {"100.10", "0.01"});
        Section(quarter, "71702000", {"50.25"});
    }

    static void Section(const Node& owner, const char* oktmo, const QStringList& payments)
    {
        // The section gets NV kind 2, and its object receives the OKTMO and KBK by id; the type
        // text becomes the tree label "2. Транспорт".
        const Node section = AddNv(AddSection(owner), 2);
        TcDbHelper::Exec(QStringLiteral("update [object] set [oktmo] = \"%1\", [kbk] = \"04811201010016000120\" "
                                        "where [id_object] = %2")
                             .arg(QString::fromLatin1(oktmo), Num(section.object)));
        TcDbHelper::Exec(QStringLiteral("update [type_nv] set [type] = \"2. Транспорт\" where [id_type] = ")
                         + Num(section.type));
        // One transport row per payment, each with only its total filled.
        for (const QString& payment : payments)
            AddRow(QStringLiteral("transport"), section, {"total"}, {payment});
    }

    // A started window, as the program has it once the start timer ran.
    static std::unique_ptr<TFrmMain> Start()
    {
        // Init, show and RunStart in the program's order; the test of the wrong reference version
        // shows the window before Init and never runs the start.
        auto window = std::make_unique<TFrmMain>();
        window->Init();
        window->show();
        window->RunStart();
        return window;
    }

    static QTreeView* Tree(const TFrmMain& window) { return Child<QTreeView>(*window.SideBar(), "tvMain"); }

    // Walks the path from the top: at each step it takes the first child of the current node whose
    // display text equals the step, and returns an invalid index as soon as a step is not found.
    static QModelIndex TreeNode(const TFrmMain& window, const QStringList& path)
    {
        QAbstractItemModel* model = Tree(window)->model();
        QModelIndex index;
        for (const QString& text : path) {
            const QModelIndexList found = model->match(model->index(0, 0, index), Qt::DisplayRole, text, 1,
                                                       Qt::MatchExactly);
            if (found.isEmpty())
                return {};
            index = found.first();
        }
        return index;
    }

    // Display texts of the parent's children in row order; an invalid parent gives the top level.
    static QStringList Children(const TFrmMain& window, const QModelIndex& parent)
    {
        QAbstractItemModel* model = Tree(window)->model();
        QStringList texts;
        for (int row = 0; row < model->rowCount(parent); ++row)
            texts << model->index(row, 0, parent).data().toString();
        return texts;
    }

    // Setting the current index is what the window reacts to, as it would to a click on the node.
    static void Focus(const TFrmMain& window, const QStringList& path)
    {
        const QModelIndex index = TreeNode(window, path);
        ASSERT_TRUE(index.isValid()) << path.join('/').toStdString();
        Tree(window)->setCurrentIndex(index);
    }

    // Path to the first quarter of 2016, the quarter holding the demo sections.
    static QStringList QuarterPath() { return {kRoot, QStringLiteral("2016"), QStringLiteral("1 кв")}; }

    static void Press(const TFrmMain& window, const char* button)
    {
        // Finds the ribbon command by object name and clicks it.
        QToolButton* command = window.Ribbon()->Button(QLatin1String(button));
        ASSERT_NE(command, nullptr) << button;
        command->click();
    }

    // An air site of the 71701000 section with the given rows; each row has
    // simple norms, every coefficient 1 and 10 t emitted within its permit,
    // stored with its payment.
    Node AirSite(const QStringList& names, QList<int>* rows) const
    {
        // The site joins the existing 71701000 section: owner takes that object's id in place of
        // the quarter's.
        Node owner = quarter;
        owner.object = TcDbHelper::ScalarInteger(
            QStringLiteral("id_object"),
            QStringLiteral("select [id_object] from [object] where [oktmo] = \"71701000\""));
        const Node site = AddSite(AddNv(owner, 1));
        TcDbHelper::Exec(QStringLiteral("update [type_nv] set [type] = \"1. Атмосфера\" where [id_type] = ")
                         + Num(site.type));
        // ordering steps by 10, keeping the rows in the order of names.
        int ordering = 0;
        for (const QString& name : names) {
            // Each row has 10 t emitted, all within its permit of 10 t at the norm 100, so pay_pdv
            // and total are stored as 1000; the norm 500 and factor_norm 5 only come into play
            // once the amount passes 10 t.
            ordering += 10;
            *rows << AddRow(QStringLiteral("atmosphere"), site,
                            {"name", "code", "norm_pay_pdv", "norm_pay_vsv", "factor_norm", "factor_ecol",
                             "addit_factor2", "addit_factor12", "factor_infl", "year_v", "ust_pdv", "ust_vsv",
                             "fact_emmision", "incl_pdv", "pay_pdv", "total", "ordering"},
                            {TcSqlLiteral::Text(name), "2902", "100", "500", "5", "1", "1", "1", "1", "2016", "10", "0",
                             "10", "10", "1000", "1000", Num(ordering)});
        }
        return site;
    }

    // Id of the demo organisation, or of the organisation a test creates itself.
    int org = 0;
    // Node of the first quarter of 2016, the owner that sites and sections are built on.
    Node quarter;
    // Local paths handed to the opener, in the order they were opened.
    QStringList opened;
    // What the opener returns; false makes every desktop open fail.
    bool desktopOpens = true;
};

} // namespace

TEST_F(MainWindowTest, StartShowsTheOrganisationsTree)
{
    Demo();
    const auto window = Start();
    EXPECT_EQ(window->windowTitle(), kCaption);
    EXPECT_TRUE(window->isEnabled());
    EXPECT_EQ(window->CurrentOrgId(), org);
    EXPECT_EQ(Children(*window, {}), QStringList(kRoot));
    // Years are listed newest first, the reverse of the order they were added in.
    EXPECT_EQ(Children(*window, TreeNode(*window, {kRoot})), (QStringList{"2016", "2015"}));
    EXPECT_EQ(Children(*window, TreeNode(*window, {kRoot, "2016"})), QStringList("1 кв"));
    EXPECT_EQ(Child<QLabel>(*window->SideBar(), "lblOrg")->toolTip(), QStringLiteral("ООО Тест"));
    // The root has the focus: the organisation's card, no status panels.
    EXPECT_EQ(window->CurrentView()->objectName(), QStringLiteral("OrgPanel"));
    EXPECT_TRUE(window->TrayTexts().isEmpty());
    // A started window already has a set of coefficients.
    ASSERT_NE(window->Factors(), nullptr);
}

TEST_F(MainWindowTest, EachLevelShowsItsViewAndStatus)
{
    Demo();
    const auto window = Start();

    Focus(*window, {kRoot, "2016"});
    EXPECT_EQ(window->CurrentView()->objectName(), QStringLiteral("YearPanel"));
    EXPECT_TRUE(window->TrayTexts().isEmpty());

    Focus(*window, QuarterPath());
    EXPECT_EQ(window->CurrentView()->objectName(), QStringLiteral("QuarterPanel"));
    // At the quarter level the tray shows the report period, and its two other panels are empty.
    EXPECT_EQ(window->TrayTexts(), (QStringList{"Отчет за 1 кв. 2016 г.", "", ""}));
    const auto* grid = Child<DataGrid>(*window, "quarterGrid");
    EXPECT_TRUE(grid->hasRows());
    // The footer sums the quarter's payments with a decimal comma: 150.36 shown as "150,36".
    EXPECT_EQ(grid->footerText(QStringLiteral("total")), QStringLiteral("150,36"));

    Focus(*window, {kRoot, "2016", "1 кв", "ОКТМО: 71701000", "2. Транспорт"});
    EXPECT_EQ(window->CurrentView()->objectName(), QStringLiteral("TransportNvPanel"));
    // An NV section also fills the three status panels.
    EXPECT_EQ(window->TrayTexts().size(), 3);
}

// A node the user expanded is expanded again after the program was closed
// (with the user's "Да") and started anew.
TEST_F(MainWindowTest, ExpandedNodeSurvivesRestart)
{
    Demo();
    {
        const auto window = Start();
        // Collapsing and expanding 2015 stores it as expanded; 2016 is stored as collapsed.
        Tree(*window)->collapse(TreeNode(*window, {kRoot, "2015"}));
        Tree(*window)->expand(TreeNode(*window, {kRoot, "2015"}));
        Tree(*window)->collapse(TreeNode(*window, {kRoot, "2016"}));
        // The answer to the closing question is preset, so close returns true and the state is
        // kept for the next start.
        messages->SetYesNoAnswer(TErMessage::mrYes);
        EXPECT_TRUE(window->close());
        EXPECT_EQ(Texts(), QStringList("Завершить работу программы?"));
    }
    const auto window = Start();
    EXPECT_TRUE(Tree(*window)->isExpanded(TreeNode(*window, {kRoot, "2015"})));
    EXPECT_FALSE(Tree(*window)->isExpanded(TreeNode(*window, {kRoot, "2016"})));
}

// A year added from the organisation's card and a quarter added from the
// year's view appear in the tree with the focus, newest year first.
TEST_F(MainWindowTest, AddedYearAndQuarterTakeTheFocus)
{
    Demo();
    const auto window = Start();
    // The last year the reference's [infl] table knows.
    const int last = TcDbHelper::SprScalarInteger(QStringLiteral("y"),
                                                  QStringLiteral("select max([year]) as y from [infl]"));
    // "Добавить год" proposes the current year, which the reference holds.
    const int year = QDate::currentDate().year();
    // The test needs today's year after 2016 and within the reference, since that is the year
    // proposed.
    ASSERT_GT(year, 2016);
    ASSERT_LE(year, last);
    QString proposed;
    // Registered before the click that opens the year dialog; it reads the proposed year and
    // confirms it.
    WhenModal([&](QWidget* dialog) {
        proposed = Child<QLineEdit>(*dialog, "edtYear")->text();
        Child<QPushButton>(*dialog, "btnOk")->click();
    });
    Child<QAbstractButton>(*window, "btnAddYear")->click();
    EXPECT_EQ(proposed, QString::number(year));
    EXPECT_EQ(Children(*window, TreeNode(*window, {kRoot})), (QStringList{QString::number(year), "2016", "2015"}));
    EXPECT_EQ(window->CurrentView()->objectName(), QStringLiteral("YearPanel"));
    EXPECT_EQ(window->SideBar()->GetCurrentYear(), year);

    // The year view's button that adds the second quarter.
    auto* second = Child<QAbstractButton>(*window, "btnQuarter2");
    EXPECT_EQ(second->toolTip(), QStringLiteral("Добавить второй квартал"));
    second->click();
    EXPECT_EQ(Children(*window, TreeNode(*window, {kRoot, QString::number(year)})), QStringList("2 кв"));
    EXPECT_EQ(window->CurrentView()->objectName(), QStringLiteral("QuarterPanel"));
    EXPECT_EQ(window->TrayTexts().value(0), QStringLiteral("Отчет за 2 кв. %1 г.").arg(year));
}

TEST_F(MainWindowTest, FoldNarrowsTheTreeToAStripAndBack)
{
    Demo();
    const auto window = Start();
    auto* splitter = Child<QSplitter>(*window, "splMain");
    auto* fold = Child<QToolButton>(*window->SideBar(), "btnFold");

    // A started window gives the side bar its unfolded width in the splitter.
    EXPECT_EQ(splitter->sizes().constFirst(), TFraSideBar::UnfoldedWidth);

    fold->click();
    EXPECT_EQ(splitter->sizes().constFirst(), TFraSideBar::FoldedWidth);
    // While folded, the splitter handle is disabled and the tree hidden; both return on unfolding.
    EXPECT_FALSE(splitter->handle(1)->isEnabled());
    EXPECT_FALSE(Tree(*window)->isVisible());

    fold->click();
    EXPECT_EQ(splitter->sizes().constFirst(), TFraSideBar::UnfoldedWidth);
    EXPECT_TRUE(splitter->handle(1)->isEnabled());
    EXPECT_TRUE(Tree(*window)->isVisible());
}

// Unfolding gives the tree back the width it had when it was folded, the
// width the user dragged it to included.
TEST_F(MainWindowTest, UnfoldingReturnsTheTreesWidth)
{
    Demo();
    const auto window = Start();
    auto* splitter = Child<QSplitter>(*window, "splMain");
    auto* fold = Child<QToolButton>(*window->SideBar(), "btnFold");
    // The sum of both panes is kept so that each split set below fills the splitter exactly.
    const int total = splitter->sizes().constFirst() + splitter->sizes().constLast();
    // Each width is set as a user drag would leave it, folded away and must come back exactly, in
    // the splitter and in the side bar itself.
    for (const int width : {380, 220}) {
        splitter->setSizes({width, total - width});
        ASSERT_EQ(splitter->sizes().constFirst(), width);
        fold->click();
        EXPECT_EQ(splitter->sizes().constFirst(), TFraSideBar::FoldedWidth);
        fold->click();
        EXPECT_EQ(splitter->sizes().constFirst(), width);
        EXPECT_EQ(window->SideBar()->width(), width);
    }
}

// The window opens within the screen's work area with its status bar on the
// screen; the offscreen screen (800x600) is smaller than the window's
// preferred size.
TEST_F(MainWindowTest, WindowFitsTheScreenWithItsStatusBar)
{
    Demo();
    const auto window = Start();
    Focus(*window, QuarterPath());
    // availableGeometry leaves out taskbars, and frameGeometry includes the title bar, so the
    // whole window must fit.
    const QRect area = window->screen()->availableGeometry();
    EXPECT_TRUE(area.contains(window->frameGeometry()))
        << window->frameGeometry().width() << "x" << window->frameGeometry().height();
    const QStatusBar* status = window->statusBar();
    EXPECT_TRUE(status->isVisible());
    // The status bar's rectangle, mapped into window coordinates, must lie within the window.
    EXPECT_TRUE(window->rect().contains(QRect(status->mapTo(window.get(), QPoint()), status->size())));
    EXPECT_EQ(window->TrayTexts().value(0), QStringLiteral("Отчет за 1 кв. 2016 г."));
}

// 1280x800 where the work area holds it with a frame; on smaller screens,
// a 1280x800 one among them, maximized over a normal size that fits.
TEST(MainWindowOpeningTest, PreferredSizeOrMaximized)
{
    const struct
    {
        QRect area;
        QRect normal;
        bool maximized;
    } cases[] = {
        // A wide screen.
        {{0, 0, 1920, 1040}, {320, 120, 1280, 800}, false},
        // Just room for the window and its frame.
        {{0, 0, 1288, 848}, {4, 24, 1280, 800}, false},
        // 1280x800 without and with a taskbar.
        {{0, 0, 1280, 800}, {4, 24, 1272, 752}, true},
        {{0, 30, 1280, 770}, {4, 54, 1272, 722}, true},
        // Wide but too low.
        {{0, 0, 1366, 728}, {43, 24, 1280, 680}, true},
        {{0, 0, 800, 600}, {4, 24, 792, 552}, true},
    };
    // Each area gives the normal geometry and the maximized flag; for example 1920x1040 centres
    // 1280x800 at ((1920-1280)/2, (1040-800)/2) = (320, 120), while 1366x728 is too low, so the
    // window keeps x = 43 and gets y = 24 and height 728 - 48 = 680 and is maximized; an area
    // starting at y = 30 moves the normal top to 54.
    for (const auto& c : cases) {
        const TFrmMain::TOpening opening = TFrmMain::Opening(c.area);
        EXPECT_EQ(opening.normal, c.normal) << c.area.width() << "x" << c.area.height();
        EXPECT_EQ(opening.maximized, c.maximized) << c.area.width() << "x" << c.area.height();
    }
}

TEST_F(MainWindowTest, ReportFolderFollowsTheFocusedLevel)
{
    Demo();
    const auto window = Start();
    const struct
    {
        QStringList node;
        QString folder;
    } cases[] = {
        {{kRoot}, "Отчеты"},
        {{kRoot, "2015"}, "Отчеты/2015"},
        {QuarterPath(), "Отчеты/2016/1 кв"},
        {{kRoot, "2016", "1 кв", "ОКТМО: 71702000", "2. Транспорт"}, "Отчеты/2016/1 кв"},
    };
    // The root opens "Отчеты", a year its own subfolder, and a quarter and everything below it the
    // quarter's folder.
    for (const auto& c : cases) {
        opened.clear();
        Focus(*window, c.node);
        Press(*window, "btnReportFolder");
        EXPECT_EQ(opened, QStringList(Path(c.folder))) << c.folder.toStdString();
        // The folder exists afterwards, created by the command if missing.
        EXPECT_TRUE(QDir(Path(c.folder)).exists());
    }
}

// "Экспорт в Excel" writes the focused quarter's calculation (the year's
// last one from a year node) and opens it.
TEST_F(MainWindowTest, ExcelExportOpensTheQuartersWorkbook)
{
    Demo();
    const auto window = Start();
    const QString file = QStringLiteral("Отчеты/2016/1 кв/Расчет 0000000000--2016-1 кв.xlsx");
    // The quarter and its year produce the same workbook, the year's last quarter being its first
    // one here.
    for (const QStringList& node : {QuarterPath(), QStringList{kRoot, "2016"}}) {
        opened.clear();
        // Removed first so that the existence check proves this export wrote it.
        QFile::remove(Path(file));
        Focus(*window, node);
        Press(*window, "btnExcelExport");
        EXPECT_EQ(opened, QStringList(Path(file))) << node.join('/').toStdString();
        EXPECT_TRUE(QFile::exists(Path(file)));
    }
    EXPECT_TRUE(Texts().isEmpty()) << Texts().join('|').toStdString();

    // From the organisation the user chooses the quarter; the newest is offered.
    const QString older = QStringLiteral("Отчеты/2015/1 кв/Расчет 0000000000--2015-1 кв.xlsx");
    opened.clear();
    Focus(*window, {kRoot});
    QStringList offered;
    // From the root a choice dialog offers the newest year and its quarter; index 1 picks 2015
    // instead.
    WhenModal([&](QWidget* choice) {
        auto* year = Child<QComboBox>(*choice, "comboYear");
        offered << year->currentText() << Child<QComboBox>(*choice, "comboQuarter")->currentText();
        year->setCurrentIndex(1);
        Child<QPushButton>(*choice, "btnOk")->click();
    });
    Press(*window, "btnExcelExport");
    EXPECT_EQ(offered, (QStringList{"2016", "1 кв"}));
    EXPECT_EQ(opened, QStringList(Path(older)));
}

// Without a desktop application for them, the folder and the workbook are
// named in a warning that says why they did not open.
TEST_F(MainWindowTest, WhatNothingOpensIsNamedWithItsPath)
{
    Demo();
    const auto window = Start();
    // The opener now fails, so each command must explain itself with its path.
    desktopOpens = false;
    Focus(*window, QuarterPath());
    Press(*window, "btnReportFolder");
    Press(*window, "btnExcelExport");
    // Paths in the messages use the platform's separators.
    const QString folder = QDir::toNativeSeparators(Path("Отчеты/2016/1 кв"));
    const QString file = QDir::toNativeSeparators(Path("Отчеты/2016/1 кв/Расчет 0000000000--2016-1 кв.xlsx"));
    EXPECT_EQ(Texts(), QStringList({"Не удалось открыть папку «" + folder
                                        + "»: на компьютере не найдена программа для просмотра папок. Откройте "
                                          "папку вручную.",
                                    "Отчет сохранен в файле «" + file
                                        + "», но открыть его не удалось: на компьютере не найдена программа для "
                                          "файлов этого типа. Откройте файл вручную."}));
}

TEST_F(MainWindowTest, ExportsWithoutQuartersWarn)
{
    // An organisation without years, started without the demo data.
    org = Org(QStringLiteral("[name] = \"Пустая\""));
    const auto window = Start();
    Press(*window, "btnXmlExport");
    Press(*window, "btnExcelExport");
    EXPECT_EQ(Texts(), QStringList({"Вы не создали ни одного расчета.", "Вы не создали ни одного расчета."}));
}

TEST_F(MainWindowTest, AboutShowsTheReferenceVersion)
{
    Demo();
    const auto window = Start();
    QString reference;
    WhenModal([&](QWidget* about) {
        reference = Child<QLabel>(*about, "lblReferenceVersion")->text();
        Child<QPushButton>(*about, "btnClose")->click();
    });
    Press(*window, "btnAbout");
    // The version the fixture's reference holds, the one the window requires.
    EXPECT_EQ(reference, QStringLiteral("Справочник: версия 3.9.3"));
}

TEST_F(MainWindowTest, OrganisationManagerCreatesAndSwitches)
{
    Demo();
    const auto window = Start();
    // The manager's callback registers the create dialog's before clicking btnAdd, because that
    // click blocks in the create dialog.
    WhenModal([](QWidget* manager) {
        WhenModal([](QWidget* create) {
            Type(Child<QLineEdit>(*create, "edtTitle"), QStringLiteral("ООО Вторая"));
            Type(Child<QLineEdit>(*create, "edtInn"), QStringLiteral("7707083893"));
            Type(Child<QLineEdit>(*create, "edtKpp"), QStringLiteral("770701001"));
            Child<QPushButton>(*create, "btnCreate")->click();
        });
        Child<QPushButton>(*manager, "btnAdd")->click();
    });
    Press(*window, "btnOrgManager");

    const int second = TcDbHelper::ScalarInteger(
        QStringLiteral("id_org"), QStringLiteral("select [id_org] from [org] where [name] = \"ООО Вторая\""));
    // The new organisation gets a larger id than the demo one.
    EXPECT_GT(second, org);
    EXPECT_EQ(window->CurrentOrgId(), second);
    EXPECT_EQ(window->SideBar()->OrgId(), second);
    EXPECT_EQ(Child<QLabel>(*window->SideBar(), "lblOrg")->toolTip(), QStringLiteral("ООО Вторая"));
    // The window switches to the new organisation, whose tree has no years.
    EXPECT_EQ(Children(*window, TreeNode(*window, {kRoot})), QStringList());
}

// The first page pops the main menu; its items are those of the commands.
TEST_F(MainWindowTest, MainMenuHoldsEveryCommand)
{
    Demo();
    const auto window = Start();
    QStringList items;
    // Action texts in order; separators have empty text.
    for (const QAction* action : window->Ribbon()->MainMenu()->actions())
        items << action->text();
    EXPECT_EQ(items, (QStringList{"    Менеджер организаций", "    Менеджер объектов", "    Коэффициенты",
                                  "    Разрешения и лимиты", "    Отчеты", "", "    Настройка", "    Справка",
                                  "    О программе", "", "    Выход"}));

    messages->SetYesNoAnswer(TErMessage::mrYes);
    // The last action is "Выход"; with the question answered yes the window closes.
    window->Ribbon()->MainMenu()->actions().constLast()->trigger();
    EXPECT_TRUE(window->WasClosed());
}

TEST_F(MainWindowTest, CloseAsksUnlessSilent)
{
    Demo();
    // A silent close skips the question and closes even though the preset answer is no.
    const struct
    {
        const char* name;
        bool silent;
        int answer;
        bool closed;
    } cases[] = {
        {"no", false, TErMessage::mrNo, false},
        {"yes", false, TErMessage::mrYes, true},
        {"silent", true, TErMessage::mrNo, true},
    };
    for (const auto& c : cases) {
        // Messages are cleared per case so each case's texts are checked alone.
        messages->Clear();
        messages->SetYesNoAnswer(c.answer);
        const auto window = Start();
        window->SetClosingSilently(c.silent);
        EXPECT_EQ(window->close(), c.closed) << c.name;
        EXPECT_EQ(window->WasClosed(), c.closed) << c.name;
        EXPECT_EQ(Texts(), c.silent ? QStringList() : QStringList("Завершить работу программы?")) << c.name;
    }
}

// Without any organisation there is nothing to show: the organisation
// manager opens at start, and leaving it without a choice ends the program
// after the user's confirmation.
TEST_F(MainWindowTest, EmptyDatabaseStartsWithTheOrganisationManager)
{
    QString opened;
    // The manager opens inside Start, so the callback is registered first; the yes answer is set
    // inside it for the closing question its close raises.
    WhenModal([&](QWidget* manager) {
        opened = manager->objectName();
        messages->SetYesNoAnswer(TErMessage::mrYes);
        Child<QPushButton>(*manager, "btnClose")->click();
    });
    const auto window = Start();
    EXPECT_EQ(opened, QStringLiteral("TFrmSelectOrg"));
    EXPECT_EQ(Texts(), QStringList("Завершить работу программы?"));
    EXPECT_TRUE(window->WasClosed());
}

// A reference database of another version: the warning, and the window
// closes without asking.
TEST_F(MainWindowTest, WrongReferenceVersionClosesSilently)
{
    Demo();
    TcDbHelper::SprExec(QStringLiteral("update [Version] set [Version] = \"3.9.2\""));
    // Init checks the reference version and closes the window; the start is never run.
    TFrmMain window;
    window.show();
    window.Init();
    EXPECT_TRUE(window.WasClosed());
    EXPECT_EQ(Texts(), QStringList("Прежде, чем работать с программой, необходимо обновить справочник до версии "
                                   "3.9.3. Программа будет закрыта."));
}

namespace {

// Numbers the statements run on the shared connection, by thread, so a test
// can see whether the UI thread ran any while the worker was running its own.
class StatementSpy
{
public:
    // Registers Trace for the start of every statement on the connection, with the spy as its
    // context.
    explicit StatementSpy(sqlite3* db) : m_db(db)
    {
        sqlite3_trace_v2(m_db, SQLITE_TRACE_STMT, &StatementSpy::Trace, this);
    }
    // A zero mask and null callback remove the trace when the spy goes.
    ~StatementSpy() { sqlite3_trace_v2(m_db, 0, nullptr, nullptr); }
    StatementSpy(const StatementSpy&) = delete;
    StatementSpy& operator=(const StatementSpy&) = delete;

    int WorkerStatements() const { return int(m_worker.size()); }
    // Statements of the UI thread between the worker's first and last one.
    int UiStatementsDuringWork() const
    {
        if (m_worker.isEmpty())
            return 0;
        return int(std::count_if(m_ui.begin(), m_ui.end(),
                                 [this](int at) { return at > m_worker.constFirst() && at < m_worker.constLast(); }));
    }

private:
    // Numbers each statement in start order and files the number under the UI thread when it runs
    // on qApp's thread, under the worker otherwise.
    static int Trace(unsigned, void* self, void*, void*)
    {
        auto* spy = static_cast<StatementSpy*>(self);
        // The connection is used by one thread at a time, so no lock is needed.
        const int at = spy->m_next++;
        (QThread::currentThread() == qApp->thread() ? spy->m_ui : spy->m_worker).append(at);
        return 0;
    }

    // The connection traced; the spy does not own it.
    sqlite3* m_db;
    // Next statement number, shared by both threads' lists.
    int m_next = 0;
    QVector<int> m_ui;
    QVector<int> m_worker;
};

} // namespace

// While the report's worker reads the database, the main window repaints,
// and neither it nor its frozen grid runs a statement.
TEST_F(MainWindowTest, NoStatementFromTheWindowWhileAnExportRuns)
{
    Demo();
    // The federal report needs the code of the organisation's agency.
    TcDbHelper::SprExec("update [rpn] set [rpn_code] = 72 where [id] = 1");
    TcDbHelper::Exec("update [org] set [id_agency] = 1");
    const auto window = Start();
    Focus(*window, QuarterPath());
    // The spy is attached after the start and the focus, so only statements from the export on are
    // numbered.
    StatementSpy spy(TcDbHelper::GetConnection()->Handle());
    bool exported = false;
    WhenModal([&](QWidget* dialog) {
        // The first report type; no answers "Открыть каталог с данными?" so nothing is opened.
        Child<QComboBox>(*dialog, "lstReportType")->setCurrentIndex(0);
        messages->SetYesNoAnswer(TErMessage::mrNo);
        Child<QPushButton>(*dialog, "btnCreate")->click();
        // Polls for up to 60000 ms, repainting the window and the quarter grid on each try, so any
        // statement their painting ran during the worker's run would be counted.
        exported = QTest::qWaitFor(
            [&] {
                window->repaint();
                Child<DataGrid>(*window, "quarterGrid")->repaint();
                return !static_cast<TFrmXMLExport*>(dialog)->IsExporting();
            },
            60000);
        // The dialog is closed once the export has ended, which lets the ribbon command return.
        dialog->close();
    });
    Press(*window, "btnXmlExport");
    EXPECT_TRUE(exported);
    ASSERT_EQ(Texts().size(), 1);
    EXPECT_TRUE(Texts()[0].startsWith(QStringLiteral("Отчет создан успешно.\nФайл: ")));
    EXPECT_TRUE(Texts()[0].endsWith(QStringLiteral("\n\nОткрыть каталог с данными?"))) << Texts()[0].toStdString();
    EXPECT_GT(spy.WorkerStatements(), 0);
    EXPECT_EQ(spy.UiStatementsDuringWork(), 0);
    // The grid is no longer frozen after the export.
    EXPECT_FALSE(Child<DataGrid>(*window, "quarterGrid")->isFrozen());
}

namespace {

// Returns path with more appended; path is taken by value, so the caller's list stays as it was.
QStringList Under(QStringList path, const QStringList& more)
{
    return path << more;
}

} // namespace

// An OKTMO territory added to a quarter, its kinds of impact switched on and
// off, a fixed site created in the object manager and its quarterly instance
// added, reliefs edited, the air summary read, and the section removed.
TEST_F(MainWindowTest, SectionsSitesAndSummariesFromTheQuarterOn)
{
    Demo();
    const auto window = Start();
    Focus(*window, QuarterPath());
    // Picks 80701 in the OKTMO picker; expectAdded says whether OK must close the dialog; when the
    // code already exists the dialog stays open and is cancelled.
    const auto addOktmo = [&](bool expectAdded) {
        PickerDriver::WhenPicker<TFrmAddOktmo>([expectAdded](TFrmAddOktmo* dialog) {
            PickerDriver::ChooseOktmo(QStringLiteral("80701"));
            Child<QAbstractButton>(*dialog, "btnSelectOktmo")->click();
            EXPECT_EQ(Child<QLineEdit>(*dialog, "edtOktmo")->text(), QStringLiteral("80701000"));
            Child<QAbstractButton>(*dialog, "btnOk")->click();
            EXPECT_EQ(dialog->isVisible(), !expectAdded);
            if (dialog->isVisible())
                Child<QAbstractButton>(*dialog, "btnCancel")->click();
        });
        Child<QAbstractButton>(*window, "btnAddOktmo")->click();
    };
    addOktmo(true);
    const QStringList section = Under(QuarterPath(), {QStringLiteral("ОКТМО: 80701000")});
    ASSERT_TRUE(TreeNode(*window, section).isValid());
    EXPECT_EQ(window->CurrentView()->objectName(), QStringLiteral("OKTMOPanel"));
    // A new section's summary lines all start at zero.
    for (const char* line : {"edt030", "edt040", "edt050", "edt060", "edt070"})
        EXPECT_EQ(Child<QLineEdit>(*window, line)->text(), QStringLiteral("0,00")) << line;
    EXPECT_EQ(window->TrayTexts(), (QStringList{"Отчет за 1 кв. 2016 г.", "ОКТМО: 80701000", "город Уфа"}));

    Focus(*window, QuarterPath());
    // Adding the same code again is refused with a message.
    addOktmo(false);
    EXPECT_EQ(Texts(), QStringList("ОКТМО с данным номером уже существует"));
    Focus(*window, section);

    // "Атмосфера": the site dialog, the object manager from it, a new fixed
    // site, back, "Добавить".
    PickerDriver::WhenPicker<TFrmAddProm>([](TFrmAddProm* add) {
        PickerDriver::WhenPicker<TFrmPromManager>([](TFrmPromManager* manager) {
            PickerDriver::WhenPicker<TFrmCreateProm>([](TFrmCreateProm* create) {
                Type(Child<QLineEdit>(*create, "edtName"), QStringLiteral("Котельная"));
                Child<QAbstractButton>(*create, "btnCreate")->click();
            });
            Child<QAbstractButton>(*manager, "btnCreate")->click();
            Child<QAbstractButton>(*manager, "btnClose")->click();
        });
        Child<QAbstractButton>(*add, "btnManager")->click();
        Child<QAbstractButton>(*add, "btnAdd")->click();
    });
    Child<QAbstractButton>(*window, "btnAtmosphere")->click();
    const QStringList air = Under(section, {QStringLiteral("1. Атмосфера")});
    EXPECT_EQ(Children(*window, TreeNode(*window, air)), QStringList("Котельная"));

    // "Вода" on (the site dialog cancelled), then off after the question.
    PickerDriver::WhenPicker<TFrmAddProm>([](TFrmAddProm* add) { add->reject(); });
    Child<QAbstractButton>(*window, "btnWater")->click();
    EXPECT_TRUE(TreeNode(*window, Under(section, {QStringLiteral("3. Вода")})).isValid());
    messages->Clear();
    // The removal question is answered Ok, so the second click removes the water section.
    messages->SetOkCancelAnswer(TErMessage::mrOk);
    Child<QAbstractButton>(*window, "btnWater")->click();
    EXPECT_EQ(Texts(), QStringList("Удалить раздел \"Вода\" ?"));
    EXPECT_FALSE(TreeNode(*window, Under(section, {QStringLiteral("3. Вода")})).isValid());

    // Reliefs: a text that is no number is refused, 10 in line 040 lowers 070.
    const int objectId = TcDbHelper::ScalarInteger(
        QStringLiteral("id_object"), QStringLiteral("select [id_object] from [object] where [oktmo] = \"80701000\""));
    const int site = TcDbHelper::ScalarInteger(QStringLiteral("id"),
                                               QStringLiteral("select [id] from [prom] where [name] = \"Котельная\""));
    const int nv = TcDbHelper::ScalarInteger(QStringLiteral("id_type"),
                                             QStringLiteral("select [id_type] from [prom] where [id] = ") + Num(site));
    Node owner{org, quarter.year, quarter.quarter, objectId, nv, site};
    // Two rows with totals 30.5 and 19.5, 50 in all; each literal also serves as pay_pdv and
    // ordering.
    for (const char* total : {"30.5", "19.5"})
        AddRow(QStringLiteral("atmosphere"), owner, {"name", "pay_pdv", "total", "ordering"},
               {"\"Пыль\"", total, total, total});
    // Leaving and coming back reloads the section view with the new rows.
    Focus(*window, QuarterPath());
    Focus(*window, section);
    messages->Clear();
    // "abc" is refused and the dialog stays open; 10 is then saved.
    PickerDriver::WhenPicker<TFrmEditOkatoBonus>([](TFrmEditOkatoBonus* dialog) {
        QLineEdit* first = Child<QLineEdit>(*dialog, "edtPrivelegeMp");
        first->clear();
        Type(first, QStringLiteral("abc"));
        Child<QAbstractButton>(*dialog, "btnSave")->click();
        EXPECT_TRUE(dialog->isVisible());
        first->clear();
        Type(first, QStringLiteral("10"));
        Child<QAbstractButton>(*dialog, "btnSave")->click();
    });
    EXPECT_EQ(Child<QLineEdit>(*window, "edt070")->text(), QStringLiteral("50,00"));
    Child<QAbstractButton>(*window, "btnEditBonus")->click();
    EXPECT_EQ(Texts(), QStringList("Введенные данные должны быть числом"));
    EXPECT_EQ(Child<QLineEdit>(*window, "edt040")->text(), QStringLiteral("10,00"));
    EXPECT_EQ(Child<QLineEdit>(*window, "edt070")->text(), QStringLiteral("40,00"));

    // The air summary: numbered through the section after the choice, which
    // the NV section keeps; bold sums; a double-click only informs.
    Focus(*window, air);
    EXPECT_EQ(window->CurrentView()->objectName(), QStringLiteral("AtmosphereNvPanel"));
    auto* grid = Child<DataGrid>(*window->CurrentView(), "nvGrid");
    EXPECT_EQ(grid->footerText(QStringLiteral("total")), QStringLiteral("50,00"));
    // The choice is stored in type_nv as hoz -1 and proizv 0, read back joined with & into one
    // string.
    Child<QRadioButton>(*window->CurrentView(), "rbHoz")->click();
    EXPECT_EQ(TcDbHelper::ScalarString(QStringLiteral("hoz"),
                                       QStringLiteral("select [hoz] & \"|\" & [proizv] as hoz from [type_nv] "
                                                      "where [id_type] = ")
                                           + Num(nv)),
              QStringLiteral("-1|0"));
    QTableView* table = grid->view();
    ASSERT_EQ(table->model()->rowCount(), 2);
    // The rows are numbered through the section, so the second reads 2.
    EXPECT_EQ(table->model()->index(1, 0).data().toString(), QStringLiteral("2"));
    messages->Clear();
    // A double-click on a summary cell only shows the message below.
    QTest::mouseDClick(table->viewport(), Qt::LeftButton, {}, table->visualRect(table->model()->index(0, 1)).center());
    EXPECT_EQ(Texts(), QStringList("В таблице раздела \"Атмосфера\" информация представлена только для просмотра. "
                                   "Для ввода данных перейдите в раздел \"Промплощадка\""));

    // "Удалить ОКТМО" removes the node and the rows.
    Focus(*window, section);
    messages->SetYesNoAnswer(TErMessage::mrYes);
    Child<QAbstractButton>(*window, "btnRemoveOktmo")->click();
    EXPECT_FALSE(TreeNode(*window, section).isValid());
    // Removing the section also removes its rows and its object record.
    EXPECT_EQ(TcDbHelper::Count(QStringLiteral("atmosphere"), QStringLiteral("where [id_obj] = ") + Num(objectId)), 0);
    EXPECT_EQ(TcDbHelper::Count(QStringLiteral("object"), QStringLiteral("where [id_object] = ") + Num(objectId)), 0);
}

// A quarterly site that belongs to no fixed site is drawn in its warning
// colour until the object manager binds it.
TEST_F(MainWindowTest, BindingInTheObjectManagerEndsTheUnboundColour)
{
    Demo();
    const int objectId = TcDbHelper::ScalarInteger(
        QStringLiteral("id_object"), QStringLiteral("select [id_object] from [object] where [oktmo] = \"71701000\""));
    Node owner = quarter;
    owner.object = objectId;
    // AddSite's default name "Площадка" is what the tree path ends with.
    const Node site = AddSite(AddNv(owner, 1));
    TcDbHelper::Exec(QStringLiteral("update [type_nv] set [type] = \"1. Атмосфера\" where [id_type] = ")
                     + Num(site.type));
    const auto window = Start();
    const QStringList path = Under(QuarterPath(), {"ОКТМО: 71701000", "1. Атмосфера", "Площадка"});
    Tree(*window)->expand(TreeNode(*window, QuarterPath()));
    ASSERT_TRUE(TreeNode(*window, path).isValid());
    EXPECT_EQ(TreeNode(*window, path).data(Qt::ForegroundRole).value<QColor>(), QColor(159, 53, 53));

    PickerDriver::WhenPicker<TFrmPromManager>([](TFrmPromManager* manager) {
        auto* dynamic = Child<QTreeView>(*manager, "treeDynamic");
        // Recursive search for the site's entry in the manager's tree of quarterly sites; exactly
        // one must match.
        const QModelIndexList found = dynamic->model()->match(dynamic->model()->index(0, 0), Qt::DisplayRole,
                                                              QStringLiteral("Площадка"), 1,
                                                              Qt::MatchEndsWith | Qt::MatchRecursive);
        ASSERT_EQ(found.size(), 1);
        dynamic->setCurrentIndex(found.first());
        Child<QAbstractButton>(*manager, "btnCreateByDynamic")->click();
        Child<QAbstractButton>(*manager, "btnClose")->click();
    });
    Press(*window, "btnPromManager");
    // Creating a fixed site from the quarterly one binds it, so [id_prom_s] is no longer -1 and
    // the warning colour goes.
    EXPECT_NE(
        TcDbHelper::ScalarInteger(QStringLiteral("id_prom_s"),
                                  QStringLiteral("select [id_prom_s] from [prom] where [id] = ") + Num(site.prom)),
        -1);
    ASSERT_TRUE(TreeNode(*window, path).isValid());
    EXPECT_FALSE(TreeNode(*window, path).data(Qt::ForegroundRole).isValid());
}

// "Коэффициенты" opens the coefficient dialog on the focused node; what it
// stores becomes the window's current set.
TEST_F(MainWindowTest, CoefficientsChangeTheFocusedNodesSet)
{
    Demo();
    const auto window = Start();
    Focus(*window, Under(QuarterPath(), {"ОКТМО: 71701000"}));
    const int objectId = TcDbHelper::ScalarInteger(
        QStringLiteral("id_object"), QStringLiteral("select [id_object] from [object] where [oktmo] = \"71701000\""));
    // Reads atmosphere_factor_id of the record with that key in that table.
    const auto region = [](const QString& table, const QString& key, int id) {
        return TcDbHelper::ScalarInteger(QStringLiteral("atmosphere_factor_id"),
                                         QStringLiteral("select [atmosphere_factor_id] from [") + table
                                             + QStringLiteral("] where [") + key + QStringLiteral("] = ") + Num(id));
    };

    QString opened;
    // The region is changed and then cancelled, so the stored id stays 8.
    WhenModal([&](QWidget* dialog) {
        opened = dialog->objectName();
        auto* regions = Child<QComboBox>(*dialog, "cmbEcolRegions");
        regions->setCurrentIndex(regions->findText(QStringLiteral("Центральный")));
        Child<QPushButton>(*dialog, "btnCancel")->click();
    });
    Press(*window, "btnFactors");
    EXPECT_EQ(opened, QStringLiteral("TFrmFactors"));
    EXPECT_EQ(region(QStringLiteral("object"), QStringLiteral("id_object"), objectId), 8);
    EXPECT_EQ(window->Factors()->AtmosphereFactorId, 8);

    WhenModal([](QWidget* dialog) {
        auto* regions = Child<QComboBox>(*dialog, "cmbEcolRegions");
        regions->setCurrentIndex(regions->findText(QStringLiteral("Центральный")));
        Child<QPushButton>(*dialog, "btnOk")->click();
    });
    Press(*window, "btnFactors");
    // OK stores the new id on the focused section's object while the quarter keeps its own, and
    // the window's current set follows with id 3 and factor 1.9.
    EXPECT_EQ(region(QStringLiteral("object"), QStringLiteral("id_object"), objectId), 3);
    EXPECT_EQ(region(QStringLiteral("quarter"), QStringLiteral("id_quarter"), quarter.quarter), 8);
    ASSERT_NE(window->Factors(), nullptr);
    EXPECT_EQ(window->Factors()->AtmosphereFactorId, 3);
    EXPECT_DOUBLE_EQ(window->Factors()->AtmosphereFactor, 1.9);
    // The focus stays on the section at level 3.
    EXPECT_EQ(window->SideBar()->GetLevel(), 3);
    // Closes without the question when the fixture tears the window down.
    window->SetClosingSilently(true);
}

// "Разрешения и лимиты" on a site binds and applies the organisation's
// permits to it, and the site is recounted once the manager closes; on any
// other node the manager keeps the permits only.
TEST_F(MainWindowTest, PermitsOfTheFocusedSiteAreAppliedAndRecounted)
{
    Demo();
    const int objectId = TcDbHelper::ScalarInteger(
        QStringLiteral("id_object"), QStringLiteral("select [id_object] from [object] where [oktmo] = \"71701000\""));
    Node owner = quarter;
    owner.object = objectId;
    const Node site = AddSite(AddNv(owner, 1));
    TcDbHelper::Exec(QStringLiteral("update [type_nv] set [type] = \"1. Атмосфера\" where [id_type] = ")
                     + Num(site.type));
    // The row's name matches the permit's substance, whose pdv is 366.
    const int row = AddRow(QStringLiteral("atmosphere"), site, {"name"}, {"\"Сажа\""});
    // A permit of type 1 for all of 2016.
    const int certId = Insert("certificate", "id", {"id_org", "type", "number", "date_begin", "date_end"},
                              {Num(org), "1", "\"1\"", "\"2016-01-01\"", "\"2016-12-31\""});
    Insert("atmosphere_cert", "id", {"id_cert", "name", "code", "pdv", "vsv"},
           {Num(certId), "\"Сажа\"", "328", "366", "0"});
    const auto window = Start();

    QStringList pages;
    // From the quarter the manager shows a page for each of three kinds, and no connect button.
    WhenModal([&pages](QWidget* manager) {
        auto* tabs = Child<QTabBar>(*manager, "tabSections");
        for (int i = 0; i < tabs->count(); ++i)
            pages << tabs->tabText(i);
        EXPECT_FALSE(Child<QPushButton>(*manager, "btnConnect")->isVisible());
        Child<QPushButton>(*manager, "btnClose")->click();
    });
    Focus(*window, QuarterPath());
    Press(*window, "btnSertificates");
    EXPECT_EQ(pages, (QStringList{"Раздел 1 (Атмосфера)", "Раздел 3 (Вода)", "Раздел 4 (Отходы)"}));

    Tree(*window)->expand(TreeNode(*window, QuarterPath()));
    Focus(*window, Under(QuarterPath(), {"ОКТМО: 71701000", "1. Атмосфера", "Площадка"}));
    // With the site focused there is one page; the apply dialog is registered in advance and
    // answered whichever click opens it.
    PickerDriver::WhenPicker<TFrmSertificate>([](TFrmSertificate* manager) {
        EXPECT_EQ(Child<QTabBar>(*manager, "tabSections")->count(), 1);
        PickerDriver::WhenPicker<TFrmApplyCert>(
            [](TFrmApplyCert* apply) { Child<QPushButton>(*apply, "btnApply")->click(); });
        Child<QPushButton>(*manager, "btnConnect")->click();
        Child<QPushButton>(*manager, "btnClose")->click();
    });
    Press(*window, "btnSertificates");
    EXPECT_EQ(TcDbHelper::Count(QStringLiteral("cert_mappings"), QStringLiteral("where [id_prom] = ") + Num(site.prom)),
              1);
    // 366 over 2016's 366 days, applied to the first quarter's 91 days: 366 × 91 / 366 = 91.
    EXPECT_NEAR(Double(QStringLiteral("atmosphere"), QStringLiteral("ust_pdv"), row), 91, 1e-9);
    // The recount ran: the emission within the permit is counted.
    EXPECT_NEAR(Double(QStringLiteral("atmosphere"), QStringLiteral("incl_pdv"), row), 91, 1e-9);
    EXPECT_EQ(window->SideBar()->GetLevel(), 5);
    window->SetClosingSilently(true);
}

// A site of an air section: its view shows the rows; an amount typed in the
// grid is stored with its payment, a coefficient column asks for the
// coefficients, and removing the site removes its node.
TEST_F(MainWindowTest, AirSiteTakesTypedAmountsAndTheirPayments)
{
    Demo();
    const int objectId = TcDbHelper::ScalarInteger(
        QStringLiteral("id_object"), QStringLiteral("select [id_object] from [object] where [oktmo] = \"71701000\""));
    Node owner = quarter;
    owner.object = objectId;
    const Node site = AddSite(AddNv(owner, 1));
    TcDbHelper::Exec(QStringLiteral("update [type_nv] set [type] = \"1. Атмосфера\" where [id_type] = ")
                     + Num(site.type));
    // fact_emmision is 0, so nothing is paid yet.
    const int row = AddRow(QStringLiteral("atmosphere"), site,
                           {"name", "code", "norm_pay_pdv", "norm_pay_vsv", "factor_norm", "factor_ecol",
                            "addit_factor2", "addit_factor12", "year_v", "ust_pdv", "ust_vsv", "fact_emmision",
                            "ordering"},
                           {"\"Пыль\"", "2902", "100", "500", "5", "1", "1", "1", "2016", "10", "0", "0", "1"});
    const auto window = Start();
    const QStringList path = Under(QuarterPath(), {"ОКТМО: 71701000", "1. Атмосфера", "Площадка"});
    Focus(*window, path);
    ASSERT_EQ(window->CurrentView()->objectName(), QStringLiteral("AtmospherePanel"));
    EXPECT_EQ(window->TrayTexts(), (QStringList{"Отчет за 1 кв. 2016 г.", "ОКТМО: 71701000", ""}));
    auto* grid = Child<DataGrid>(*window->CurrentView(), "atmosphereGrid");
    ASSERT_EQ(grid->dataSet()->RecordCount(), 1);

    QTableView* table = grid->view();
    // The window must be active for key clicks to reach the grid.
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    const int factColumn = grid->model()->ColumnOf(QStringLiteral("fact_emmision"));
    table->setCurrentIndex(grid->model()->index(0, factColumn));
    table->setFocus();
    // Typing 1 opens the cell's editor with it; the rest goes to the editor, which has the focus,
    // with a decimal comma.
    QTest::keyClick(table, '1');
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("2,5"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_DOUBLE_EQ(Double(QStringLiteral("atmosphere"), QStringLiteral("fact_emmision"), row), 12.5);
    // 10 t within the permit at 100 give 1000, and 2.5 t above it at 500 × 5 give 6250, 7250 in
    // all, as the footer shows.
    EXPECT_DOUBLE_EQ(Double(QStringLiteral("atmosphere"), QStringLiteral("total"), row), 1000.0 + 2.5 * 500 * 5);
    EXPECT_EQ(grid->footerText(QStringLiteral("total")), QStringLiteral("7250,00"));

    QString opened;
    WhenModal([&opened](QWidget* dialog) {
        opened = dialog->objectName();
        Child<QPushButton>(*dialog, "btnCancel")->click();
    });
    const int ecol = grid->model()->ColumnOf(QStringLiteral("factor_ecol"));
    table->setCurrentIndex(grid->model()->index(0, ecol));
    // A double-click on the ecological coefficient opens the coefficients dialog, cancelled here.
    QTest::mouseDClick(table->viewport(), Qt::LeftButton, {},
                       table->visualRect(grid->model()->index(0, ecol)).center());
    EXPECT_EQ(opened, QStringLiteral("TFrmFactors"));

    messages->SetYesNoAnswer(TErMessage::mrYes);
    auto* remove = window->CurrentView()->findChild<QAction*>(QStringLiteral("actRemoveProm"));
    ASSERT_NE(remove, nullptr);
    remove->trigger();
    EXPECT_FALSE(TreeNode(*window, path).isValid());
    EXPECT_EQ(TcDbHelper::Count(QStringLiteral("prom"), QStringLiteral("where [id] = ") + Num(site.prom)), 0);
    window->SetClosingSilently(true);
}

// What is typed into a cell and left open when another node is chosen is
// stored; a row dragged to another place keeps it after the node is left
// and chosen again.
TEST_F(MainWindowTest, AirSiteKeepsTypedValuesAndTheRowOrderAcrossNodes)
{
    Demo();
    // Rows are moved without a question.
    TcLocalConfig::SetVal(QStringLiteral("grids_record_moving_silent"), QStringLiteral("1"));
    QList<int> rows;
    AirSite({"Пыль", "Сажа", "Азот", "Сера"}, &rows);
    const auto window = Start();
    const QStringList path = Under(QuarterPath(), {"ОКТМО: 71701000", "1. Атмосфера", "Площадка"});
    Focus(*window, path);
    auto* grid = Child<DataGrid>(*window->CurrentView(), "atmosphereGrid");
    QTableView* table = grid->view();
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    table->setCurrentIndex(grid->model()->index(1, grid->model()->ColumnOf(QStringLiteral("fact_emmision"))));
    table->setFocus();
    QTest::keyClick(table, '2');
    // The editor is left open when the node is changed.
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("0,5"));
    ASSERT_TRUE(grid->isEditing());

    // Leaving the node stores what was typed in the open editor.
    Focus(*window, QuarterPath());
    EXPECT_DOUBLE_EQ(Double(QStringLiteral("atmosphere"), QStringLiteral("fact_emmision"), rows[1]), 20.5);
    // 10 t within the permit, 10.5 t above it at five times the norm.
    EXPECT_DOUBLE_EQ(Double(QStringLiteral("atmosphere"), QStringLiteral("total"), rows[1]), 1000.0 + 10.5 * 500 * 5);

    Focus(*window, path);
    // Returning to the site reuses the same grid object.
    ASSERT_EQ(Child<DataGrid>(*window->CurrentView(), "atmosphereGrid"), grid);
    const int name = grid->model()->ColumnOf(QStringLiteral("name"));
    EXPECT_EQ(grid->model()->index(1, grid->model()->ColumnOf(QStringLiteral("fact_emmision"))).data().toString(),
              QStringLiteral("20,5"));

    // Row 2 dragged to 4 by its number.
    QHeaderView* numbers = table->verticalHeader();
    // Centre of a row's number in the vertical header, in viewport coordinates.
    const auto center = [numbers](int row) {
        return QPoint(numbers->width() / 2, numbers->sectionViewportPosition(row) + numbers->sectionSize(row) / 2);
    };
    // Press on row 2, a small move to start the drag, then a move to row 4 sent as an event with
    // the left button held, and the release there.
    QTest::mousePress(numbers->viewport(), Qt::LeftButton, {}, center(1));
    QTest::mouseMove(numbers->viewport(), center(1) + QPoint(0, 4));
    QMouseEvent move(QEvent::MouseMove, center(3), numbers->viewport()->mapToGlobal(center(3)), Qt::NoButton,
                     Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(numbers->viewport(), &move);
    QTest::mouseRelease(numbers->viewport(), Qt::LeftButton, {}, center(3));
    // Leaving and coming back reloads the rows from the database, which proves the new order was
    // stored.
    Focus(*window, QuarterPath());
    Focus(*window, path);
    QStringList order;
    for (int row = 0; row < 4; ++row)
        order << grid->model()->index(row, name).data().toString();
    EXPECT_EQ(order, (QStringList{"Пыль", "Азот", "Сера", "Сажа"}));
    window->SetClosingSilently(true);
}

// A double-click on "Коэф. экол. знач." of a site opens "Коэффициенты"; a
// new region confirmed with "ОК" and the question reaches the site's rows,
// their payments and the grid.
TEST_F(MainWindowTest, AirSiteEcologicalCoefficientOpensTheCoefficientsForTheRowsBelow)
{
    Demo();
    QList<int> rows;
    AirSite({"Пыль", "Сажа"}, &rows);
    const auto window = Start();
    Focus(*window, Under(QuarterPath(), {"ОКТМО: 71701000", "1. Атмосфера", "Площадка"}));
    QWidget* view = window->CurrentView();
    auto* grid = Child<DataGrid>(*view, "atmosphereGrid");
    const double before = Double(QStringLiteral("atmosphere"), QStringLiteral("total"), rows[0]);
    // Each row starts with 1000, its 10 t within the permit.
    ASSERT_DOUBLE_EQ(before, 1000.0);

    QString caption;
    WhenModal([&caption](QWidget* dialog) {
        caption = dialog->windowTitle();
        EXPECT_EQ(dialog->objectName(), QStringLiteral("TFrmFactors"));
        auto* regions = Child<QComboBox>(*dialog, "cmbEcolRegions");
        regions->setCurrentIndex(regions->findText(QStringLiteral("Центральный")));
        Child<QPushButton>(*dialog, "btnOk")->click();
    });
    QTableView* table = grid->view();
    const QModelIndex ecol = grid->model()->index(0, grid->model()->ColumnOf(QStringLiteral("factor_ecol")));
    table->setCurrentIndex(ecol);
    QTest::mouseDClick(table->viewport(), Qt::LeftButton, {}, table->visualRect(ecol).center());
    EXPECT_EQ(caption, QStringLiteral("Коэффициенты"));
    // One message, an OkCancel question before the rows are changed.
    ASSERT_EQ(Texts().size(), 1);
    EXPECT_EQ(messages->Entries()[0].kind, TErMessageKind::OkCancel);
    for (const int row : rows) {
        EXPECT_DOUBLE_EQ(Double(QStringLiteral("atmosphere"), QStringLiteral("factor_ecol"), row), 1.9);
        // The factor 1.9 multiplies each row's 1000 to 1900, and the footer shows both rows, 3800.
        EXPECT_DOUBLE_EQ(Double(QStringLiteral("atmosphere"), QStringLiteral("total"), row), before * 1.9);
    }
    // The view is kept, not rebuilt.
    EXPECT_EQ(window->CurrentView(), view);
    EXPECT_EQ(ecol.data().toString(), QStringLiteral("1,9"));
    EXPECT_EQ(grid->footerText(QStringLiteral("total")), QStringLiteral("3800,00"));

    // Cancelled: nothing changes.
    WhenModal([](QWidget* dialog) {
        auto* regions = Child<QComboBox>(*dialog, "cmbEcolRegions");
        // Another region chosen and then cancelled leaves 1.9 on the rows.
        regions->setCurrentIndex(0);
        Child<QPushButton>(*dialog, "btnCancel")->click();
    });
    QTest::mouseDClick(table->viewport(), Qt::LeftButton, {}, table->visualRect(ecol).center());
    EXPECT_DOUBLE_EQ(Double(QStringLiteral("atmosphere"), QStringLiteral("factor_ecol"), rows[1]), 1.9);
    window->SetClosingSilently(true);
}

// A water outlet shows in its own view; its permit lines ask for the
// permits command.
TEST_F(MainWindowTest, WaterOutletShowsItsViewAndAsksForPermits)
{
    Demo();
    const int objectId = TcDbHelper::ScalarInteger(
        QStringLiteral("id_object"), QStringLiteral("select [id_object] from [object] where [oktmo] = \"71701000\""));
    Node owner = quarter;
    owner.object = objectId;
    const Node site = AddSite(AddNv(owner, 3));
    TcDbHelper::Exec(QStringLiteral("update [type_nv] set [type] = \"3. Вода\" where [id_type] = ") + Num(site.type));
    // A single water row with a total of 12.5, shown as "12,50" in the footer.
    AddRow(QStringLiteral("water"), site, {"name", "total", "ordering"}, {"\"Нефть\"", "12.5", "1"});
    const auto window = Start();
    Focus(*window, Under(QuarterPath(), {"ОКТМО: 71701000", "3. Вода", "Площадка"}));
    ASSERT_EQ(window->CurrentView()->objectName(), QStringLiteral("WaterPanel"));
    auto* grid = Child<DataGrid>(*window->CurrentView(), "waterGrid");
    EXPECT_EQ(grid->footerText(QStringLiteral("total")), QStringLiteral("12,50"));
    int opened = 0;
    // A double-click on the permit's date line opens the permit manager for kind 3, rejected at
    // once.
    PickerDriver::WhenPicker<TFrmSertificate>([&opened](TFrmSertificate* manager) {
        ++opened;
        EXPECT_EQ(manager->Kind(), 3);
        manager->reject();
    });
    QTest::mouseDClick(Child<QLineEdit>(*window->CurrentView(), "edtCertDate1"), Qt::LeftButton, {}, QPoint(4, 4));
    EXPECT_EQ(opened, 1);
    window->SetClosingSilently(true);
}

// A waste object shows its own view; removing the object there removes its node.
TEST_F(MainWindowTest, WasteObjectViewAndItsRemoval)
{
    Demo();
    Node owner = quarter;
    owner.object = TcDbHelper::ScalarInteger(
        QStringLiteral("id_object"), QStringLiteral("select [id_object] from [object] where [oktmo] = \"71701000\""));
    const Node site = AddSite(AddNv(owner, 4));
    TcDbHelper::Exec(QStringLiteral("update [type_nv] set [type] = \"4. Отходы\" where [id_type] = ") + Num(site.type));
    TcDbHelper::Exec(QStringLiteral("update [prom] set [name] = \"Полигон\" where [id] = ") + Num(site.prom));
    // One waste row, removed with its site below.
    AddRow(QStringLiteral("garbage"), site, {"name", "fkko", "placed", "total"},
           {"\"Шлам\"", "\"11101111494\"", "4", "1"});
    const auto window = Start();
    const QStringList path{kRoot, "2016", "1 кв", "ОКТМО: 71701000", "4. Отходы", "Полигон"};
    Focus(*window, path);
    ASSERT_EQ(window->CurrentView()->objectName(), QStringLiteral("WastePanel"));
    EXPECT_EQ(Child<DataGrid>(*window->CurrentView(), "wasteGrid")->view()->model()->rowCount(), 1);
    EXPECT_TRUE(window->TrayTexts().contains(QStringLiteral("Отчет за 1 кв. 2016 г.")))
        << window->TrayTexts().join('|').toStdString();

    messages->SetYesNoAnswer(TErMessage::mrYes);
    Child<QAction>(*window->CurrentView(), "actRemoveProm")->trigger();
    EXPECT_FALSE(TreeNode(*window, path).isValid());
    EXPECT_EQ(TcDbHelper::Count(QStringLiteral("garbage"), QStringLiteral("where [id_prom] = ") + Num(site.prom)), 0);
    window->SetClosingSilently(true);
}

// From the tree to the waste view: a waste added through the catalogue dialog
// has its class fixed by the code (read-only, blue); the cascade of an object
// tied to no fixed object shows only the red error line and writes nothing.
TEST_F(MainWindowTest, WasteAddedFromTheCatalogueAndTheCascadeOfAnUntiedObject)
{
    Demo();
    Node owner = quarter;
    owner.object = TcDbHelper::ScalarInteger(
        QStringLiteral("id_object"), QStringLiteral("select [id_object] from [object] where [oktmo] = \"71701000\""));
    const Node site = AddSite(AddNv(owner, 4));
    TcDbHelper::Exec(QStringLiteral("update [type_nv] set [type] = \"4. Отходы\" where [id_type] = ") + Num(site.type));
    TcDbHelper::Exec(QStringLiteral("update [prom] set [name] = \"Полигон\" where [id] = ") + Num(site.prom));
    const auto window = Start();
    Focus(*window, Under(QuarterPath(), {"ОКТМО: 71701000", "4. Отходы", "Полигон"}));
    QWidget* view = window->CurrentView();
    ASSERT_EQ(view->objectName(), QStringLiteral("WastePanel"));

    bool seen = false;
    PickerDriver::WhenPicker<TFrmWasteData>([&seen](TFrmWasteData* catalogue) {
        seen = true;
        // The catalogue is filtered by the code and the found waste selected, which adds the row.
        Type(Child<QLineEdit>(*catalogue, "edtFilter_fkko"), QStringLiteral("11101111494"));
        Child<QPushButton>(*catalogue, "btnSelect")->click();
    });
    Child<QToolButton>(*view, "btnAddSubstance")->click();
    ASSERT_TRUE(seen);
    const QString rows = QStringLiteral("where [id_prom] = ") + Num(site.prom);
    ASSERT_EQ(TcDbHelper::Count(QStringLiteral("garbage"), rows), 1);
    // The class comes from the catalogue entry, 4 for this code.
    EXPECT_EQ(TcDbHelper::ScalarInteger(QStringLiteral("class_danger"),
                                        QStringLiteral("select [class_danger] from [garbage] ") + rows),
              4);
    auto* grid = Child<DataGrid>(*view, "wasteGrid");
    const QModelIndex classCell = grid->model()->index(0, grid->model()->ColumnOf(QStringLiteral("class_danger")));
    EXPECT_FALSE(grid->model()->flags(classCell) & Qt::ItemIsEditable);
    // The class cell is read-only and shown on the blue background.
    EXPECT_EQ(classCell.data(Qt::BackgroundRole).value<QColor>(), QColor("#B8D2E6"));

    // Amounts and limits are filled so the cascade has input; the object is tied to no fixed
    // object.
    TcDbHelper::Exec(
        QStringLiteral("update [garbage] set [placed] = 4, [lim] = 10, [fact_lim] = 3, [fact_overlim] = 1 ") + rows);
    messages->SetYesNoAnswer(TErMessage::mrYes);
    Child<QAction>(*view, "actCascade")->trigger();
    // The results window is a single instance, freed after closing.
    TFrmWasteCascadeCalc* results = TFrmWasteCascadeCalc::GetInstance();
    ASSERT_TRUE(results->isVisible());
    EXPECT_FALSE(Child<QWidget>(*results, "pnlTree")->isVisible());
    EXPECT_EQ(Child<QTextEdit>(*results, "memReport")->toPlainText(),
              QStringLiteral("[Ошибка] Выбранный расчет не привязан к объекту НВ. Действие прервано. Необходимо "
                             "привязать расчет к объекту НВ с помощью \"Менеджера объектов\"."));
    EXPECT_FALSE(messages->Texts().contains(QStringLiteral("Расчет успешно завершен")));
    // The cascade wrote nothing: fact_lim keeps 3.
    EXPECT_EQ(TcDbHelper::ScalarInteger(QStringLiteral("fact_lim"),
                                        QStringLiteral("select [fact_lim] from [garbage] ") + rows),
              3);
    results->close();
    TFrmWasteCascadeCalc::FreeInstance();
    window->SetClosingSilently(true);
}

// The transport section: a fuel added from the norms reference, its tonnes
// typed, the coefficients opened from the row's coefficient and applied to it.
TEST_F(MainWindowTest, TransportSectionTakesFuelsAndTheCoefficientsReachItsRows)
{
    Demo();
    // A reference fuel with norm 2.5 for 2016.
    TcDbHelper::SprExec(QStringLiteral("insert into [DirTransport] ([id], [code_moscow], [type_fuel], [unit_measure], "
                                       "[norm_pay], [year], [density]) values (7, \"Д\", \"Дизельное топливо\", "
                                       "\"тонна\", 2.5, \"2016\", 0.75)"));
    // The demo's transport rows are removed so the added fuel is the section's only row.
    TcDbHelper::Exec(QStringLiteral("delete from [transport]"));
    const auto window = Start();
    Focus(*window, Under(QuarterPath(), {"ОКТМО: 71701000", "2. Транспорт"}));
    QWidget* view = window->CurrentView();
    ASSERT_EQ(view->objectName(), QStringLiteral("TransportNvPanel"));
    EXPECT_EQ(window->TrayTexts(), (QStringList{"Отчет за 1 кв. 2016 г.", "ОКТМО: 71701000", ""}));
    EXPECT_EQ(Child<QLabel>(*view, "lblOktmo")->text(), QStringLiteral("71701000"));
    auto* remove = Child<QToolButton>(*view, "btnRemoveSubstance");
    // Remove is disabled while the section has no rows.
    EXPECT_FALSE(remove->isEnabled());

    // The reference dialog is matched as a plain QDialog and checked by object name.
    PickerDriver::WhenPicker<QDialog>([](QDialog* reference) {
        EXPECT_EQ(reference->objectName(), QStringLiteral("TFrmTransportData"));
        Child<QPushButton>(*reference, "btnSelect")->click();
    });
    Child<QToolButton>(*view, "btnAddSubstance")->click();
    ASSERT_EQ(TcDbHelper::Count(QStringLiteral("transport"), QString()), 1);
    EXPECT_TRUE(remove->isEnabled());

    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    auto* grid = Child<DataGrid>(*view, "transportGrid");
    // The tonnes column is made current, so the key click edits it.
    grid->setCurrentField(QStringLiteral("fuel_fact"));
    grid->view()->setFocus();
    QTest::keyClick(grid->view(), '4');
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    const auto stored = [](const char* column) {
        return TcDbHelper::ScalarDouble(QString::fromLatin1(column),
                                        QStringLiteral("select [%1] from [transport]").arg(QLatin1String(column)));
    };
    EXPECT_DOUBLE_EQ(stored("fuel_fact"), 4.0);
    EXPECT_DOUBLE_EQ(stored("total"), 20.0); // 4 t × 2.5 × 2 of the default region

    // A double-click on the ecological coefficient runs the coefficients command.
    WhenModal([](QWidget* dialog) {
        EXPECT_EQ(dialog->objectName(), QStringLiteral("TFrmFactors"));
        auto* regions = Child<QComboBox>(*dialog, "cmbEcolRegions");
        regions->setCurrentIndex(regions->findText(QStringLiteral("Центральный")));
        Child<QPushButton>(*dialog, "btnOk")->click();
    });
    QTableView* table = grid->view();
    // The cell of the sixth column is clicked to make it current, then double-clicked.
    const QRect cell = table->visualRect(table->model()->index(0, 5));
    QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, cell.center());
    QTest::mouseDClick(table->viewport(), Qt::LeftButton, {}, cell.center());
    EXPECT_DOUBLE_EQ(stored("factor_ecol"), 1.9);
    // 4 t × 2.5 × 1.9 = 19.
    EXPECT_DOUBLE_EQ(stored("total"), 19.0);
    EXPECT_EQ(window->CurrentView(), view);
    EXPECT_EQ(grid->dataSet()->FieldByName(QStringLiteral("factor_ecol")).AsDouble(), 1.9);
    window->SetClosingSilently(true);
}

// A repair the user leaves ends the program at once, without the question
// of closing; the marker stays for the next start.
TEST_F(MainWindowTest, ALeftRepairEndsTheProgramSilently)
{
    Demo();
    // The second section loses its OKTMO and keeps an OKATO; with the marker set the repair runs
    // at start.
    TcDbHelper::Exec(QStringLiteral("update [object] set [oktmo] = NULL, [okato] = \"71401000000\" "
                                    "where [oktmo] = \"71702000\""));
    TcLocalConfig::SetVal(TcUpdateMarkers::UndefinedOktmo(), QStringLiteral("1"));
    QString opened;
    WhenModal([&opened](QWidget* wizard) {
        opened = wizard->objectName();
        // Cancelling the repair wizard ends the program.
        Child<QPushButton>(*wizard, "btnCancel")->click();
    });
    const auto window = Start();
    EXPECT_EQ(opened, QStringLiteral("TFrmUndefinedOktmo"));
    EXPECT_TRUE(window->WasClosed());
    EXPECT_TRUE(window->ClosingSilently());
    EXPECT_EQ(Texts(), QStringList(TFrmUndefinedOktmo::CloseQuestion()));
    // The marker stays, so the repair runs again next start.
    EXPECT_TRUE(TcLocalConfig::Exists(TcUpdateMarkers::UndefinedOktmo()));
}

// The OKTMO repair gives the second section the first one's code; the merge
// then joins them, and the program starts with one section.
TEST_F(MainWindowTest, RepairsRunInTheirOrderBeforeTheTreeIsShown)
{
    Demo();
    // The two sections get different OKATO codes; choosing 71701000 for the undefined one gives
    // both the same OKTMO.
    TcDbHelper::Exec(QStringLiteral("update [object] set [oktmo] = NULL, [okato] = \"71401000002\" "
                                    "where [oktmo] = \"71702000\""));
    TcDbHelper::Exec(QStringLiteral("update [object] set [okato] = \"71401000001\" where [oktmo] = \"71701000\""));
    TcLocalConfig::SetVal(TcUpdateMarkers::UndefinedOktmo(), QStringLiteral("1"));
    QStringList opened;
    WhenModal([&opened](QWidget* wizard) {
        opened << wizard->objectName();
        PickerDriver::ChooseOktmo(QStringLiteral("71701000"));
        auto* grid = Child<DataGrid>(*wizard, "grdCodes");
        QTableView* table = grid->view();
        const QRect cell = table->visualRect(table->model()->index(0, 1));
        // Clicks the cell's button through DataGridDelegate::ButtonRect, which opens the OKTMO
        // picker answered by ChooseOktmo.
        QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, DataGridDelegate::ButtonRect(cell).center());
        // The merge dialog opens on saving, so its picker is registered before the save.
        PickerDriver::WhenPicker<TFrmMergeOktmo>([&opened](TFrmMergeOktmo* merge) {
            opened << merge->objectName();
            Child<QPushButton>(*merge, "btnClose")->click();
        });
        Child<QPushButton>(*wizard, "btnSave")->click();
    });
    const auto window = Start();
    EXPECT_EQ(opened, (QStringList{"TFrmUndefinedOktmo", "TFrmMergeOktmo"}));
    EXPECT_FALSE(window->WasClosed());
    // No repair markers are left once both dialogs ran.
    EXPECT_TRUE(TcUpdateMarkers::Pending().isEmpty());
    EXPECT_EQ(Children(*window, TreeNode(*window, QuarterPath())), QStringList("ОКТМО: 71701000"));
    window->SetClosingSilently(true);
}

namespace {

// One kind of site whose rows take permits: its tree node, pages, tables
// and texts.
struct PermitWalkKind
{
    // Label printed by PrintTo and used as the test's name.
    const char* label;
    // NV kind passed to AddNv.
    int num;
    const char* nvNode;
    const char* view;
    const char* grid;
    const char* page;
    // Object name of the permit's substance editor.
    const char* editor;
    // Norms reference table the substances are read from.
    const char* reference;
    // Table holding the site's rows.
    const char* table;
    const char* certTable;
    // The permit's two amounts, the row's two permitted amounts.
    const char* permitted;
    const char* temporary;
    const char* rowPermitted;
    const char* rowTemporary;
    const char* replaceQuestion;
};

// Makes gtest print the label instead of the struct's bytes.
void PrintTo(const PermitWalkKind& kind, std::ostream* out)
{
    *out << kind.label;
}

class PermitWalkTest : public MainWindowTest, public ::testing::WithParamInterface<PermitWalkKind>
{
protected:
    struct Substance
    {
        int id = 0;
        QString name;
    };
    // The n-th substance of the kind's norms reference by id.
    static Substance Reference(int n)
    {
        // Reads the reference in id order and skips n rows, so 0 gives the first.
        const auto row = TcDbHelper::SprQuery(QStringLiteral("select [id], [name] from [")
                                              + QLatin1String(GetParam().reference)
                                              + QStringLiteral("] order by [id]"));
        for (int i = 0; i < n; ++i)
            row->Next();
        return {row->FieldByName(QStringLiteral("id")).toInt(), row->FieldByName(QStringLiteral("name")).toString()};
    }

    // Picks the substance in the next norms reference.
    static void ChooseSubstance(int id)
    {
        // Registered before the click that opens the reference; Locate must find the id before it
        // is selected.
        PickerDriver::WhenPicker<TFrmNormsReference>([id](TFrmNormsReference* reference) {
            EXPECT_TRUE(reference->Locate(id));
            Child<QPushButton>(*reference, "btnSelect")->click();
        });
    }

    // Opens the cell's editor with F2, replaces its text and presses Enter.
    static void EditCell(DataGrid* grid, int row, const char* field, const QString& text)
    {
        // The grid's window must be active for the key clicks to reach it.
        grid->window()->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(grid->window()));
        grid->view()->setCurrentIndex(grid->model()->index(row, grid->model()->ColumnOf(QLatin1String(field))));
        grid->view()->setFocus();
        // F2 opens the cell's editor, which must be a line edit with the focus.
        QTest::keyClick(grid->view(), Qt::Key_F2);
        auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
        ASSERT_NE(editor, nullptr) << field;
        // The old text is selected and deleted before typing.
        editor->selectAll();
        editor->del();
        QTest::keyClicks(editor, text);
        QTest::keyClick(editor, Qt::Key_Return);
    }

    static QString Header(const TFrmMain& window, const char* field)
    {
        return Child<QLineEdit>(*window.CurrentView(), field)->text();
    }

    static QStringList RowNames(int promId)
    {
        QStringList names;
        // The site's row names in their ordering.
        const auto rows = TcDbHelper::Query(QStringLiteral("select [name] from [") + QLatin1String(GetParam().table)
                                            + QStringLiteral("] where [id_prom] = ") + Num(promId)
                                            + QStringLiteral(" order by [ordering]"));
        for (; !rows->Eof(); rows->Next())
            names << rows->FieldByName(QStringLiteral("name")).toString();
        return names;
    }

    double RowAmount(int promId, const QString& name, const char* column) const
    {
        // One amount of the site's row with that name.
        return TcDbHelper::ScalarDouble(
            QLatin1String(column), QStringLiteral("select [") + QLatin1String(column) + QStringLiteral("] from [")
                                       + QLatin1String(GetParam().table) + QStringLiteral("] where [id_prom] = ")
                                       + Num(promId) + QStringLiteral(" and [name] = ") + TcSqlLiteral::Text(name));
    }
};

} // namespace

// With a site focused, "Разрешения и лимиты" shows the page of the site's
// kind only; a permit is created (a period of one day refused), given two
// substances with their amounts, bound and applied on closing; the site's
// header shows it, its rows take the permitted amounts, and "Заполнить по
// разрешениям" replaces the rows by the permit's substances.
TEST_P(PermitWalkTest, APermitIsCreatedBoundAppliedAndFillsTheRows)
{
    const PermitWalkKind& kind = GetParam();
    Demo();
    Node owner = quarter;
    owner.object = TcDbHelper::ScalarInteger(
        QStringLiteral("id_object"), QStringLiteral("select [id_object] from [object] where [oktmo] = \"71701000\""));
    const Node site = AddSite(AddNv(owner, kind.num));
    TcDbHelper::Exec(QStringLiteral("update [type_nv] set [type] = ")
                     + TcSqlLiteral::Text(QString::fromUtf8(kind.nvNode)) + QStringLiteral(" where [id_type] = ")
                     + Num(site.type));
    // first and other start as site rows; second is only in the permit, so after filling, the rows
    // are first and second.
    const Substance first = Reference(0);
    const Substance second = Reference(1);
    const Substance other = Reference(2);
    const QString table = QLatin1String(kind.table);
    AddRow(table, site, {"name", "id_substance", "ordering"}, {TcSqlLiteral::Text(first.name), Num(first.id), "1"});
    AddRow(table, site, {"name", "id_substance", "ordering"}, {TcSqlLiteral::Text(other.name), Num(other.id), "2"});

    const auto window = Start();
    Tree(*window)->expand(TreeNode(*window, QuarterPath()));
    Focus(*window, Under(QuarterPath(), {"ОКТМО: 71701000", QString::fromUtf8(kind.nvNode), "Площадка"}));
    ASSERT_EQ(window->CurrentView()->objectName(), QLatin1String(kind.view));
    EXPECT_EQ(Header(*window, "edtCertNumber1"), QString());

    bool walked = false;
    PickerDriver::WhenPicker<TFrmSertificate>([&](TFrmSertificate* manager) {
        walked = true;
        auto* tabs = Child<QTabBar>(*manager, "tabSections");
        ASSERT_EQ(tabs->count(), 1);
        EXPECT_EQ(tabs->tabText(0), QString::fromUtf8(kind.page));

        // The end of the period on the day it begins is refused, then corrected.
        PickerDriver::WhenPicker<TFrmCreateSert>([this](TFrmCreateSert* create) {
            // The end date equals the begin date and is refused; the dialog stays open until the
            // end is corrected.
            Type(Child<QLineEdit>(*create, "edtDate"), QStringLiteral("28.12.2015"));
            Type(Child<QLineEdit>(*create, "edtNumber"), QStringLiteral("В-1"));
            Type(Child<QLineEdit>(*create, "edtBegin"), QStringLiteral("01.01.2016"));
            Type(Child<QLineEdit>(*create, "edtEnd"), QStringLiteral("01.01.2016"));
            Child<QPushButton>(*create, "btnSelect")->click();
            EXPECT_EQ(Texts(), QStringList("Дата окончания срока действия разрешения (лимита) должна быть позже "
                                           "даты начала срока"));
            ASSERT_TRUE(create->isVisible());
            Type(Child<QLineEdit>(*create, "edtEnd"), QStringLiteral("31.12.2016"));
            Child<QPushButton>(*create, "btnSelect")->click();
            EXPECT_EQ(create->result(), QDialog::Accepted);
        });
        Child<QToolButton>(*manager, "btnAdd")->click();
        auto* substances = Child<QPushButton>(*manager, "btnSubstances");
        // The button shows the permit's substance count, 0 before the editor runs.
        EXPECT_EQ(substances->text(), QStringLiteral("(0)"));

        // Two substances with their yearly amounts.
        PickerDriver::WhenPicker<TFrmSertSubstances>([&](TFrmSertSubstances* editor) {
            EXPECT_EQ(editor->objectName(), QLatin1String(kind.editor));
            for (const Substance& substance : {first, second}) {
                ChooseSubstance(substance.id);
                Child<QToolButton>(*editor, "btnAdd")->click();
            }
            auto* grid = Child<DataGrid>(*editor, "substanceGrid");
            ASSERT_EQ(grid->dataSet()->RecordCount(), 2);
            // First: 366 permitted and 1098 temporary; second: 36.6 permitted.
            EditCell(grid, 0, kind.permitted, QStringLiteral("366"));
            EditCell(grid, 0, kind.temporary, QStringLiteral("1098"));
            EditCell(grid, 1, kind.permitted, QStringLiteral("36,6"));
            Child<QPushButton>(*editor, "btnClose")->click();
        });
        substances->click();
        EXPECT_EQ(substances->text(), QStringLiteral("(2)"));

        auto* connectButton = Child<QPushButton>(*manager, "btnConnect");
        EXPECT_EQ(connectButton->text(), QStringLiteral("Подключить"));
        // Connect binds the permit and toggles the button's text; the site's header shows the
        // number at once.
        connectButton->click();
        EXPECT_EQ(connectButton->text(), QStringLiteral("Отключить"));
        // The view behind shows the binding at once.
        EXPECT_EQ(Header(*window, "edtCertNumber1"), QStringLiteral("В-1"));

        // The apply dialog opens on closing the manager.
        PickerDriver::WhenPicker<TFrmApplyCert>([](TFrmApplyCert* apply) {
            EXPECT_EQ(apply->windowTitle(), QStringLiteral("Параметры пересчета"));
            Child<QPushButton>(*apply, "btnApply")->click();
        });
        Child<QPushButton>(*manager, "btnClose")->click();
    });
    Press(*window, "btnSertificates");
    ASSERT_TRUE(walked);
    EXPECT_TRUE(Texts().contains(TFrmSertificate::CloseQuestion())) << Texts().join('|').toStdString();

    // The header and the rows after the manager closed.
    EXPECT_EQ(window->CurrentView()->objectName(), QLatin1String(kind.view));
    EXPECT_EQ(Child<QLabel>(*window->CurrentView(), "lblCert1")->text(), QStringLiteral("Разрешение 1"));
    EXPECT_EQ(Header(*window, "edtCertDate1"), QStringLiteral("28.12.2015"));
    EXPECT_EQ(Header(*window, "edtCertNumber1"), QStringLiteral("В-1"));
    EXPECT_EQ(Header(*window, "edtCertPeriod1"), QStringLiteral("С 01.01.2016 по 31.12.2016"));
    EXPECT_FALSE(Child<QWidget>(*window->CurrentView(), "pnlCert2")->isVisible());
    // 91 of the year's 366 days; the temporary amount beyond the permitted one.
    EXPECT_NEAR(RowAmount(site.prom, first.name, kind.rowPermitted), 91, 1e-9);
    // 1098 over the year gives 1098 × 91 / 366 = 273 for the quarter, and 273 - 91 = 182.
    EXPECT_NEAR(RowAmount(site.prom, first.name, kind.rowTemporary), 182, 1e-9);
    auto* grid = Child<DataGrid>(*window->CurrentView(), kind.grid);
    ASSERT_TRUE(grid->locate(QStringLiteral("name"), first.name));
    EXPECT_NEAR(grid->dataSet()->FieldByName(QLatin1String(kind.rowPermitted)).AsExtended(), 91, 1e-9);
    EXPECT_NEAR(grid->dataSet()->FieldByName(QLatin1String(kind.rowTemporary)).AsExtended(), 182, 1e-9);

    // "Действия..." → "Заполнить по разрешениям" replaces the rows.
    messages->Clear();
    Child<QToolButton>(*window->CurrentView(), "btnActions")->click();
    auto* menu = Child<QMenu>(*window->CurrentView(), "mnuActions");
    ASSERT_TRUE(menu->isVisible());
    auto* fill = Child<QAction>(*menu, "actFillByCerts");
    EXPECT_EQ(fill->text(), QStringLiteral("Заполнить по разрешениям"));
    // The action is clicked through the open menu at its geometry.
    QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(fill).center());
    EXPECT_EQ(Texts(), QStringList(QString::fromUtf8(kind.replaceQuestion)));
    EXPECT_EQ(RowNames(site.prom), (QStringList{first.name, second.name}));
    EXPECT_EQ(grid->dataSet()->RecordCount(), 2);
    EXPECT_NEAR(RowAmount(site.prom, first.name, kind.rowPermitted), 91, 1e-9);
    // 36.6 × 91 / 366 = 9.1.
    EXPECT_NEAR(RowAmount(site.prom, second.name, kind.rowPermitted), 9.1, 1e-9);
    window->SetClosingSilently(true);
}

// One run per kind, named by its label.
INSTANTIATE_TEST_SUITE_P(
    SiteKinds, PermitWalkTest,
    ::testing::Values(PermitWalkKind{"WaterOutlet", 3, "3. Вода", "WaterPanel", "waterGrid", "Раздел 3 (Вода)",
                                     "TFrmWaterSertSubstances", "DirWater", "water", "water_cert", "pds", "vss",
                                     "ust_pds", "ust_vss",
                                     "Выпуск уже содержит вещества. Они будут удалены. Продолжить?"},
                      PermitWalkKind{"AirSite", 1, "1. Атмосфера", "AtmospherePanel", "atmosphereGrid",
                                     "Раздел 1 (Атмосфера)", "TFrmAtmosphereSertSubstances", "DirAtmosphere",
                                     "atmosphere", "atmosphere_cert", "pdv", "vsv", "ust_pdv", "ust_vsv",
                                     "Промплощадка уже содержит вещества. Они будут удалены. Продолжить?"}),
    [](const ::testing::TestParamInfo<PermitWalkKind>& info) { return std::string(info.param.label); });

// The limit lines of a waste object follow the manager while it is open; a
// limit bound and unbound again leaves nothing to apply on closing.
TEST_F(MainWindowTest, WasteObjectsLimitLinesFollowThePermitManager)
{
    Demo();
    Node owner = quarter;
    owner.object = TcDbHelper::ScalarInteger(
        QStringLiteral("id_object"), QStringLiteral("select [id_object] from [object] where [oktmo] = \"71701000\""));
    const Node site = AddSite(AddNv(owner, 4));
    TcDbHelper::Exec(QStringLiteral("update [type_nv] set [type] = \"4. Отходы\" where [id_type] = ") + Num(site.type));
    // A limit of type 4 for 2016.
    Insert("certificate", "id", {"id_org", "type", "date", "number", "date_begin", "date_end"},
           {Num(org), "4", "\"2015-12-28\"", "\"Л-1\"", "\"2016-01-01\"", "\"2016-12-31\""});
    const auto window = Start();
    Focus(*window, {kRoot, "2016", "1 кв", "ОКТМО: 71701000", "4. Отходы", "Площадка"});
    ASSERT_EQ(window->CurrentView()->objectName(), QStringLiteral("WastePanel"));
    const auto limitNumber = [&window] { return Child<QLineEdit>(*window->CurrentView(), "edtLimit1Number")->text(); };
    EXPECT_EQ(limitNumber(), QString());

    bool walked = false;
    PickerDriver::WhenPicker<TFrmSertificate>([&](TFrmSertificate* manager) {
        walked = true;
        auto* connectButton = Child<QPushButton>(*manager, "btnConnect");
        connectButton->click();
        EXPECT_EQ(connectButton->text(), QStringLiteral("Отключить"));
        EXPECT_EQ(limitNumber(), QStringLiteral("Л-1"));
        // Unbinding asks through the remove dialog, confirmed here.
        PickerDriver::WhenPicker<TFrmRemoveMapping>(
            [](TFrmRemoveMapping* remove) { Child<QPushButton>(*remove, "btnOk")->click(); });
        connectButton->click();
        EXPECT_EQ(connectButton->text(), QStringLiteral("Подключить"));
        EXPECT_EQ(limitNumber(), QString());
        Child<QPushButton>(*manager, "btnClose")->click();
        EXPECT_FALSE(manager->isVisible());
    });
    Press(*window, "btnSertificates");
    EXPECT_TRUE(walked);
    // Nothing stays bound, so closing asks nothing and no mapping is left.
    EXPECT_FALSE(Texts().contains(TFrmSertificate::CloseQuestion())) << Texts().join('|').toStdString();
    EXPECT_EQ(TcDbHelper::Count(QStringLiteral("cert_mappings"), QString()), 0);
    EXPECT_EQ(limitNumber(), QString());
    window->SetClosingSilently(true);
}
