#pragma once

#include <QStringList>

class DataSet;

// The amounts a user types into a row, made fit for the payment before the
// row is stored: an empty amount is 0, and a negative amount is none (the
// row stores 0; the view tells the user which columns it cleared).
class TcTypedAmounts
{
public:
    // Sets each empty field of the current record to 0.
    static void EmptyToZero(DataSet& rows, const QStringList& fields);
    // Sets each negative field of the current record to 0 and returns those
    // fields in the order given.
    static QStringList NegativeToZero(DataSet& rows, const QStringList& fields);
};
