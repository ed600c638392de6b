/*
 * Two scalar reads of the same [object] row give the section's OKTMO code and its region column,
 * sharing one where tail.
 */
#include "ops/transport/TcTransportReads.h"

#include "storage/TcDbHelper.h"

TcTransportReads::TTerritory TcTransportReads::Territory(int objectId)
{
    const QString where = QStringLiteral(" from [object] where [id_object] = ") + QString::number(objectId);
    return {TcDbHelper::ScalarString(QStringLiteral("oktmo"), QStringLiteral("select [oktmo]") + where),
            TcDbHelper::ScalarString(QStringLiteral("oktmo_region"), QStringLiteral("select [oktmo_region]") + where)};
}
