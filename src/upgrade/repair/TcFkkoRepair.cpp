/*
 * Finds the old waste codes left without a new code, offers candidates from the reference
 * conversion table and writes the codes the user chose. List gathers the codes from waste rows,
 * limits and custom wastes with their old name and use counts; ChoiceFor and Candidates read the
 * reference tables for one code. Save checks completeness, then in one data transaction writes
 * each code with SaveItem, copies custom wastes' codes to the rows that use them with
 * CopyCustomCodes, drops the marker when List comes back empty, and closes the data connection.
 */
#include "upgrade/repair/TcFkkoRepair.h"

#include "base/TcSqlLiteral.h"
#include "storage/TcDataTransaction.h"
#include "storage/TcDbHelper.h"
#include "storage/TcLocalConfig.h"
#include "upgrade/TcUpdateMarkers.h"
#include "upgrade/TcUpdateSql.h"

namespace {
QString Quoted(const QString& text)
{
    return TcSqlLiteral::Text(text);
}

void Exec(const QString& sql)
{
    TcDbHelper::Exec(sql);
}

// The longest text the name columns hold.
const int kNameSize = 255;
}

QVector<TUndefinedFkko> TcFkkoRepair::List()
{
    // UNION drops duplicates, so a code used in several tables appears once. From garbage and
    // waste_cert only non-custom rows count; from custom_fkko every row without a new code does.
    const JetResult codes = TcUpdateSql::Rows(QStringLiteral(
        "SELECT [garbage].[old_fkko] FROM [garbage] WHERE [garbage].[fkko] IS NULL AND [garbage].[is_custom] = FALSE "
        "AND [garbage].[old_fkko] IS NOT NULL UNION SELECT [waste_cert].[old_fkko] FROM [waste_cert] WHERE "
        "[waste_cert].[fkko] IS NULL AND [waste_cert].[is_custom] = FALSE AND [waste_cert].[old_fkko] IS NOT NULL "
        "UNION SELECT [custom_fkko].[old_fkko] FROM [custom_fkko] WHERE [custom_fkko].[fkko] IS NULL AND "
        "[custom_fkko].[old_fkko] IS NOT NULL"));
    QVector<TUndefinedFkko> items;
    for (const auto& row : codes.rows) {
        TUndefinedFkko item;
        item.oldCode = row[0].toString();
        // An old code missing from DirGarbage gives a title of "[" + code + "] " with nothing
        // after it.
        item.title = QLatin1Char('[') + item.oldCode + QStringLiteral("] ") + OldName(item.oldCode);
        // The counts take every row with the old code, custom or not and with a new code or not.
        item.promCount = Count(QStringLiteral("garbage"), item.oldCode);
        item.limitsCount = Count(QStringLiteral("waste_cert"), item.oldCode);
        item.customCount = Count(QStringLiteral("custom_fkko"), item.oldCode);
        items.append(item);
    }
    return items;
}

QString TcFkkoRepair::OldName(const QString& oldCode)
{
    const JetResult found = TcUpdateSql::SprRows(QStringLiteral("DirGarbage"),
                                                 QStringLiteral("SELECT [name] FROM [DirGarbage] WHERE [id] = ")
                                                     + Quoted(oldCode));
    return found.rows.isEmpty() ? QString() : found.rows[0][0].toString();
}

int TcFkkoRepair::Count(const QString& table, const QString& oldCode)
{
    return TcDbHelper::ScalarInteger(QStringLiteral("cnt"), QStringLiteral("SELECT count(*) AS cnt FROM [") + table
                                                                + QStringLiteral("] WHERE [old_fkko] = ")
                                                                + Quoted(oldCode));
}

int TcFkkoRepair::CandidateCount(const QString& oldCode)
{
    // The count is the first cell of the first row; no row at all gives 0.
    const JetResult found = TcUpdateSql::SprRows(
        QStringLiteral("fkko_converter"),
        QStringLiteral("SELECT count(*) AS cnt  FROM [fkko_converter] WHERE [old_fkko] = ") + Quoted(oldCode));
    return found.rows.isEmpty() ? 0 : found.rows[0][0].toInt();
}

TcFkkoRepair::Choice TcFkkoRepair::ChoiceFor(const QString& oldCode)
{
    // E.g. no conversion row offers the whole catalogue, one row is Unexpected because the
    // conversion would have used it itself, three rows offer those three.
    switch (CandidateCount(oldCode)) {
    case 0:
        return Choice::Catalogue;
    case 1:
        return Choice::Unexpected;
    default:
        return Choice::Candidates;
    }
}

QVector<TcFkkoCandidate> TcFkkoRepair::Candidates(const QString& oldCode)
{
    // Without the fkko table in the reference database nothing can be joined, so no candidate is
    // offered.
    if (!TcDbHelper::SprTableExists(QStringLiteral("fkko")))
        return {};
    // The inner join drops conversion rows whose new code the catalogue lacks, so this list can be
    // shorter than CandidateCount gives.
    const JetResult found = TcUpdateSql::SprRows(
        QStringLiteral("fkko_converter"),
        QStringLiteral("SELECT [fkko_converter].[new_fkko], [fkko].[title] FROM [fkko_converter] INNER JOIN [fkko] ON "
                       "[fkko].[fkko] = [fkko_converter].[new_fkko] WHERE [fkko_converter].[old_fkko] = ")
            + Quoted(oldCode));
    QVector<TcFkkoCandidate> candidates;
    for (const auto& row : found.rows) {
        const QString code = row[0].toString();
        candidates.append({code, QLatin1Char('[') + code + QStringLiteral("] ") + row[1].toString()});
    }
    return candidates;
}

bool TcFkkoRepair::Complete(const QVector<TUndefinedFkko>& items)
{
    for (const TUndefinedFkko& item : items) {
        // An empty list counts as complete.
        if (item.newCode.isEmpty())
            return false;
    }
    return true;
}

bool TcFkkoRepair::Save(const QVector<TUndefinedFkko>& items)
{
    // Checked before the transaction, so an incomplete list writes nothing.
    if (!Complete(items))
        return false;
    TcDataTransaction::Run([&] {
        for (const TUndefinedFkko& item : items)
            SaveItem(item);
        // Runs after all items, so codes just written into custom_fkko reach the rows that use
        // those custom wastes.
        CopyCustomCodes();
        // List runs inside the transaction and so sees the codes just written.
        if (List().isEmpty())
            TcLocalConfig::Remove(TcUpdateMarkers::UndefinedFkko());
    });
    TcDbHelper::Close();
    return true;
}

void TcFkkoRepair::SaveItem(const TUndefinedFkko& item)
{
    // The new code's title is read once and used for both tables below.
    const JetResult title = TcUpdateSql::SprRows(
        QStringLiteral("fkko"), QStringLiteral("SELECT [title] FROM [fkko] WHERE [fkko] = ") + Quoted(item.newCode));
    const QString newCode = Quoted(item.newCode);
    const QString oldCode = Quoted(item.oldCode);
    for (const char* name : {"garbage", "waste_cert"}) {
        const QString table = QLatin1String(name);
        // Every row with the old code gets the new code, custom ones too; only the name below is
        // limited to non-custom rows.
        Exec(QStringLiteral("UPDATE [%1] set [fkko] = %2 WHERE [old_fkko] = %3").arg(table, newCode, oldCode));
        // A code the catalogue lacks keeps the rows' names.
        if (!title.rows.isEmpty() && !title.rows[0][0].isNull()) {
            // The title is cut to kNameSize characters, the size of the name column.
            Exec(QStringLiteral("UPDATE [%1] set [name] = %2 WHERE [old_fkko] = %3 AND [is_custom] = FALSE")
                     .arg(table, Quoted(title.rows[0][0].toString().left(kNameSize)), oldCode));
        }
    }
    // Custom wastes get the code but keep their own names.
    Exec(QStringLiteral("UPDATE [custom_fkko] set [fkko] = %1 WHERE [old_fkko] = %2").arg(newCode, oldCode));
}

void TcFkkoRepair::CopyCustomCodes()
{
    // Every custom waste is copied, not only those changed now, so each custom row of garbage and
    // waste_cert ends with its custom waste's current code.
    const JetResult custom = TcUpdateSql::Rows(QStringLiteral("SELECT [id], [fkko], [name] FROM [custom_fkko]"));
    for (const auto& row : custom.rows) {
        // A custom waste without a code sets the code of the rows that use it to NULL.
        const QString code = row[1].isNull() ? TcSqlLiteral::Null() : Quoted(row[1].toString());
        const QString id = QString::number(row[0].toLongLong());
        for (const char* table : {"garbage", "waste_cert"}) {
            Exec(QStringLiteral("UPDATE [%1] set [fkko] = %2 WHERE [is_custom] = TRUE AND [id_custom_fkko] = %3")
                     .arg(QLatin1String(table), code, id));
        }
    }
}
