/*
 * Reorders records of a DataSet by rewriting one ordering field: Shifted computes all new values
 * in memory, then Move writes them one record at a time through Store and GoTo. Move sets
 * m_keyIndex, which GoTo then uses to find each record again by key value, or by its old row when
 * the set has no key field. A ControlsOff guard disables the set's controls for the writes and
 * enables them again whether Move returns or throws.
 */
#include "platform/data/RecordMover.h"

#include "base/TcError.h"
#include "platform/data/DataSet.h"

#include <algorithm>

namespace {
// Shows the set again however the move ends.
class ControlsOff
{
public:
    explicit ControlsOff(DataSet& dataSet) : m_dataSet(dataSet) { m_dataSet.DisableControls(); }
    ~ControlsOff() { m_dataSet.EnableControls(); }
    ControlsOff(const ControlsOff&) = delete;
    ControlsOff& operator=(const ControlsOff&) = delete;

private:
    DataSet& m_dataSet;
};
}

RecordMover::RecordMover(DataSet& dataSet, const QString& orderingField) : m_dataSet(dataSet), m_field(orderingField)
{
}

bool RecordMover::CanMove(int from, int to) const
{
    // An inactive set counts as empty, so no move is possible on it.
    const int count = m_dataSet.Active() ? m_dataSet.RecordCount() : 0;
    return from != to && from >= 0 && to >= 0 && from < count && to < count;
}

QVector<QVariant> RecordMover::Shifted(const QVector<QVariant>& values, int from, int to)
{
    // Example: [10,20,30,40] from 0 to 2 gives result[0]=30, then rows 1..2 take values[0..1],
    // giving [30,10,20,40]; from 2 to 0 gives [20,30,10,40].
    QVector<QVariant> result = values;
    if (from == to || from < 0 || to < 0 || from >= values.size() || to >= values.size())
        return result;
    result[from] = values[to];
    const int step = from < to ? -1 : 1; // where each record between takes its value from
    const int first = std::min(from, to) + (from < to ? 1 : 0);
    const int last = std::max(from, to) - (from < to ? 0 : 1);
    for (int row = first; row <= last; ++row)
        result[row] = values[row + step];
    return result;
}

void RecordMover::Move(int from, int to)
{
    if (!CanMove(from, to))
        return;
    const int field = m_dataSet.FieldIndex(m_field);
    if (field < 0)
        throw TcError(QStringLiteral("Поле «%1» не найдено").arg(m_field));
    m_dataSet.CheckBrowseMode();
    // Set before reading rows so the identities collected below and GoTo use the same rule.
    m_keyIndex = m_dataSet.KeyField().isEmpty() ? -1 : m_dataSet.FieldIndex(m_dataSet.KeyField());

    QVector<QVariant> values;
    QVector<QVariant> identities;
    // All values and identities are read before any write, because each post may re-sort the set
    // and shift rows.
    for (int row = 0; row < m_dataSet.RecordCount(); ++row) {
        values << m_dataSet.Value(row, field);
        identities << (m_keyIndex >= 0 ? m_dataSet.Value(row, m_keyIndex) : QVariant(row));
    }
    const QVector<QVariant> shifted = Shifted(values, from, to);

    ControlsOff frozen(m_dataSet);
    // The moved record first, then the others from its side outwards.
    Store(identities[from], shifted[from]);
    const int step = from < to ? 1 : -1;
    for (int row = from + step; row != to + step; row += step)
        Store(identities[row], shifted[row]);
    // Leaves the moved record current.
    GoTo(identities[from]);
}

void RecordMover::Store(const QVariant& identity, const QVariant& value)
{
    GoTo(identity);
    // Any failure in SetValue or Post cancels this record's edit before the error reaches Move's
    // caller.
    m_dataSet.Edit();
    try {
        m_dataSet.FieldByName(m_field).SetValue(value);
        m_dataSet.Post();
    } catch (...) {
        m_dataSet.Cancel();
        throw;
    }
}

void RecordMover::GoTo(const QVariant& identity)
{
    if (m_keyIndex < 0) {
        // Without a key the identity is the row number from before the move.
        m_dataSet.SetCurrentRow(identity.toInt());
        return;
    }
    if (!m_dataSet.Locate(m_dataSet.KeyField(), identity))
        throw TcError(QStringLiteral("Запись %1 не найдена").arg(identity.toString()));
}
