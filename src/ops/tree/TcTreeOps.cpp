/*
 * Writes the expanded flag of tree nodes as one update statement per level table, each run inside
 * a data transaction. SetExpanded matches a single record by its level's own key. SetAllExpanded
 * repeats the update on every level from Organisation through Site in one transaction, matching
 * rows by [id_org].
 */
#include "ops/tree/TcTreeOps.h"

#include "calc/hierarchy/TcNodeLevel.h"
#include "storage/TcDataTransaction.h"
#include "storage/TcStorage.h"

namespace {
QString Flag(bool expanded)
{
    // The flag is stored as the YESNO pair -1 / 0.
    return expanded ? QStringLiteral("-1") : QStringLiteral("0");
}

QString SetStatement(int level, bool expanded, const QString& column, int key)
{
    return QStringLiteral("update [") + TcNodeLevel::Table(level) + QStringLiteral("] set [expanded] = ")
           + Flag(expanded) + QStringLiteral(" where [") + column + QStringLiteral("] = ") + QString::number(key);
}
}

void TcTreeOps::SetExpanded(int level, int key, bool expanded)
{
    TcDataTransaction::Run([&] { TcStorage::Exec(SetStatement(level, expanded, TcNodeLevel::OwnKey(level), key)); });
}

void TcTreeOps::SetAllExpanded(int orgId, bool expanded)
{
    TcDataTransaction::Run([&] {
        // The loop walks the level numbers in sequence, so every level between the two ends gets
        // the same statement.
        for (int level = TcNodeLevel::Organisation; level <= TcNodeLevel::Site; ++level)
            TcStorage::Exec(SetStatement(level, expanded, QStringLiteral("id_org"), orgId));
    });
}
