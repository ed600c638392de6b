/*
 * Wraps the site-level recount of TcRecount, keyed by the site's id, in one data transaction.
 */
#include "ops/main/TcMainOps.h"

#include "calc/hierarchy/TcNodeLevel.h"
#include "calc/recount/TcRecount.h"
#include "storage/TcDataTransaction.h"

void TcMainOps::RecountSite(int promId)
{
    TcDataTransaction::Run([promId] { TcRecount::Recount(promId, TcNodeLevel::Site); });
}
