#pragma once

#include <QHash>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>

#include <functional>

class DataSet;

// The rows of a grid grouped by one field: a group row starts wherever the
// field's value differs from the previous record's, so the groups follow the
// order of the records; every record stays in its group's place (groups are
// always expanded). The text of a group is read once per value and kept
// until the data set is loaded again (Invalidate): laying the rows out anew,
// switching grouping on or off and painting never call the text function.
class DataGridGrouping
{
public:
    using TextFn = std::function<QString(const QVariant&)>;

    void SetField(const QString& field, TextFn text);
    const QString& Field() const { return m_field; }
    void SetEnabled(bool enabled) { m_enabled = enabled; }
    bool Enabled() const { return m_enabled; }

    // Forgets the texts read so far (the set was loaded again).
    void Invalidate();
    // Lays the rows out over the set's records, reading the text of every
    // group value not known yet; the texts are read even while grouping is
    // off, so switching it on later needs nothing more.
    void Build(const DataSet* dataSet);

    // Grouping is on and the set has the field.
    bool Active() const { return m_enabled && m_fieldFound; }
    // Rows shown when active: groups and records.
    int RowCount() const { return static_cast<int>(m_rows.size()); }
    // The record shown on a row; -1 on a group row.
    int RecordRow(int row) const;
    // The row showing a record; -1 when there is none.
    int DisplayRow(int record) const;
    bool IsGroupRow(int row) const { return RecordRow(row) < 0 && row >= 0 && row < RowCount(); }
    QString GroupText(int row) const;

private:
    static QString Key(const QVariant& value);
    QString Text(const QVariant& value);

    QString m_field;
    TextFn m_text;
    bool m_enabled = false;
    bool m_fieldFound = false;
    // Per shown row: the record's row, or -(group + 1) on a group row.
    QVector<int> m_rows;
    QVector<int> m_displayRows;      // per record
    QStringList m_groupTexts;        // per group
    QHash<QString, QString> m_texts; // by value
};
