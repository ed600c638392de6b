/*
 * Lists the OKATO codes of sections (object) and fixed sites (prom_s) that have no OKTMO code and
 * writes the codes chosen for them. List unions both tables and looks up each territory in the
 * reference okato table. Save, when Complete, updates both tables inside one transaction, clears
 * the marker if List then finds nothing, sets the merge marker when HasDuplicates finds a shared
 * code, and closes the data connection.
 */
#include "upgrade/repair/TcOktmoRepair.h"

#include "base/TcSqlLiteral.h"
#include "storage/TcDataTransaction.h"
#include "storage/TcDbHelper.h"
#include "storage/TcLocalConfig.h"
#include "upgrade/TcUpdateMarkers.h"
#include "upgrade/TcUpdateSql.h"

QVector<TUndefinedOkato> TcOktmoRepair::List()
{
    QVector<TUndefinedOkato> items;
    // UNION drops duplicates, so a code used by both tables is listed once.
    const JetResult codes = TcUpdateSql::Rows(
        QStringLiteral("SELECT [prom_s].[okato] FROM [prom_s] WHERE [prom_s].[oktmo] IS NULL UNION SELECT "
                       "[object].[okato] FROM [object] WHERE [object].[oktmo] IS NULL"));
    for (const auto& row : codes.rows) {
        TUndefinedOkato item;
        item.okato = row[0].toString();
        item.location = Location(item.okato);
        items.append(item);
    }
    return items;
}

QString TcOktmoRepair::Location(const QString& okato)
{
    // The territory comes from the column Поле3; no match gives an empty string.
    const JetResult found = TcUpdateSql::SprRows(QStringLiteral("okato"),
                                                 QStringLiteral("SELECT [Поле3] FROM [okato] WHERE [code] = ")
                                                     + TcSqlLiteral::Text(okato));
    return found.rows.isEmpty() ? QString() : found.rows[0][0].toString();
}

bool TcOktmoRepair::Complete(const QVector<TUndefinedOkato>& items)
{
    for (const TUndefinedOkato& item : items) {
        if (item.oktmo.isEmpty())
            return false;
    }
    return true;
}

bool TcOktmoRepair::Save(const QVector<TUndefinedOkato>& items)
{
    if (!Complete(items))
        return false;
    TcDataTransaction::Run([&] {
        for (const TUndefinedOkato& item : items) {
            Update(QStringLiteral("object"), item);
            Update(QStringLiteral("prom_s"), item);
        }
        // List runs inside the transaction after the updates, so it sees them.
        if (List().isEmpty())
            TcLocalConfig::Remove(TcUpdateMarkers::UndefinedOktmo());
        // The duplicate marker is only ever set here, never removed.
        if (HasDuplicates())
            TcLocalConfig::SetVal(TcUpdateMarkers::DuplicatedOktmo(), QStringLiteral("1"));
    });
    TcDbHelper::Close();
    return true;
}

void TcOktmoRepair::Update(const QString& table, const TUndefinedOkato& item)
{
    // Every row with the OKATO code gets the code and region, including rows that already had an
    // OKTMO code.
    TcDbHelper::Exec(QStringLiteral("update [") + table + QStringLiteral("] set [oktmo] = ")
                     + TcSqlLiteral::Text(item.oktmo) + QStringLiteral(", [oktmo_region] = ")
                     + TcSqlLiteral::Text(item.oktmoRegion) + QStringLiteral(" where [okato] = ")
                     + TcSqlLiteral::Text(item.okato));
}

bool TcOktmoRepair::HasDuplicates()
{
    // The same grouping as TcOktmoMerge::Merge uses, so the marker set here matches the groups the
    // merge finds.
    return !TcUpdateSql::Rows(QStringLiteral("select [oktmo], [id_quarter], count(*) from [object] group by [oktmo], "
                                             "[id_quarter] having count(*) > 1"))
                .rows.isEmpty();
}
