#pragma once

#include "update/TcUpdateManager.h"

#include <QDialog>

#include <memory>

class DataGrid;
class DataSet;
class QCloseEvent;
class QLabel;
class QProgressBar;
class QPushButton;
class QWidget;

// The modal dialog "Обновление программы Tundravis": the components the
// update server offers in newer versions, and "Обновить", which downloads
// and installs them with a progress label and bar. The work is done by
// TcUpdateManager; while it runs the button panel is hidden and the dialog
// cannot be closed. It ends with Accepted once everything is installed,
// Rejected when cancelled or when a step failed.
class TFrmUpdater : public QDialog
{
    Q_OBJECT

public:
    explicit TFrmUpdater(QWidget* owner);
    ~TFrmUpdater() override;

    // The check: true when something is newer and the dialog should be
    // shown. The wait window (may be null) is hidden before a message.
    bool CheckUpdates(QWidget* frmWait, bool silent);

    // The rows of the components that need an update.
    void ShowComponents(const QList<TcUpdateComponent>& components);

    bool Fail() const { return m_manager.Fail(); }
    bool NeedReboot() const { return m_manager.NeedReboot(); }
    bool Updating() const { return m_manager.Updating(); }
    TcUpdateManager& Manager() { return m_manager; }

public Q_SLOTS:
    void reject() override;

protected:
    void closeEvent(QCloseEvent* event) override;

private Q_SLOTS:
    void btnCreateClick();
    void btnCancelClick();
    void UpdatingChange(bool updating);
    void StageChange(const QString& label);

private:
    void CreateWidgets();
    QWidget* CreateButtonPanel();

    TcUpdateManager m_manager;
    std::unique_ptr<DataSet> memTable;
    DataGrid* gridUpdates = nullptr;
    QLabel* lblProgress = nullptr;
    QProgressBar* pbProgress = nullptr;
    QWidget* pnlButtons = nullptr;
    QPushButton* btnCreate = nullptr;
    QPushButton* btnCancel = nullptr;
};
