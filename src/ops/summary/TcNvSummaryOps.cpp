/*
 * Writes an NV section's two summary grouping flags to its [type_nv] row in one transaction.
 */
#include "ops/summary/TcNvSummaryOps.h"

#include "storage/TcDataTransaction.h"
#include "storage/TcStorage.h"

#include <QString>

void TcNvSummaryOps::StoreGrouping(int nvId, bool whole, bool bySite)
{
    // Jet stores yes/no as -1 and 0, so each bool becomes that literal: whole goes to [hoz] and
    // bySite to [proizv].
    const auto flag = [](bool on) { return on ? QStringLiteral("-1") : QStringLiteral("0"); };
    TcDataTransaction::Run([&] {
        TcStorage::Exec(QStringLiteral("update [type_nv] set [hoz] = ") + flag(whole) + QStringLiteral(", ")
                        + QStringLiteral("[proizv] = ") + flag(bySite) + QStringLiteral(" where [id_type] = ")
                        + QString::number(nvId));
    });
}
