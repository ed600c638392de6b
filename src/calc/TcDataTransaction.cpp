#include "calc/TcDataTransaction.h"

#include "platform/jet/JetDatabase.h"
#include "storage/TcDbHelper.h"

void TcDataTransaction::Run(const std::function<void()>& work)
{
    JetDatabase* db = TcDbHelper::GetConnection();
    db->BeginTransaction();
    try {
        work();
    } catch (...) {
        try {
            db->Rollback();
        } catch (...) {
            // The work's own error is the one the caller needs.
        }
        throw;
    }
    db->Commit();
}
