/*
 * Removes an organisation and its subtree through TcRemove at organisation level, inside one data
 * transaction.
 */
#include "ops/organisations/TcOrganisationOps.h"

#include "calc/hierarchy/TcNodeLevel.h"
#include "calc/hierarchy/TcRemove.h"
#include "storage/TcDataTransaction.h"

void TcOrganisationOps::Remove(int orgId)
{
    TcDataTransaction::Run([&] { TcRemove::Remove(orgId, TcNodeLevel::Organisation); });
}
