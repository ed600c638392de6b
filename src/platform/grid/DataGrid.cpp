/*
 * Shows a DataSet in a QTableView through a DataGridModel, adding a footer of static texts and
 * sums, column fitting, a two-way link of the current record, posting of pending edits on chosen
 * triggers, and record dragging on the row numbers. The set's CurrentRowChanged moves the view's
 * cursor and the view's currentChanged moves the set; m_syncing stops each from echoing back.
 * beginFreeze and endFreeze nest through a counter; while frozen the footer and the cursor link
 * stand still, and the last endFreeze rebuilds the footer. Keys and mouse input are taken through
 * eventFilter on the table, its viewport and the row-number viewport.
 */
#include "platform/grid/DataGrid.h"

#include "base/TcDisplayFormat.h"
#include "base/TcError.h"
#include "base/log/TErMessage.h"
#include "base/log/TcLogger.h"
#include "platform/data/DataSet.h"
#include "platform/grid/DataGridDelegate.h"
#include "platform/grid/DataGridFooter.h"
#include "platform/grid/DataGridHeader.h"
#include "platform/grid/DataGridModel.h"
#include "platform/grid/GridColumnFit.h"
#include "platform/grid/GridColumnSum.h"
#include "storage/TcDbFailure.h"

#include <QAbstractButton>
#include <QApplication>
#include <QEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QScopeGuard>
#include <QScopedValueRollback>
#include <QTableView>
#include <QVBoxLayout>

#include <stdexcept>

DataGrid::DataGrid(QWidget* parent)
    : QWidget(parent), m_model(new DataGridModel(this)), m_table(new QTableView(this)),
      m_delegate(new DataGridDelegate(m_table)), m_header(new DataGridHeader(m_table)),
      m_footer(new DataGridFooter(m_table, this))
{
    m_table->setHorizontalHeader(m_header);
    // Narrow columns keep the widths they are given (the style's minimum is wider).
    m_header->setMinimumSectionSize(kMinimumColumnWidth);
    m_table->setModel(m_model);
    m_table->setItemDelegate(m_delegate);
    // Editing opens by typing or the edit key only; double-clicks are taken by eventFilter for
    // cellDoubleClicked.
    m_table->setEditTriggers(QAbstractItemView::AnyKeyPressed | QAbstractItemView::EditKeyPressed);
    m_table->setSelectionMode(QAbstractItemView::SingleSelection);
    m_table->setSelectionBehavior(QAbstractItemView::SelectItems);
    m_table->setWordWrap(false);
    m_table->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    m_table->verticalHeader()->setVisible(false);
    m_table->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // Row height is fixed at the font height plus 6 pixels.
    m_table->verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
    // Keys come from the table, presses and double-clicks from its viewport, and drags from the
    // row numbers.
    m_table->installEventFilter(this);
    m_table->viewport()->installEventFilter(this);
    m_table->verticalHeader()->viewport()->installEventFilter(this);
    setFocusProxy(m_table);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_table, 1);
    layout->addWidget(m_footer);

    // Changed refreshes the whole footer; RowValuesChanged passes the one changed row so fitting
    // only looks at it.
    connect(m_model, &DataGridModel::Changed, this, &DataGrid::UpdateFooter);
    connect(m_model, &DataGridModel::RowValuesChanged, this, &DataGrid::RefreshFooter);
    // A reset can move group rows, so spans are rebuilt before the cursor is put back on the set's
    // record.
    connect(m_model, &QAbstractItemModel::modelReset, this, [this] {
        ApplySpans();
        SyncFromDataSet();
    });
    connect(m_table->selectionModel(), &QItemSelectionModel::currentChanged, this, &DataGrid::OnViewCurrentChanged);
    connect(m_delegate, &DataGridDelegate::EnterRequested, this, &DataGrid::OnEditorEnter);
    connect(m_delegate, &DataGridDelegate::CancelRequested, this, &DataGrid::cancelEdit);
    connect(m_delegate, &DataGridDelegate::TabRequested, this, [this](bool backward) {
        // The Tab is sent to the table as a key press, so the view's own navigation picks the next
        // cell.
        QKeyEvent tab(QEvent::KeyPress, backward ? Qt::Key_Backtab : Qt::Key_Tab, Qt::NoModifier);
        QApplication::sendEvent(m_table, &tab);
    });
    connect(qApp, &QApplication::focusChanged, this, &DataGrid::OnFocusChanged);
    connect(m_header, &QHeaderView::sectionResized, this, [this](int section, int, int width) {
        // Sections outside the column list are not reported.
        if (section >= 0 && section < m_model->Columns().size())
            Q_EMIT columnResized(m_model->Columns()[section].field, width);
    });
}

// Children going away may move the focus: nothing may reach a grid half destroyed.
DataGrid::~DataGrid()
{
    disconnect(qApp, nullptr, this, nullptr);
}

void DataGrid::setDataSet(DataSet* dataSet)
{
    // The old set's connections are cut so its row changes no longer move this grid.
    if (m_dataSet)
        disconnect(m_dataSet, nullptr, this, nullptr);
    m_dataSet = dataSet;
    m_model->SetDataSet(dataSet);
    if (dataSet)
        connect(dataSet, &DataSet::CurrentRowChanged, this, &DataGrid::OnDataSetCurrentChanged);
    SyncFromDataSet();
}

DataSet* DataGrid::dataSet() const
{
    return m_dataSet;
}

void DataGrid::setColumns(const QList<GridColumn>& columns)
{
    m_model->SetColumns(columns);
    // The remembered column becomes the first visible one, or -1 when none is visible.
    m_currentColumn = FirstVisibleColumn();
    ApplyColumns();
}

const QList<GridColumn>& DataGrid::columns() const
{
    return m_model->Columns();
}

void DataGrid::ApplyColumns()
{
    QStringList titles;
    const auto& columns = m_model->Columns();
    for (int c = 0; c < columns.size(); ++c) {
        // A hidden column keeps its stored width; only visible ones are sized.
        m_table->setColumnHidden(c, !columns[c].visible);
        if (columns[c].visible)
            m_header->resizeSection(c, columns[c].width);
        titles << columns[c].title;
    }
    m_header->SetTitles(titles);
    // The footer refresh may widen columns beyond the widths just given.
    UpdateFooter();
}

void DataGrid::setColumnVisible(const QString& field, bool visible)
{
    const int column = m_model->ColumnOf(field);
    if (column < 0)
        return;
    m_table->setColumnHidden(column, !visible);
    if (visible)
        m_header->resizeSection(column, m_model->Columns()[column].width);
    m_header->Relayout();
    m_footer->update();
}

bool DataGrid::isColumnVisible(const QString& field) const
{
    const int column = m_model->ColumnOf(field);
    return column >= 0 && !m_table->isColumnHidden(column);
}

void DataGrid::setColumnWidth(const QString& field, int width)
{
    const int column = m_model->ColumnOf(field);
    if (column >= 0)
        m_header->resizeSection(column, width);
}

int DataGrid::columnWidth(const QString& field) const
{
    const int column = m_model->ColumnOf(field);
    // An unknown field gives width 0.
    return column < 0 ? 0 : m_header->sectionSize(column);
}

void DataGrid::setCellLook(CellLookFn look)
{
    m_model->SetLook(std::move(look));
}

void DataGrid::setRowNumbers(bool shown)
{
    m_table->verticalHeader()->setVisible(shown);
}

void DataGrid::setReadOnlyList(bool readOnlyList)
{
    // A read-only list selects whole rows and has no edit triggers; switching back restores the
    // constructor's triggers.
    m_table->setSelectionBehavior(readOnlyList ? QAbstractItemView::SelectRows : QAbstractItemView::SelectItems);
    m_model->SetEditingEnabled(!readOnlyList);
    m_table->setEditTriggers(readOnlyList ? QAbstractItemView::NoEditTriggers
                                          : QAbstractItemView::AnyKeyPressed | QAbstractItemView::EditKeyPressed);
}

void DataGrid::setFooterVisible(bool visible)
{
    m_footer->setVisible(visible);
}

void DataGrid::setFooterColor(const QColor& color)
{
    m_footer->SetColor(color);
}

void DataGrid::setFooterBold(bool bold)
{
    m_footer->SetBold(bold);
}

void DataGrid::setGrouping(const QString& field, std::function<QString(const QVariant&)> text)
{
    m_model->SetGrouping(field, std::move(text));
}

void DataGrid::setGroupingEnabled(bool enabled)
{
    m_model->SetGroupingEnabled(enabled);
}

bool DataGrid::isGroupingEnabled() const
{
    return m_model->GroupingEnabled();
}

void DataGrid::expandAllGroups()
{
    // Groups always show their records; nothing is folded to unfold.
}

void DataGrid::setGroupBold(bool bold)
{
    m_model->SetGroupBold(bold);
}

// A group row is one cell across the whole width.
void DataGrid::ApplySpans()
{
    m_table->clearSpans();
    // With fewer than two columns there is nothing to span.
    if (!m_model->Grouped() || m_model->columnCount() < 2)
        return;
    for (int row = 0; row < m_model->rowCount(); ++row)
        if (m_model->IsGroupRow(row))
            m_table->setSpan(row, 0, 1, m_model->columnCount());
}

QString DataGrid::footerText(const QString& field) const
{
    return m_footer->Text(m_model->ColumnOf(field));
}

void DataGrid::setAccessibleGridName(const QString& name)
{
    setAccessibleName(name);
    m_table->setAccessibleName(name);
    m_header->setAccessibleName(name + QStringLiteral(": заголовки столбцов"));
    // The record numbers and the corner above them show once numbers are on.
    m_table->verticalHeader()->setAccessibleName(name + QStringLiteral(": номера строк"));
    // The corner button is a direct child of the table and is found by its class name.
    for (QAbstractButton* corner : m_table->findChildren<QAbstractButton*>(Qt::FindDirectChildrenOnly)) {
        if (corner->inherits("QTableCornerButton"))
            corner->setAccessibleName(name + QStringLiteral(": все строки"));
    }
}

void DataGrid::UpdateFooter()
{
    // -1 asks for a refresh of every row, not of one changed row.
    RefreshFooter(-1);
}

// Sums are read from the rows in memory; a frozen grid keeps its footer.
// A typed value changes one row many times over (each computed field, then
// the store): then only that row's figures can widen a column.
void DataGrid::RefreshFooter(int changedRow)
{
    if (isFrozen())
        return;
    QStringList texts;
    QList<Qt::Alignment> alignments;
    for (const GridColumn& column : m_model->Columns()) {
        switch (column.footer) {
        case FooterKind::None:
            texts << QString();
            break;
        case FooterKind::Static:
            texts << column.footerText;
            break;
        case FooterKind::Sum:
            // Without a set a sum column shows a formatted zero.
            texts << (m_dataSet ? GridColumnSum::Text(*m_dataSet, column.field, column.footerFormat)
                                : TcDisplayFormat::Number(0.0L, column.footerFormat));
            break;
        }
        alignments << column.footerAlign;
    }
    m_footer->SetCells(texts, alignments);
    // Footer texts go into fitting too, so a grown sum can widen its column.
    FitColumns(texts, changedRow);
}

// Columns grow to what they hold (never shrink below what the user chose);
// a few hundred rows show the widths well enough on large sets. Texts settle
// the widths when the set is shown: after a change of one row only its
// figures and the sums may widen a column (a cut figure would mislead, a cut
// text shows whole in its hint), so the columns stay under the pointer.
void DataGrid::FitColumns(const QStringList& footers, int changedRow)
{
    // Example: 2000 rows, not edited, measures rows 0..499; an edit of row 7 measures row 7 only,
    // and only cells holding numbers.
    constexpr int kRowsMeasured = 500;
    const auto& columns = m_model->Columns();
    const bool edited = changedRow >= 0;
    const int first = edited ? changedRow : 0;
    const int end = edited ? std::min(changedRow + 1, m_model->rowCount())
                           : std::min(m_model->rowCount(), kRowsMeasured);
    for (int c = 0; c < columns.size(); ++c) {
        if (!columns[c].visible)
            continue;
        // Group texts span the row; they widen no column.
        QStringList values;
        // A column without fitToValues passes no cell texts, so only its footer text and the
        // metrics feed the width.
        for (int row = first; row < end && columns[c].fitToValues; ++row) {
            const QModelIndex cell = m_model->index(row, c);
            if (!m_model->IsGroupRow(row) && (!edited || TcDisplayFormat::IsNumber(cell.data(Qt::EditRole))))
                values << cell.data().toString();
        }
        const int needed = GridColumnFit::Width(columns[c], values, footers.value(c), m_table->fontMetrics(),
                                                m_header->fontMetrics(), m_footer->fontMetrics());
        // Columns only grow here; a narrower need leaves the section as it is.
        if (needed > m_header->sectionSize(c))
            m_header->resizeSection(c, needed);
    }
}

bool DataGrid::hasRows() const
{
    return m_model->RecordCount() > 0;
}

int DataGrid::currentRow() const
{
    // RecordCount counts records, not group rows.
    if (!hasRows())
        return -1;
    // While frozen the set may move without the view following, so the view's row is mapped back
    // through RecordRow.
    if (m_dataSet && !isFrozen())
        return m_dataSet->CurrentRow();
    return m_model->RecordRow(m_table->currentIndex().row());
}

int DataGrid::CurrentColumn() const
{
    const QModelIndex current = m_table->currentIndex();
    // Without a cursor the last remembered column is used.
    return current.isValid() ? current.column() : m_currentColumn;
}

QString DataGrid::currentField() const
{
    const int column = CurrentColumn();
    return column >= 0 && column < m_model->Columns().size() ? m_model->Columns()[column].field : QString();
}

void DataGrid::setCurrentField(const QString& field)
{
    const int column = m_model->ColumnOf(field);
    if (column < 0)
        return;
    m_currentColumn = column;
    const QModelIndex current = m_table->currentIndex();
    // Without a current index the column is only remembered and used when the cursor is next
    // placed.
    if (current.isValid())
        m_table->setCurrentIndex(m_model->index(current.row(), column));
}

bool DataGrid::locate(const QString& field, const QVariant& value)
{
    return m_dataSet && m_dataSet->Active() && m_dataSet->Locate(field, value);
}

void DataGrid::beginFreeze()
{
    // Only the first begin freezes: begin, begin, end stays frozen; an end at zero is ignored.
    if (m_freeze++ > 0)
        return;
    m_model->Freeze();
    m_table->setUpdatesEnabled(false);
    m_footer->setUpdatesEnabled(false);
}

void DataGrid::endFreeze()
{
    if (m_freeze == 0 || --m_freeze > 0)
        return;
    m_model->Thaw();
    m_table->setUpdatesEnabled(true);
    m_footer->setUpdatesEnabled(true);
    // Footer refreshes skipped while frozen are made up once here.
    UpdateFooter();
}

int DataGrid::FirstVisibleColumn() const
{
    const auto& columns = m_model->Columns();
    for (int c = 0; c < columns.size(); ++c)
        if (columns[c].visible)
            return c;
    return -1;
}

void DataGrid::SyncFromDataSet()
{
    if (isFrozen())
        return;
    // Without a set the row is -1, which still emits currentRowChanged.
    const int row = m_dataSet ? m_dataSet->CurrentRow() : -1;
    OnDataSetCurrentChanged(row);
}

void DataGrid::OnDataSetCurrentChanged(int row)
{
    if (isFrozen())
        return;
    const int shown = m_model->DisplayRow(row);
    // m_syncing stops the currentChanged raised by setCurrentIndex from moving the set back.
    if (shown >= 0 && shown < m_model->rowCount() && !m_syncing) {
        m_syncing = true;
        // Prefers the current column, then the first visible one, clamped to 0 when none is
        // visible.
        const int column = CurrentColumn() >= 0 ? CurrentColumn() : FirstVisibleColumn();
        m_table->setCurrentIndex(m_model->index(shown, std::max(0, column)));
        m_syncing = false;
    }
    // Emitted even when the row is not shown in the view.
    Q_EMIT currentRowChanged(row);
}

void DataGrid::OnViewCurrentChanged(const QModelIndex& current, const QModelIndex& previous)
{
    if (!current.isValid())
        return;
    // The column is remembered even during a sync or a freeze.
    m_currentColumn = current.column();
    if (m_syncing || isFrozen() || !m_dataSet || m_dataSet->RecordCount() == 0)
        return;
    const bool columnChanged = previous.isValid() && previous.column() != current.column();
    if ((columnChanged && m_postTriggers.testFlag(PostOnColumnChange))
        || m_postTriggers.testFlag(PostOnSelectionChange))
        postIfNeeded();
    const int record = m_model->RecordRow(current.row());
    // A group row maps to a negative record and leaves the set where it is.
    if (record < 0 || record == m_dataSet->CurrentRow())
        return;
    // The set posts a pending record when it moves; a failed post keeps it there.
    if (!postIfNeeded()) {
        ShowCurrentRecord();
        return;
    }
    // The set's CurrentRowChanged comes back through OnDataSetCurrentChanged, which must not move
    // the cursor again.
    QScopedValueRollback<bool> syncing(m_syncing, true);
    m_dataSet->SetCurrentRow(record);
}

// The cursor back on the set's current record, in the same column.
void DataGrid::ShowCurrentRecord()
{
    const int shown = m_model->DisplayRow(m_dataSet ? m_dataSet->CurrentRow() : -1);
    if (shown < 0 || shown >= m_model->rowCount())
        return;
    // Keeps OnViewCurrentChanged from posting or moving the set on this cursor move.
    QScopedValueRollback<bool> syncing(m_syncing, true);
    m_table->setCurrentIndex(m_model->index(shown, std::max(0, CurrentColumn())));
}

// --- editing ---------------------------------------------------------------------

void DataGrid::setCellEditable(CellEditableFn editable)
{
    m_model->SetCellEditable(std::move(editable));
}

void DataGrid::setTextNormalizer(const QStringList& fields, const TextNormalizerFn& normalize)
{
    // Every listed field gets the same normalizer.
    for (const QString& field : fields)
        m_model->SetNormalizer(field, normalize);
}

void DataGrid::setValueTaken(const QString& field, ValueTakenFn taken)
{
    m_model->SetValueTaken(field, std::move(taken));
}

void DataGrid::setPostTriggers(PostTriggers triggers)
{
    // PostOnRowChange is added to every set of triggers.
    m_postTriggers = triggers | PostOnRowChange;
}

QWidget* DataGrid::OpenEditor() const
{
    const QModelIndex current = m_table->currentIndex();
    return current.isValid() ? m_table->indexWidget(current) : nullptr;
}

bool DataGrid::isEditing() const
{
    return OpenEditor() != nullptr;
}

bool DataGrid::postIfNeeded()
{
    // A post started while one is running returns false, e.g. when a focus change comes from the
    // error message.
    if (m_posting)
        return false;
    QScopedValueRollback<bool> posting(m_posting, true);
    // While busy, OnFocusChanged ignores focus moves caused by closing the editor or showing an
    // error.
    m_delegate->SetBusy(true);
    const auto idle = qScopeGuard([this] { m_delegate->SetBusy(false); });
    if (QWidget* editor = OpenEditor()) {
        m_delegate->Commit(editor);
        m_delegate->Close(editor);
    }
    // Nothing pending counts as success.
    if (!m_dataSet || !m_dataSet->Active() || m_dataSet->GetState() == DataSet::State::Browse)
        return true;
    try {
        m_dataSet->CheckBrowseMode();
        return true;
    } catch (const std::exception& error) {
        // The failure is shown to the user, and false tells callers to keep the cursor on the
        // record.
        TErMessage::Error(TcDbFailure::Report(error), this);
    }
    return false;
}

void DataGrid::cancelEdit()
{
    if (QWidget* editor = OpenEditor())
        m_delegate->Close(editor);
    // The set is cancelled only when it has a pending edit.
    if (m_dataSet && m_dataSet->Active() && m_dataSet->GetState() != DataSet::State::Browse)
        m_dataSet->Cancel();
}

void DataGrid::OnEditorEnter()
{
    // A failed post keeps the cursor and sends no enterPressed; otherwise the cursor moves down to
    // the next record row, skipping group rows, and stays on the last.
    if (m_postTriggers.testFlag(PostOnEnter) && !postIfNeeded())
        return;
    Q_EMIT enterPressed(currentField(), hasRows());
    const QModelIndex current = m_table->currentIndex();
    if (!current.isValid())
        return;
    for (int row = current.row() + 1; row < m_model->rowCount(); ++row) {
        if (!m_model->IsGroupRow(row)) {
            m_table->setCurrentIndex(m_model->index(row, current.column()));
            return;
        }
    }
}

bool DataGrid::IsInside(const QWidget* widget) const
{
    // Parents across windows: the list of a drop-down editor is a window of its own.
    for (; widget; widget = widget->parentWidget())
        if (widget == m_table)
            return true;
    return false;
}

void DataGrid::OnFocusChanged(QWidget* old, QWidget* now)
{
    // No widget gets the focus when the window is left for another program.
    if (!m_postTriggers.testFlag(PostOnFocusOut) || m_posting || m_delegate->Busy() || !old)
        return;
    // Only a move from inside the table to outside posts; moves within, such as to a drop-down
    // list, do not.
    if (IsInside(old) && !IsInside(now))
        postIfNeeded();
}

// --- row dragging -------------------------------------------------------------------

void DataGrid::setRowDragEnabled(bool enabled)
{
    m_rowDrag = enabled;
    // Turning dragging on or off drops any drag in progress.
    m_dragFrom = -1;
    m_dragging = false;
}

void DataGrid::DropRow(int from, int to)
{
    // A pending edit is posted first; a failed post drops the move.
    if (!postIfNeeded())
        return;
    bool allowed = false;
    // Receivers set allowed; with none connected it stays false and nothing moves.
    Q_EMIT rowMoveRequested(from, to, &allowed);
    if (allowed)
        Q_EMIT rowMovePerform(from, to);
}

// Press on a record number makes it current and may start a drag; the drop
// goes to the record under the mouse (the first or last beyond them).
bool DataGrid::OnRowHeaderMouse(QEvent* event)
{
    auto* mouse = static_cast<QMouseEvent*>(event);
    QHeaderView* numbers = m_table->verticalHeader();
    const int y = static_cast<int>(mouse->position().y());
    switch (event->type()) {
    case QEvent::MouseButtonPress: {
        // Other buttons are eaten too, so the header does no selection of its own.
        if (mouse->button() != Qt::LeftButton)
            return true;
        const int row = numbers->logicalIndexAt(y);
        // A press on a group row or below the rows gives -1 and starts no drag.
        m_dragFrom = row < 0 ? -1 : m_model->RecordRow(row);
        m_dragStart = mouse->position().toPoint();
        m_dragging = false;
        if (m_dragFrom >= 0)
            m_table->setCurrentIndex(m_model->index(row, std::max(0, CurrentColumn())));
        return true;
    }
    case QEvent::MouseMove:
        // A drag begins once the pointer has moved startDragDistance in Manhattan length with the
        // left button held.
        if (m_dragFrom >= 0 && (mouse->buttons() & Qt::LeftButton) && !m_dragging
            && (mouse->position().toPoint() - m_dragStart).manhattanLength() >= QApplication::startDragDistance()) {
            m_dragging = true;
            numbers->viewport()->setCursor(Qt::ClosedHandCursor);
        }
        return true;
    case QEvent::MouseButtonRelease: {
        const int from = m_dragFrom;
        const bool dropped = m_dragging;
        m_dragFrom = -1;
        m_dragging = false;
        numbers->viewport()->unsetCursor();
        // A press without a drag only made the record current.
        if (!dropped || from < 0 || m_model->RecordCount() == 0)
            return true;
        int row = numbers->logicalIndexAt(y);
        if (row < 0)
            row = y < 0 ? 0 : m_model->rowCount() - 1;
        const int to = m_model->RecordRow(row);
        if (to >= 0)
            DropRow(from, to);
        return true;
    }
    default:
        return false;
    }
}

// --- keys and mouse -------------------------------------------------------------------

bool DataGrid::OnTableKey(QKeyEvent* key)
{
    switch (key->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (m_postTriggers.testFlag(PostOnEnter) && !postIfNeeded())
            return true;
        Q_EMIT enterPressed(currentField(), hasRows());
        return true;
    case Qt::Key_Escape:
        if (!m_dataSet || !m_dataSet->Active() || m_dataSet->GetState() == DataSet::State::Browse)
            return false;
        cancelEdit();
        return true;
    case Qt::Key_Insert:
    case Qt::Key_Delete:
        // Insert and Delete are eaten, so no key adds or removes records here.
        return true;
    default:
        break;
    }
    // Typing on a cell that cannot be edited does nothing (no search either).
    const QString text = key->text();
    // Printable keys without Ctrl, Alt or Meta are eaten on a cell that is not editable, so the
    // view's keyboard search does not jump.
    const bool typed = !text.isEmpty() && text.at(0).isPrint()
                       && !(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier));
    return typed && !(m_model->flags(m_table->currentIndex()) & Qt::ItemIsEditable);
}

bool DataGrid::OnViewportPress(QMouseEvent* mouse)
{
    const QPoint pos = mouse->position().toPoint();
    const QModelIndex index = m_table->indexAt(pos);
    if (!index.isValid() || mouse->button() != Qt::LeftButton)
        return false;
    const EditorKind kind = m_model->Editor(index.column());
    // Only presses inside the button area of an Ellipsis or EditButton cell on a record row are
    // taken.
    if ((kind != EditorKind::Ellipsis && kind != EditorKind::EditButton) || m_model->IsGroupRow(index.row())
        || !DataGridDelegate::ButtonRect(m_table->visualRect(index)).contains(pos))
        return false;
    // Moving the cursor may post through OnViewCurrentChanged; a failed post puts it back.
    m_table->setCurrentIndex(index);
    if (m_table->currentIndex() != index)
        return true; // a failed post kept the cursor
    const QString field = m_model->Columns()[index.column()].field;
    if (kind == EditorKind::Ellipsis)
        Q_EMIT ellipsisClicked(field);
    else
        Q_EMIT editButtonClicked(m_model->RecordRow(index.row()), field);
    return true;
}

bool DataGrid::eventFilter(QObject* watched, QEvent* event)
{
    // Without row dragging the row numbers keep the header's own mouse handling.
    if (m_rowDrag && watched == m_table->verticalHeader()->viewport()
        && (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseMove
            || event->type() == QEvent::MouseButtonRelease))
        return OnRowHeaderMouse(event);
    if (watched == m_table->viewport() && event->type() == QEvent::MouseButtonPress
        && OnViewportPress(static_cast<QMouseEvent*>(event)))
        return true;
    if (watched == m_table->viewport() && event->type() == QEvent::MouseButtonDblClick) {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        // The column is taken from the pointer first, so currentField names the clicked column;
        // the event is eaten so no editor opens.
        const int column = m_table->columnAt(static_cast<int>(mouse->position().x()));
        if (column >= 0)
            m_currentColumn = column;
        Q_EMIT cellDoubleClicked(currentField(), hasRows());
        return true;
    }
    if (watched == m_table && event->type() == QEvent::KeyPress && OnTableKey(static_cast<QKeyEvent*>(event)))
        return true;
    return QWidget::eventFilter(watched, event);
}
