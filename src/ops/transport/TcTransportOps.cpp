/*
 * Edits to a transport section's rows, each in one TcDataTransaction. Substance changes go through
 * TTransportModel, the fuel value goes through the current record of the view's set, and the bulk
 * zeroing and removal are SQL on [transport] limited to the section by OfSection.
 */
#include "ops/transport/TcTransportOps.h"

#include "calc/rows/TTransportModel.h"
#include "platform/data/DataSet.h"
#include "storage/TcDataTransaction.h"
#include "storage/TcStorage.h"

namespace {
QString OfSection(int nvId)
{
    return QStringLiteral(" where [id_type] = ") + QString::number(nvId);
}
}

void TcTransportOps::AddSubstance(TTransportModel& model, int substanceId)
{
    TcDataTransaction::Run([&] { model.AddSubstance(substanceId); });
}

void TcTransportOps::ChangeSubstance(TTransportModel& model, int substanceId)
{
    TcDataTransaction::Run([&] { model.EditSubstance(substanceId); });
}

void TcTransportOps::SetFuelUsed(DataSet& rows, double tonnes)
{
    TcDataTransaction::Run([&] {
        // Edit and Post both run inside the transaction, so a failed store is rolled back with
        // everything else.
        rows.Edit();
        rows.FieldByName(QStringLiteral("fuel_fact")).SetValue(tonnes);
        rows.Post();
    });
}

void TcTransportOps::ZeroValues(int nvId)
{
    TcDataTransaction::Run([&] {
        TcStorage::Exec(QStringLiteral("update [transport] set [fuel_fact] = 0, [total] = 0") + OfSection(nvId));
    });
}

void TcTransportOps::RemoveAllSubstances(int nvId)
{
    TcDataTransaction::Run([&] { TcStorage::Exec(QStringLiteral("delete from [transport]") + OfSection(nvId)); });
}
