#pragma once

#include <functional>

class JetDatabase;

// One transaction level of a connection, held open for a scope: Commit ends
// it as done, and leaving the scope any other way (an exception, an early
// return) rolls it back. A COMMIT that fails is rolled back too, so the
// connection is never left inside a transaction that nobody will end; the
// COMMIT's error still reaches the caller. Guards nest as the connection's
// transactions do (an inner guard is a savepoint). The connection must
// outlive the guard.
class JetTransaction
{
public:
    explicit JetTransaction(JetDatabase& db);
    ~JetTransaction();
    JetTransaction(const JetTransaction&) = delete;
    JetTransaction& operator=(const JetTransaction&) = delete;

    void Commit();

    // Runs the work in a transaction of its own: committed when the work
    // returns, rolled back when it raises, the error passed on unchanged.
    static void Run(JetDatabase& db, const std::function<void()>& work);

private:
    void RollbackQuietly() noexcept;

    JetDatabase& m_db;
    bool m_open = true;
};
