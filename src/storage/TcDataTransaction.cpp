/*
 * Runs the work through JetTransaction::Run on the shared data connection, which is looked up
 * afresh on each call.
 */
#include "storage/TcDataTransaction.h"

#include "platform/jet/JetTransaction.h"
#include "storage/TcDbHelper.h"

void TcDataTransaction::Run(const std::function<void()>& work)
{
    JetTransaction::Run(*TcDbHelper::GetConnection(), work);
}
