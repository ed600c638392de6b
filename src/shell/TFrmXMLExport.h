#pragma once

#include <QDialog>
#include <QPointer>

#include <memory>

class QComboBox;
class QLabel;
class QProgressBar;
class QPushButton;
class QWidget;
class TExportThread;
class TXMLExport;

// The modal dialog "Электронный отчет": the user picks a year, a quarter and
// a report format, and the chosen exporter writes the report on a worker
// thread while the dialog shows its progress.
// Ownership: the dialog owns the exporter from "Создать" until the end of the
// export (or a failed Check); the thread frees itself after it finished and
// never frees the exporter. While the thread runs, the dialog touches neither
// the data database nor the exporter; the thread reaches the dialog only
// through queued signals, and closing is refused. An export that stopped on
// an error is reported in an error box and the dialog stays open; only a
// finished one names the file or folder written and asks whether to open
// the folder (TcReportPlace, which says so when that cannot be done).
class TFrmXMLExport : public QDialog
{
    Q_OBJECT

public:
    TFrmXMLExport(QWidget* owner, int orgId, int year, int quarter);
    ~TFrmXMLExport() override;

    // The organisation has at least one quarter: the dialog is worth opening.
    static bool HasQuarters(int orgId);

    // The portal addresses quoted in the help text (build settings).
    static QString FederalPortal();
    static QString RegionalPortal();
    static QString HelpText();

    // True from the start of an export until its end has been handled.
    bool IsExporting() const;

    // Escape, the window's close button and "Закрыть" all end here.
    void reject() override;

private Q_SLOTS:
    void comboYearChange();
    void btnCreateClick();
    void btnCancelClick();
    void btnHelpClick();
    void ThreadProgress(int progress, const QString& text);
    // Within a long step the bar counts thousandths of a step.
    void ThreadStepProgress(int step, int permille);
    void ThreadTerminated();

private:
    void CreateWidgets();
    QWidget* CreateControlsPanel();
    QWidget* CreateButtonBar();
    QWidget* CreateProgressPanel();
    void FillYears();
    int PreselectedQuarter() const;
    std::unique_ptr<TXMLExport> CreateExporter(int quarterId) const;
    void StartExport();
    void ShowProgress(bool exporting);
    bool FormCloseQuery();

    int orgId;
    int year;
    int quarter;
    QPointer<TExportThread> thread;
    std::unique_ptr<TXMLExport> exporter;

    QWidget* pnlControls = nullptr;
    QComboBox* comboYear = nullptr;
    QComboBox* comboQuarter = nullptr;
    QComboBox* lstReportType = nullptr;
    QPushButton* btnHelp = nullptr;
    QPushButton* btnCreate = nullptr;
    QPushButton* btnCancel = nullptr;
    QWidget* pnlProgress = nullptr;
    QLabel* lblExport = nullptr;
    QProgressBar* progressExport = nullptr;
    // The exporter's step count, and how many bar units make one step (1
    // until a step reports progress within itself).
    int m_steps = 0;
    int m_unitsPerStep = 1;
    int m_lastStep = 0;
};
