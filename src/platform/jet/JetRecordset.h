#pragma once

#include "platform/jet/JetResult.h"

#include <QString>
#include <QVariant>

// An open query: the rows of one result with a cursor over them, in the
// manner of a client-side data set. The cursor starts on the first row.
// Next on the last row sets Eof and stays there; Prior on the first row sets
// Bof and stays there. An empty result is both Bof and Eof.
class JetRecordset
{
public:
    explicit JetRecordset(JetResult result, QString statement = QString());

    const QString& Statement() const { return m_statement; }
    const JetResult& Result() const { return m_result; }

    int RecordCount() const { return static_cast<int>(m_result.rows.size()); }
    bool IsEmpty() const { return m_result.rows.isEmpty(); }
    // 1-based number of the current row; 0 when the result is empty.
    int RecNo() const { return IsEmpty() ? 0 : m_row + 1; }
    bool Eof() const { return m_eof; }
    bool Bof() const { return m_bof; }

    void First();
    void Last();
    void Next();
    void Prior();
    // Moves by distance rows (backwards when negative), stopping at either
    // end with Eof or Bof set; returns the number of rows actually moved.
    int MoveBy(int distance);

    int FieldCount() const { return static_cast<int>(m_result.columns.size()); }
    QString FieldName(int index) const;
    JetType FieldType(int index) const;
    // Index of the named field (case-insensitive); -1 when absent.
    int FieldIndex(const QString& name) const { return m_result.ColumnIndex(name); }

    // Value of a field in the current row; null when the result is empty.
    QVariant Value(int index) const;
    // Raises JetError "Field '<name>' not found" for an unknown name.
    QVariant FieldByName(const QString& name) const;

private:
    void CheckIndex(int index) const;

    JetResult m_result;
    QString m_statement;
    int m_row = 0;
    bool m_bof = true;
    bool m_eof = false;
};
