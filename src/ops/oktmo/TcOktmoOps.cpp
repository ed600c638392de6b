/*
 * Changes OKTMO sections of the data database, each change inside TcDataTransaction::Run so that a
 * throw undoes it. Creation and removal go to the hierarchy helpers TcCreateOktmo, TcCreateNv and
 * TcRemove. Reliefs are checked in memory and then written by one update built with TcUpdateSet.
 * Recount hands the section to TcRecount. ReliefColumns ties each position of Reliefs to its
 * [object] column and is shared with the reading side.
 */
#include "ops/oktmo/TcOktmoOps.h"

#include "base/TcError.h"
#include "calc/hierarchy/TcCreateNv.h"
#include "calc/hierarchy/TcCreateOktmo.h"
#include "calc/hierarchy/TcNodeLevel.h"
#include "calc/hierarchy/TcRemove.h"
#include "calc/recount/TcRecount.h"
#include "storage/TcDataTransaction.h"
#include "storage/TcStorage.h"
#include "storage/TcUpdateSet.h"

#include <cmath>

const std::array<QString, 3>& TcOktmoOps::ReliefColumns()
{
    // A function-local static, built once on first use; index i names the column for Reliefs[i].
    static const std::array<QString, 3> columns{QStringLiteral("privelege_mp"), QStringLiteral("privelege_scb"),
                                                QStringLiteral("privelege_sewage")};
    return columns;
}

int TcOktmoOps::Add(int quarterId, const QString& oktmo, const QString& okato)
{
    int id = 0;
    // The existence check and the insert run in the same transaction, so the TcError raised for a
    // duplicate code ends it before anything is written.
    TcDataTransaction::Run([&] {
        // A second section with the code would split the quarter's payment.
        if (TcCreateOktmo::Exists(quarterId, oktmo))
            throw TcError(QStringLiteral("В квартале (ключ %1) уже есть раздел ОКТМО %2").arg(quarterId).arg(oktmo));
        id = TcCreateOktmo::Create(quarterId, oktmo, okato);
    });
    return id;
}

void TcOktmoOps::Remove(int objectId)
{
    TcDataTransaction::Run([&] { TcRemove::Remove(objectId, TcNodeLevel::OktmoSection); });
}

int TcOktmoOps::AddNv(int objectId, int num)
{
    int id = 0;
    // TcCreateNv decides the key that is returned; the transaction makes the creation all or
    // nothing.
    TcDataTransaction::Run([&] { id = TcCreateNv::Create(objectId, num); });
    return id;
}

int TcOktmoOps::RemoveNv(int objectId, int num)
{
    int id = 0;
    // The returned key comes from TcCreateNv::Remove, captured out of the lambda.
    TcDataTransaction::Run([&] { id = TcCreateNv::Remove(objectId, num); });
    return id;
}

// A negative relief would make the section's recount fail: it is refused
// before anything is written.
void TcOktmoOps::SaveReliefs(int objectId, const Reliefs& reliefs)
{
    TcUpdateSet set;
    // Every relief is checked before the transaction opens, so one bad value stops the whole save.
    // NaN and the infinities fail std::isfinite.
    for (size_t i = 0; i < reliefs.size(); ++i) {
        if (!std::isfinite(reliefs[i]) || reliefs[i] < 0)
            throw TcError(QStringLiteral("Льгота %1 раздела ОКТМО не является неотрицательным числом: %2")
                              .arg(ReliefColumns()[i])
                              .arg(reliefs[i]));
        // Columns and values are added in Reliefs order, so the three values become one set clause
        // with three assignments.
        set.Add(ReliefColumns()[i], reliefs[i]);
    }
    TcDataTransaction::Run([&] {
        // A single update writes all three columns of the section's row; a key with no row updates
        // nothing.
        TcStorage::Exec(QStringLiteral("update [object] set ") + set.GetSetString()
                        + QStringLiteral(" where [id_object] = ") + QString::number(objectId));
    });
}

void TcOktmoOps::Recount(int objectId)
{
    // Keyed by the section's [id_object], like the other calls here.
    TcDataTransaction::Run([&] { TcRecount::Okato(objectId); });
}
