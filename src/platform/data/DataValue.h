#pragma once

#include "platform/jet/JetType.h"

#include <QString>
#include <QVariant>

// Value rules of DataSet fields: how a value assigned to a field is stored,
// how a stored value is written into Jet SQL text and how two values compare.
// Stored forms are those the engine returns (JetResult): int (qlonglong beyond
// 32 bits) for integer and YESNO fields, double for real and MONEY fields,
// QString for text, QDateTime for dates, a null QVariant for NULL.
class DataValue
{
public:
    // The value in the stored form of the type; raises TcError when it does
    // not convert. An empty text is null in a number or date field; YESNO is
    // never null (null becomes 0). Unknown types keep the value as it is.
    static QVariant Coerce(const QVariant& value, JetType type);
    // The SQL literal of a stored value (TcSqlLiteral forms; NULL for null).
    static QString Literal(const QVariant& value, JetType type);
    // Order of two values: nulls first, numbers by value, text without case
    // as the engine compares it, dates by time. Negative, 0 or positive.
    static int Compare(const QVariant& a, const QVariant& b);
    // The same value in the same stored form: null only equals null, text
    // compares with case (a change of case is a change).
    static bool Same(const QVariant& a, const QVariant& b);

private:
    static bool IsNumber(const QVariant& value);
    static bool IsBlankText(const QVariant& value);
    static QVariant StoredInteger(qint64 value);
    static int CompareText(const QString& a, const QString& b);
    static int Sign(double value);
};
