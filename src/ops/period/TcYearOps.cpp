#include "ops/period/TcYearOps.h"

#include "calc/hierarchy/TcChangeYear.h"
#include "calc/hierarchy/TcCreatePeriod.h"
#include "calc/hierarchy/TcNodeLevel.h"
#include "calc/hierarchy/TcRemove.h"
#include "storage/TcDataTransaction.h"

int TcYearOps::Create(int orgId, int year)
{
    int id = 0;
    TcDataTransaction::Run([&] { id = TcCreatePeriod::CreateYear(orgId, year); });
    return id;
}

void TcYearOps::Renumber(int yearId, int orgId, int year)
{
    TcDataTransaction::Run([&] { TcChangeYear::Change(yearId, orgId, year); });
}

void TcYearOps::Remove(int yearId)
{
    TcDataTransaction::Run([&] { TcRemove::Remove(yearId, TcNodeLevel::Year); });
}
