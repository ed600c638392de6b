/*
 * Holds a query's rows in memory as an editable, navigable record set and writes posted records
 * back through DataSetWriter when a table is set. Open and Refresh read through Reload, which
 * fills the fields and rows, binds the writer, finds the key column and sorts. Navigation and
 * reshaping calls first run CheckBrowseMode, which posts or cancels a pending edit. State moves
 * among Inactive, Browse, Edit and Insert. Each change of the rows or of the current row is
 * signalled, and DisableControls gathers those signals into one reset.
 */
#include "platform/data/DataSet.h"

#include "base/TcError.h"
#include "platform/data/DataValue.h"
#include "platform/jet/JetDatabase.h"
#include "platform/jet/JetRecordset.h"

#include <algorithm>
#include <numeric>

DataSet::DataSet(QObject* parent) : QObject(parent)
{
}

DataSet::~DataSet() = default;

// --- source ------------------------------------------------------------------

DataSet::ConnectionSource& DataSet::DefaultSource()
{
    // A function-local static shared by every set. A set without its own connection asks it for a
    // database on each use.
    static ConnectionSource source;
    return source;
}

void DataSet::SetDefaultConnection(ConnectionSource source)
{
    DefaultSource() = std::move(source);
}

void DataSet::SetConnection(JetDatabase* db)
{
    m_db = db;
}

void DataSet::SetCommandText(const QString& jetSql)
{
    m_commandText = jetSql;
}

void DataSet::SetTable(const QString& table, const QString& keyField)
{
    // The writer's table and key decide whether posts and deletes reach the database. While it is
    // not enabled, WriteBack and Delete skip it.
    m_writer = DataSetWriter(table, keyField);
}

void DataSet::AddField(const QString& name, JetType type)
{
    if (Active())
        throw TcError(QStringLiteral("Нельзя объявить поля открытого набора данных"));
    // Declared fields are used only by a set with no command text (see Reload).
    m_declared.append(DataFieldDef{name, type, false});
}

void DataSet::ClearFields()
{
    if (Active())
        throw TcError(QStringLiteral("Нельзя объявить поля открытого набора данных"));
    m_declared.clear();
}

void DataSet::SetSortField(const QString& field, bool ascending)
{
    m_sortField = field;
    m_sortAscending = ascending;
    // A closed set only records the field; the sort happens at its next Reload.
    if (!Active())
        return;
    // A pending edit is settled first, because sorting moves rows.
    CheckBrowseMode();
    BeginReset();
    SortRows();
    EndReset();
    NotifyCurrentChanged();
}

void DataSet::Open()
{
    // No key and record number 1: an open set starts on its first row, or on none when it is
    // empty.
    Reload(QVariant(), 1);
    SetState(State::Browse);
}

void DataSet::Close()
{
    if (!Active())
        return;
    BeginReset();
    m_rows.clear();
    m_saved.clear();
    m_current = -1;
    m_bof = m_eof = true;
    m_modified = false;
    EndReset();
    SetState(State::Inactive);
    NotifyCurrentChanged();
}

void DataSet::Refresh()
{
    CheckActive();
    CheckBrowseMode();
    // A set built from declared fields has nothing to read again and keeps its rows.
    if (m_commandText.isEmpty())
        return;
    // The current key is kept when the set has one, with the same record number as the fallback.
    const QVariant key = m_keyIndex >= 0 && m_current >= 0 ? m_rows[m_current][m_keyIndex] : QVariant();
    Reload(key, RecNo());
}

void DataSet::EmptyDataSet()
{
    CheckActive();
    // Rows are dropped from memory only; Cancel first discards a pending edit so nothing is
    // posted.
    Cancel();
    BeginReset();
    m_rows.clear();
    m_current = -1;
    m_bof = m_eof = true;
    EndReset();
    NotifyCurrentChanged();
}

// Reads the rows anew and makes current the row with the key, or else the
// row of that number (the last one when there are fewer).
void DataSet::Reload(const QVariant& key, int recNo)
{
    BeginReset();
    m_rows.clear();
    m_saved.clear();
    m_modified = false;
    m_current = -1;
    try {
        // Without a query the set takes the declared fields and starts with no rows.
        if (m_commandText.isEmpty())
            m_fields = m_declared;
        else
            ReadQuery();
        if (m_writer.Enabled())
            m_writer.Bind(Connection(), m_fields);
        m_keyIndex = m_writer.Enabled() ? FieldIndex(m_writer.KeyField()) : -1;
        SortRows();
    } catch (...) {
        m_rows.clear();
        m_current = -1;
        m_bof = m_eof = true;
        EndReset();
        SetState(State::Inactive);
        NotifyCurrentChanged();
        throw;
    }
    // Clamps the record number. Five asked of three rows gives index 2, zero gives index 0, and no
    // rows gives -1.
    int row = std::min(std::max(recNo, 1), RecordCount()) - 1;
    // A non-null key overrides the number. The scan covers every row, so if several rows match,
    // the last one wins.
    for (int i = 0; !key.isNull() && i < RecordCount(); ++i) {
        if (DataValue::Compare(m_rows[i][m_keyIndex], key) == 0)
            row = i;
    }
    m_current = row;
    m_bof = true;
    m_eof = m_rows.isEmpty();
    EndReset();
    NotifyCurrentChanged();
}

void DataSet::ReadQuery()
{
    const JetResult result = JetRecordset(Connection().Query(m_commandText), m_commandText).Result();
    m_fields.clear();
    for (int i = 0; i < result.columns.size(); ++i)
        m_fields.append(DataFieldDef{result.columns[i], result.types.value(i, JetType::Unknown), false});
    m_rows = result.rows;
}

// Stable, so rows with equal values keep the order of the query. The
// current row stays current.
void DataSet::SortRows()
{
    m_sortIndex = m_sortField.isEmpty() ? -1 : FieldIndex(m_sortField);
    // A named sort field that the query lacks throws. Inside Reload this closes the set.
    if (!m_sortField.isEmpty() && m_sortIndex < 0)
        throw TcError(QStringLiteral("Поле «%1» не найдено").arg(m_sortField));
    if (m_sortIndex < 0)
        return;
    QVector<int> order(RecordCount());
    std::iota(order.begin(), order.end(), 0);
    const int sign = m_sortAscending ? 1 : -1;
    // A sign of -1 gives a descending sort. The stable sort keeps ties in query order in both
    // directions.
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
        return sign * DataValue::Compare(m_rows[a][m_sortIndex], m_rows[b][m_sortIndex]) < 0;
    });
    QVector<Row> sorted;
    sorted.reserve(order.size());
    for (int i : order)
        sorted.append(m_rows[i]);
    m_rows = sorted;
    if (m_current >= 0)
        m_current = static_cast<int>(order.indexOf(m_current));
}

JetDatabase& DataSet::Connection() const
{
    // The set's own connection comes first, then the shared source. With neither it throws.
    if (m_db)
        return *m_db;
    const ConnectionSource& source = DefaultSource();
    if (!source)
        throw TcError(QStringLiteral("У набора данных нет соединения с базой данных"));
    return *source();
}

// --- fields --------------------------------------------------------------------

const DataFieldDef& DataSet::FieldDef(int index) const
{
    CheckField(index);
    return m_fields[index];
}

int DataSet::FieldIndex(const QString& name) const
{
    for (int i = 0; i < m_fields.size(); ++i) {
        // Names match without regard to case, and the first match wins.
        if (m_fields[i].name.compare(name, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

DataField DataSet::FieldByName(const QString& name)
{
    const int index = FieldIndex(name);
    if (index < 0)
        throw TcError(QStringLiteral("Поле «%1» не найдено").arg(name));
    return DataField(this, index);
}

DataField DataSet::Field(int index)
{
    CheckField(index);
    return DataField(this, index);
}

QVariant DataSet::Value(int row, int field) const
{
    CheckField(field);
    if (row < 0 || row >= RecordCount())
        throw TcError(QStringLiteral("Записи с номером %1 нет").arg(row));
    return m_rows[row][field];
}

const QVariant& DataSet::CurrentValue(int field) const
{
    // A reference is returned, so the null for "no current row" must outlive the call.
    static const QVariant null;
    CheckActive();
    CheckField(field);
    return m_current >= 0 ? m_rows[m_current][field] : null;
}

void DataSet::SetCurrentValue(int field, const QVariant& value)
{
    CheckActive();
    CheckField(field);
    if (m_state != State::Edit && m_state != State::Insert)
        throw TcError(QStringLiteral("Набор данных не находится в режиме правки или добавления"));
    // The value is converted before anything changes, so a failed conversion leaves the row and
    // the modified flag as they were.
    const QVariant stored = DataValue::Coerce(value, m_fields[field].type);
    BeginChange();
    m_rows[m_current][field] = stored;
    m_modified = true;
    NotifyRowChanged(m_current);
}

// --- navigation -----------------------------------------------------------------

void DataSet::First()
{
    CheckActive();
    CheckBrowseMode();
    // On an empty set the current row is -1 and both bof and eof are set.
    MoveTo(IsEmpty() ? -1 : 0);
    m_bof = true;
    m_eof = IsEmpty();
}

void DataSet::Last()
{
    CheckActive();
    CheckBrowseMode();
    // On an empty set RecordCount() - 1 is -1, so there is no current row.
    MoveTo(RecordCount() - 1);
    m_bof = IsEmpty();
    m_eof = true;
}

void DataSet::Next()
{
    CheckActive();
    CheckBrowseMode();
    // At the last row Next does not move and only raises eof; Prior does the same with bof at the
    // first row.
    if (m_current + 1 < RecordCount()) {
        MoveTo(m_current + 1);
        m_bof = m_eof = false;
    } else {
        m_eof = true;
    }
}

void DataSet::Prior()
{
    CheckActive();
    CheckBrowseMode();
    if (m_current > 0) {
        MoveTo(m_current - 1);
        m_bof = m_eof = false;
    } else {
        m_bof = true;
    }
}

void DataSet::SetRecNo(int recNo)
{
    SetCurrentRow(recNo - 1);
}

void DataSet::SetCurrentRow(int row)
{
    CheckActive();
    if (row < 0 || row >= RecordCount())
        throw TcError(QStringLiteral("Записи с номером %1 нет").arg(row));
    if (row == m_current)
        return;
    CheckBrowseMode();
    // A cancelled new record was the last row, so only the last index can go.
    MoveTo(std::min(row, RecordCount() - 1));
    m_bof = m_eof = false;
}

bool DataSet::Locate(const QString& field, const QVariant& value)
{
    CheckActive();
    const int index = FieldIndex(field);
    if (index < 0)
        throw TcError(QStringLiteral("Поле «%1» не найдено").arg(field));
    // A pending edit is settled before the scan, so the scan sees the posted values.
    CheckBrowseMode();
    for (int row = 0; row < RecordCount(); ++row) {
        const QVariant& candidate = m_rows[row][index];
        // A null searches for a null; a non-null value never matches a null cell.
        const bool match = value.isNull() ? candidate.isNull()
                                          : !candidate.isNull() && DataValue::Compare(candidate, value) == 0;
        if (match) {
            MoveTo(row);
            m_bof = m_eof = false;
            return true;
        }
    }
    return false;
}

// --- editing --------------------------------------------------------------------

void DataSet::Append()
{
    CheckActive();
    CheckBrowseMode();
    const int row = RecordCount();
    // A new record of nulls, one per field, goes at the end.
    InsertRow(row, Row(FieldCount()));
    // An inserted row has no saved copy, because Cancel removes it instead of restoring it.
    m_saved.clear();
    MoveTo(row);
    m_bof = m_eof = false;
    SetState(State::Insert);
    if (m_onNewRecord) {
        try {
            m_onNewRecord(*this);
        } catch (...) {
            Cancel();
            throw;
        }
    }
    // Cleared after the hook, so values set only by the hook do not count as changes:
    // CheckBrowseMode then cancels such a record instead of posting it.
    m_modified = false;
}

void DataSet::Edit()
{
    CheckActive();
    // In Edit or Insert, a second Edit does nothing and keeps the first saved copy.
    if (m_state != State::Browse)
        return;
    CheckCurrent();
    // The saved copy is what Cancel restores and what Update and Delete use to find the stored
    // record.
    m_saved = m_rows[m_current];
    m_modified = false;
    SetState(State::Edit);
}

void DataSet::Post()
{
    CheckActive();
    if (m_state == State::Browse)
        return;
    // Refuses a post from inside the before-post hook or the writer, which would otherwise write
    // the record twice.
    if (m_posting)
        throw TcError(QStringLiteral("Набор данных уже сохраняет запись"));
    // What the hook computes shows once, with the stored record (or the
    // failure): a view redrawn for every field would recount its sums each time.
    m_posting = true;
    m_changedWhilePosting = false;
    try {
        if (m_beforePost)
            m_beforePost(*this);
        WriteBack();
    } catch (...) {
        m_posting = false;
        // On failure the record stays in Edit or Insert with the hook's values, so it can be
        // corrected and posted again, or cancelled. Views hear of the change once.
        if (m_changedWhilePosting)
            NotifyRowChanged(m_current);
        throw;
    }
    m_posting = false;
    m_saved.clear();
    m_modified = false;
    SetState(State::Browse);
    NotifyRowChanged(m_current);
    // The set returns to Browse before the row moves to its sorted place, and the after-post hook
    // sees the row there.
    PlaceSorted();
    if (m_afterPost)
        m_afterPost(*this);
}

// The record changes only once every statement has succeeded.
void DataSet::WriteBack()
{
    if (!m_writer.Enabled())
        return;
    JetDatabase& db = Connection();
    // The writer works on a copy, so m_rows changes only after every statement has succeeded.
    Row row = m_rows[m_current];
    QVariant key;
    if (m_state == State::Insert) {
        key = m_writer.Insert(db, m_fields, row);
    } else {
        m_writer.Update(db, m_fields, m_saved, row);
        key = row[m_keyIndex];
    }
    // The row is read again by its key, so values the database set replace those in memory.
    m_writer.ReadBack(db, m_fields, key, row);
    row[m_keyIndex] = DataValue::Coerce(key, m_fields[m_keyIndex].type);
    BeginChange();
    m_rows[m_current] = row;
}

// A posted record of a sorted set moves to its place among the others.
void DataSet::PlaceSorted()
{
    if (m_sortIndex < 0)
        return;
    const int sign = m_sortAscending ? 1 : -1;
    const QVariant& value = m_rows[m_current][m_sortIndex];
    int place = 0;
    for (int row = 0; row < RecordCount(); ++row) {
        // Rows that compare equal count as before the moved row, so it goes after its equals. With
        // ascending 1, 3, 5 and the middle row edited to 6, two rows count and it moves to index
        // 2.
        if (row != m_current && sign * DataValue::Compare(m_rows[row][m_sortIndex], value) <= 0)
            ++place;
    }
    if (place == m_current)
        return;
    const Row moved = m_rows[m_current];
    RemoveRow(m_current);
    InsertRow(place, moved);
    m_current = place;
    NotifyCurrentChanged();
}

void DataSet::Cancel()
{
    CheckActive();
    if (m_state == State::Insert) {
        const int row = m_current;
        RemoveRow(row);
        // The current row becomes the row that took its place, or the new last row; on an empty
        // set it is -1.
        m_current = std::min(row, RecordCount() - 1);
        m_bof = m_eof = IsEmpty();
        NotifyCurrentChanged();
    } else if (m_state == State::Edit) {
        BeginChange();
        // An edit restores the values taken when Edit began.
        m_rows[m_current] = m_saved;
        NotifyRowChanged(m_current);
    } else {
        return;
    }
    m_saved.clear();
    m_modified = false;
    SetState(State::Browse);
}

void DataSet::Delete()
{
    CheckActive();
    // A record that was never stored only needs cancelling; nothing is written.
    if (m_state == State::Insert) {
        Cancel();
        return;
    }
    CheckCurrent();
    // The table knows the record by the values it had before an edit.
    const Row& stored = m_state == State::Edit ? m_saved : m_rows[m_current];
    if (m_writer.Enabled())
        m_writer.Delete(Connection(), m_fields, stored[m_keyIndex]);
    m_saved.clear();
    m_modified = false;
    SetState(State::Browse);
    const int row = m_current;
    RemoveRow(row);
    m_current = std::min(row, RecordCount() - 1);
    m_bof = m_eof = IsEmpty();
    NotifyCurrentChanged();
}

void DataSet::CheckBrowseMode()
{
    if (m_state != State::Edit && m_state != State::Insert)
        return;
    // Only a record that was actually changed is posted; an untouched new record disappears.
    if (m_modified)
        Post();
    else
        Cancel();
}

// --- checks and changes ----------------------------------------------------------

void DataSet::CheckActive() const
{
    if (!Active())
        throw TcError(QStringLiteral("Действие невозможно: набор данных закрыт"));
}

void DataSet::CheckCurrent() const
{
    if (m_current < 0)
        throw TcError(QStringLiteral("Действие невозможно: набор данных пуст"));
}

void DataSet::CheckField(int field) const
{
    if (field < 0 || field >= FieldCount())
        throw TcError(QStringLiteral("Поля с номером %1 нет").arg(field));
}

void DataSet::SetState(State state)
{
    // StateChanged fires only when the state really changes.
    if (state == m_state)
        return;
    m_state = state;
    Q_EMIT StateChanged(state);
}

void DataSet::MoveTo(int row)
{
    if (row == m_current)
        return;
    m_current = row;
    NotifyCurrentChanged();
}

void DataSet::InsertRow(int row, const Row& values)
{
    if (ControlsDisabled()) {
        BeginChange();
        m_rows.insert(row, values);
        return;
    }
    Q_EMIT RowAboutToBeInserted(row);
    m_rows.insert(row, values);
    Q_EMIT RowInserted(row);
}

void DataSet::RemoveRow(int row)
{
    if (ControlsDisabled()) {
        BeginChange();
        m_rows.removeAt(row);
        return;
    }
    Q_EMIT RowAboutToBeRemoved(row);
    m_rows.removeAt(row);
    Q_EMIT RowRemoved(row);
}

// --- notifications --------------------------------------------------------------

void DataSet::DisableControls()
{
    // Calls nest, and only the outermost disable records the current row and clears the pending
    // reset.
    if (m_disabled++ == 0) {
        m_resetPending = false;
        m_currentAtDisable = m_current;
    }
}

void DataSet::EnableControls()
{
    // An extra EnableControls at zero is ignored, and only the outermost one sends signals.
    if (m_disabled == 0 || --m_disabled > 0)
        return;
    if (m_resetPending) {
        m_resetPending = false;
        // Any row change while disabled becomes one Reset followed by the current row.
        Q_EMIT Reset();
        Q_EMIT CurrentRowChanged(m_current);
    } else if (m_current != m_currentAtDisable) {
        // With no row change, the current row is signalled only if it moved.
        Q_EMIT CurrentRowChanged(m_current);
    }
}

// While controls are disabled, the first change of the rows is announced as
// the start of a reset, before it happens.
void DataSet::BeginChange()
{
    // Only the first change while disabled sends AboutToReset; later changes fall under the same
    // reset.
    if (ControlsDisabled() && !m_resetPending) {
        m_resetPending = true;
        Q_EMIT AboutToReset();
    }
}

void DataSet::NotifyRowChanged(int row)
{
    // During a post, row signals are held back and only remembered. Post then sends one signal for
    // the stored record, or one for the failure.
    if (m_posting) {
        m_changedWhilePosting = true;
        return;
    }
    if (!ControlsDisabled())
        Q_EMIT RowChanged(row);
}

void DataSet::NotifyCurrentChanged()
{
    if (!ControlsDisabled())
        Q_EMIT CurrentRowChanged(m_current);
}

void DataSet::BeginReset()
{
    // While disabled, a reset is folded into the pending one, and its Reset is sent by
    // EnableControls.
    if (ControlsDisabled())
        BeginChange();
    else
        Q_EMIT AboutToReset();
}

void DataSet::EndReset()
{
    // While disabled nothing is sent here; EnableControls ends the reset.
    if (!ControlsDisabled())
        Q_EMIT Reset();
}
