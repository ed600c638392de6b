#pragma once

#include "platform/data/DataSet.h"
#include "platform/grid/GridColumn.h"

#include <QList>
#include <QPoint>
#include <QPointer>
#include <QVariant>
#include <QWidget>

#include <functional>

class DataGridDelegate;
class DataGridFooter;
class DataGridHeader;
class DataGridModel;
class QKeyEvent;
class QModelIndex;
class QMouseEvent;
class QTableView;

// A grid over a DataSet: a table with a multi-level header (DataGridHeader)
// and a footer row (DataGridFooter). Columns are addressed by field name;
// they are built once and stay while the data set is closed, re-pointed and
// reopened. The grid's current row is the data set's current record, both
// ways.
//
// Editing changes existing records only: the grid never inserts or deletes
// one (no row by Down on the last record, no Insert or Delete keys). Typing
// into an editable cell (a column that is not read-only, where the cell rule
// allows it) opens its editor with the typed text, F2 opens it with the
// cell's text; typing or F2 on any other cell does nothing. The text taken
// from an editor goes through the field's normaliser and value-taken check
// (DataGridModel) into the current record, which enters Edit. The pending
// record is posted (DataSet::Post, so the set's before-post hook applies) by
// the post triggers: moving to another column, pressing Enter, the focus
// leaving the grid, and always by moving to another record. Enter in an
// editor takes the text, posts, reports enterPressed and moves one record
// down (never past the last); Tab moves on to the next cell; Esc drops the
// editor's text and cancels the pending record, which gets its values back.
// A failed post shows its message and keeps the record in Edit. Message
// boxes opened while a value is taken or a record posted (the value-taken
// checks, the before-post hook) do not make the grid post again.
//
// Columns widen to what they hold when the set is shown; a changed record
// widens a column only for a figure or a sum that would otherwise be cut, so
// the columns do not move under the pointer while the user types.
//
// Rows are dragged by their record number (setRowDragEnabled, with row
// numbers shown): on the drop the grid asks rowMoveRequested whether the
// move is possible and then emits rowMovePerform; the view moves the records.
//
// Freezing (nested) stops the grid from following the data set and from
// repainting until the last endFreeze, which shows the set as it is then.
// The grid never runs a statement itself: group texts, sums and colours come
// from the rows in memory.
//
// Grouping (one level, DataGridGrouping): a group row spanning the whole
// width comes before each run of records with the same value of the group
// field, in the order of the records. The group texts are read when the set
// is loaded, once per value. The current row, locate, hasRows and the
// footer sums always speak of records; a group row is never current.
class DataGrid : public QWidget
{
    Q_OBJECT

public:
    using CellLookFn = std::function<CellLook(const DataSet&, int row, const QString& field, bool current)>;
    using CellEditableFn = std::function<bool(const DataSet&, int row, const QString& field)>;
    using TextNormalizerFn = std::function<QString(const QString&)>;
    // May change the value; false keeps the cell's value (the callback may warn).
    using ValueTakenFn = std::function<bool(DataSet&, QVariant& value)>;

    enum PostTrigger {
        PostOnColumnChange = 0x1,
        PostOnRowChange = 0x2, // always: the set posts when it moves
        PostOnEnter = 0x4,
        PostOnFocusOut = 0x8,
        PostOnSelectionChange = 0x10,
    };
    Q_DECLARE_FLAGS(PostTriggers, PostTrigger)

    // The narrowest a column gets, by the program or by the user.
    static constexpr int kMinimumColumnWidth = 16;

    explicit DataGrid(QWidget* parent = nullptr);
    ~DataGrid() override;

    // Not owned; the grid follows the set's signals until another is set.
    void setDataSet(DataSet* dataSet);
    DataSet* dataSet() const;
    void setColumns(const QList<GridColumn>& columns);
    const QList<GridColumn>& columns() const;
    void setColumnVisible(const QString& field, bool visible);
    bool isColumnVisible(const QString& field) const;
    void setColumnWidth(const QString& field, int width);
    int columnWidth(const QString& field) const;
    // Background and text colour of a cell; `current` is true on the current row.
    void setCellLook(CellLookFn look);
    // The record number 1..n in a left indicator column (off by default).
    void setRowNumbers(bool shown);
    // A read-only pick list: whole rows are selected.
    void setReadOnlyList(bool readOnlyList);
    void setFooterVisible(bool visible);
    void setFooterColor(const QColor& color);
    void setFooterBold(bool bold);
    // The text of a group is read once per value whenever the set is loaded.
    void setGrouping(const QString& field, std::function<QString(const QVariant&)> text);
    void setGroupingEnabled(bool enabled);
    bool isGroupingEnabled() const;
    // Every group shows its records (groups are never collapsed).
    void expandAllGroups();
    // Group rows in a bold font (the default).
    void setGroupBold(bool bold);
    QString footerText(const QString& field) const;
    // Sets the accessible name of the grid and of its table.
    void setAccessibleGridName(const QString& name);

    // --- editing -----------------------------------------------------------
    // Which cells of editable columns may be edited, asked for the record.
    void setCellEditable(CellEditableFn editable);
    void setTextNormalizer(const QStringList& fields, const TextNormalizerFn& normalize);
    void setValueTaken(const QString& field, ValueTakenFn taken);
    // PostOnColumnChange | PostOnRowChange | PostOnEnter | PostOnFocusOut by default.
    void setPostTriggers(PostTriggers triggers);
    PostTriggers postTriggers() const { return m_postTriggers; }
    // Takes an open editor's text and posts a pending record; false when the
    // post failed (its message shown) or a post is already running.
    bool postIfNeeded();
    // Drops an open editor's text and cancels a pending record.
    void cancelEdit();
    // An editor is open.
    bool isEditing() const;
    void setRowDragEnabled(bool enabled);
    bool isRowDragEnabled() const { return m_rowDrag; }

    bool hasRows() const;
    // 0-based; -1 when there is none.
    int currentRow() const;
    // The field of the current column (kept while the set is empty).
    QString currentField() const;
    void setCurrentField(const QString& field);
    // Makes the first record whose field equals the value current.
    bool locate(const QString& field, const QVariant& value);

    void beginFreeze();
    void endFreeze();
    bool isFrozen() const { return m_freeze > 0; }

    QTableView* view() const { return m_table; }
    DataGridHeader* header() const { return m_header; }
    DataGridFooter* footer() const { return m_footer; }
    DataGridModel* model() const { return m_model; }

Q_SIGNALS:
    void cellDoubleClicked(const QString& field, bool hasRows);
    void enterPressed(const QString& field, bool hasRows);
    void currentRowChanged(int row);
    // The "..." button of a cell of an Ellipsis column (its row is current).
    void ellipsisClicked(const QString& field);
    // The button of an EditButton column's cell (its row is current).
    void editButtonClicked(int row, const QString& field);
    // A record dragged by its number: "possible?" (set *allowed) and "perform".
    void rowMoveRequested(int from, int to, bool* allowed);
    void rowMovePerform(int from, int to);
    void columnResized(const QString& field, int width);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void ApplyColumns();
    void ApplySpans();
    void UpdateFooter();
    void RefreshFooter(int changedRow);
    void FitColumns(const QStringList& footers, int changedRow);
    void SyncFromDataSet();
    void OnViewCurrentChanged(const QModelIndex& current, const QModelIndex& previous);
    void OnDataSetCurrentChanged(int row);
    void OnEditorEnter();
    void OnFocusChanged(QWidget* old, QWidget* now);
    bool OnTableKey(QKeyEvent* key);
    bool OnViewportPress(QMouseEvent* mouse);
    bool OnRowHeaderMouse(QEvent* event);
    void DropRow(int from, int to);
    void ShowCurrentRecord();
    bool IsInside(const QWidget* widget) const;
    QWidget* OpenEditor() const;
    int FirstVisibleColumn() const;
    int CurrentColumn() const;

    DataGridModel* m_model;
    QTableView* m_table;
    DataGridDelegate* m_delegate;
    DataGridHeader* m_header;
    DataGridFooter* m_footer;
    QPointer<DataSet> m_dataSet;
    int m_currentColumn = -1;
    int m_freeze = 0;
    bool m_syncing = false;
    PostTriggers m_postTriggers = PostTriggers(PostOnColumnChange | PostOnRowChange | PostOnEnter | PostOnFocusOut);
    bool m_posting = false;
    bool m_rowDrag = false;
    int m_dragFrom = -1;
    QPoint m_dragStart;
    bool m_dragging = false;
};

Q_DECLARE_OPERATORS_FOR_FLAGS(DataGrid::PostTriggers)
