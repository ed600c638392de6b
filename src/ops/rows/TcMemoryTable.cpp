/*
 * Rebuilds a DataSet's field list from scratch: it closes the set, clears its fields, adds one
 * Long or Text field per name, then reopens the set with no rows.
 */
#include "ops/rows/TcMemoryTable.h"

#include "platform/data/DataSet.h"

void TcMemoryTable::Open(DataSet& rows, const QStringList& fields, const QStringList& integerFields)
{
    rows.Close();
    rows.ClearFields();
    for (const QString& field : fields)
        rows.AddField(field, integerFields.contains(field) ? JetType::Long : JetType::Text);
    rows.Open();
}
