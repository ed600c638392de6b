#pragma once

#include "platform/data/DataSet.h"
#include "platform/grid/DataGridGrouping.h"
#include "platform/grid/GridColumn.h"

#include <QAbstractTableModel>
#include <QHash>
#include <QList>
#include <QPointer>

#include <functional>

// The item model of a DataGrid: one row per record of the DataSet, one
// column per GridColumn, values looked up by field name (a field the set
// does not have shows empty). It follows the set's signals; while frozen it
// ignores them and keeps showing the row count it had, and Thaw resets it.
// Colours come from the look callback as BackgroundRole / ForegroundRole.
//
// Grouped (DataGridGrouping), a group row comes before the records of each
// group: it shows the group's text in every column, is neither enabled nor
// selectable (the cursor passes over it) and answers GroupRowRole with true.
// Row numbers of the model are then shown rows; RecordRow and DisplayRow
// convert. A record inserted or removed while grouped resets the model.
//
// Editing: a cell is editable when editing is on, its column is not
// read-only, is no button column and the set has the field, and the cell
// rule (when set) allows it for the record. A value set through setData
// (EditRole) is taken into the field of the current record: the record is
// made current, the field's value-taken callback may change the value or
// refuse it (false), then the set goes into Edit and the field is set. A
// value the field cannot hold is refused with a warning. Nothing is posted
// here: the grid decides when.
class DataGridModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    using LookFn = std::function<CellLook(const DataSet&, int row, const QString& field, bool current)>;
    using CellEditableFn = std::function<bool(const DataSet&, int row, const QString& field)>;
    using NormalizerFn = std::function<QString(const QString&)>;
    using ValueTakenFn = std::function<bool(DataSet&, QVariant& value)>;
    static constexpr int GroupRowRole = Qt::UserRole + 1;

    explicit DataGridModel(QObject* parent = nullptr);

    void SetDataSet(DataSet* dataSet);
    DataSet* GetDataSet() const { return m_dataSet; }
    void SetColumns(const QList<GridColumn>& columns);
    const QList<GridColumn>& Columns() const { return m_columns; }
    int ColumnOf(const QString& field) const;
    void SetLook(LookFn look);

    // The texts are read at once from the rows loaded (see DataGridGrouping).
    void SetGrouping(const QString& field, DataGridGrouping::TextFn text);
    void SetGroupingEnabled(bool enabled);
    bool GroupingEnabled() const { return m_grouping.Enabled(); }
    // Grouping is on and the rows are grouped.
    bool Grouped() const { return m_grouping.Active(); }
    void SetGroupBold(bool bold);
    // Records shown (as many as the model's rows when not grouped).
    int RecordCount() const { return m_records; }
    // The record on a shown row, -1 on a group row; and back (-1 when none).
    int RecordRow(int row) const;
    int DisplayRow(int record) const;
    bool IsGroupRow(int row) const { return m_grouping.IsGroupRow(row); }

    void SetEditingEnabled(bool enabled) { m_editing = enabled; }
    bool EditingEnabled() const { return m_editing; }
    void SetCellEditable(CellEditableFn editable) { m_cellEditable = std::move(editable); }
    void SetNormalizer(const QString& field, NormalizerFn normalize);
    void SetValueTaken(const QString& field, ValueTakenFn taken);
    bool IsEditable(const QModelIndex& index) const;
    // The typed text of a column as its normaliser makes it.
    QString Normalized(int column, const QString& text) const;
    // The text an editor starts with: the value in its default form.
    QString EditText(const QModelIndex& index) const;
    // The editor kind of a column (Text for an editable column without one).
    EditorKind Editor(int column) const;

    void Freeze();
    void Thaw();
    bool Frozen() const { return m_frozen; }

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;

Q_SIGNALS:
    // After every change of the rows or their values (not while frozen);
    // a change of the values of one row only raises RowValuesChanged.
    void Changed();
    void RowValuesChanged(int row);

private:
    void Connect();
    void MapFields();
    void Relayout();
    void BeginRowChange(bool inserting, int row);
    void EndRowChange(bool inserting);
    QVariant GroupData(int row, int role) const;
    QVariant Value(int row, int column) const;
    CellLook Look(int row, int column) const;
    void OnCurrentRowChanged(int row);
    void RepaintRow(int row);
    bool Take(int record, const GridColumn& column, const QVariant& value);
    static QString ShownTitle(const GridColumn& column);

    QPointer<DataSet> m_dataSet;
    QList<GridColumn> m_columns;
    QList<int> m_fieldIndex; // per column, -1 when the set has no such field
    LookFn m_look;
    DataGridGrouping m_grouping;
    bool m_groupBold = true;
    // The set was loaded again while frozen: its group texts are read at Thaw.
    bool m_groupsStale = false;
    // A record inserted or removed while grouped: the model resets instead.
    bool m_regrouping = false;
    int m_rows = 0;
    int m_records = 0;
    int m_current = -1;
    bool m_frozen = false;
    bool m_resetting = false;
    bool m_editing = true;
    CellEditableFn m_cellEditable;
    QHash<QString, NormalizerFn> m_normalizers; // by lower-case field
    QHash<QString, ValueTakenFn> m_valueTaken;
};
