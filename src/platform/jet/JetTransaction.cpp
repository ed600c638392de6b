/*
 * Scope guard over one transaction level. The constructor begins it, and Commit or the destructor
 * ends it. m_open tells the destructor whether a rollback is still due.
 */
#include "platform/jet/JetTransaction.h"

#include "platform/jet/JetDatabase.h"

JetTransaction::JetTransaction(JetDatabase& db) : m_db(db)
{
    m_db.BeginTransaction();
}

JetTransaction::~JetTransaction()
{
    if (m_open)
        RollbackQuietly();
}

void JetTransaction::Commit()
{
    // The flag is cleared before COMMIT, so a failed commit that is rolled back in the catch is
    // not rolled back again by the destructor.
    m_open = false;
    try {
        m_db.Commit();
    } catch (...) {
        RollbackQuietly();
        throw;
    }
}

void JetTransaction::Run(JetDatabase& db, const std::function<void()>& work)
{
    JetTransaction transaction(db);
    work();
    transaction.Commit();
}

void JetTransaction::RollbackQuietly() noexcept
{
    try {
        m_db.Rollback();
    } catch (...) {
        // The error that ended the work is the one the caller needs.
    }
}
