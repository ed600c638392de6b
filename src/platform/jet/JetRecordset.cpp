/*
 * Keeps a cursor over an in-memory result: the current row index plus Bof and Eof flags, with
 * MoveBy as the one stepping routine behind Next and Prior. Field accessors check the index
 * against the column list and read from the current row.
 */
#include "platform/jet/JetRecordset.h"

#include "platform/jet/JetError.h"

#include <utility>

JetRecordset::JetRecordset(JetResult result, QString statement)
    : m_result(std::move(result)), m_statement(std::move(statement))
{
    // Calling First here puts a new recordset on row 0 with Bof set, and with Eof set only for an
    // empty result.
    First();
}

void JetRecordset::First()
{
    m_row = 0;
    m_bof = true;
    m_eof = IsEmpty();
}

void JetRecordset::Last()
{
    m_row = IsEmpty() ? 0 : RecordCount() - 1;
    m_bof = IsEmpty();
    m_eof = true;
}

void JetRecordset::Next()
{
    MoveBy(1);
}

void JetRecordset::Prior()
{
    MoveBy(-1);
}

int JetRecordset::MoveBy(int distance)
{
    if (IsEmpty() || distance == 0)
        return 0;
    const int target = m_row + distance;
    const int last = RecordCount() - 1;
    const int clamped = target < 0 ? 0 : (target > last ? last : target);
    const int moved = clamped - m_row;
    m_row = clamped;
    // Leaving a row clears the flag of the other end; running into an end sets its own.
    m_bof = target < 0;
    // Example: with five rows and the cursor on row 3 (0-based), MoveBy(4) gives target 7, clamps
    // it to 4, returns 1 and sets Eof; m_row stays on the last row, so Value still reads that row.
    m_eof = target > last;
    return moved;
}

QString JetRecordset::FieldName(int index) const
{
    CheckIndex(index);
    return m_result.columns.at(index);
}

JetType JetRecordset::FieldType(int index) const
{
    CheckIndex(index);
    return index < m_result.types.size() ? m_result.types.at(index) : JetType::Unknown;
}

QVariant JetRecordset::Value(int index) const
{
    CheckIndex(index);
    if (IsEmpty())
        return QVariant();
    const QVector<QVariant>& row = m_result.rows.at(m_row);
    return index < row.size() ? row.at(index) : QVariant();
}

QVariant JetRecordset::FieldByName(const QString& name) const
{
    const int index = FieldIndex(name);
    if (index < 0)
        throw JetError(QStringLiteral("Field '%1' not found").arg(name), m_statement);
    return Value(index);
}

void JetRecordset::CheckIndex(int index) const
{
    if (index < 0 || index >= FieldCount())
        throw JetError(QStringLiteral("Field index %1 out of range").arg(index), m_statement);
}
