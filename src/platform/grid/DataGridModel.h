#pragma once

#include "platform/data/DataSet.h"
#include "platform/grid/GridColumn.h"

#include <QAbstractTableModel>
#include <QList>
#include <QPointer>

#include <functional>

// The item model of a DataGrid: one row per record of the DataSet, one
// column per GridColumn, values looked up by field name (a field the set
// does not have shows empty). It follows the set's signals; while frozen it
// ignores them and keeps showing the row count it had, and Thaw resets it.
// Colours come from the look callback as BackgroundRole / ForegroundRole.
class DataGridModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    using LookFn = std::function<CellLook(const DataSet&, int row, const QString& field, bool current)>;

    explicit DataGridModel(QObject* parent = nullptr);

    void SetDataSet(DataSet* dataSet);
    DataSet* GetDataSet() const { return m_dataSet; }
    void SetColumns(const QList<GridColumn>& columns);
    const QList<GridColumn>& Columns() const { return m_columns; }
    int ColumnOf(const QString& field) const;
    void SetLook(LookFn look);

    void Freeze();
    void Thaw();
    bool Frozen() const { return m_frozen; }

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

Q_SIGNALS:
    // After every change of the rows or their values (not while frozen).
    void Changed();

private:
    void Connect();
    void MapFields();
    QVariant Value(int row, int column) const;
    CellLook Look(int row, int column) const;
    void OnCurrentRowChanged(int row);

    QPointer<DataSet> m_dataSet;
    QList<GridColumn> m_columns;
    QList<int> m_fieldIndex; // per column, -1 when the set has no such field
    LookFn m_look;
    int m_rows = 0;
    int m_current = -1;
    bool m_frozen = false;
    bool m_resetting = false;
};
