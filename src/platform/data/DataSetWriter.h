#pragma once

#include "platform/data/DataFieldDef.h"

#include <QString>
#include <QVariant>
#include <QVector>

class JetDatabase;

// Writes the records of a DataSet back to their table: INSERT of a new
// record, UPDATE of the changed stored fields of an edited one, DELETE by
// key, and the read-back of a row's stored fields. Knows the table's layout
// (which fields are its columns, whether the key is a COUNTER) from the
// connection. All statements run through TcDbHelper's helpers on the given
// connection, with literals in the forms of TcSqlLiteral.
class DataSetWriter
{
public:
    DataSetWriter() = default;
    DataSetWriter(const QString& table, const QString& keyField) : m_table(table), m_keyField(keyField) {}

    bool Enabled() const { return !m_table.isEmpty(); }
    const QString& Table() const { return m_table; }
    const QString& KeyField() const { return m_keyField; }

    // Marks the fields that are columns of the table; raises TcError when the
    // table does not exist or the key is not among the fields.
    void Bind(JetDatabase& db, QVector<DataFieldDef>& fields);

    // Inserts the stored fields that are not null (never a COUNTER key) and
    // returns the new row's key, the largest of the table.
    QVariant Insert(JetDatabase& db, const QVector<DataFieldDef>& fields, const QVector<QVariant>& values) const;
    // Updates the stored fields whose values differ; nothing when none does.
    void Update(JetDatabase& db, const QVector<DataFieldDef>& fields, const QVector<QVariant>& before,
                const QVector<QVariant>& after) const;
    void Delete(JetDatabase& db, const QVector<DataFieldDef>& fields, const QVariant& key) const;
    // The row's values of the stored fields, put into values.
    void ReadBack(JetDatabase& db, const QVector<DataFieldDef>& fields, const QVariant& key,
                  QVector<QVariant>& values) const;

private:
    QString KeyCondition(const QVector<DataFieldDef>& fields, const QVariant& key) const;
    int KeyIndex(const QVector<DataFieldDef>& fields) const;
    static QString Bracketed(const QString& name);

    QString m_table;
    QString m_keyField;
    bool m_keyIsCounter = false;
};
