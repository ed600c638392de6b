/*
 * Lists the components that TcUpdateManager reports as needing an update, in an in-memory DataSet
 * shown by a read-only DataGrid, then runs the update and follows its progress. The manager's
 * signals drive the view: UpdatingChanged hides the button panel, StageChanged shows the stage
 * label and resets the bar, and Progress sets the bar directly. CheckUpdates runs before the
 * dialog is shown. While the manager reports Updating, reject and closeEvent keep the dialog open.
 */
#include "shell/TFrmUpdater.h"

#include "ops/rows/TcMemoryTable.h"
#include "platform/data/DataSet.h"
#include "platform/grid/DataGrid.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

const QString kSubject = QStringLiteral("subject");
const QString kFromDate = QStringLiteral("from_date");
const QString kToDate = QStringLiteral("to_date");

} // namespace

// memTable is made in the initializer list and opened with its three columns before CreateWidgets
// binds the grid to it; the signals are connected afterwards, since pbProgress exists only then.
TFrmUpdater::TFrmUpdater(QWidget* owner) : QDialog(owner), memTable(std::make_unique<DataSet>())
{
    setObjectName(QStringLiteral("TFrmUpdater"));
    setWindowTitle(QStringLiteral("Обновление программы Tundravis"));
    TcMemoryTable::Open(*memTable, {kSubject, kFromDate, kToDate}, {});
    CreateWidgets();
    connect(&m_manager, &TcUpdateManager::UpdatingChanged, this, &TFrmUpdater::UpdatingChange);
    connect(&m_manager, &TcUpdateManager::StageChanged, this, &TFrmUpdater::StageChange);
    connect(&m_manager, &TcUpdateManager::Progress, pbProgress, &QProgressBar::setValue);
}

// The grid lets go of the table before the table goes.
TFrmUpdater::~TFrmUpdater()
{
    gridUpdates->setDataSet(nullptr);
}

void TFrmUpdater::CreateWidgets()
{
    auto* layout = new QVBoxLayout(this);
    gridUpdates = new DataGrid(this);
    gridUpdates->setObjectName(QStringLiteral("gridUpdates"));
    gridUpdates->setAccessibleGridName(QStringLiteral("Доступные обновления"));
    gridUpdates->setColumns({GridColumn::Of(kSubject, QStringLiteral("Компонент"), 280),
                             GridColumn::Of(kFromDate, QStringLiteral("Установленная версия"), 150),
                             GridColumn::Of(kToDate, QStringLiteral("Новая версия"), 150)});
    gridUpdates->setReadOnlyList(true);
    gridUpdates->setFooterVisible(false);
    gridUpdates->setDataSet(memTable.get());
    gridUpdates->setMinimumSize(600, 130);
    layout->addWidget(gridUpdates, 1);

    lblProgress = new QLabel(this);
    lblProgress->setObjectName(QStringLiteral("lblProgress"));
    lblProgress->hide();
    layout->addWidget(lblProgress);
    pbProgress = new QProgressBar(this);
    pbProgress->setObjectName(QStringLiteral("pbProgress"));
    pbProgress->setAccessibleName(QStringLiteral("Ход загрузки обновлений"));
    // The bar takes Progress values on a 0 to 100 scale and stays hidden until StageChange shows
    // it.
    pbProgress->setRange(0, 100);
    pbProgress->hide();
    layout->addWidget(pbProgress);
    layout->addWidget(CreateButtonPanel());
}

QWidget* TFrmUpdater::CreateButtonPanel()
{
    pnlButtons = new QWidget(this);
    pnlButtons->setObjectName(QStringLiteral("pnlButtons"));
    btnCreate = new QPushButton(QStringLiteral("Обновить"), pnlButtons);
    btnCreate->setObjectName(QStringLiteral("btnCreate"));
    btnCreate->setDefault(true);
    btnCancel = new QPushButton(QStringLiteral("Отмена"), pnlButtons);
    btnCancel->setObjectName(QStringLiteral("btnCancel"));
    btnCancel->setAutoDefault(false);
    auto* buttons = new QHBoxLayout(pnlButtons);
    buttons->setContentsMargins(0, 0, 0, 0);
    buttons->addStretch(1);
    buttons->addWidget(btnCreate);
    buttons->addWidget(btnCancel);
    connect(btnCreate, &QPushButton::clicked, this, &TFrmUpdater::btnCreateClick);
    connect(btnCancel, &QPushButton::clicked, this, &TFrmUpdater::btnCancelClick);
    return pnlButtons;
}

bool TFrmUpdater::CheckUpdates(QWidget* frmWait, bool silent)
{
    // The connection lasts only for the check: a wait window passed by the caller is hidden when
    // the manager signals it, and a null one is skipped.
    const QMetaObject::Connection hiding = connect(&m_manager, &TcUpdateManager::WaitHidden, this, [frmWait] {
        if (frmWait)
            frmWait->hide();
    });
    const bool newer = m_manager.CheckUpdates(silent);
    disconnect(hiding);
    // The rows are refreshed whatever the check returned.
    ShowComponents(m_manager.Components());
    return newer;
}

void TFrmUpdater::ShowComponents(const QList<TcUpdateComponent>& components)
{
    // Emptying first lets repeated checks replace the rows instead of adding to them; components
    // that need no update are left out.
    memTable->EmptyDataSet();
    for (const TcUpdateComponent& component : components) {
        if (!component.need)
            continue;
        memTable->Append();
        memTable->FieldByName(kSubject).SetValue(component.subject);
        memTable->FieldByName(kFromDate).SetValue(component.installed);
        memTable->FieldByName(kToDate).SetValue(component.offered);
        memTable->Post();
    }
    memTable->First();
}

void TFrmUpdater::btnCreateClick()
{
    // Accepted only when the manager's Update reports success.
    done(m_manager.Update() ? QDialog::Accepted : QDialog::Rejected);
}

void TFrmUpdater::btnCancelClick()
{
    // Goes straight to the base reject; the button sits on the panel that is hidden while
    // updating.
    QDialog::reject();
}

// Escape and the window's close button end here too.
void TFrmUpdater::reject()
{
    if (Updating())
        return;
    QDialog::reject();
}

void TFrmUpdater::closeEvent(QCloseEvent* event)
{
    if (Updating()) {
        // Ignoring the event keeps the window open while an update runs.
        event->ignore();
        return;
    }
    QDialog::closeEvent(event);
}

void TFrmUpdater::UpdatingChange(bool updating)
{
    pnlButtons->setVisible(!updating);
}

void TFrmUpdater::StageChange(const QString& label)
{
    lblProgress->setText(label);
    lblProgress->show();
    pbProgress->show();
    // Each stage starts the bar again from 0.
    pbProgress->setValue(0);
}
