/*
 * Shows and edits the substance rows of one permit. The constructor reads the permit, hooks
 * NormaliseAmounts as the data set's before-post step, builds the grid from the kind's columns and
 * opens the list. Add, Remove and ChangeCurrent each post a pending grid edit first, change the
 * stored rows through TcPermitSubstances, then reopen the list through OpenList, which reloads the
 * rows and relocates one by id. Waste permits differ in three places: a single amount column, the
 * waste picker and a tooltip on the header.
 */
#include "manage/permits/TFrmSertSubstances.h"

#include "base/TcCalcNumber.h"
#include "base/log/TErMessage.h"
#include "catalog/TFrmAtmosphereData.h"
#include "catalog/TFrmWaterData.h"
#include "manage/permits/TFrmAtmosphereSertSubstances.h"
#include "manage/permits/TFrmWasteSertSubstances.h"
#include "manage/permits/TFrmWaterSertSubstances.h"
#include "manage/permits/TcWasteChoice.h"
#include "platform/data/DataSet.h"
#include "platform/grid/DataGrid.h"
#include "platform/grid/DataGridHeader.h"
#include "platform/grid/DataGridModel.h"

#include <QHBoxLayout>
#include <QHelpEvent>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QToolButton>
#include <QToolTip>
#include <QVBoxLayout>

namespace {
// OpenList reapplies this width after every reload, so the name column never grows past it.
constexpr int kNameWidth = 420;

GridColumn Column(const QString& field, const QString& title, int width, bool editable = false)
{
    GridColumn column;
    column.field = field;
    column.title = title;
    column.width = width;
    // Only amount columns are editable, and only they get the numeric editor.
    column.readOnly = !editable;
    if (editable)
        column.editor = EditorKind::Numeric;
    return column;
}

template <typename Reference>
std::optional<std::tuple<int, QString, int>> Pick(QWidget* owner, int current)
{
    Reference dialog(owner, current);
    // A negative SelectedId counts as a cancel, so an accepted dialog without a selection gives
    // nothing to the caller.
    if (dialog.exec() != QDialog::Accepted || dialog.SelectedId() < 0)
        return std::nullopt;
    return std::make_tuple(dialog.SelectedId(), dialog.SelectedName(), dialog.SelectedCode());
}
}

TFrmSertSubstances::TFrmSertSubstances(QWidget* owner, int certId, const QString& className)
    : QDialog(owner), m_permit(TcPermitSubstances::Read(certId)), m_rows(std::make_unique<DataSet>())
{
    setObjectName(className);
    setWindowTitle(QStringLiteral("Перечень веществ"));
    m_rows->setObjectName(QStringLiteral("substancesDataSet"));
    // Every post passes through NormaliseAmounts, whichever grid trigger caused it.
    m_rows->SetBeforePost([this](DataSet& row) { NormaliseAmounts(row); });
    CreateControls();
    // Id 0 means no row to locate, so the grid stays on whatever row opening leaves current.
    OpenList(0);
    resize(760, 460);
}

TFrmSertSubstances::~TFrmSertSubstances()
{
    // The grid goes before the data set it shows.
    delete m_grid;
}

std::unique_ptr<TFrmSertSubstances> TFrmSertSubstances::Create(QWidget* owner, int certId)
{
    // The permit is read here only to choose the subclass, and that subclass's base constructor
    // reads it again. Any type other than 1 or 3 gets the waste editor.
    switch (TcPermitSubstances::Read(certId).type) {
    case 1:
        return std::make_unique<TFrmAtmosphereSertSubstances>(owner, certId);
    case 3:
        return std::make_unique<TFrmWaterSertSubstances>(owner, certId);
    default:
        return std::make_unique<TFrmWasteSertSubstances>(owner, certId);
    }
}

void TFrmSertSubstances::CreateControls()
{
    const TcCertKind& kind = m_permit.Kind();
    auto* layout = new QVBoxLayout(this);
    m_lblHeading = new QLabel(m_permit.Heading(), this);
    m_lblHeading->setObjectName(QStringLiteral("lblHeading"));
    QFont bold = m_lblHeading->font();
    bold.setBold(true);
    m_lblHeading->setFont(bold);
    m_lblLifetime = new QLabel(m_permit.Lifetime(), this);
    m_lblLifetime->setObjectName(QStringLiteral("lblLifetime"));
    layout->addWidget(m_lblHeading);
    layout->addWidget(m_lblLifetime);

    auto* commands = new QHBoxLayout;
    const auto iconButton = [this](const char* name, const QString& hint, QStyle::StandardPixmap icon) {
        auto* button = new QToolButton(this);
        button->setObjectName(QLatin1String(name));
        button->setIcon(style()->standardIcon(icon));
        button->setIconSize(QSize(20, 20));
        button->setToolTip(hint);
        button->setAccessibleName(hint);
        button->setFocusPolicy(Qt::StrongFocus);
        return button;
    };
    m_btnAdd = iconButton("btnAdd", QStringLiteral("Добавить вещество"), QStyle::SP_FileDialogNewFolder);
    m_btnRemove = iconButton("btnRemove", QStringLiteral("Исключить вещество"), QStyle::SP_TrashIcon);
    commands->addWidget(m_btnAdd);
    commands->addWidget(m_btnRemove);
    commands->addStretch(1);
    layout->addLayout(commands);

    m_grid = new DataGrid(this);
    m_grid->setObjectName(QStringLiteral("substanceGrid"));
    m_grid->setAccessibleGridName(QStringLiteral("Перечень веществ"));
    // Waste rows show the fkko field and need a wider code column. The double-click handler below
    // captures this same name.
    const QString codeField = kind.IsWaste() ? QStringLiteral("fkko") : QStringLiteral("code");
    QList<GridColumn> columns{Column(codeField, QStringLiteral("Код"), kind.IsWaste() ? 110 : 70),
                              Column(QStringLiteral("name"), QStringLiteral("Наименование вещества"), kNameWidth),
                              Column(kind.first, kind.firstTitle, 110, true)};
    // Waste kinds get one amount column only, so kind.second is given neither a column nor a text
    // normaliser.
    if (!kind.IsWaste())
        columns.append(Column(kind.second, kind.secondTitle, 110, true));
    m_grid->setColumns(columns);
    m_grid->setFooterVisible(false);
    QStringList amounts{kind.first};
    if (!kind.IsWaste())
        amounts.append(kind.second);
    // For example, a cell cleared to "  " is posted as "0", while any other text passes unchanged.
    m_grid->setTextNormalizer(
        amounts, [](const QString& text) { return text.trimmed().isEmpty() ? QStringLiteral("0") : text; });
    m_grid->setPostTriggers(DataGrid::PostOnColumnChange | DataGrid::PostOnRowChange | DataGrid::PostOnEnter
                            | DataGrid::PostOnFocusOut);
    layout->addWidget(m_grid, 1);
    // The filter is installed only for waste, so the tooltip branch of eventFilter can only fire
    // there.
    if (kind.IsWaste())
        m_grid->header()->viewport()->installEventFilter(this);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    m_btnClose = new QPushButton(QStringLiteral("Закрыть"), this);
    m_btnClose->setObjectName(QStringLiteral("btnClose"));
    m_btnClose->setAutoDefault(false);
    buttons->addWidget(m_btnClose);
    layout->addLayout(buttons);

    connect(m_btnAdd, &QToolButton::clicked, this, &TFrmSertSubstances::Add);
    connect(m_btnRemove, &QToolButton::clicked, this, &TFrmSertSubstances::Remove);
    connect(m_btnClose, &QPushButton::clicked, this, &QDialog::accept);
    // Double-clicking a code or name cell replaces the substance, while double-clicking an amount
    // cell is left to the grid's editing.
    connect(m_grid, &DataGrid::cellDoubleClicked, this, [this, codeField](const QString& field, bool hasRows) {
        if (hasRows && (field == codeField || field == QStringLiteral("name")))
            ChangeCurrent();
    });
}

QString TFrmSertSubstances::LimitHint()
{
    return QStringLiteral("Лимит на размещение отходов, т.");
}

bool TFrmSertSubstances::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::ToolTip && watched == m_grid->header()->viewport()) {
        const auto* help = static_cast<QHelpEvent*>(event);
        const int column = m_grid->header()->logicalIndexAt(help->pos());
        // The hint appears only over the column of kind.first, and anywhere else an open tooltip
        // is hidden. Returning true in both cases keeps the header from showing a tooltip of its
        // own.
        if (column >= 0 && column == m_grid->model()->ColumnOf(m_permit.Kind().first))
            QToolTip::showText(help->globalPos(), LimitHint(), m_grid->header());
        else
            QToolTip::hideText();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

void TFrmSertSubstances::OpenList(int rowId)
{
    // Closing and reopening rebuilds the rows from storage. The grid is bound to the data set only
    // on the first call.
    m_rows->Close();
    TcPermitSubstances::Open(*m_rows, m_permit);
    if (m_grid->dataSet() != m_rows.get())
        m_grid->setDataSet(m_rows.get());
    // Long waste names are cut rather than pushing the amounts out of sight.
    m_grid->setColumnWidth(QStringLiteral("name"), kNameWidth);
    // Row ids are positive, so 0 or less keeps whatever row the reopen leaves current.
    if (rowId > 0)
        m_grid->locate(QStringLiteral("id"), rowId);
    UpdateButtons();
}

void TFrmSertSubstances::UpdateButtons()
{
    // Add is always enabled, and only Remove depends on there being rows.
    m_btnRemove->setEnabled(!m_rows->IsEmpty());
}

void TFrmSertSubstances::NormaliseAmounts(DataSet& row) const
{
    const TcCertKind& kind = m_permit.Kind();
    // An empty field name is skipped, which covers a kind without a second amount.
    for (const QString& field : {kind.first, kind.second}) {
        if (field.isEmpty())
            continue;
        DataField amount = row.FieldByName(field);
        // The amount is replaced in place by its normalised value just before the row is written.
        amount.SetExtended(TcCalcNumber::N(amount.AsExtended()));
    }
}

int TFrmSertSubstances::CurrentRowId() const
{
    // 0 stands for no row, and every caller treats 0 or less as nothing to act on.
    return m_rows->IsEmpty() || m_rows->CurrentRow() < 0 ? 0 : m_rows->FieldByName(QStringLiteral("id")).AsInteger();
}

std::optional<TFrmSertSubstances::TPicked> TFrmSertSubstances::PickSubstance(int current)
{
    // Type 1 picks from the air classifier, and any other non-waste type picks from the water
    // classifier.
    const auto picked = m_permit.Kind().type == 1 ? Pick<TFrmAtmosphereData>(this, current)
                                                  : Pick<TFrmWaterData>(this, current);
    if (!picked)
        return std::nullopt;
    return TPicked{std::get<0>(*picked), std::get<1>(*picked), std::get<2>(*picked)};
}

bool TFrmSertSubstances::AddOnce(QString* error)
{
    if (m_permit.Kind().IsWaste()) {
        const auto waste = TcWasteChoice::Pick(this);
        if (!waste)
            return false;
        *error = TcPermitSubstances::AddWaste(m_permit.id, waste->ForPermit());
        return true;
    }
    const auto substance = PickSubstance(-1);
    if (!substance)
        return false;
    *error = TcPermitSubstances::AddSubstance(m_permit.id, substance->id, substance->name, substance->code);
    return true;
}

void TFrmSertSubstances::Add()
{
    m_grid->postIfNeeded();
    QString error;
    // Each choice the add rejects, such as a duplicate, shows its error and reopens the picker.
    // The first success reopens the list on the new row and returns. A cancel ends the loop.
    while (AddOnce(&error)) {
        if (error.isEmpty()) {
            OpenList(TcPermitSubstances::LastRowId(m_permit.id));
            return;
        }
        TErMessage::Error(error, this);
    }
    // The user's own wastes may have been renamed in the catalogue.
    if (m_permit.Kind().IsWaste())
        OpenList(CurrentRowId());
}

void TFrmSertSubstances::Remove()
{
    m_grid->postIfNeeded();
    const int rowId = CurrentRowId();
    if (rowId <= 0)
        return;
    // The row that follows takes the removed one's place, else the one before.
    const int current = m_rows->CurrentRow();
    // For example, removing index 2 of 5 rows selects former index 3, and removing index 4 of 5
    // selects index 3. Removing the only row gives -1 and so id 0.
    const int next = current + 1 < m_rows->RecordCount() ? current + 1 : current - 1;
    // The neighbour's id is read before the delete, because row positions no longer hold once the
    // list is reopened.
    const int nextId = next >= 0 ? m_rows->Value(next, m_rows->FieldIndex(QStringLiteral("id"))).toInt() : 0;
    TcPermitSubstances::Remove(m_permit.id, rowId);
    OpenList(nextId);
}

void TFrmSertSubstances::ChangeCurrent()
{
    m_grid->postIfNeeded();
    const int rowId = CurrentRowId();
    if (rowId <= 0)
        return;
    QString error;
    if (m_permit.Kind().IsWaste()) {
        const auto waste = TcWasteChoice::Pick(this);
        // Cancelling the waste picker still reopens the list, as Add does. Cancelling a non-waste
        // pick returns without a reload.
        if (!waste) {
            OpenList(rowId);
            return;
        }
        error = TcPermitSubstances::ChangeWaste(m_permit.id, rowId, waste->ForPermit());
    } else {
        // The row's current substance id is passed so the picker can start on it.
        const auto substance = PickSubstance(m_rows->FieldByName(QStringLiteral("id_substance")).AsInteger());
        if (!substance)
            return;
        error = TcPermitSubstances::ChangeSubstance(m_permit.id, rowId, substance->id, substance->name,
                                                    substance->code);
    }
    // On a failed change the error is shown and the add loop runs next, so the user's choice can
    // be made again as a new row.
    if (!error.isEmpty()) {
        TErMessage::Error(error, this);
        Add();
        return;
    }
    OpenList(rowId);
}

void TFrmSertSubstances::done(int result)
{
    // accept and reject both end here, so Close, Escape and closing the window all post a typed
    // amount before the window goes.
    if (m_grid->isEditing() || m_rows->GetState() != DataSet::State::Browse)
        m_grid->postIfNeeded();
    QDialog::done(result);
}
