#pragma once

#include "platform/jet/JetType.h"

#include <QDateTime>
#include <QString>
#include <QVariant>

class DataSet;

// A handle on one field of the current record of a DataSet, as returned by
// DataSet::FieldByName and DataSet::Field. It holds only the data set and the
// field index, so it is cheap to copy and stays valid while the data set keeps
// its fields (until it is closed or reopened with another statement); it
// always reads the record that is current at the time of the call.
//
// Readers turn a null into 0, 0.0, false, the empty string or day 0
// (TcFieldValue); Value() and IsNull() show the null itself. Writers need the
// data set in Edit or Insert state and raise TcError otherwise.
class DataField
{
public:
    DataField(DataSet* dataSet, int index) : m_dataSet(dataSet), m_index(index) {}

    int Index() const { return m_index; }
    QString Name() const;
    JetType Type() const;
    // A column of the write-back table (computed and joined fields are not).
    bool IsStored() const;

    QVariant Value() const;
    bool IsNull() const;
    int AsInteger() const;
    double AsDouble() const;
    long double AsExtended() const;
    // Numbers and dates in the user's format (QLocale()).
    QString AsString() const;
    bool AsBoolean() const;
    QDateTime AsDateTime() const;

    // The value is converted to the field's type: a number field takes
    // numbers and number texts (empty text is null), a YESNO field stores
    // -1 / 0 (a null becomes 0), a text field stores the text form, a date
    // field a QDateTime. A value that does not convert raises TcError.
    void SetValue(const QVariant& value);
    // Stored as a double (the precision the database keeps).
    void SetExtended(long double value);
    void SetNull();

private:
    DataSet* m_dataSet;
    int m_index;
};
