/*
 * Both methods work on the current record of the given dataset and take the fields in the order
 * given.
 */
#include "calc/rows/TcTypedAmounts.h"

#include "platform/data/DataSet.h"

void TcTypedAmounts::EmptyToZero(DataSet& rows, const QStringList& fields)
{
    for (const QString& field : fields) {
        if (rows.FieldByName(field).Value().isNull())
            rows.FieldByName(field).SetValue(0);
    }
}

QStringList TcTypedAmounts::NegativeToZero(DataSet& rows, const QStringList& fields)
{
    QStringList cleared;
    for (const QString& field : fields) {
        // Only values below 0 are cleared and reported. A 0 stays and is not listed.
        if (rows.FieldByName(field).AsExtended() < 0) {
            rows.FieldByName(field).SetValue(0);
            cleared << field;
        }
    }
    return cleared;
}
