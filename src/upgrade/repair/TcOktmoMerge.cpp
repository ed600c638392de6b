/*
 * Merges sections (object rows) of one quarter that share an OKTMO code into one. Merge finds each
 * duplicated group inside one transaction; MergeGroup picks the first section by organisation,
 * OKATO code and id as the target; MergeSection moves each other section's NV sections, substance
 * rows and prom rows onto the target and deletes it; GroupLine builds the report line for the
 * group. The marker is removed inside the transaction and the data connection closed after it.
 */
#include "upgrade/repair/TcOktmoMerge.h"

#include "base/TcSqlLiteral.h"
#include "calc/hierarchy/TcCreateNv.h"
#include "calc/hierarchy/TcNvKind.h"
#include "storage/TcDataTransaction.h"
#include "storage/TcDbHelper.h"
#include "storage/TcLocalConfig.h"
#include "upgrade/TcUpdateMarkers.h"
#include "upgrade/TcUpdateSql.h"

namespace {
QString Num(int value)
{
    return QString::number(value);
}

// The row table of an NV section's kind.
QString RowTable(int num)
{
    // A kind without a row table gives an empty name, which MoveNvSection takes as nothing to
    // move.
    switch (num) {
    case TcNvKind::Air:
        return QStringLiteral("atmosphere");
    case TcNvKind::Transport:
        return QStringLiteral("transport");
    case TcNvKind::Water:
        return QStringLiteral("water");
    case TcNvKind::Waste:
        return QStringLiteral("garbage");
    default:
        return QString();
    }
}

void Exec(const QString& sql)
{
    TcDbHelper::Exec(sql);
}
}

QStringList TcOktmoMerge::Merge()
{
    QStringList lines;
    TcDataTransaction::Run([&] {
        // Groups are read before any merge; each group's count is its number of sections before
        // merging.
        const JetResult groups = TcUpdateSql::Rows(
            QStringLiteral("SELECT [oktmo], [id_quarter], count(*) as cnt FROM [object] group by "
                           "[oktmo], [id_quarter] having count(*) > 1"));
        for (const auto& group : groups.rows) {
            const QString oktmo = group[0].toString();
            const int quarterId = group[1].toInt();
            MergeGroup(oktmo, quarterId);
            // The line is built after the merge from the quarter, year and organisation, which the
            // merge leaves as they were.
            lines.append(GroupLine(oktmo, quarterId, group[2].toInt()));
        }
        // Removed even when no group was found.
        TcLocalConfig::Remove(TcUpdateMarkers::DuplicatedOktmo());
    });
    TcDbHelper::Close();
    return lines;
}

void TcOktmoMerge::MergeGroup(const QString& oktmo, int quarterId)
{
    const JetResult sections = TcUpdateSql::Rows(
        QStringLiteral("SELECT [id_object], [okato], [oktmo] FROM [object] where [oktmo] = ")
        + TcSqlLiteral::Text(oktmo) + QStringLiteral(" and [id_quarter] = ") + Num(quarterId)
        + QStringLiteral(" order by [id_org] ASC, [okato] ASC, [id_object] ASC"));
    // Fewer than two sections leaves nothing to merge.
    if (sections.rows.size() < 2)
        return;
    // The first row is the target; e.g. of one organisation's sections 7 (OKATO 45) and 3 (OKATO
    // 46), section 3 is merged into 7.
    const int target = sections.rows[0][0].toInt();
    for (qsizetype i = 1; i < sections.rows.size(); ++i)
        MergeSection(target, sections.rows[i][0].toInt());
}

void TcOktmoMerge::MergeSection(int target, int merged)
{
    const JetResult kinds = TcUpdateSql::Rows(
        QStringLiteral("select [id_type], [num] from [type_nv] where [id_object] = ") + Num(merged)
        + QStringLiteral(" order by [num] ASC"));
    // Each NV section of the merged section has its rows retyped to the target's NV section of the
    // same kind.
    for (const auto& kind : kinds.rows)
        MoveNvSection(target, kind[0].toInt(), kind[1].toInt());
    // Then the rows of every row table point at the target, whatever their type.
    for (const char* table : {"atmosphere", "transport", "water", "garbage"}) {
        Exec(QStringLiteral("update [%1] set [id_obj] = %2 where [id_obj] = %3")
                 .arg(QLatin1String(table), Num(target), Num(merged)));
    }
    Exec(QStringLiteral("update [prom] set [id_object] = %1 where [id_object] = %2").arg(Num(target), Num(merged)));
    // The merged section's NV sections and the section itself are deleted only after their rows
    // have been moved.
    Exec(QStringLiteral("delete from [type_nv] where [id_object] = ") + Num(merged));
    Exec(QStringLiteral("delete from [object] where [id_object] = ") + Num(merged));
}

void TcOktmoMerge::MoveNvSection(int target, int oldType, int num)
{
    const QString table = RowTable(num);
    if (table.isEmpty())
        return;
    // Reuses the target's NV section of this kind, creating one when Find gives 0, so sections of
    // one kind from several merged sections end up in one.
    int newType = TcCreateNv::Find(target, num);
    if (newType == 0)
        newType = TcCreateNv::Create(target, num);
    Exec(QStringLiteral("update [%1] set [id_type] = %2 where [id_type] = %3").arg(table, Num(newType), Num(oldType)));
    // prom rows are retyped for every kind except transport.
    if (num != TcNvKind::Transport)
        Exec(QStringLiteral("update [prom] set [id_type] = %1 where [id_type] = %2").arg(Num(newType), Num(oldType)));
}

QString TcOktmoMerge::GroupLine(const QString& oktmo, int quarterId, int count)
{
    const JetResult found = TcUpdateSql::Rows(
        QStringLiteral("SELECT [quarter].[quarter], [year].[year], [org].[name] FROM ([quarter] INNER JOIN [year] ON "
                       "[year].[id_year] = [quarter].[id_year]) INNER JOIN [org] ON [org].[id_org] = [year].[id_org] "
                       "WHERE [quarter].[id_quarter] = ")
        + Num(quarterId));
    // Three null values are used when the quarter is not found, giving empty texts rather than a
    // read past the end.
    const QVector<QVariant> none(3);
    const QVector<QVariant>& row = found.rows.isEmpty() ? none : found.rows[0];
    // The line is the organisation's name, the OKTMO code, the quarter, the year and the number of
    // sections, in that order.
    return row[2].toString() + QStringLiteral(": имеются дубликаты ОКТМО ") + oktmo + QStringLiteral(" в ")
           + row[0].toString() + QLatin1Char(' ') + row[1].toString() + QStringLiteral(" г. (") + Num(count)
           + QStringLiteral(" шт.)");
}
