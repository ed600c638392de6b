/*
 * Builds and runs the main window: a ribbon of commands on top, a splitter holding the navigation
 * tree and a scrolled stack of views, and a status bar below. The window is built disabled. Init
 * runs the silent update check and the reference check and then wires the views. The first showing
 * starts a zero-interval single-shot timer whose RunStart enables the window, runs the repair
 * wizards and the updates history, makes sure an organisation exists and fills the tree. After
 * that, the tree's focus signal drives FocusNode, which picks the view with ViewFor, rebuilds the
 * coefficient set, refreshes the view and manages the status panels. Start steps that end the
 * program set m_closingSilently before close(), so that closeEvent asks nothing.
 */
#include "shell/TFrmMain.h"

#include "base/TcVersion.h"
#include "base/log/TErMessage.h"
#include "base/log/TcLogger.h"
#include "calc/factors/TcFactors.h"
#include "manage/TFrmFactors.h"
#include "manage/TFrmPromManager.h"
#include "manage/permits/TFrmSertificate.h"
#include "ops/main/TcMainOps.h"
#include "ops/main/TcMainReads.h"
#include "platform/grid/DataGrid.h"
#include "platform/grid/DataGridFreeze.h"
#include "platform/widgets/TFrmWait.h"
#include "platform/widgets/TcDesktop.h"
#include "platform/widgets/TcDisabledScope.h"
#include "platform/widgets/TcPageControl.h"
#include "platform/widgets/TcReportPlace.h"
#include "repair/TFrmMergeOktmo.h"
#include "repair/TFrmUndefinedFkko.h"
#include "repair/TFrmUndefinedOktmo.h"
#include "reports/TXMLExport.h"
#include "reports/print/TcPrintExport.h"
#include "shell/TFraSideBar.h"
#include "shell/TFrmAbout.h"
#include "shell/TFrmHelpReader.h"
#include "shell/TFrmSelectQuarter.h"
#include "shell/TFrmSettings.h"
#include "shell/TFrmUpdater.h"
#include "shell/TFrmUpdatesHistory.h"
#include "shell/TFrmXMLExport.h"
#include "shell/TOrgManager.h"
#include "shell/TcMainRibbon.h"
#include "shell/TcViewStack.h"
#include "storage/TcDataLocation.h"
#include "storage/TcLocalConfig.h"
#include "upgrade/TcUpdateMarkers.h"
#include "views/oktmo/TFraMainOKTMOPanel.h"
#include "views/org/TFraMainOrgPanel.h"
#include "views/period/TFraMainQuarterPanel.h"
#include "views/period/TFraMainYearPanel.h"
#include "views/site/TFraAtmospherePanel.h"
#include "views/site/TFraWaterPanel.h"
#include "views/summary/TFraMainNvPanel.h"
#include "views/transport/TFraMainTransportPanel.h"
#include "views/waste/TFraWastePanel.h"

#include <QCloseEvent>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QScreen>
#include <QScrollArea>
#include <QSplitter>
#include <QStackedWidget>
#include <QStatusBar>
#include <QStyle>
#include <QTimer>
#include <QVBoxLayout>

#include <optional>
#include <vector>

namespace {

// NV kinds as the tree gives them for levels 4 and 5.
constexpr int kAir = 1;
constexpr int kTransport = 2;
constexpr int kWater = 3;
// ViewFor sends any kind other than these to the waste views; at level 5 this includes kTransport.
constexpr int kWaste = 4;

// The size the window opens with where the screen has room for it.
constexpr QSize kPreferredSize(1280, 800);
// What a window manager's frame takes around a window (title bar and
// borders) on common desktops; before the first showing the frame is unknown.
constexpr QSize kFrameAllowance(8, 48);

} // namespace

// m_orgManager is created in the initializer list, because the body hands it the current
// organisation. CreateWidgets has to run before ConnectCommands, since the connections need the
// ribbon and the side bar to exist.
TFrmMain::TFrmMain(QWidget* parent) : QMainWindow(parent), m_orgManager(std::make_unique<TOrgManager>())
{
    setObjectName(QStringLiteral("FrmMain"));
    setWindowTitle(QStringLiteral("Tundravis. Расчет платы за негативное воздействие на окружающую среду"));
    CreateWidgets();
    ConnectCommands();
    // This organisation is current from the start. EnsureOrganisation replaces it only when the
    // database has none and the user picks one.
    m_orgId = TcMainReads::FirstOrgId();
    m_orgManager->SetOrgId(m_orgId);
    // Only RunStart enables the window again; the start timer calls it after the first showing.
    setEnabled(false);
}

TFrmMain::~TFrmMain() = default;

void TFrmMain::CreateWidgets()
{
    m_ribbon = new TcMainRibbon(this);
    m_sideBar = new TFraSideBar(this);
    m_sideBar->Init();
    // The stack must exist before CreateViews, because every view is created with it as parent.
    m_views = new TcViewStack(this);
    m_views->setObjectName(QStringLiteral("pnlViews"));
    CreateViews();

    m_splitter = new QSplitter(Qt::Horizontal, this);
    m_splitter->setObjectName(QStringLiteral("splMain"));
    // With collapsing off, neither pane can be dragged down to zero width. ShowHide still narrows
    // the tree to its folded width.
    m_splitter->setChildrenCollapsible(false);
    m_splitter->addWidget(m_sideBar);
    // A view wider than the room left beside the tree scrolls instead of
    // widening the window past a small screen.
    auto* viewArea = new QScrollArea(this);
    viewArea->setObjectName(QStringLiteral("scrViews"));
    viewArea->setFrameShape(QFrame::NoFrame);
    viewArea->setFocusPolicy(Qt::NoFocus);
    viewArea->setWidgetResizable(true);
    viewArea->setWidget(m_views);
    m_splitter->addWidget(viewArea);
    // Only the view area (index 1) takes extra width when the window grows; the tree keeps its
    // width.
    m_splitter->setStretchFactor(1, 1);
    // These two sizes add up to 1280, the preferred window width. The splitter rescales them to
    // its real width once it is laid out.
    m_splitter->setSizes({300, 980});

    auto* central = new QWidget(this);
    central->setObjectName(QStringLiteral("pnlMain"));
    auto* layout = new QVBoxLayout(central);
    layout->setContentsMargins(4, 4, 4, 0);
    layout->setSpacing(4);
    layout->addWidget(m_ribbon->Pages());
    // The stretch of 1 gives the splitter all the height the ribbon's pages leave over.
    layout->addWidget(m_splitter, 1);
    setCentralWidget(central);
    statusBar()->setObjectName(QStringLiteral("sbMain"));

    // The timer is owned by the window and started only from the first showEvent.
    tmrStart = new QTimer(this);
    tmrStart->setObjectName(QStringLiteral("tmrStart"));
    tmrStart->setSingleShot(true);
    // The start work runs as soon as the first showing has been handled: a
    // longer pause only shows the user a disabled window.
    tmrStart->setInterval(0);
    connect(tmrStart, &QTimer::timeout, this, &TFrmMain::RunStart);
    // This runs during construction, before the first showing, so the size is in place when the
    // window first appears.
    FitToScreen();
}

void TFrmMain::FitToScreen()
{
    const QScreen* shown = screen();
    // When no screen is known, the preferred size stands in for the work area. The room is then
    // 1280x800 less 8x48, which is 1272x752. That does not hold 1280x800, so the window opens
    // maximized, with a normal geometry of 1272x752 centred in the rect (0,0,1280,800).
    const TOpening opening = Opening(shown != nullptr ? shown->availableGeometry() : QRect(QPoint(), kPreferredSize));
    if (!opening.maximized) {
        // Only the size is set here; the window manager places the window.
        resize(opening.normal.size());
        return;
    }
    // The normal geometry is set before the maximized flag, so un-maximizing returns to this
    // centred rect. The flag is OR-ed in, so other state bits are kept.
    setGeometry(opening.normal);
    setWindowState(windowState() | Qt::WindowMaximized);
}

// The preferred size where the screen's work area holds it with a frame; on
// a smaller screen (1280x800 itself) the window opens maximized, so that the
// window manager keeps the status bar above the taskbar, and its normal size
// is the work area less the frame, centred, for a desktop that does not
// maximize.
TFrmMain::TOpening TFrmMain::Opening(const QRect& area)
{
    // Example: a 1920x1040 work area gives a room of 1912x992, so the window fits as 1280x800,
    // centred. A 1366x728 work area gives 1358x680; the height fails, so the window opens
    // maximized with a normal size of 1280x680 (boundedTo takes the smaller value per side),
    // centred in the work area.
    const QSize room = area.size() - kFrameAllowance;
    const bool fits = kPreferredSize.width() <= room.width() && kPreferredSize.height() <= room.height();
    return {QStyle::alignedRect(Qt::LeftToRight, Qt::AlignCenter, kPreferredSize.boundedTo(room), area), !fits};
}

void TFrmMain::CreateViews()
{
    OrgPanel = new TFraMainOrgPanel(m_views);
    OrgPanel->setObjectName(QStringLiteral("OrgPanel"));
    YearPanel = new TFraMainYearPanel(m_views);
    YearPanel->setObjectName(QStringLiteral("YearPanel"));
    QuarterPanel = new TFraMainQuarterPanel(m_views);
    QuarterPanel->setObjectName(QStringLiteral("QuarterPanel"));
    OKTMOPanel = new TFraMainOKTMOPanel(m_views);
    OKTMOPanel->setObjectName(QStringLiteral("OKTMOPanel"));
    // The three summary views share one class and differ only in the kind they are given.
    // Transport has its own class.
    AtmosphereNvPanel = new TFraMainNvPanel(kAir, m_views);
    AtmosphereNvPanel->setObjectName(QStringLiteral("AtmosphereNvPanel"));
    TransportNvPanel = new TFraMainTransportPanel(m_views);
    TransportNvPanel->setObjectName(QStringLiteral("TransportNvPanel"));
    WaterNvPanel = new TFraMainNvPanel(kWater, m_views);
    WaterNvPanel->setObjectName(QStringLiteral("WaterNvPanel"));
    WasteNvPanel = new TFraMainNvPanel(kWaste, m_views);
    WasteNvPanel->setObjectName(QStringLiteral("WasteNvPanel"));
    AtmospherePanel = new TFraAtmospherePanel(m_views);
    AtmospherePanel->setObjectName(QStringLiteral("AtmospherePanel"));
    WaterPanel = new TFraWaterPanel(m_views);
    WaterPanel->setObjectName(QStringLiteral("WaterPanel"));
    WastePanel = new TFraWastePanel(m_views);
    // Their order here has no effect on which view is shown; FocusNode selects views by pointer.
    for (QWidget* view : std::initializer_list<QWidget*>{OrgPanel, YearPanel, QuarterPanel, OKTMOPanel,
                                                         AtmosphereNvPanel, TransportNvPanel, WaterNvPanel,
                                                         WasteNvPanel, AtmospherePanel, WaterPanel, WastePanel})
        m_views->addWidget(view);
    // Nothing is shown until the tree focuses a node.
    m_emptyView = new QWidget(m_views);
    m_emptyView->setObjectName(QStringLiteral("pnlEmpty"));
    m_views->addWidget(m_emptyView);
    // The empty page is added last and made current. HideAllPanels returns to it.
    m_views->setCurrentWidget(m_emptyView);
}

void TFrmMain::ConnectCommands()
{
    connect(m_ribbon, &TcMainRibbon::Coefficients, this, &TFrmMain::btnFactorsClick);
    connect(m_ribbon, &TcMainRibbon::OrgManager, this, &TFrmMain::btnOrgManagerClick);
    connect(m_ribbon, &TcMainRibbon::ObjectManager, this, &TFrmMain::btnObjectManagerClick);
    connect(m_ribbon, &TcMainRibbon::Permits, this, &TFrmMain::btnPermitsClick);
    connect(m_ribbon, &TcMainRibbon::XmlExport, this, &TFrmMain::btnXmlExportClick);
    connect(m_ribbon, &TcMainRibbon::ExcelExport, this, &TFrmMain::btnExcelExportClick);
    connect(m_ribbon, &TcMainRibbon::ReportFolder, this, &TFrmMain::btnReportFolderClick);
    connect(m_ribbon, &TcMainRibbon::Update, this, &TFrmMain::btnUpdateClick);
    connect(m_ribbon, &TcMainRibbon::Settings, this, &TFrmMain::btnSettingsClick);
    connect(m_ribbon, &TcMainRibbon::Help, this, &TFrmMain::btnHelpClick);
    connect(m_ribbon, &TcMainRibbon::About, this, &TFrmMain::btnAboutClick);
    // Exit goes through close(), so the user is asked in closeEvent unless a silent close has been
    // set.
    connect(m_ribbon, &TcMainRibbon::Exit, this, &QWidget::close);
    // Touching the ribbon moves the keyboard focus back to the tree.
    connect(m_ribbon, &TcMainRibbon::Touched, m_sideBar, &TFraSideBar::FocusTree);
}

void TFrmMain::Init()
{
    // The flag is reset before the update check, because only that check may set it here. If it is
    // set afterwards, the window is already closing and the reference check is skipped.
    m_closingSilently = false;
    CheckUpdates(true);
    if (m_closingSilently)
        return;
    if (!TcMainReads::ReferenceIsCurrent()) {
        // The program version is taken as the reference version the program needs. The warning is
        // followed by a silent close, so the user is not asked to confirm.
        TErMessage::Warning(QStringLiteral("Прежде, чем работать с программой, необходимо обновить справочник до "
                                           "версии %1. Программа будет закрыта.")
                                .arg(TcVersion::Program()),
                            this);
        m_closingSilently = true;
        close();
        return;
    }
    // RunStart calls WireViews again. The m_wired and m_gridsPrepared flags make that second call
    // do nothing when this one has run.
    WireViews();
}

// Silent at start, visible from "Обновление". Without an update server in
// the settings the silent check has nothing to ask and shows nothing.
void TFrmMain::CheckUpdates(bool silent)
{
    // The check that runs at start stops here without a server, so no wait window appears.
    if (silent && !TcUpdateManager::HasServer())
        return;
    if (!silent)
        m_sideBar->FocusTree();
    // The updater is built outside the inner block, because it must outlive the wait window and
    // the disabled scope to be shown below.
    TFrmUpdater updater(this);
    bool newer = false;
    {
        // The visible check keeps the window disabled while it asks the server.
        std::optional<TcDisabledScope> disabled;
        // The optional stays empty in the silent case, so the window's enabled state is left as it
        // is.
        if (!silent)
            disabled.emplace(this);
        // The wait window lives only inside this block. It is gone before the updater dialog opens
        // or a failure return is taken.
        const auto wait = TFrmWait::Show();
        newer = updater.CheckUpdates(wait.get(), silent);
    }
    // Nothing newer, or a failed check, leaves the program running without showing the updater.
    if (!newer || updater.Fail())
        return;
    updater.exec();
    if (updater.NeedReboot()) {
        // The companion updater replaces the program once it has closed.
        m_closingSilently = true;
        close();
    }
}

// The classifier repair windows that the last upgrade left markers for, in
// their order; each marker is read when its turn comes (the OKTMO repair may
// leave sections to merge). A repair not completed ends the program.
bool TFrmMain::RunRepairWizards()
{
    // The pending markers are read again for each step rather than once, because an earlier wizard
    // can change them.
    if (TcUpdateMarkers::Pending().contains(TcUpdateMarkers::UndefinedOktmo())) {
        TFrmUndefinedOktmo wizard(this);
        // A rejected wizard returns false, and RunStart then closes the program without asking.
        if (wizard.exec() != QDialog::Accepted)
            return false;
    }
    if (TcUpdateMarkers::Pending().contains(TcUpdateMarkers::DuplicatedOktmo())) {
        TFrmMergeOktmo merge(this);
        // The merge window's result is not checked, so the program goes on however it is closed.
        merge.exec();
    }
    if (TcUpdateMarkers::Pending().contains(TcUpdateMarkers::UndefinedFkko())) {
        TFrmUndefinedFkko wizard(this);
        if (wizard.exec() != QDialog::Accepted)
            return false;
    }
    return true;
}

void TFrmMain::showEvent(QShowEvent* event)
{
    QMainWindow::showEvent(event);
    // Later showings do nothing here; btnObjectManagerClick calls show() after the first one.
    if (!m_firstShow)
        return;
    m_firstShow = false;
    // With an interval of 0, RunStart runs on the next pass of the event loop, after the show
    // event has been handled.
    tmrStart->start();
}

void TFrmMain::RunStart()
{
    // Stopping the timer first means a direct call, as tests make before the timeout, is not
    // followed by a second run from the timer.
    tmrStart->stop();
    // The window is enabled before the start dialogs, which are modal and have this window as
    // parent.
    setEnabled(true);
    if (!RunRepairWizards()) {
        m_closingSilently = true;
        close();
        return;
    }
    ShowUpdatesHistory();
    // Wires and prepares the views here only if Init has not already done it.
    WireViews();
    EnsureOrganisation();
    // EnsureOrganisation may already have started a silent close; the tree is then not filled.
    if (m_closingSilently)
        return;
    m_sideBar->Update(m_orgId);
    m_sideBar->FocusTree();
}

void TFrmMain::ShowUpdatesHistory()
{
    const QString key = QStringLiteral("show_updates_history");
    // A missing key is created as "1", so the history is shown on the first run.
    if (!TcLocalConfig::Exists(key))
        TcLocalConfig::SetVal(key, QStringLiteral("1"));
    // Any stored value other than "1" turns the history window off.
    if (TcLocalConfig::GetVal(key) != QStringLiteral("1"))
        return;
    TFrmUpdatesHistory history(this);
    history.exec();
}

// Without any organisation the program has nothing to show: the user picks or
// creates one first, and closing that window ends the program.
void TFrmMain::EnsureOrganisation()
{
    if (TcMainReads::HasOrganisation())
        return;
    m_orgManager->SelectOrg(false, this);
    // Cancelling here ends the program without asking, because it cannot work without an
    // organisation.
    if (m_orgManager->Cancelled()) {
        m_closingSilently = true;
        close();
        return;
    }
    m_orgId = m_orgManager->OrgId();
}

void TFrmMain::WireViews()
{
    // The connections are made once only, because a second connect would call every slot twice for
    // each signal.
    if (!m_wired) {
        m_wired = true;
        connect(m_sideBar, &TFraSideBar::OnFocusNode, this, &TFrmMain::FocusNode);
        connect(m_sideBar, &TFraSideBar::OnShowHide, this, &TFrmMain::ShowHide);
        connect(OrgPanel, &TFraMainOrgPanel::OnNeedChangeOrgNode, m_sideBar, &TFraSideBar::UpdateOrgNode);
        connect(OrgPanel, &TFraMainOrgPanel::OnNeedAddYearNode, this,
                [this](int yearId) { m_sideBar->AddYearNode(yearId, true); });
        connect(YearPanel, &TFraMainYearPanel::OnNeedRemoveYearNode, m_sideBar, &TFraSideBar::RemoveYearNode);
        connect(YearPanel, &TFraMainYearPanel::OnNeedModifyYearNode, m_sideBar, &TFraSideBar::UpdateYearNode);
        connect(YearPanel, &TFraMainYearPanel::OnNeedAddQuarterNode, this,
                [this](int quarterId) { m_sideBar->AddQuarterNode(quarterId, true); });
        connect(YearPanel, &TFraMainYearPanel::OnNeedRemoveQuarterNode, m_sideBar, &TFraSideBar::RemoveQuarterNode);
        connect(YearPanel, &TFraMainYearPanel::OnNeedUpdateTray, this, &TFrmMain::UpdateTray);
        connect(QuarterPanel, &TFraMainQuarterPanel::OnNeedRemoveQuarterNode, m_sideBar,
                &TFraSideBar::RemoveQuarterNode);
        connect(QuarterPanel, &TFraMainQuarterPanel::OnNeedAddOktmoNode, this,
                [this](int objectId) { m_sideBar->AddOktmoNode(objectId, true); });
        connect(QuarterPanel, &TFraMainQuarterPanel::OnNeedUpdateTray, this, &TFrmMain::UpdateTray);
        WireOktmoView();
        for (TFraMainNvPanel* view : {AtmosphereNvPanel, WaterNvPanel, WasteNvPanel})
            WireSummaryView(view);
        WireSiteView(AtmospherePanel);
        // In both site views, a request to change permits opens the same permit manager as the
        // ribbon.
        connect(AtmospherePanel, &TFraAtmospherePanel::OnNeedChangeCert, this, &TFrmMain::btnPermitsClick);
        WireSiteView(WaterPanel);
        connect(WaterPanel, &TFraWaterPanel::OnNeedChangePermits, this, &TFrmMain::btnPermitsClick);
        WireWasteView();
        connect(TransportNvPanel, &TFraMainTransportPanel::OnNeedChangeFactors, this, &TFrmMain::btnFactorsClick);
        connect(TransportNvPanel, &TFraMainTransportPanel::OnNeedUpdateTray, this, &TFrmMain::UpdateTray);
    }
    // This is called on every WireViews call, but it has its own guard.
    PrepareGrids();
}

void TFrmMain::WireOktmoView()
{
    connect(OKTMOPanel, &TFraMainOKTMOPanel::OnNeedRemoveOktmoNode, m_sideBar, &TFraSideBar::RemoveOktmoNode);
    connect(OKTMOPanel, &TFraMainOKTMOPanel::OnNeedAddNvNode, this,
            [this](int nvId) { m_sideBar->AddNvNode(nvId, false); });
    connect(OKTMOPanel, &TFraMainOKTMOPanel::OnNeedRemoveNvNode, m_sideBar, &TFraSideBar::RemoveNvNode);
    connect(OKTMOPanel, &TFraMainOKTMOPanel::OnNeedAddPromNode, this,
            [this](int promId) { m_sideBar->AddPromNode(promId, false); });
    connect(OKTMOPanel, &TFraMainOKTMOPanel::OnNeedUpdateTray, this, &TFrmMain::UpdateTray);
}

void TFrmMain::WireWasteView()
{
    connect(WastePanel, &TFraWastePanel::OnNeedRemovePromNode, m_sideBar, &TFraSideBar::RemovePromNode);
    connect(WastePanel, &TFraWastePanel::OnNeedUpdatePromNode, m_sideBar, &TFraSideBar::UpdatePromNode);
    connect(WastePanel, &TFraWastePanel::OnNeedChangeFactors, this, &TFrmMain::btnFactorsClick);
    connect(WastePanel, &TFraWastePanel::OnNeedChangePermits, this, &TFrmMain::btnPermitsClick);
    connect(WastePanel, &TFraWastePanel::OnNeedUpdateTray, this, &TFrmMain::UpdateTray);
}

void TFrmMain::WireSummaryView(TFraMainNvPanel* view)
{
    connect(view, &TFraMainNvPanel::OnNeedAddPromNode, this,
            [this](int promId) { m_sideBar->AddPromNode(promId, false); });
    connect(view, &TFraMainNvPanel::OnNeedRefreshTree, this, &TFrmMain::RefreshTree);
    connect(view, &TFraMainNvPanel::OnNeedUpdateTray, this, &TFrmMain::UpdateTray);
}

void TFrmMain::WireSiteView(TFraSitePanel* view)
{
    connect(view, &TFraSitePanel::OnNeedChangeFactors, this, &TFrmMain::btnFactorsClick);
    connect(view, &TFraSitePanel::OnNeedRemovePromNode, m_sideBar, &TFraSideBar::RemovePromNode);
    connect(view, &TFraSitePanel::OnNeedUpdatePromNode, m_sideBar, &TFraSideBar::UpdatePromNode);
    connect(view, &TFraSitePanel::OnNeedUpdateTray, this, &TFrmMain::UpdateTray);
}

void TFrmMain::RefreshTree()
{
    // The wait window stays up while the tree is rebuilt for the current organisation, and closes
    // when the method returns.
    const auto wait = TFrmWait::Show();
    m_sideBar->Update(m_orgId);
}

void TFrmMain::PrepareGrids()
{
    if (m_gridsPrepared)
        return;
    m_gridsPrepared = true;
    // Only the quarter grid's setup is logged, with one event before it and one after.
    TcLogger::Event(QStringLiteral("Квартал"));
    QuarterPanel->InitGrid();
    TcLogger::Event(QStringLiteral("Успешно"));
    for (TFraMainNvPanel* view : {AtmosphereNvPanel, WaterNvPanel, WasteNvPanel})
        view->InitGrid();
    AtmospherePanel->Initialize();
    WaterPanel->Initialize();
    WastePanel->Initialize();
    TransportNvPanel->Initialize();
}

QWidget* TFrmMain::CurrentView() const
{
    return m_views->currentWidget();
}

void TFrmMain::FocusNode(int level, int nodeType, int id, bool force)
{
    // The coefficient set is rebuilt on every focus, even when the same node is refocused. A
    // negative id or level leaves it null.
    InitFactors(id, level);
    // A forced focus first shows the empty page. If the level has no view, the empty page stays
    // shown.
    if (force)
        HideAllPanels();
    // Levels 0 and 1 remove the status panels. Deeper levels make sure three exist, and keep any
    // already there.
    if (level <= 1)
        ClearTray();
    else
        ReInitTray();

    // The active view is set before its Update, so UpdateTray accepts the texts this view sends
    // during the refresh and rejects those of the view it replaces.
    m_activeView = ViewFor(level, nodeType);
    switch (level) {
    case 0:
        OrgPanel->UpdateData(id);
        break;
    case 1:
        YearPanel->Update(id);
        break;
    case 2:
        QuarterPanel->Update(id);
        break;
    case 3:
        OKTMOPanel->Update(id);
        break;
    case 4:
        if (auto* summary = qobject_cast<TFraMainNvPanel*>(m_activeView))
            summary->Update(id);
        else if (m_activeView == TransportNvPanel)
            TransportNvPanel->Update(id, m_factors.get());
        break;
    case 5:
        // The atmosphere and water views are both reached through their shared site class. Waste
        // is handled on its own.
        if (auto* site = qobject_cast<TFraSitePanel*>(m_activeView))
            site->Update(id);
        else if (m_activeView == WastePanel)
            WastePanel->Update(id);
        break;
    default:
        break;
    }
    // Levels outside 0 to 5 leave m_activeView null, so the stack keeps whatever it showed.
    if (m_activeView)
        m_views->setCurrentWidget(m_activeView);
}

QWidget* TFrmMain::ViewFor(int level, int nodeType) const
{
    switch (level) {
    case 0:
        return OrgPanel;
    case 1:
        return YearPanel;
    case 2:
        return QuarterPanel;
    case 3:
        return OKTMOPanel;
    case 4:
        if (nodeType == kTransport)
            return TransportNvPanel;
        // Example: level 4 with kind 4, or with an unknown kind such as 7, gives WasteNvPanel.
        return nodeType == kAir ? AtmosphereNvPanel : nodeType == kWater ? WaterNvPanel : WasteNvPanel;
    case 5:
        if (nodeType == kAir)
            return AtmospherePanel;
        if (nodeType == kWater)
            return WaterPanel;
        return WastePanel;
    default:
        return nullptr;
    }
}

void TFrmMain::InitFactors(int id, int level)
{
    // The old set is dropped first, so a skipped build leaves null rather than the previous node's
    // coefficients.
    m_factors.reset();
    if (id < 0 || level < 0)
        return;
    m_factors = TcFactors::Get(id, level);
    m_factors->Init();
}

void TFrmMain::HideAllPanels()
{
    m_views->setCurrentWidget(m_emptyView);
}

void TFrmMain::ClearTray()
{
    // Deleting the labels also removes them from the status bar.
    qDeleteAll(m_tray);
    m_tray.clear();
}

void TFrmMain::ReInitTray()
{
    // Moving between deeper levels keeps the same three labels and their texts.
    if (m_tray.size() == 3)
        return;
    ClearTray();
    // The first two panels get minimum widths. The third has width 0, which means no minimum and a
    // stretch of 1, so it fills the rest of the bar.
    const int widths[] = {128, 130, 0};
    for (int i = 0; i < 3; ++i) {
        auto* panel = new QLabel(statusBar());
        panel->setObjectName(QStringLiteral("sbPanel%1").arg(i + 1));
        if (widths[i] > 0)
            panel->setMinimumWidth(widths[i]);
        statusBar()->addWidget(panel, widths[i] > 0 ? 0 : 1);
        m_tray.append(panel);
    }
}

// Only the focused node's view speaks to the status panels: a view that refreshes
// itself after handing the focus on (the year view after adding a quarter)
// must not overwrite its successor's texts.
void TFrmMain::UpdateTray(const QString& first, const QString& second, const QString& third)
{
    // Direct calls with no sender are accepted. While fewer than three panels exist (levels 0 and
    // 1), the texts are dropped.
    if (m_tray.size() != 3 || (sender() && sender() != m_activeView))
        return;
    m_tray[0]->setText(first);
    m_tray[1]->setText(second);
    m_tray[2]->setText(third);
}

QStringList TFrmMain::TrayTexts() const
{
    QStringList texts;
    for (const QLabel* panel : m_tray)
        texts.append(panel->text());
    return texts;
}

void TFrmMain::ShowHide(bool showed)
{
    // Handle 1 is the one between the tree and the views. It is hidden and disabled while the tree
    // is folded, so the user cannot drag the folded tree wider.
    QSplitterHandle* handle = m_splitter->handle(1);
    handle->setEnabled(showed);
    handle->setVisible(showed);
    // The panel narrows itself right after telling; the splitter must not
    // hold it at its old width meanwhile.
    if (showed) {
        m_sideBar->setMinimumWidth(0);
        m_sideBar->setMaximumWidth(QWIDGETSIZE_MAX);
    } else {
        m_sideBar->setFixedWidth(TFraSideBar::FoldedWidth);
    }
    // Example: in a 1280-wide splitter, folding gives sizes {FoldedWidth, 1280 - FoldedWidth}.
    // qMax keeps the views' share at 0 or more when the splitter is narrower than the tree.
    const int total = m_splitter->width();
    const int side = showed ? m_sideBar->RestoreWidth() : TFraSideBar::FoldedWidth;
    m_splitter->setSizes({side, qMax(0, total - side)});
}

void TFrmMain::RefreshCurrentView()
{
    const int level = m_sideBar->GetLevel();
    // A negative level means no node is focused, so there is nothing to refresh.
    if (level < 0)
        return;
    // Passing false refreshes the view in place, without showing the empty page in between.
    FocusNode(level, m_sideBar->GetTypeNv(), m_sideBar->GetId(), false);
}

QVector<DataGrid*> TFrmMain::DataGrids() const
{
    // Eight grids; the organisation, year and OKTMO views contribute none.
    return {QuarterPanel->Grid(), AtmosphereNvPanel->Grid(), TransportNvPanel->Grid(), WaterNvPanel->Grid(),
            WasteNvPanel->Grid(), AtmospherePanel->Grid(),   WaterPanel->Grid(),       WastePanel->Grid()};
}

void TFrmMain::btnFactorsClick()
{
    m_sideBar->FocusTree();
    const int id = m_sideBar->GetId();
    // With no focused node, or no coefficient set, the command does nothing.
    if (id < 0 || !m_factors)
        return;
    TFrmFactors dialog(this, id, m_sideBar->GetLevel(), m_factors.get(), m_sideBar->GetTypeNv());
    // Only an accepted dialog causes the view to reload.
    if (dialog.exec() == QDialog::Accepted)
        RefreshCurrentView();
}

// The permits of the organisation, bound to the focused site when there is
// one; that site's rows are recounted afterwards, whatever was changed.
void TFrmMain::btnPermitsClick()
{
    m_sideBar->FocusTree();
    // At level 5 the permits are bound to the focused site. Everywhere else, -1 opens them for the
    // whole organisation.
    const int promId = m_sideBar->GetLevel() == 5 ? m_sideBar->GetId() : -1;
    {
        TFrmSertificate dialog(this, promId, m_orgId);
        connect(&dialog, &TFrmSertificate::OnNeedRefreshProm, this, &TFrmMain::RefreshPermitLines);
        dialog.exec();
    }
    if (promId < 0)
        return;
    TcMainOps::RecountSite(promId);
    RefreshCurrentView();
}

// The site view behind the permit manager shows the mappings as they are now.
void TFrmMain::RefreshPermitLines()
{
    if (auto* site = qobject_cast<TFraSitePanel*>(m_activeView))
        site->UpdatePermits();
    else if (m_activeView == WastePanel)
        WastePanel->UpdatePermits();
}

void TFrmMain::btnOrgManagerClick()
{
    m_sideBar->FocusTree();
    m_orgManager->SelectOrg(true, this);
    // A cancelled choice keeps the current organisation and leaves the tree as it is.
    if (m_orgManager->Cancelled())
        return;
    m_orgId = m_orgManager->OrgId();
    m_sideBar->Update(m_orgId);
}

void TFrmMain::btnObjectManagerClick()
{
    m_sideBar->FocusTree();
    {
        TFrmPromManager manager(this, QString(), -1, m_orgId);
        manager.exec();
    }
    {
        // The window stays disabled only while the tree is rebuilt, and is enabled again when the
        // scope ends.
        const TcDisabledScope disabled(this);
        RefreshTree();
    }
    // This later showing does not start the start timer again, because m_firstShow is already
    // false.
    show();
}

void TFrmMain::btnXmlExportClick()
{
    m_sideBar->FocusTree();
    // Without any calculation, the export dialog is not opened.
    if (!TFrmXMLExport::HasQuarters(m_orgId)) {
        TErMessage::Warning(QStringLiteral("Вы не создали ни одного расчета."), this);
        return;
    }
    TFrmXMLExport dialog(this, m_orgId, m_sideBar->GetCurrentYear(), m_sideBar->GetCurrentQuarter());
    // The export's worker uses the database: the grids must not read it.
    std::vector<std::unique_ptr<DataGridFreeze>> frozen;
    for (DataGrid* grid : DataGrids())
        frozen.push_back(std::make_unique<DataGridFreeze>(grid));
    dialog.exec();
}

// The quarter to print: the focused node's quarter; from a year, its last
// quarter; from the organisation, the newest one (the user then chooses);
// 0 when there is none.
int TFrmMain::PrintQuarterId() const
{
    return TcMainReads::PrintQuarterId(m_orgId, m_sideBar->GetLevel(), m_sideBar->GetCurrentYear(),
                                       m_sideBar->GetCurrentQuarter());
}

void TFrmMain::btnExcelExportClick()
{
    m_sideBar->FocusTree();
    int quarterId = PrintQuarterId();
    // A level of 0 or less, with a quarter found, lets the user pick the quarter to print;
    // cancelling that choice prints nothing.
    if (quarterId > 0 && m_sideBar->GetLevel() <= 0) {
        TFrmSelectQuarter choice(this, m_orgId);
        if (choice.exec() != QDialog::Accepted)
            return;
        quarterId = choice.SelectedQuarterId();
    }
    // Covers both cases where no quarter was found: none from the tree, and none chosen.
    if (quarterId <= 0) {
        TErMessage::Warning(QStringLiteral("Вы не создали ни одного расчета."), this);
        return;
    }
    TcPrintExport report(quarterId);
    {
        // The wait window closes before an error is shown or the file is opened.
        const auto wait = TFrmWait::Show();
        report.Perform();
    }
    // A non-empty error message means the report is not opened.
    if (!report.LastError().isEmpty()) {
        TErMessage::Error(report.LastError(), this);
        return;
    }
    TcReportPlace::OpenFile(report.GetTargetPath(), this);
}

void TFrmMain::btnReportFolderClick()
{
    m_sideBar->FocusTree();
    // Example: at level 2 the path becomes the base folder, then "Отчеты", then the current year
    // number, then "<quarter> кв". At level 1 the path stops at the year, and at level 0 or less
    // it stops at "Отчеты".
    QString folder = QDir(TXMLExport::BaseFolder()).filePath(QStringLiteral("Отчеты"));
    const int level = m_sideBar->GetLevel();
    if (level > 0)
        folder += QLatin1Char('/') + QString::number(m_sideBar->GetCurrentYear());
    if (level > 1)
        folder += QLatin1Char('/') + QString::number(m_sideBar->GetCurrentQuarter()) + QStringLiteral(" кв");
    // Missing folders on the path are created, so the folder exists before it is opened.
    QDir().mkpath(folder);
    TcReportPlace::OpenFolder(folder, this);
}

void TFrmMain::btnUpdateClick()
{
    CheckUpdates(false);
}

void TFrmMain::btnSettingsClick()
{
    m_sideBar->FocusTree();
    TFrmSettings settings(this, m_orgId);
    settings.exec();
    // The view is refreshed however the settings window was closed.
    RefreshCurrentView();
}

void TFrmMain::btnHelpClick()
{
    m_sideBar->FocusTree();
    // The help file is looked up in the shared data folder of the current data location.
    const QString help = QDir(TcDataLocation::Current().shared).filePath(QStringLiteral("help.pdf"));
    if (!QFileInfo::exists(help)) {
        TErMessage::Error(
            QStringLiteral("Файл справки не найден. Необходимо обновить программу ( Сервис > Обновление )."), this);
        return;
    }
    // If no application opens the file, the window offering a PDF reader download is shown.
    if (!TcDesktop::OpenFile(help)) {
        TFrmHelpReader reader(this);
        reader.exec();
    }
}

void TFrmMain::btnAboutClick()
{
    m_sideBar->FocusTree();
    TFrmAbout about(this);
    about.exec();
}

void TFrmMain::SetClosingSilently(bool silently)
{
    m_closingSilently = silently;
}

bool TFrmMain::ClosingSilently() const
{
    return m_closingSilently;
}

bool TFrmMain::WasClosed() const
{
    return m_closed;
}

void TFrmMain::closeEvent(QCloseEvent* event)
{
    // A silent close skips the question. Any answer other than yes ignores the event, and the
    // window stays open.
    if (!m_closingSilently
        && TErMessage::YesNo(QStringLiteral("Завершить работу программы?"), this) != TErMessage::mrYes) {
        event->ignore();
        return;
    }
    // m_closed is set only when a close is accepted. Closed is emitted after the event has been
    // accepted.
    m_closed = true;
    event->accept();
    Q_EMIT Closed();
}
