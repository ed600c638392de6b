#pragma once

#include <functional>

// Runs a piece of work on the data database as one transaction: committed
// when the work returns, rolled back when it raises, and the error passed on
// unchanged. Nests in a transaction the caller has open (as a savepoint).
class TcDataTransaction
{
public:
    static void Run(const std::function<void()>& work);
};
