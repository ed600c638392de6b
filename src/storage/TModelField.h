#pragma once

#include <QString>

// Marks a model property with its column: the column name and its Jet type
// ("TEXT", "LONG", "YESNO" ...). The models list their written columns with it,
// so that the insert and the update of a model share one list.
class TModelField
{
public:
    TModelField(const QString& fieldName, const QString& fieldType) : m_fieldName(fieldName), m_fieldType(fieldType) {}

    const QString& FieldName() const { return m_fieldName; }
    const QString& FieldType() const { return m_fieldType; }

private:
    QString m_fieldName;
    QString m_fieldType;
};
