/*
 * Maps shown rows to records for one group field. Build walks the records once and opens a group
 * wherever the field's value changes, filling both directions: shown row to record, and record to
 * shown row. Group texts come from a cache keyed by value, which SetField and Invalidate clear, so
 * a rebuild calls the text function only for values it has not seen. While grouping is inactive,
 * every lookup passes the row through unchanged.
 */
#include "platform/grid/DataGridGrouping.h"

#include "platform/data/DataSet.h"

void DataGridGrouping::SetField(const QString& field, TextFn text)
{
    m_field = field;
    m_text = std::move(text);
    Invalidate();
}

void DataGridGrouping::Invalidate()
{
    m_texts.clear();
}

void DataGridGrouping::Build(const DataSet* dataSet)
{
    m_rows.clear();
    m_displayRows.clear();
    m_groupTexts.clear();
    const int field = dataSet && !m_field.isEmpty() ? dataSet->FieldIndex(m_field) : -1;
    m_fieldFound = field >= 0;
    if (!m_fieldFound)
        return;
    const int records = dataSet->RecordCount();
    m_rows.reserve(records);
    m_displayRows.reserve(records);
    QVariant previous;
    for (int record = 0; record < records; ++record) {
        const QVariant value = dataSet->Value(record, field);
        // Record 0 always opens a group, even when its value is null and so equals the default
        // previous value.
        if (record == 0 || value != previous) {
            // Values A, A, B give rows [-1, 0, 1, -2, 2], display rows [1, 2, 4] and group texts
            // [A, B].
            m_rows << -(static_cast<int>(m_groupTexts.size()) + 1);
            m_groupTexts << Text(value);
            previous = value;
        }
        m_displayRows << static_cast<int>(m_rows.size());
        m_rows << record;
    }
}

QString DataGridGrouping::Text(const QVariant& value)
{
    const QString key = Key(value);
    const auto known = m_texts.constFind(key);
    if (known != m_texts.constEnd())
        return *known;
    const QString text = m_text ? m_text(value) : value.toString();
    m_texts.insert(key, text);
    return text;
}

// Values of one field share a type; a null differs from every text.
QString DataGridGrouping::Key(const QVariant& value)
{
    // The cache is keyed by the value's text, so values with equal text share one cached group
    // text.
    return value.isNull() ? QStringLiteral("\x01") : QStringLiteral("\x02") + value.toString();
}

int DataGridGrouping::RecordRow(int row) const
{
    if (!Active())
        return row;
    const int entry = m_rows.value(row, -1);
    // Group rows and rows out of range both give -1.
    return entry >= 0 ? entry : -1;
}

int DataGridGrouping::DisplayRow(int record) const
{
    if (!Active())
        return record;
    return m_displayRows.value(record, -1);
}

QString DataGridGrouping::GroupText(int row) const
{
    // Out of range or inactive defaults to 0, which is not a group entry, so the text is empty.
    const int entry = Active() ? m_rows.value(row, 0) : 0;
    return entry < 0 ? m_groupTexts.value(-entry - 1) : QString();
}
