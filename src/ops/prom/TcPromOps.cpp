/*
 * Runs each object-manager action in one TcDataTransaction and leaves the writes to TcCreateProm
 * and TcFixedProm. An action that a rule can refuse checks that rule first, returns from the
 * lambda without writing, and reports the refusal through its default result, id 0 or false.
 * ReadQuarterly joins [prom], [object] and [type_nv] to give a quarterly site's name, territory,
 * NV number and quarter for the existence and quarter checks.
 */
#include "ops/prom/TcPromOps.h"

#include "base/TcError.h"
#include "base/TcSqlLiteral.h"
#include "calc/hierarchy/TcNvKind.h"
#include "storage/TcDataTransaction.h"
#include "storage/TcQuery.h"
#include "storage/TcStorage.h"

namespace {
QString Num(int value)
{
    return TcSqlLiteral::Integer(value);
}

// The name, territory and kind under which the object manager lists a
// quarterly site.
struct TQuarterly
{
    QString name;
    QString oktmo;
    int kind = 0;
    // kind holds [type_nv].[num], the NV number, not the [prom] type id.
    int quarterId = 0;
};

TQuarterly ReadQuarterly(int promId)
{
    const std::unique_ptr<TcQuery> row = TcStorage::Query(
        QStringLiteral("select [prom].[name], [prom].[id_quarter], [object].[oktmo], [type_nv].[num] from ([prom] "
                       "inner join [object] on [object].[id_object] = [prom].[id_object]) inner join [type_nv] on "
                       "[type_nv].[id_type] = [prom].[id_type] where [prom].[id] = ")
        + Num(promId));
    // A missing site raises TcError inside the caller's transaction.
    if (!row->Next())
        throw TcError(QStringLiteral("Объект НВ с ключом %1 не найден").arg(promId));
    return {row->GetString(QStringLiteral("name")), row->GetString(QStringLiteral("oktmo")),
            row->GetInteger(QStringLiteral("num")), row->GetInteger(QStringLiteral("id_quarter"))};
}
}

TcCreateProm::TCreated TcPromOps::AddSite(int nvId, int fixedId)
{
    TcCreateProm::TCreated created;
    TcDataTransaction::Run([&] { created = TcCreateProm::CreatePromplace(nvId, fixedId); });
    return created;
}

int TcPromOps::CreateFixed(const TcFixedProm::TFields& fields)
{
    int id = 0;
    TcDataTransaction::Run([&] {
        // The existence test runs before choosing how to create, for every kind.
        if (TcCreateProm::PromExists(fields.orgId, fields.oktmo, fields.name, fields.kind))
            return;
        // For any other kind the waste-only fields are written as 0, empty text and false,
        // whatever the fields hold.
        if (fields.kind == TcNvKind::Waste)
            id = TcCreateProm::CreateFixedPromplace(fields.orgId, fields.oktmo, fields.placeFactor, fields.regNv,
                                                    fields.specPolygon, fields.promZona, fields.address, fields.name,
                                                    fields.kind);
        else
            id = TcCreateProm::CreateFixedPromplace(fields.orgId, fields.oktmo, 0, QString(), false, false,
                                                    fields.address, fields.name, fields.kind);
    });
    return id;
}

int TcPromOps::CreateFixedFromSite(int orgId, int promId)
{
    int id = 0;
    TcDataTransaction::Run([&] {
        const TQuarterly site = ReadQuarterly(promId);
        if (TcCreateProm::PromExists(orgId, site.oktmo, site.name, site.kind))
            return;
        id = TcCreateProm::CreateFixedPromplaceByDynamic(promId);
        // The quarterly site is bound to its copy in the same transaction that made it.
        TcFixedProm::Bind(promId, id);
    });
    return id;
}

bool TcPromOps::SaveFixed(int fixedId, const TcFixedProm::TFields& fields)
{
    bool saved = false;
    TcDataTransaction::Run([&] {
        // fixedId is passed so that the site being saved is not counted against its own name.
        if (TcFixedProm::NameUsed(fields.orgId, fields.oktmo, fields.name, fixedId))
            return;
        TcFixedProm::Save(fixedId, fields);
        saved = true;
    });
    return saved;
}

void TcPromOps::RemoveFixed(int fixedId)
{
    TcDataTransaction::Run([&] { TcFixedProm::Remove(fixedId); });
}

bool TcPromOps::Bind(int promId, int fixedId)
{
    bool bound = false;
    TcDataTransaction::Run([&] {
        // The quarter comes from the quarterly site, so an unknown promId raises TcError instead
        // of binding.
        if (TcFixedProm::HoldsQuarter(fixedId, ReadQuarterly(promId).quarterId))
            return;
        TcFixedProm::Bind(promId, fixedId);
        bound = true;
    });
    return bound;
}

void TcPromOps::Unbind(int promId)
{
    TcDataTransaction::Run([&] { TcFixedProm::Unbind(promId); });
}
