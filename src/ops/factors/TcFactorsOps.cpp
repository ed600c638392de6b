/*
 * Runs the coefficient change of TcFactorsChange inside one data transaction, so it commits or
 * fails as a whole.
 */
#include "ops/factors/TcFactorsOps.h"

#include "calc/factors/TcFactorsChange.h"
#include "storage/TcDataTransaction.h"

void TcFactorsOps::Apply(TcFactors& factors, int id, int level)
{
    TcDataTransaction::Run([&] { TcFactorsChange::Apply(factors, id, level); });
}
