/*
 * Reads, saves and removes fixed sites in [prom_s], and binds quarterly sites in [prom] to them
 * through [id_prom_s]. Keys go into SQL through TcSqlLiteral::Integer and texts through
 * TcSqlLiteral::Text. Save writes only the columns that suit the site's kind. Remove first sets
 * every binding to the fixed site to -1 and then deletes it, both in one transaction.
 */
#include "calc/hierarchy/TcFixedProm.h"

#include "base/TcError.h"
#include "base/TcSqlLiteral.h"
#include "calc/hierarchy/TcNvKind.h"
#include "storage/TcDataTransaction.h"
#include "storage/TcQuery.h"
#include "storage/TcStorage.h"
#include "storage/TcUpdateSet.h"

namespace {
QString Num(int value)
{
    return TcSqlLiteral::Integer(value);
}
}

// Raises TcError when no row has the key; otherwise all nine columns are copied into TFields.
TcFixedProm::TFields TcFixedProm::Read(int fixedId)
{
    const std::unique_ptr<TcQuery> row = TcStorage::Query(
        QStringLiteral("select [name], [address], [oktmo], [type], [regnv], [prom_zona], [spec_polygon], "
                       "[place_factor], [id_org] from [prom_s] where [id] = ")
        + Num(fixedId));
    if (!row->Next())
        throw TcError(QStringLiteral("Постоянный объект с ключом %1 не найден").arg(fixedId));
    TFields fields;
    fields.orgId = row->GetInteger(QStringLiteral("id_org"));
    fields.kind = row->GetInteger(QStringLiteral("type"));
    fields.oktmo = row->GetString(QStringLiteral("oktmo"));
    fields.name = row->GetString(QStringLiteral("name"));
    fields.address = row->GetString(QStringLiteral("address"));
    fields.regNv = row->GetString(QStringLiteral("regnv"));
    fields.promZona = row->GetBoolean(QStringLiteral("prom_zona"));
    fields.specPolygon = row->GetBoolean(QStringLiteral("spec_polygon"));
    fields.placeFactor = row->GetDouble(QStringLiteral("place_factor"));
    return fields;
}

void TcFixedProm::Save(int fixedId, const TFields& fields)
{
    TcUpdateSet set;
    set.Add(QStringLiteral("name"), fields.name);
    set.Add(QStringLiteral("address"), fields.address);
    // Only a waste site takes the registration number, the two flags and the place factor. For
    // other kinds those TFields values are ignored and the stored ones stay.
    if (fields.kind == TcNvKind::Waste) {
        set.Add(QStringLiteral("regnv"), fields.regNv);
        set.Add(QStringLiteral("prom_zona"), fields.promZona);
        set.Add(QStringLiteral("spec_polygon"), fields.specPolygon);
        set.Add(QStringLiteral("place_factor"), fields.placeFactor);
    }
    // TcUpdateSet renders the collected columns as the set clause.
    TcStorage::Exec(QStringLiteral("update [prom_s] set ") + set.GetSetString() + QStringLiteral(" where [id] = ")
                    + Num(fixedId));
}

bool TcFixedProm::NameUsed(int orgId, const QString& oktmo, const QString& name, int exceptId)
{
    // exceptId excludes the site being edited. The kind is not compared, so a name clashes across
    // kinds within the territory.
    return TcStorage::Scalar(QStringLiteral("num"),
                             QStringLiteral("select count(*) as num from [prom_s] where [id_org] = ") + Num(orgId)
                                 + QStringLiteral(" and [oktmo] = ") + TcSqlLiteral::Text(oktmo)
                                 + QStringLiteral(" and trim([name]) = ") + TcSqlLiteral::Text(name.trimmed())
                                 + QStringLiteral(" and [id] <> ") + Num(exceptId))
               .toInt()
           > 0;
}

void TcFixedProm::Remove(int fixedId)
{
    TcDataTransaction::Run([&] {
        // Bindings are cleared before the delete, so no quarterly site keeps the removed key.
        TcStorage::Exec(QStringLiteral("update [prom] set [id_prom_s] = -1 where [id_prom_s] = ") + Num(fixedId));
        TcStorage::Exec(QStringLiteral("delete from [prom_s] where [id] = ") + Num(fixedId));
    });
}

bool TcFixedProm::HoldsQuarter(int fixedId, int quarterId)
{
    // Counts the quarter's quarterly sites bound to this fixed site.
    return TcStorage::Scalar(QStringLiteral("num"),
                             QStringLiteral("select count(*) as num from [prom] where [id_quarter] = ") + Num(quarterId)
                                 + QStringLiteral(" and [id_prom_s] = ") + Num(fixedId))
               .toInt()
           > 0;
}

void TcFixedProm::Bind(int promId, int fixedId)
{
    // Overwrites any earlier binding of the quarterly site.
    TcStorage::Exec(QStringLiteral("update [prom] set [id_prom_s] = ") + Num(fixedId) + QStringLiteral(" where [id] = ")
                    + Num(promId));
}

void TcFixedProm::Unbind(int promId)
{
    TcStorage::Exec(QStringLiteral("update [prom] set [id_prom_s] = -1 where [id] = ") + Num(promId));
}

double TcFixedProm::MatchingPlaceFactor(bool specPolygon, bool promZona)
{
    // Both flags set gives 0.3 and any other combination gives 1.0; e.g. specPolygon true with
    // promZona false gives 1.0.
    return specPolygon && promZona ? 0.3 : 1.0;
}
