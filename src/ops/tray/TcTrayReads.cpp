/*
 * Finds the period and territory of a row for the status bar. One query gets the row's object,
 * quarter and year keys, and further reads turn those keys into texts. A missing row gives none.
 */
#include "ops/tray/TcTrayReads.h"

#include "platform/jet/JetRecordset.h"
#include "storage/TcDbHelper.h"

std::optional<TcTrayReads::TPlace> TcTrayReads::Place(const QString& table, const QString& key, int id)
{
    // The row's three keys are read once and reused by the lookups below.
    const auto row = TcDbHelper::Query(QStringLiteral("select [id_object], [id_quarter], [id_year] from [") + table
                                       + QStringLiteral("] where [") + key + QStringLiteral("] = ")
                                       + QString::number(id));
    // A missing row yields none before any other query runs.
    if (row->Eof())
        return std::nullopt;
    TPlace place;
    const auto section = TcDbHelper::Query(QStringLiteral("select [oktmo], [oktmo_region] from [object] where "
                                                          "[id_object] = ")
                                           + row->FieldByName(QStringLiteral("id_object")).toString());
    // Each key is inserted into the lookup as its field's text form.
    place.quarter = TcDbHelper::ScalarString(QStringLiteral("quarter"),
                                             QStringLiteral("select [quarter] from [quarter] where [id_quarter] = ")
                                                 + row->FieldByName(QStringLiteral("id_quarter")).toString());
    place.year = TcDbHelper::ScalarString(QStringLiteral("year"),
                                          QStringLiteral("select [year] from [year] where [id_year] = ")
                                              + row->FieldByName(QStringLiteral("id_year")).toString());
    // A missing [object] row leaves oktmo and region empty, while quarter and year are still
    // filled in.
    if (!section->Eof()) {
        place.oktmo = section->FieldByName(QStringLiteral("oktmo")).toString();
        place.region = section->FieldByName(QStringLiteral("oktmo_region")).toString();
    }
    return place;
}
