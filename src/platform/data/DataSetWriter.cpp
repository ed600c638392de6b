/*
 * Turns a data set's records into statements on one table and runs them on the connection. Bind
 * must run first: it marks which fields are columns of the table (stored) and notes whether the
 * key column is a COUNTER. Insert, Update, Delete and ReadBack then use only stored fields and
 * find the row through KeyCondition, which matches on the key field's name. Each statement runs in
 * a transaction of its own through Exec, and Insert returns the new row's key.
 */
#include "platform/data/DataSetWriter.h"

#include "base/TcError.h"
#include "base/TcSqlLiteral.h"
#include "platform/data/DataValue.h"
#include "platform/jet/JetDatabase.h"
#include "platform/jet/JetRecordset.h"
#include "platform/jet/JetTransaction.h"

#include <QStringList>

#include <memory>

namespace {
// Each write is a transaction of its own (nested in the caller's one).
void Exec(JetDatabase& db, const QString& sql)
{
    JetTransaction::Run(db, [&] { db.Exec(sql); });
}
}

void DataSetWriter::Bind(JetDatabase& db, QVector<DataFieldDef>& fields)
{
    if (!db.TableExists(m_table))
        throw TcError(QStringLiteral("Таблица «%1» не найдена").arg(m_table));
    const QVector<JetColumn> columns = db.Columns(m_table);
    for (DataFieldDef& field : fields) {
        // Every field starts as not stored, so fields with no matching column, such as computed or
        // joined ones, are never written or read back.
        field.stored = false;
        for (const JetColumn& column : columns) {
            if (column.name.compare(field.name, Qt::CaseInsensitive) != 0)
                continue;
            field.stored = true;
            if (column.name.compare(m_keyField, Qt::CaseInsensitive) == 0)
                m_keyIsCounter = column.type == JetType::Counter;
        }
    }
    // The key must be a field and also a column of the table; otherwise Update, Delete and
    // ReadBack could not address the row.
    const int key = KeyIndex(fields);
    if (key < 0 || !fields[key].stored)
        throw TcError(QStringLiteral("Ключевое поле «%1» таблицы «%2» не найдено").arg(m_keyField, m_table));
}

QVariant DataSetWriter::Insert(JetDatabase& db, const QVector<DataFieldDef>& fields,
                               const QVector<QVariant>& values) const
{
    const int key = KeyIndex(fields);
    QStringList names;
    QStringList literals;
    for (int i = 0; i < fields.size(); ++i) {
        // Null values are left out so the column's default applies, and a COUNTER key is left to
        // the engine. For example, with Id a counter, Name set and Note null, only [Name] is
        // listed.
        if (!fields[i].stored || values[i].isNull() || (i == key && m_keyIsCounter))
            continue;
        names << Bracketed(fields[i].name);
        literals << DataValue::Literal(values[i], fields[i].type);
    }
    if (names.isEmpty()) {
        // The dialect has no DEFAULT VALUES; a null key makes the counter count.
        names << Bracketed(m_keyField);
        literals << TcSqlLiteral::Null();
    }
    Exec(db, QStringLiteral("insert into %1 (%2) values (%3)")
                 .arg(Bracketed(m_table), names.join(QStringLiteral(", ")), literals.join(QStringLiteral(", "))));
    // A key that the record supplies, when the key is not a COUNTER, is taken as the new key.
    // Otherwise the table's largest key is read, which is the new row's key only when that row got
    // the largest one.
    if (!m_keyIsCounter && !values[key].isNull())
        return values[key];
    const QString sql =
        QStringLiteral("select max(%1) as lastins from %2").arg(Bracketed(m_keyField), Bracketed(m_table));
    return JetRecordset(db.Query(sql), sql).FieldByName(QStringLiteral("lastins"));
}

void DataSetWriter::Update(JetDatabase& db, const QVector<DataFieldDef>& fields, const QVector<QVariant>& before,
                           const QVector<QVariant>& after) const
{
    QStringList assignments;
    for (int i = 0; i < fields.size(); ++i) {
        // Fields that are not stored, or whose value DataValue::Same finds unchanged, are left out
        // of the SET list.
        if (fields[i].stored && !DataValue::Same(before[i], after[i]))
            assignments << Bracketed(fields[i].name) + QStringLiteral(" = ")
                               + DataValue::Literal(after[i], fields[i].type);
    }
    if (assignments.isEmpty())
        return;
    // The row is found by the key it had when it was read.
    Exec(db, QStringLiteral("update %1 set %2 where %3")
                 .arg(Bracketed(m_table), assignments.join(QStringLiteral(", ")),
                      KeyCondition(fields, before[KeyIndex(fields)])));
}

void DataSetWriter::Delete(JetDatabase& db, const QVector<DataFieldDef>& fields, const QVariant& key) const
{
    Exec(db, QStringLiteral("delete from %1 where %2").arg(Bracketed(m_table), KeyCondition(fields, key)));
}

void DataSetWriter::ReadBack(JetDatabase& db, const QVector<DataFieldDef>& fields, const QVariant& key,
                             QVector<QVariant>& values) const
{
    QStringList names;
    for (const DataFieldDef& field : fields) {
        if (field.stored)
            names << Bracketed(field.name);
    }
    const QString sql = QStringLiteral("select %1 from %2 where %3")
                            .arg(names.join(QStringLiteral(", ")), Bracketed(m_table), KeyCondition(fields, key));
    const auto row = std::make_unique<JetRecordset>(db.Query(sql), sql);
    if (row->IsEmpty())
        return; // the row is gone or its key changed: keep what was written
    // Only stored fields are overwritten; computed and joined fields keep their values.
    for (int i = 0; i < fields.size(); ++i) {
        if (fields[i].stored)
            values[i] = row->FieldByName(fields[i].name);
    }
}

QString DataSetWriter::KeyCondition(const QVector<DataFieldDef>& fields, const QVariant& key) const
{
    // A null key raises TcError, so a record without a key can never be updated, deleted or read
    // back.
    if (key.isNull())
        throw TcError(QStringLiteral("У записи таблицы «%1» нет ключа").arg(m_table));
    // The literal takes the key field's type, and Bind has already made sure that the key index is
    // valid.
    return Bracketed(m_keyField) + QStringLiteral(" = ") + DataValue::Literal(key, fields[KeyIndex(fields)].type);
}

int DataSetWriter::KeyIndex(const QVector<DataFieldDef>& fields) const
{
    for (int i = 0; i < fields.size(); ++i) {
        // Names match without case, the same way Bind matches columns; the first match wins.
        if (fields[i].name.compare(m_keyField, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

QString DataSetWriter::Bracketed(const QString& name)
{
    // Square brackets let names with spaces or reserved words appear in the statement.
    return QLatin1Char('[') + name + QLatin1Char(']');
}
