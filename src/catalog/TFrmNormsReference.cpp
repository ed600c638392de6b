/*
 * Shares one dialog among the norm references. The base constructor builds the grid, the note line
 * and the buttons. Each kind's constructor then calls Init with its columns, which adds the filter
 * boxes, reads the whole list and sizes the window. Editing a box calls Reopen to read the list
 * again, filtered. A move of the current row refreshes the note through the virtual NoteText. A
 * choice reads the row's id, lets TakeChoice take the kind's own values, and accepts.
 */
#include "catalog/TFrmNormsReference.h"

#include "base/log/TErMessage.h"
#include "platform/data/DataSet.h"
#include "platform/grid/DataGrid.h"
#include "platform/grid/FilterBar.h"
#include "platform/widgets/TcDialogButtons.h"
#include "platform/widgets/TcWindowPlacement.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTableView>
#include <QVBoxLayout>

#include <algorithm>
#include <utility>

namespace {
constexpr int kMinimumWidth = 480;
constexpr int kDefaultHeight = 560;
}

// Kept as UTF-8 text and turned into a QString with fromUtf8 where it is shown; it is protected so
// the kinds can reuse it.
const char* const TFrmNormsReference::kChooseWarning = "Необходимо выбрать вещество";

TFrmNormsReference::TFrmNormsReference(QWidget* owner, TcNormsReads::Kind kind, const QString& className,
                                       const QString& title)
    : QDialog(owner), m_kind(kind), m_list(std::make_unique<DataSet>())
{
    setObjectName(className);
    setWindowTitle(title);
    CreateWidgets();
}

TFrmNormsReference::~TFrmNormsReference() = default;

void TFrmNormsReference::CreateWidgets()
{
    auto* layout = new QVBoxLayout(this);
    layout->setSpacing(2);
    normsGrid = new DataGrid(this);
    normsGrid->setObjectName(QStringLiteral("normsGrid"));
    normsGrid->setAccessibleGridName(windowTitle());
    normsGrid->setReadOnlyList(true);
    normsGrid->setFooterVisible(false);
    connect(normsGrid, &DataGrid::cellDoubleClicked, this, &TFrmNormsReference::btnSelectClick);
    connect(normsGrid, &DataGrid::enterPressed, this, &TFrmNormsReference::btnSelectClick);
    connect(normsGrid, &DataGrid::currentRowChanged, this, &TFrmNormsReference::UpdateNote);

    lblNote = new QLabel(this);
    lblNote->setObjectName(QStringLiteral("lblNote"));
    lblNote->setWordWrap(true);
    lblNote->setTextInteractionFlags(Qt::TextSelectableByMouse);
    lblNote->setAccessibleName(QStringLiteral("Примечание"));
    // Stays hidden until a kind calls ShowNoteLine; while it is hidden, UpdateNote does nothing.
    lblNote->hide();

    auto* buttons = new TcDialogButtons(this, QStringLiteral("Выбрать"), QStringLiteral("btnSelect"),
                                        [this] { btnSelectClick(); });

    // The filter bar needs the columns; it is put above the grid in Init.
    layout->addWidget(normsGrid, 1);
    layout->addWidget(lblNote);
    layout->addWidget(buttons);
}

TFrmNormsReference::Column TFrmNormsReference::Visible(const QString& field, const QString& title, int width,
                                                       int maxLength, bool keepWidth)
{
    Column column;
    column.grid.field = field;
    column.grid.title = title;
    column.grid.width = width;
    column.maxLength = maxLength;
    column.keepWidth = keepWidth;
    return column;
}

void TFrmNormsReference::Init(const QList<Column>& visible, const QStringList& hidden, int substanceId)
{
    QList<GridColumn> columns;
    for (const Column& column : visible) {
        columns << column.grid;
        if (column.keepWidth)
            m_keptWidths << column.grid.field;
    }
    for (const QString& field : hidden) {
        GridColumn column;
        column.field = field;
        column.visible = false;
        columns << column;
    }
    normsGrid->setColumns(columns);

    m_filters = new FilterBar(normsGrid, this);
    m_filters->setWidthDelta(LastFilterDelta, FilterDelta);
    for (const Column& column : visible)
        if (QLineEdit* box = m_filters->box(column.grid.field); box && column.maxLength > 0)
            box->setMaxLength(column.maxLength);
    // insertWidget(0) puts the bar above the grid; the cast relies on the QVBoxLayout that
    // CreateWidgets set on the dialog.
    static_cast<QVBoxLayout*>(layout())->insertWidget(0, m_filters);
    connect(m_filters, &FilterBar::filtersChanged, this, &TFrmNormsReference::Reopen);
    // The boxes come before the list in the tab order, as they stand.
    const QStringList fields = m_filters->fields();
    if (!fields.isEmpty())
        setTabOrder(m_filters->box(fields.constLast()), normsGrid);

    TcNormsReads::OpenAll(*m_list, m_kind);
    normsGrid->setDataSet(m_list.get());
    // Setting the data can widen columns to fit their texts, so keep-width columns are set back to
    // their designed widths afterwards.
    for (const Column& column : visible)
        if (column.keepWidth)
            normsGrid->setColumnWidth(column.grid.field, column.grid.width);
    // Locating needs the opened list, so it comes after setDataSet.
    if (substanceId != -1)
        Locate(substanceId);
    UpdateNote();

    // Restore runs afterwards, so a saved placement under this class name can replace the default
    // size.
    resize(DefaultWidth(), kDefaultHeight);
    TcWindowPlacement::Restore(this, objectName());
    // Enter chooses the row the list opened on; typing goes to the boxes by Tab or a click.
    normsGrid->setFocus();
}

// Wide enough for every column as the list opens (the figures widen theirs),
// so no column starts hidden behind the sideways scroll.
int TFrmNormsReference::DefaultWidth() const
{
    int columns = 0;
    for (const QString& field : m_filters->fields())
        columns += normsGrid->columnWidth(field);
    const QTableView* view = normsGrid->view();
    const QMargins margins = layout()->contentsMargins();
    // For example, columns of 300 and 200 pixels, a 17-pixel scroll bar, a 1-pixel frame and
    // 9-pixel margins give 500 + 17 + 2 + 18 = 537; any total below 480 gives 480.
    return std::max(kMinimumWidth, columns + view->verticalScrollBar()->sizeHint().width() + 2 * view->frameWidth()
                                       + margins.left() + margins.right());
}

void TFrmNormsReference::ShowNoteLine()
{
    lblNote->show();
    UpdateNote();
}

QString TFrmNormsReference::NoteText(DataSet& /*row*/) const
{
    // The default for kinds that do not override it: an empty note.
    return {};
}

bool TFrmNormsReference::Locate(int substanceId)
{
    return normsGrid->locate(QStringLiteral("id"), substanceId);
}

void TFrmNormsReference::Reopen(const QStringList& texts)
{
    // The kept columns stay as wide as they are (the user may have widened them).
    QList<std::pair<QString, int>> widths;
    // Widths are read before reopening and set back afterwards, because a new read can resize the
    // columns as the first one did.
    for (const QString& field : std::as_const(m_keptWidths))
        widths.append({field, normsGrid->columnWidth(field)});
    TcNormsReads::OpenFiltered(*m_list, m_kind, texts);
    for (const auto& [field, width] : widths)
        normsGrid->setColumnWidth(field, width);
    UpdateNote();
}

void TFrmNormsReference::UpdateNote()
{
    if (lblNote->isHidden())
        return;
    // A closed or empty list gets an empty note, and NoteText, which reads the current row, is not
    // called.
    lblNote->setText(m_list->Active() && !m_list->IsEmpty() ? NoteText(*m_list) : QString());
}

void TFrmNormsReference::btnSelectClick()
{
    // Also reached by a double-click and by Enter, so this one check covers an empty list for all
    // three ways of choosing.
    if (!m_list->Active() || m_list->IsEmpty()) {
        TErMessage::Warning(QString::fromUtf8(kChooseWarning), this);
        return;
    }
    // The id is read before TakeChoice, which then takes the kind's own fields from the same row.
    m_selectedId = m_list->FieldByName(QStringLiteral("id")).AsInteger();
    m_selectedName = TakeChoice(*m_list);
    accept();
}

void TFrmNormsReference::done(int result)
{
    // Saving here covers every way the dialog closes, whether it is accepted or not.
    TcWindowPlacement::Save(this, objectName());
    QDialog::done(result);
}
