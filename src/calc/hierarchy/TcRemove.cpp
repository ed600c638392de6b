/*
 * Deletes a hierarchy node and the rows below it inside one data transaction. Each statement goes
 * through Delete, using a key column that TcNodeLevel gives for the level. Substance rows and
 * sites go first; above site level, transport rows and then the hierarchy tables from the node's
 * level downward follow.
 */
#include "calc/hierarchy/TcRemove.h"

#include "base/TcError.h"
#include "calc/hierarchy/TcNodeLevel.h"
#include "storage/TcDataTransaction.h"
#include "storage/TcDbHelper.h"

void TcRemove::Remove(int id, int level)
{
    // Checked before any statement runs, so an unknown level leaves storage unchanged.
    if (!TcNodeLevel::IsValid(level))
        throw TcError(QStringLiteral("Неизвестный уровень узла %1: ничего не удалено").arg(level));
    const QString substanceKey = TcNodeLevel::SubstanceKey(level);
    const QString promKey = TcNodeLevel::PromKey(level);
    TcDataTransaction::Run([&] {
        for (const char* table : {"atmosphere", "water", "garbage"})
            Delete(QString::fromLatin1(table), substanceKey, id);
        Delete(QStringLiteral("prom"), promKey, id);
        // At site level only substance rows and the site itself are removed. This return leaves
        // the lambda, not Remove.
        if (level == TcNodeLevel::Site)
            return;
        Delete(QStringLiteral("transport"), substanceKey, id);
        // The hierarchy tables from the node's own one down to the NV
        // sections, each by the key of the removed level.
        const QString hierarchyKey = TcNodeLevel::HierarchyKey(level);
        // The range starts at the node's own level, so the node's own row is deleted in this loop
        // too.
        for (int below = level; below <= TcNodeLevel::NvSection; ++below)
            Delete(TcNodeLevel::Table(below), hierarchyKey, id);
    });
}

void TcRemove::Delete(const QString& table, const QString& key, int id)
{
    TcDbHelper::Exec(QStringLiteral("delete from [") + table + QStringLiteral("] where [") + key
                     + QStringLiteral("] = ") + QString::number(id));
}
