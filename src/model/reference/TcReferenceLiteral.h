#pragma once

#include "model/reference/TcReferenceLayout.h"

#include <QString>

// Turns a field of a reference CSV file into the Jet SQL literal of its column:
// an empty field is NULL; integers and reals keep their text, which must be a
// number with "." as the decimal point; YESNO takes 1, -1, 0, true or false;
// text is double-quoted with quotes doubled and must fit a TEXT(n) width.
class TcReferenceLiteral
{
public:
    // The literal, or a null string with the reason in error when the value
    // does not suit the column.
    static QString Make(const TcReferenceColumn& column, const QString& value, QString& error);

private:
    static QString Integer(const QString& value, QString& error);
    static QString Real(const QString& value, QString& error);
    static QString YesNo(const QString& value, QString& error);
    static QString Text(const TcReferenceColumn& column, const QString& value, QString& error);
};
