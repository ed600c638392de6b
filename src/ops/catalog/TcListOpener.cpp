/*
 * Both entry points share one helper that closes the set, points it at the chosen database
 * connection, sets the statement and opens it.
 */
#include "ops/catalog/TcListOpener.h"

#include "platform/data/DataSet.h"
#include "storage/TcDbHelper.h"

namespace {
void Open(DataSet& list, JetDatabase* connection, const QString& statement)
{
    list.Close();
    list.SetConnection(connection);
    list.SetCommandText(statement);
    list.Open();
}
}

void TcListOpener::Reference(DataSet& list, const QString& statement)
{
    Open(list, TcDbHelper::GetSprConnection(), statement);
}

void TcListOpener::Data(DataSet& list, const QString& statement)
{
    Open(list, TcDbHelper::GetConnection(), statement);
}
