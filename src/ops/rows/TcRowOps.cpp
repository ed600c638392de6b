/*
 * Thin wrappers over a DataSet: reopening it with a new statement, and running each change inside
 * TcDataTransaction::Run so that the change commits or rolls back as one unit.
 */
#include "ops/rows/TcRowOps.h"

#include "platform/data/DataSet.h"
#include "platform/data/RecordMover.h"
#include "storage/TcDataTransaction.h"

void TcRowOps::Open(DataSet& rows, const QString& statement)
{
    rows.Close();
    rows.SetCommandText(statement);
    rows.Open();
}

void TcRowOps::RemoveCurrent(DataSet& rows)
{
    TcDataTransaction::Run([&] { rows.Delete(); });
}

void TcRowOps::Move(DataSet& rows, int from, int to)
{
    TcDataTransaction::Run([&] { RecordMover(rows).Move(from, to); });
}
