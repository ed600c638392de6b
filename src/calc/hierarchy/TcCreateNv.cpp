/*
 * Creates, finds and removes the NV section of a given kind under an OKTMO section. Create does
 * nothing if that kind already exists. Otherwise, in one transaction, it reads the owner ids and
 * coefficient set of the [object] row and inserts a [type_nv] row that inherits them. It then
 * reads the new [id_type] back through Find. Remove deletes through TcRemove at NV section level
 * only when Find returns a non-zero id.
 */
#include "calc/hierarchy/TcCreateNv.h"

#include "base/TcError.h"
#include "base/TcSqlLiteral.h"
#include "calc/hierarchy/TcNodeLevel.h"
#include "calc/hierarchy/TcNvKind.h"
#include "calc/hierarchy/TcRemove.h"
#include "model/TcCoefficientColumns.h"
#include "storage/TcDataTransaction.h"
#include "storage/TcDbHelper.h"
#include "storage/TcQuery.h"

namespace {
QString Num(int value)
{
    return QString::number(value);
}

// A section is identified by its OKTMO section and kind number; Create inserts only when no row
// matches, so it never adds a second row for a pair.
QString OfKind(int objectId, int num)
{
    return QStringLiteral("where [id_object] = ") + Num(objectId) + QStringLiteral(" and [num] = ") + Num(num);
}
}

int TcCreateNv::Find(int objectId, int num)
{
    // The new id is read back by owner and kind rather than by a last-insert query, which relies
    // on the pair being unique.
    return TcDbHelper::ScalarInteger(QStringLiteral("id_type"),
                                     QStringLiteral("select [id_type] from [type_nv] ") + OfKind(objectId, num));
}

int TcCreateNv::Create(int objectId, int num)
{
    // An existing section of the kind makes Create return 0 without writing anything.
    if (TcDbHelper::Count(QStringLiteral("type_nv"), OfKind(objectId, num)) > 0)
        return 0;
    int id = 0;
    TcDataTransaction::Run([&] {
        TcQuery section(TcDbHelper::Query(QStringLiteral("select [id_org], [id_year], [id_quarter], [id_object], ")
                                          + TcCoefficientColumns::SelectList()
                                          + QStringLiteral(" from [object] where [id_object] = ") + Num(objectId)));
        // A missing OKTMO section throws inside the transaction, so no row is inserted.
        if (!section.Next())
            throw TcError(QStringLiteral("Раздел ОКТМО с ключом %1 не найден").arg(objectId));
        const TcCoefficientColumns coefficients(section);
        // Air and water sections are tied to sites and get [hoz] false; the other kinds get true.
        // [proizv] is true for every kind.
        const bool bySite = num == TcNvKind::Air || num == TcNvKind::Water;
        TcDbHelper::Exec(
            QStringLiteral(
                "insert into [type_nv] ([id_org], [id_year], [id_quarter], [id_object], "
                "[atmosphere_factor_id], [water_factor_id], [cb1], [cb2], [cf], [rbK], [type], [num], [hoz], "
                "[proizv], [s_dop], [rbk_enabled]) values (")
            + Num(section.GetInteger(QStringLiteral("id_org"))) + QStringLiteral(", ")
            + Num(section.GetInteger(QStringLiteral("id_year"))) + QStringLiteral(", ")
            + Num(section.GetInteger(QStringLiteral("id_quarter"))) + QStringLiteral(", ") + Num(objectId)
            + QStringLiteral(", ")
            + coefficients.Values({QStringLiteral("atmosphere_factor_id"), QStringLiteral("water_factor_id"),
                                   QStringLiteral("cb1"), QStringLiteral("cb2"), QStringLiteral("cf"),
                                   QStringLiteral("rbK")})
            + QStringLiteral(", ") + TcSqlLiteral::Text(TcNvKind::Title(num)) + QStringLiteral(", ") + Num(num)
            + QStringLiteral(", ") + TcSqlLiteral::Boolean(!bySite) + QStringLiteral(", ") + TcSqlLiteral::Boolean(true)
            + QStringLiteral(", ") + coefficients.Values({QStringLiteral("s_dop"), QStringLiteral("rbk_enabled")})
            + QLatin1Char(')'));
        // Runs inside the transaction, after the insert, so it sees the row just added.
        id = Find(objectId, num);
    });
    return id;
}

int TcCreateNv::Remove(int objectId, int num)
{
    const int id = Find(objectId, num);
    // The id is returned whether or not a section was found; 0 means nothing was removed.
    if (id != 0)
        TcRemove::Remove(id, TcNodeLevel::NvSection);
    return id;
}
