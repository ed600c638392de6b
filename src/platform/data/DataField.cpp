/*
 * Forwards every read and write of a field to its DataSet by index. Names and types come from
 * FieldDef, values from the current row, and writes go through SetCurrentValue, which checks the
 * set's state and converts the value to the field's type.
 */
#include "platform/data/DataField.h"

#include "base/TcFieldValue.h"
#include "platform/data/DataSet.h"

QString DataField::Name() const
{
    return m_dataSet->FieldDef(m_index).name;
}

JetType DataField::Type() const
{
    return m_dataSet->FieldDef(m_index).type;
}

bool DataField::IsStored() const
{
    return m_dataSet->FieldDef(m_index).stored;
}

QVariant DataField::Value() const
{
    // CurrentValue gives a null when the set has no current row.
    return m_dataSet->CurrentValue(m_index);
}

bool DataField::IsNull() const
{
    return m_dataSet->CurrentValue(m_index).isNull();
}

int DataField::AsInteger() const
{
    // The wider integer from TcFieldValue is cut down to int.
    return static_cast<int>(TcFieldValue::AsInteger(m_dataSet->CurrentValue(m_index)));
}

double DataField::AsDouble() const
{
    return TcFieldValue::AsDouble(m_dataSet->CurrentValue(m_index));
}

long double DataField::AsExtended() const
{
    return TcFieldValue::AsExtended(m_dataSet->CurrentValue(m_index));
}

QString DataField::AsString() const
{
    return TcFieldValue::AsString(m_dataSet->CurrentValue(m_index));
}

bool DataField::AsBoolean() const
{
    return TcFieldValue::AsBoolean(m_dataSet->CurrentValue(m_index));
}

QDateTime DataField::AsDateTime() const
{
    return TcFieldValue::AsDateTime(m_dataSet->CurrentValue(m_index));
}

void DataField::SetValue(const QVariant& value)
{
    m_dataSet->SetCurrentValue(m_index, value);
}

void DataField::SetExtended(long double value)
{
    // The long double is narrowed to double before it is stored, so any extra precision is lost.
    m_dataSet->SetCurrentValue(m_index, QVariant(static_cast<double>(value)));
}

void DataField::SetNull()
{
    // The empty QVariant is the null that the readers turn into their defaults.
    m_dataSet->SetCurrentValue(m_index, QVariant());
}
