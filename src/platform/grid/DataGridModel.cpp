/*
 * Presents a DataSet as a flat table model for the grid. MapFields is the one place that resolves
 * each column's field to an index, rebuilds the grouping and caches the row, record and
 * current-row values. SetDataSet, SetColumns, Relayout, the set's Reset and Thaw all run it
 * between beginResetModel and endResetModel. The set's signals reach the model through Connect and
 * are dropped while frozen; inserts and removes become resets when grouped. Edits go from setData
 * through IsEditable to Take, which writes into the set and turns exceptions into messages.
 */
#include "platform/grid/DataGridModel.h"

#include "base/TcDisplayFormat.h"
#include "base/TcError.h"
#include "base/TcValueError.h"
#include "base/log/TErMessage.h"
#include "platform/data/DataSet.h"
#include "storage/TcDbFailure.h"

#include <QFont>

#include <stdexcept>

DataGridModel::DataGridModel(QObject* parent) : QAbstractTableModel(parent)
{
}

void DataGridModel::SetDataSet(DataSet* dataSet)
{
    beginResetModel();
    // The old set's handlers are dropped first; otherwise its signals would keep driving this
    // model beside the new set's.
    if (m_dataSet)
        disconnect(m_dataSet, nullptr, this, nullptr);
    m_dataSet = dataSet;
    Connect();
    m_grouping.Invalidate();
    MapFields();
    endResetModel();
    Q_EMIT Changed();
}

void DataGridModel::SetColumns(const QList<GridColumn>& columns)
{
    beginResetModel();
    m_columns = columns;
    MapFields();
    endResetModel();
    Q_EMIT Changed();
}

void DataGridModel::SetLook(LookFn look)
{
    m_look = std::move(look);
    // Every cell repaints because the look feeds BackgroundRole, ForegroundRole and FontRole. With
    // no rows or no columns there is no valid index range, so nothing is emitted.
    if (m_rows > 0 && !m_columns.isEmpty())
        Q_EMIT dataChanged(index(0, 0), index(m_rows - 1, columnCount() - 1));
}

void DataGridModel::SetGrouping(const QString& field, DataGridGrouping::TextFn text)
{
    m_grouping.SetField(field, std::move(text));
    Relayout();
}

void DataGridModel::SetGroupingEnabled(bool enabled)
{
    // An unchanged state returns early, so the views are not reset for nothing.
    if (enabled == m_grouping.Enabled())
        return;
    m_grouping.SetEnabled(enabled);
    Relayout();
}

void DataGridModel::SetGroupBold(bool bold)
{
    m_groupBold = bold;
    // Only group rows read this flag, so nothing repaints unless the rows are grouped.
    if (Grouped() && m_rows > 0 && !m_columns.isEmpty())
        Q_EMIT dataChanged(index(0, 0), index(m_rows - 1, columnCount() - 1));
}

// Rows laid out again over the same records; a frozen model waits for Thaw.
void DataGridModel::Relayout()
{
    // While frozen, the setting already stored by SetGrouping or SetGroupingEnabled takes effect
    // in the MapFields that Thaw runs.
    if (m_frozen)
        return;
    beginResetModel();
    MapFields();
    endResetModel();
    Q_EMIT Changed();
}

int DataGridModel::RecordRow(int row) const
{
    return m_grouping.RecordRow(row);
}

int DataGridModel::DisplayRow(int record) const
{
    // A negative record, such as -1 for no current record, maps to -1 without asking the grouping.
    return record < 0 ? -1 : m_grouping.DisplayRow(record);
}

int DataGridModel::ColumnOf(const QString& field) const
{
    // Field names match case-insensitively, and the first matching column wins.
    for (int c = 0; c < m_columns.size(); ++c)
        if (m_columns[c].field.compare(field, Qt::CaseInsensitive) == 0)
            return c;
    return -1;
}

void DataGridModel::Connect()
{
    if (!m_dataSet)
        return;
    // Each handler does nothing while frozen; Thaw resets the whole model.
    const auto live = [this] { return !m_frozen; };
    connect(m_dataSet, &DataSet::AboutToReset, this, [this, live] {
        // m_resetting records that a reset is already open, so Reset or Thaw does not begin a
        // second one.
        if (live() && !m_resetting) {
            m_resetting = true;
            beginResetModel();
        }
    });
    connect(m_dataSet, &DataSet::Reset, this, [this, live] {
        // A reload while frozen only marks the groups stale. A reset that AboutToReset opened
        // stays open until Thaw closes it.
        if (!live()) {
            m_groupsStale = true;
            return;
        }
        // A Reset that came without AboutToReset still gets a matched begin and end.
        if (!m_resetting)
            beginResetModel();
        m_grouping.Invalidate();
        MapFields();
        endResetModel();
        m_resetting = false;
        Q_EMIT Changed();
    });
    connect(m_dataSet, &DataSet::RowAboutToBeInserted, this, [this, live](int row) {
        if (live())
            BeginRowChange(true, row);
    });
    connect(m_dataSet, &DataSet::RowInserted, this, [this, live] {
        if (live())
            EndRowChange(true);
    });
    connect(m_dataSet, &DataSet::RowAboutToBeRemoved, this, [this, live](int row) {
        if (live())
            BeginRowChange(false, row);
    });
    connect(m_dataSet, &DataSet::RowRemoved, this, [this, live] {
        if (live())
            EndRowChange(false);
    });
    // A changed record keeps its group: grouped grids show rows that are not edited.
    connect(m_dataSet, &DataSet::RowChanged, this, [this, live](int record) {
        // The record is mapped to its shown row first. A record with no shown row, or one at or
        // past m_rows, repaints nothing.
        const int row = DisplayRow(record);
        if (!live() || row < 0 || row >= m_rows || m_columns.isEmpty())
            return;
        Q_EMIT dataChanged(index(row, 0), index(row, columnCount() - 1));
        Q_EMIT RowValuesChanged(row);
    });
    connect(m_dataSet, &DataSet::CurrentRowChanged, this, [this, live](int row) {
        if (live())
            OnCurrentRowChanged(row);
    });
}

void DataGridModel::BeginRowChange(bool inserting, int row)
{
    // One record can add or remove a group row as well, so the change cannot be reported as a
    // single insertion or removal. A full reset is used, and m_regrouping tells EndRowChange how
    // to close it.
    if (Grouped()) {
        m_regrouping = true;
        beginResetModel();
    } else if (inserting) {
        // Ungrouped, a model row is the record number, so the set's row is passed on unchanged.
        beginInsertRows(QModelIndex(), row, row);
    } else {
        beginRemoveRows(QModelIndex(), row, row);
    }
}

void DataGridModel::EndRowChange(bool inserting)
{
    if (m_regrouping) {
        MapFields();
        endResetModel();
        m_regrouping = false;
    } else {
        // The ungrouped path sets the counts directly instead of running MapFields, so the field
        // indexes and m_current stay as they were.
        m_rows = m_records = m_dataSet->RecordCount();
        // A grouping that has a field but is not active is still rebuilt, which keeps it in step
        // with the records.
        if (!m_grouping.Field().isEmpty())
            m_grouping.Build(m_dataSet);
        inserting ? endInsertRows() : endRemoveRows();
    }
    Q_EMIT Changed();
}

// The look of a row depends on whether it is current: both rows repaint.
void DataGridModel::OnCurrentRowChanged(int row)
{
    const int before = m_current;
    // m_current is stored even when there are no columns, because Look compares records against it
    // later.
    m_current = row;
    if (m_columns.isEmpty())
        return;
    // Both the old and the new current record repaint, and -1 or a record with no shown row fails
    // the range check. Example: moving from record 3 to record 5 repaints the rows of both
    // records.
    for (int record : {before, row}) {
        const int r = DisplayRow(record);
        if (r >= 0 && r < m_rows)
            Q_EMIT dataChanged(index(r, 0), index(r, columnCount() - 1));
    }
}

void DataGridModel::MapFields()
{
    // Cleared and refilled so that m_fieldIndex has exactly one entry per column, which Value and
    // IsEditable look up by column.
    m_fieldIndex.clear();
    // A set being opened is still inactive when it announces its new rows.
    for (const GridColumn& column : m_columns)
        m_fieldIndex << (m_dataSet ? m_dataSet->FieldIndex(column.field) : -1);
    m_records = m_dataSet ? m_dataSet->RecordCount() : 0;
    m_grouping.Build(m_dataSet);
    // Grouped, the row count is the grouping's own, which includes the group rows; otherwise there
    // is one row per record.
    m_rows = Grouped() ? m_grouping.RowCount() : m_records;
    m_current = m_dataSet ? m_dataSet->CurrentRow() : -1;
}

void DataGridModel::Freeze()
{
    // Only the flag is set. Each handler in Connect checks it, and the model keeps the row count
    // it had.
    m_frozen = true;
}

void DataGridModel::Thaw()
{
    // Thaw without a preceding Freeze returns here and causes no reset.
    if (!m_frozen)
        return;
    m_frozen = false;
    // The groups are invalidated only when the set was reloaded while frozen, and before MapFields
    // rebuilds them.
    if (m_groupsStale) {
        m_grouping.Invalidate();
        m_groupsStale = false;
    }
    // A reset the set began before the freeze is still open.
    if (!m_resetting)
        beginResetModel();
    MapFields();
    endResetModel();
    m_resetting = false;
    Q_EMIT Changed();
}

int DataGridModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : m_rows;
}

int DataGridModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(m_columns.size());
}

QVariant DataGridModel::Value(int row, int column) const
{
    const int field = m_fieldIndex.value(column, -1);
    const int record = RecordRow(row);
    // Checked against the set's own counts, not the cached m_rows, because a frozen model can
    // outlast records the set has already dropped; such cells show empty.
    if (!m_dataSet || field < 0 || record < 0 || record >= m_dataSet->RecordCount() || field >= m_dataSet->FieldCount())
        return QVariant();
    return m_dataSet->Value(record, field);
}

CellLook DataGridModel::Look(int row, int column) const
{
    const int record = RecordRow(row);
    if (!m_look || !m_dataSet || record < 0 || record >= m_dataSet->RecordCount())
        return CellLook();
    // The column is not range-checked here, because data checks it before calling. The current
    // flag is true only for the record in m_current.
    return m_look(*m_dataSet, record, m_columns[column].field, record == m_current);
}

QVariant DataGridModel::GroupData(int row, int role) const
{
    switch (role) {
    case Qt::DisplayRole:
    case Qt::ToolTipRole:
        // The column is ignored, so every column of a group row shows the same text.
        return m_grouping.GroupText(row);
    case Qt::TextAlignmentRole:
        return QVariant::fromValue(Qt::Alignment(Qt::AlignLeft | Qt::AlignVCenter));
    case Qt::FontRole:
        if (m_groupBold) {
            QFont font;
            font.setBold(true);
            return font;
        }
        return QVariant();
    case GroupRowRole:
        return true;
    default:
        return QVariant();
    }
}

QVariant DataGridModel::data(const QModelIndex& index, int role) const
{
    // Indexes at or past the cached row and column counts give an empty QVariant.
    if (!index.isValid() || index.row() >= m_rows || index.column() >= m_columns.size())
        return QVariant();
    const int row = index.row();
    const int column = index.column();
    // Group rows answer every role from GroupData before any record value is read.
    if (IsGroupRow(row))
        return GroupData(row, role);
    switch (role) {
    case Qt::DisplayRole:
    case Qt::ToolTipRole:
        return TcDisplayFormat::Format(Value(row, column), m_columns[column].displayFormat);
    case Qt::EditRole:
        return Value(row, column);
    case Qt::TextAlignmentRole:
        // Alignment is decided per cell from its value: numbers go right and everything else goes
        // left.
        return TcDisplayFormat::IsNumber(Value(row, column))
                   ? QVariant::fromValue(Qt::Alignment(Qt::AlignRight | Qt::AlignVCenter))
                   : QVariant::fromValue(Qt::Alignment(Qt::AlignLeft | Qt::AlignVCenter));
    case Qt::BackgroundRole: {
        const QColor color = Look(row, column).background;
        return color.isValid() ? QVariant(color) : QVariant();
    }
    case Qt::ForegroundRole: {
        const QColor color = Look(row, column).foreground;
        return color.isValid() ? QVariant(color) : QVariant();
    }
    case Qt::FontRole:
        if (Look(row, column).bold) {
            QFont font;
            font.setBold(true);
            return font;
        }
        return QVariant();
    default:
        return QVariant();
    }
}

QVariant DataGridModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole)
        return QVariant();
    if (orientation == Qt::Vertical) {
        const int record = RecordRow(section);
        // Record numbers are shown from 1, so record 0 is headed 1. Group rows get no number.
        return record < 0 ? QVariant() : QVariant(record + 1);
    }
    return section < m_columns.size() ? QVariant(m_columns[section].title) : QVariant();
}

Qt::ItemFlags DataGridModel::flags(const QModelIndex& index) const
{
    // Group rows get no flags at all, so they can be neither selected nor edited.
    if (!index.isValid() || IsGroupRow(index.row()))
        return Qt::NoItemFlags;
    const Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    return IsEditable(index) ? flags | Qt::ItemIsEditable : flags;
}

// --- editing ---------------------------------------------------------------------

void DataGridModel::SetNormalizer(const QString& field, NormalizerFn normalize)
{
    // The key is lower-cased, so a lookup with any casing of the field name matches.
    m_normalizers.emplace(field.toLower(), std::move(normalize));
}

void DataGridModel::SetValueTaken(const QString& field, ValueTakenFn taken)
{
    m_valueTaken.emplace(field.toLower(), std::move(taken));
}

EditorKind DataGridModel::Editor(int column) const
{
    if (column < 0 || column >= m_columns.size())
        return EditorKind::None;
    const GridColumn& c = m_columns[column];
    // A column without an editor kind becomes Text only when it is not read-only; a read-only one
    // stays None.
    if (c.editor == EditorKind::None && !c.readOnly)
        return EditorKind::Text;
    return c.editor;
}

bool DataGridModel::IsEditable(const QModelIndex& index) const
{
    if (!m_editing || !m_dataSet || !index.isValid() || index.column() >= m_columns.size())
        return false;
    const GridColumn& column = m_columns[index.column()];
    // Button columns are never edited in place, and neither is a column whose field the set lacks
    // (index -1).
    if (column.readOnly || column.editor == EditorKind::EditButton || m_fieldIndex.value(index.column(), -1) < 0)
        return false;
    const int record = RecordRow(index.row());
    if (record < 0 || record >= m_dataSet->RecordCount())
        return false;
    // With no cell rule set, every record passes.
    return !m_cellEditable || m_cellEditable(*m_dataSet, record, column.field);
}

QString DataGridModel::Normalized(int column, const QString& text) const
{
    if (column < 0 || column >= m_columns.size())
        return text;
    const auto found = m_normalizers.constFind(m_columns[column].field.toLower());
    // A registered but empty function is skipped, and the text comes back unchanged.
    return found != m_normalizers.constEnd() && *found ? (*found)(text) : text;
}

QString DataGridModel::EditText(const QModelIndex& index) const
{
    // The empty format asks TcDisplayFormat for the value's default form instead of the column's
    // display format.
    return TcDisplayFormat::Format(Value(index.row(), index.column()), QString());
}

bool DataGridModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (role != Qt::EditRole || !IsEditable(index))
        return false;
    const bool taken = Take(RecordRow(index.row()), m_columns[index.column()], value);
    // A refused or changed value shows as the record holds it.
    RepaintRow(index.row());
    // The result is false both for a value the callback refused and for one that raised an
    // exception.
    return taken;
}

// The title a user knows the column by: its header levels without the
// column numbers, "Движение отходов, образованных в отчетном периоде|...|9".
QString DataGridModel::ShownTitle(const GridColumn& column)
{
    // Example: "A|B|9" keeps "A" and "B" and gives "A, B". A title made only of numbers, or an
    // empty one, falls back to the field name.
    QStringList levels = column.title.split(QLatin1Char('|'), Qt::SkipEmptyParts);
    levels.removeIf([](const QString& level) {
        bool number = false;
        level.trimmed().toInt(&number);
        return number;
    });
    return levels.isEmpty() ? column.field : levels.join(QStringLiteral(", "));
}

bool DataGridModel::Take(int record, const GridColumn& column, const QVariant& value)
{
    const QString& field = column.field;
    try {
        // The record is made current first, so that the Edit and field write below apply to the
        // record being edited.
        if (m_dataSet->CurrentRow() != record)
            m_dataSet->SetCurrentRow(record);
        QVariant taken = value;
        const auto check = m_valueTaken.constFind(field.toLower());
        // The callback gets the value by reference and may change it before it is stored.
        // Returning false refuses the value before Edit is called.
        if (check != m_valueTaken.constEnd() && *check && !(*check)(*m_dataSet, taken))
            return false;
        m_dataSet->Edit();
        m_dataSet->FieldByName(field).SetValue(taken);
        return true;
    } catch (const TcValueError& error) {
        // A value error is reported under the column's shown title instead of its field name.
        TErMessage::Warning(error.ForField(ShownTitle(column)).Message());
    } catch (const TcError& error) {
        TErMessage::Warning(error.Message());
    } catch (const std::exception& error) {
        // Any other exception is reported as an error. Every caught case falls through to return
        // false.
        TErMessage::Error(TcDbFailure::Report(error));
    }
    return false;
}

void DataGridModel::RepaintRow(int row)
{
    // Rows out of range and models without columns emit nothing.
    if (row >= 0 && row < m_rows && !m_columns.isEmpty())
        Q_EMIT dataChanged(index(row, 0), index(row, columnCount() - 1));
}
