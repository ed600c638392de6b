/*
 * Lists the organisations from TcOrganisationReads and keeps the bold name label and the Select
 * and Delete buttons in step with the current row. On a choice it stores the row's id and name for
 * SelectedId and SelectedName and then accepts. Adding runs TFrmCreateOrg and chooses the new
 * organisation at once; deleting asks first, removes through TcOrgOps and reloads. Each rebuild of
 * the list goes through LoadList.
 */
#include "shell/TFrmSelectOrg.h"

#include "base/TcVersion.h"
#include "base/log/TErMessage.h"
#include "ops/org/TcOrgOps.h"
#include "ops/org/TcOrganisationReads.h"
#include "views/org/TFrmCreateOrg.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

// CreateWidgets must come first, because LoadList fills lstOrg and updates lblName and the
// buttons.
TFrmSelectOrg::TFrmSelectOrg(QWidget* owner, bool silentClose) : QDialog(owner), silentClose(silentClose)
{
    setObjectName(QStringLiteral("TFrmSelectOrg"));
    setWindowTitle(Caption());
    CreateWidgets();
    LoadList();
}

QString TFrmSelectOrg::Caption()
{
    return QStringLiteral("Tundravis: Расчет платы за НВОС – Менеджер организаций");
}

void TFrmSelectOrg::CreateWidgets()
{
    auto* layout = new QVBoxLayout(this);
    auto* body = new QHBoxLayout;
    auto* left = new QVBoxLayout;
    lstOrg = new QListWidget(this);
    lstOrg->setObjectName(QStringLiteral("lstOrg"));
    lstOrg->setAccessibleName(QStringLiteral("Организации"));
    lstOrg->setSelectionMode(QAbstractItemView::SingleSelection);
    lstOrg->setMinimumSize(420, 260);
    left->addWidget(lstOrg, 1);
    lblName = new QLabel(this);
    lblName->setObjectName(QStringLiteral("lblName"));
    lblName->setWordWrap(true);
    QFont bold = lblName->font();
    bold.setBold(true);
    lblName->setFont(bold);
    left->addWidget(lblName);
    body->addLayout(left, 1);

    auto* buttons = new QVBoxLayout;
    // Auto-default is off for every button, so Enter goes only to btnSelect, the one default
    // button.
    const auto button = [&](const QString& text, const char* name, const QString& hint) {
        auto* result = new QPushButton(text, this);
        result->setObjectName(QLatin1String(name));
        result->setToolTip(hint);
        result->setAutoDefault(false);
        buttons->addWidget(result);
        return result;
    };
    btnSelect = button(QStringLiteral("Выбрать"), "btnSelect", QStringLiteral("Выбрать организацию"));
    btnSelect->setDefault(true);
    btnAdd = button(QStringLiteral("Добавить"), "btnAdd", QStringLiteral("Добавить организацию"));
    btnDelete = button(QStringLiteral("Удалить"), "btnDelete", QStringLiteral("Удалить организацию"));
    buttons->addStretch(1);
    btnClose = button(QStringLiteral("Закрыть"), "btnClose", QString());
    body->addLayout(buttons);
    layout->addLayout(body, 1);

    lblVersion = new QLabel(QStringLiteral("Версия программы: ") + TcVersion::Program(), this);
    lblVersion->setObjectName(QStringLiteral("lblVersion"));
    layout->addWidget(lblVersion);

    connect(btnSelect, &QPushButton::clicked, this, &TFrmSelectOrg::btnSelectClick);
    connect(btnAdd, &QPushButton::clicked, this, &TFrmSelectOrg::btnAddClick);
    connect(btnDelete, &QPushButton::clicked, this, &TFrmSelectOrg::btnDeleteClick);
    connect(btnClose, &QPushButton::clicked, this, &TFrmSelectOrg::reject);
    // A double-click chooses a row just as Select does; the slots take no arguments, so the item
    // and row that the signals carry are dropped.
    connect(lstOrg, &QListWidget::itemDoubleClicked, this, &TFrmSelectOrg::btnSelectClick);
    connect(lstOrg, &QListWidget::currentRowChanged, this, &TFrmSelectOrg::lstOrgCurrentChanged);
}

// Rebuilds the list and keeps each id under Qt::UserRole for CurrentId. The row with currentId
// becomes current, or row 0 when no row matches, as with the default -1. With ids 4, 7 and 9 and
// currentId 7, row 1 is current.
void TFrmSelectOrg::LoadList(int currentId)
{
    lstOrg->clear();
    int current = 0;
    for (const TcOrganisationReads::Entry& org : TcOrganisationReads::List()) {
        auto* item = new QListWidgetItem(org.text, lstOrg);
        item->setData(Qt::UserRole, org.id);
        if (org.id == currentId)
            current = lstOrg->count() - 1;
    }
    if (lstOrg->count() > 0)
        lstOrg->setCurrentRow(current);
    // Called directly because an empty list sets no row, yet the label must still be cleared and
    // the buttons disabled.
    lstOrgCurrentChanged();
}

void TFrmSelectOrg::UpdateButtons()
{
    const bool hasRows = lstOrg->count() > 0;
    btnSelect->setEnabled(hasRows);
    btnDelete->setEnabled(hasRows);
}

void TFrmSelectOrg::lstOrgCurrentChanged()
{
    lblName->setText(CurrentTitle());
    UpdateButtons();
}

int TFrmSelectOrg::CurrentId() const
{
    const QListWidgetItem* item = lstOrg->currentItem();
    return item ? item->data(Qt::UserRole).toInt() : -1;
}

QString TFrmSelectOrg::CurrentTitle() const
{
    const QListWidgetItem* item = lstOrg->currentItem();
    return item ? item->text() : QString();
}

void TFrmSelectOrg::btnSelectClick()
{
    // Enter with no current row shows a warning instead of accepting.
    if (lstOrg->count() == 0 || !lstOrg->currentItem()) {
        TErMessage::Warning(QStringLiteral("Выберите организацию"), this);
        return;
    }
    selectedId = CurrentId();
    selectedName = CurrentTitle();
    accept();
}

void TFrmSelectOrg::btnAddClick()
{
    TFrmCreateOrg dialog(this);
    if (dialog.exec() != QDialog::Accepted)
        return;
    // The new organisation is made current and chosen, so a successful add closes this dialog with
    // Accepted; an id that is not in the list leaves row 0 to be chosen.
    LoadList(dialog.CreatedId());
    btnSelectClick();
}

void TFrmSelectOrg::btnDeleteClick()
{
    if (lstOrg->count() == 0 || !lstOrg->currentItem())
        return;
    if (TErMessage::YesNo(QStringLiteral("Вы действительно хотите удалить организацию?"), this, TErRisk::Destructive)
        != TErMessage::mrYes)
        return;
    // Reloaded without an id, so the first remaining organisation becomes current.
    TcOrgOps::Remove(CurrentId());
    LoadList();
}

void TFrmSelectOrg::reject()
{
    // With silentClose the dialog closes at once; otherwise a No answer keeps it open.
    if (!silentClose && TErMessage::YesNo(QStringLiteral("Завершить работу программы?"), this) != TErMessage::mrYes)
        return;
    QDialog::reject();
}
