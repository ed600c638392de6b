#pragma once

#include <QMainWindow>
#include <QRect>
#include <QVector>

#include <memory>

class DataGrid;
class QLabel;
class QSplitter;
class QTimer;
class TcFactors;
class TcMainRibbon;
class TcViewStack;
class TFraAtmospherePanel;
class TFraMainNvPanel;
class TFraMainOKTMOPanel;
class TFraMainOrgPanel;
class TFraMainQuarterPanel;
class TFraMainTransportPanel;
class TFraMainYearPanel;
class TFraSideBar;
class TFraSitePanel;
class TFraWaterPanel;
class TFraWastePanel;
class TOrgManager;

// The main window: the navigation tree on the left, the view of the focused
// node on the right, the commands above and three status panels below.
// Created disabled; Init runs before the message loop and the start timer
// once after the first showing. Closing asks the user for confirmation unless
// a start-up step has set "closing silently". Owned by TMainFormController.
class TFrmMain : public QMainWindow
{
    Q_OBJECT

public:
    explicit TFrmMain(QWidget* parent = nullptr);
    ~TFrmMain() override;

    // Start-up work that runs before the message loop.
    void Init();

    void SetClosingSilently(bool silently);
    bool ClosingSilently() const;
    // True once a close has been accepted.
    bool WasClosed() const;

    int CurrentOrgId() const { return m_orgId; }
    TFraSideBar* SideBar() const { return m_sideBar; }
    TcMainRibbon* Ribbon() const { return m_ribbon; }
    // The view shown on the right.
    QWidget* CurrentView() const;
    // The coefficient set of the focused node; null before the first focus.
    const TcFactors* Factors() const { return m_factors.get(); }
    // The texts of the status panels (none at the organisation and year levels).
    QStringList TrayTexts() const;

    // The start timer's work, for tests that do not run the event loop.
    void RunStart();

    // Where the window opens on a screen whose work area is the given one:
    // its normal geometry, and whether it opens maximized.
    struct TOpening
    {
        QRect normal;
        bool maximized = false;
    };
    static TOpening Opening(const QRect& area);

Q_SIGNALS:
    void Closed();

protected:
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void CreateWidgets();
    void CreateViews();
    void FitToScreen();
    void ConnectCommands();
    void WireViews();
    void WireOktmoView();
    void WireSummaryView(TFraMainNvPanel* view);
    void WireSiteView(TFraSitePanel* view);
    void WireWasteView();
    void RefreshTree();
    void PrepareGrids();
    void CheckUpdates(bool silent);
    bool RunRepairWizards();
    void ShowUpdatesHistory();
    void EnsureOrganisation();

    void FocusNode(int level, int nodeType, int id, bool force);
    QWidget* ViewFor(int level, int nodeType) const;
    void InitFactors(int id, int level);
    void HideAllPanels();
    void ClearTray();
    void ReInitTray();
    void UpdateTray(const QString& first, const QString& second, const QString& third);
    void ShowHide(bool showed);
    void RefreshCurrentView();
    void RefreshPermitLines();
    QVector<DataGrid*> DataGrids() const;

    void btnFactorsClick();
    void btnPermitsClick();
    void btnOrgManagerClick();
    void btnObjectManagerClick();
    void btnXmlExportClick();
    int PrintQuarterId() const;
    void btnExcelExportClick();
    void btnReportFolderClick();
    void btnUpdateClick();
    void btnSettingsClick();
    void btnHelpClick();
    void btnAboutClick();

    TcMainRibbon* m_ribbon = nullptr;
    QSplitter* m_splitter = nullptr;
    TFraSideBar* m_sideBar = nullptr;
    TcViewStack* m_views = nullptr;
    TFraMainOrgPanel* OrgPanel = nullptr;
    TFraMainYearPanel* YearPanel = nullptr;
    TFraMainQuarterPanel* QuarterPanel = nullptr;
    TFraMainOKTMOPanel* OKTMOPanel = nullptr;
    TFraMainNvPanel* AtmosphereNvPanel = nullptr;
    TFraMainTransportPanel* TransportNvPanel = nullptr;
    TFraMainNvPanel* WaterNvPanel = nullptr;
    TFraMainNvPanel* WasteNvPanel = nullptr;
    TFraAtmospherePanel* AtmospherePanel = nullptr;
    TFraWaterPanel* WaterPanel = nullptr;
    TFraWastePanel* WastePanel = nullptr;
    QWidget* m_emptyView = nullptr;
    // The view of the focused node, shown once it is refreshed.
    QWidget* m_activeView = nullptr;
    QVector<QLabel*> m_tray;
    QTimer* tmrStart = nullptr;

    std::unique_ptr<TcFactors> m_factors;
    std::unique_ptr<TOrgManager> m_orgManager;
    int m_orgId = 0;
    bool m_closingSilently = false;
    bool m_closed = false;
    bool m_firstShow = true;
    bool m_wired = false;
    bool m_gridsPrepared = false;
};
