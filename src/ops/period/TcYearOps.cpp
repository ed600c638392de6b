/*
 * Creates, renumbers and removes an organisation's year, each inside TcDataTransaction::Run.
 * Create and Renumber call CheckFree inside the same transaction, so a number outside the
 * inflation reference, or one the organisation already has, raises TcError before CreateYear or
 * Change runs.
 */
#include "ops/period/TcYearOps.h"

#include "base/TcError.h"
#include "calc/hierarchy/TcChangeYear.h"
#include "calc/hierarchy/TcCreatePeriod.h"
#include "calc/hierarchy/TcNodeLevel.h"
#include "calc/hierarchy/TcRemove.h"
#include "storage/TcDataTransaction.h"

// A year outside the reference would have rows without an inflation
// coefficient, a second one with the number would double the reports.
void TcYearOps::CheckFree(int orgId, int year)
{
    if (!TcCreatePeriod::InflationYears().Contains(year))
        throw TcError(QStringLiteral("Год %1 отсутствует в справочнике индексов инфляции").arg(year));
    // Only the organisation and the new number are checked and no year id is excluded, so
    // renumbering a year to the number it already has is tested the same way.
    if (TcCreatePeriod::YearExists(orgId, year))
        throw TcError(QStringLiteral("У организации (ключ %1) уже есть %2 год").arg(orgId).arg(year));
}

int TcYearOps::Create(int orgId, int year)
{
    // Set inside the lambda; a TcError from CheckFree leaves Create by the exception, so the 0 is
    // never returned for a refused number.
    int id = 0;
    TcDataTransaction::Run([&] {
        CheckFree(orgId, year);
        id = TcCreatePeriod::CreateYear(orgId, year);
    });
    return id;
}

void TcYearOps::Renumber(int yearId, int orgId, int year)
{
    TcDataTransaction::Run([&] {
        CheckFree(orgId, year);
        TcChangeYear::Change(yearId, orgId, year);
    });
}

void TcYearOps::Remove(int yearId)
{
    TcDataTransaction::Run([&] { TcRemove::Remove(yearId, TcNodeLevel::Year); });
}
