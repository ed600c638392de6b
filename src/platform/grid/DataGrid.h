#pragma once

#include "platform/grid/GridColumn.h"

#include <QList>
#include <QPointer>
#include <QVariant>
#include <QWidget>

#include <functional>

class DataGridFooter;
class DataGridHeader;
class DataGridModel;
#include "platform/data/DataSet.h"
class QModelIndex;
class QTableView;

// A grid over a DataSet: a table with a multi-level header (DataGridHeader)
// and a footer row (DataGridFooter). Columns are addressed by field name;
// they are built once and stay while the data set is closed, re-pointed and
// reopened. The grid's current row is the data set's current record, both
// ways. Read-only: the data set is written by the views, never by the grid.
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
    void columnResized(const QString& field, int width);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void ApplyColumns();
    void ApplySpans();
    void UpdateFooter();
    void FitColumns(const QStringList& footers);
    void SyncFromDataSet();
    void OnViewCurrentChanged(const QModelIndex& current);
    void OnDataSetCurrentChanged(int row);
    int FirstVisibleColumn() const;
    int CurrentColumn() const;

    DataGridModel* m_model;
    QTableView* m_table;
    DataGridHeader* m_header;
    DataGridFooter* m_footer;
    QPointer<DataSet> m_dataSet;
    int m_currentColumn = -1;
    int m_freeze = 0;
    bool m_syncing = false;
};
