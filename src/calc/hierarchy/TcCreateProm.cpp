/*
 * Builds the SQL that creates fixed sites in [prom_s] and quarterly sites in [prom] bound to them.
 * Every text goes through Quoted, which wraps the escaped value in double quotes. A fixed site is
 * made either from caller values or from a quarterly site; in the second case its territory comes
 * from the site's [object] row and its kind number from its [type_nv] row. The new fixed key is
 * taken as the highest [prom_s].[id]. CreatePromplace first refuses a fixed site the NV section
 * already holds, then copies the fixed site's fields and the section's keys and coefficients into
 * a new [prom] row inside one transaction.
 */
#include "calc/hierarchy/TcCreateProm.h"

#include "base/TcError.h"
#include "base/TcSqlLiteral.h"
#include "calc/hierarchy/TcNvKind.h"
#include "model/TcCoefficientColumns.h"
#include "storage/TcDataTransaction.h"
#include "storage/TcDbHelper.h"
#include "storage/TcQuery.h"
#include "storage/TcStorage.h"

namespace {
QString Num(int value)
{
    return QString::number(value);
}
}

// Public wrapper so other callers can escape text the same way Quoted does.
QString TcCreateProm::SqlEsc(const QString& input)
{
    return TcSqlLiteral::Escape(input);
}

QString TcCreateProm::Quoted(const QString& text)
{
    // Double quotes delimit the text, e.g. a name a"b is written as "a""b".
    return QLatin1Char('"') + SqlEsc(text) + QLatin1Char('"');
}

bool TcCreateProm::PromExists(int orgId, const QString& oktmo, const QString& name, int typeNv)
{
    // Compares trimmed stored names with the trimmed argument, so " X " and "X" clash; kind,
    // territory and organisation must also match.
    return TcDbHelper::ScalarInteger(QStringLiteral("num"),
                                     QStringLiteral("select count(*) as num from [prom_s] where trim([name]) = ")
                                         + Quoted(name.trimmed()) + QStringLiteral(" and [oktmo] = ") + Quoted(oktmo)
                                         + QStringLiteral(" and [type] = ") + Num(typeNv)
                                         + QStringLiteral(" and [id_org] = ") + Num(orgId))
           > 0;
}

int TcCreateProm::CreateFixedPromplace(int orgId, const QString& oktmo, double placeFactor, const QString& regNv,
                                       bool specPolygon, bool promZona, const QString& address, const QString& name,
                                       int typeNv)
{
    int id = 0;
    TcDataTransaction::Run([&] {
        // The columns and values pair one for one; regNv is quoted text and placeFactor a float
        // literal at the end.
        TcDbHelper::Exec(QStringLiteral("insert into [prom_s] ([id_org], [type], [oktmo], [name], [address], "
                                        "[prom_zona], [spec_polygon], [regnv], [place_factor]) values (")
                         + Num(orgId) + QStringLiteral(", ") + Num(typeNv) + QStringLiteral(", ") + Quoted(oktmo)
                         + QStringLiteral(", ") + Quoted(name) + QStringLiteral(", ") + Quoted(address)
                         + QStringLiteral(", ") + TcSqlLiteral::Boolean(promZona) + QStringLiteral(", ")
                         + TcSqlLiteral::Boolean(specPolygon) + QStringLiteral(", ") + Quoted(regNv)
                         + QStringLiteral(" ,") + TcSqlLiteral::Float(placeFactor) + QLatin1Char(')'));
        // The largest [prom_s].[id] is taken as the new key, read in the same transaction right
        // after the insert.
        id = LastFixedId();
    });
    return id;
}

int TcCreateProm::CreateFixedPromplaceByDynamic(int promId)
{
    int id = 0;
    TcDataTransaction::Run([&] {
        // The quarterly site gives the texts, flags and place factor; its [id_object] and
        // [id_type] lead to the territory and the kind.
        TcQuery site(TcDbHelper::Query(QStringLiteral("select [name], [address], [regnv], [prom_zona], [spec_polygon], "
                                                      "[factor_place], [id_type], [id_object], [id_org] from [prom] "
                                                      "where [id] = ")
                                       + Num(promId)));
        if (!site.Next())
            throw TcError(QStringLiteral("Объект с ключом %1 не найден").arg(promId));
        // The fixed site stores the OKTMO code as text, taken from the quarterly site's OKTMO
        // section.
        const QString oktmo = TcDbHelper::ScalarString(
            QStringLiteral("oktmo"), QStringLiteral("select [oktmo] from [object] where [id_object] = ")
                                         + Num(site.GetInteger(QStringLiteral("id_object"))));
        // [prom_s].[type] holds the NV kind number ([type_nv].[num]), not the section key, so the
        // section key is translated here.
        const int kind = TcDbHelper::ScalarInteger(QStringLiteral("num"),
                                                   QStringLiteral("select [num] from [type_nv] where [id_type] = ")
                                                       + Num(site.GetInteger(QStringLiteral("id_type"))));
        // The registration number is not copied, and [prom].[factor_place] feeds
        // [prom_s].[place_factor].
        TcDbHelper::Exec(QStringLiteral("insert into [prom_s] ([id_org], [type], [oktmo], [name], [address], "
                                        "[prom_zona], [spec_polygon], [place_factor]) values (")
                         + Num(site.GetInteger(QStringLiteral("id_org"))) + QStringLiteral(", ") + Num(kind)
                         + QStringLiteral(", ") + Quoted(oktmo) + QStringLiteral(", ")
                         + Quoted(site.GetString(QStringLiteral("name"))) + QStringLiteral(", ")
                         + Quoted(site.GetString(QStringLiteral("address"))) + QStringLiteral(", ")
                         + TcSqlLiteral::Boolean(site.GetBoolean(QStringLiteral("prom_zona"))) + QStringLiteral(", ")
                         + TcSqlLiteral::Boolean(site.GetBoolean(QStringLiteral("spec_polygon"))) + QStringLiteral(", ")
                         + TcSqlLiteral::Float(site.GetDouble(QStringLiteral("factor_place"))) + QLatin1Char(')'));
        // Same key read-back as CreateFixedPromplace, inside this transaction.
        id = LastFixedId();
    });
    return id;
}

// Descending order puts the highest key first; both callers read it right after their own insert.
int TcCreateProm::LastFixedId()
{
    return TcDbHelper::ScalarInteger(QStringLiteral("id"),
                                     QStringLiteral("select [id] from [prom_s] order by [id] desc"));
}

bool TcCreateProm::InstanceExists(int nvId, int fixedId)
{
    // Counts the [prom] rows of the NV section bound to the fixed site; more than zero means a
    // duplicate.
    return TcDbHelper::ScalarInteger(QStringLiteral("num"),
                                     QStringLiteral("select count(*) as num from [prom] where [id_type] = ") + Num(nvId)
                                         + QStringLiteral(" and [id_prom_s] = ") + Num(fixedId))
           > 0;
}

TcCreateProm::TCreated TcCreateProm::CreatePromplace(int nvId, int fixedId)
{
    TCreated created;
    // The duplicate check runs before the transaction. On a duplicate nothing is written, id stays
    // 0 and only the warning is set.
    if (InstanceExists(nvId, fixedId)) {
        // The warning text depends on the section's kind number from [type_nv].[num].
        const int kind = TcDbHelper::ScalarInteger(
            QStringLiteral("num"), QStringLiteral("select [num] from [type_nv] where [id_type] = ") + Num(nvId));
        created.warning = TcNvKind::DuplicateSiteMessage(kind);
        return created;
    }
    TcDataTransaction::Run([&] {
        // These fixed-site fields are copied into the quarterly site.
        TcQuery fixed(
            TcDbHelper::Query(QStringLiteral("select [name], [address], [regnv], [prom_zona], [spec_polygon], "
                                             "[place_factor] from [prom_s] where [id] = ")
                              + Num(fixedId)));
        if (!fixed.Next())
            throw TcError(QStringLiteral("Постоянный объект с ключом %1 не найден").arg(fixedId));
        // The NV section gives the keys of every level above it and the coefficient set.
        TcQuery section(TcDbHelper::Query(QStringLiteral("select ") + TcCoefficientColumns::SelectList()
                                          + QStringLiteral(", [id_object], [id_quarter], [id_year], [id_org] from "
                                                           "[type_nv] where [id_type] = ")
                                          + Num(nvId)));
        if (!section.Next())
            throw TcError(QStringLiteral("Раздел НВ с ключом %1 не найден").arg(nvId));
        const TcCoefficientColumns coefficients(section);
        // Values follow the column list: the keys, the fixed site key and a new quoted uuid. Next
        // come the fixed site's texts, flags and place factor (into [factor_place]), then eight
        // coefficients in the listed order.
        TcDbHelper::Exec(
            QStringLiteral(
                "insert into [prom] ([id_type], [id_object], [id_quarter], [id_year], [id_org], [id_prom_s], "
                "[uuid], [name], [address], [regnv], [prom_zona], [spec_polygon], [factor_place], "
                "[atmosphere_factor_id], [water_factor_id], [cb1], [cb2], [cf], [rbK], [s_dop], "
                "[rbk_enabled]) values (")
            + Num(nvId) + QStringLiteral(", ") + Num(section.GetInteger(QStringLiteral("id_object")))
            + QStringLiteral(", ") + Num(section.GetInteger(QStringLiteral("id_quarter"))) + QStringLiteral(", ")
            + Num(section.GetInteger(QStringLiteral("id_year"))) + QStringLiteral(", ")
            + Num(section.GetInteger(QStringLiteral("id_org"))) + QStringLiteral(", ") + Num(fixedId)
            + QStringLiteral(", ") + Quoted(TcStorage::GenerateUuid()) + QStringLiteral(", ")
            + Quoted(fixed.GetString(QStringLiteral("name"))) + QStringLiteral(", ")
            + Quoted(fixed.GetString(QStringLiteral("address"))) + QStringLiteral(", ")
            + Quoted(fixed.GetString(QStringLiteral("regnv"))) + QStringLiteral(", ")
            + TcSqlLiteral::Boolean(fixed.GetBoolean(QStringLiteral("prom_zona"))) + QStringLiteral(", ")
            + TcSqlLiteral::Boolean(fixed.GetBoolean(QStringLiteral("spec_polygon"))) + QStringLiteral(", ")
            + TcSqlLiteral::Float(fixed.GetDouble(QStringLiteral("place_factor"))) + QStringLiteral(", ")
            + coefficients.Values({QStringLiteral("atmosphere_factor_id"), QStringLiteral("water_factor_id"),
                                   QStringLiteral("cb1"), QStringLiteral("cb2"), QStringLiteral("cf"),
                                   QStringLiteral("rbK"), QStringLiteral("s_dop"), QStringLiteral("rbk_enabled")})
            + QLatin1Char(')'));
        // Top 1 by descending id gives the newest [prom] row, read inside the transaction right
        // after the insert.
        created.id = TcDbHelper::ScalarInteger(QStringLiteral("id"),
                                               QStringLiteral("select top 1 [id] from [prom] order by [id] DESC"));
    });
    // On success the warning stays empty and id holds the new key.
    return created;
}
