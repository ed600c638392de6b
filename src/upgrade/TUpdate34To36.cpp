/*
 * Upgrades a data database from the 3.4 to the 3.6 layout with TcUpdateSql statements, reading
 * conversions and titles from reference tables through SprRows. Update34To36 gives four tables
 * uuids and six tables coefficient keys, then converts organisations and then the waste codes of
 * three tables. It sets the UndefinedFkko marker when some rows keep no code. ConvertFactors runs
 * on org before ConvertOrg, which drops every org column that the current [org] CREATE statement
 * does not list. RefreshWasteNames is called on its own and works once, guarded by the
 * FkkoNamesPatched marker.
 */
#include "upgrade/TUpdate34To36.h"

#include "model/schema/TcDataSchema.h"
#include "platform/jet/JetDatabase.h"
#include "storage/TcDbHelper.h"
#include "storage/TcLocalConfig.h"
#include "storage/TcStorage.h"
#include "upgrade/TcUpdateMarkers.h"
#include "upgrade/TcUpdateSql.h"

#include <QHash>
#include <QRegularExpression>

using Sql = TcUpdateSql;

namespace {
// The agency of an organisation whose old agency text matches none.
const int kDefaultAgency = 36;

QString Num(const QVariant& value)
{
    // Integer text for a statement, or NULL for a null value; non-numeric text gives 0.
    return value.isNull() ? QStringLiteral("NULL") : QString::number(value.toLongLong());
}

bool IsSet(const QVariant& value)
{
    return !value.isNull() && !value.toString().trimmed().isEmpty();
}

struct Conversion
{
    QString code;
    QString title;
};
}

void TUpdate34To36::RefreshWasteNames()
{
    if (TcLocalConfig::Exists(TcUpdateMarkers::FkkoNamesPatched()))
        return;
    for (const char* table : {"garbage", "waste_cert"}) {
        const QString name = QLatin1String(table);
        // Custom rows (is_custom = -1, Jet's true) take the current name of their custom waste by
        // id; catalogue rows are handled below, one distinct code at a time.
        Sql::Exec(QStringLiteral("UPDATE [%1] INNER JOIN [custom_fkko] ON [custom_fkko].[id] = [%1].[id_custom_fkko] "
                                 "SET [%1].[name] = [custom_fkko].[name] WHERE [%1].[is_custom] = -1")
                      .arg(name));
        // A code without a title keeps the name the row has.
        const JetResult codes = Sql::Rows(
            QStringLiteral("select distinct [fkko] from [%1] where [is_custom] = 0 and [fkko] is not null").arg(name));
        for (const auto& code : codes.rows) {
            const JetResult title = Sql::SprRows(QStringLiteral("fkko"),
                                                 QStringLiteral("SELECT [title] FROM [fkko] WHERE [fkko] = ")
                                                     + Sql::Quoted(code[0].toString()));
            if (title.rows.isEmpty() || title.rows[0][0].isNull())
                continue;
            Sql::Exec(
                QStringLiteral("update [%1] set [name] = %2 where [is_custom] = 0 and [fkko] = %3")
                    .arg(name, Sql::Quoted(title.rows[0][0].toString().left(255)), Sql::Quoted(code[0].toString())));
        }
    }
    // The marker is written only after both tables are done. Repeating these updates gives the
    // same names, so a run that stops earlier can simply run again.
    TcLocalConfig::SetVal(TcUpdateMarkers::FkkoNamesPatched(), QStringLiteral("1"));
}

void TUpdate34To36::Update34To36()
{
    AddUuids(QStringLiteral("prom"), QStringLiteral("id"));
    AddUuids(QStringLiteral("object"), QStringLiteral("id_object"));
    AddUuids(QStringLiteral("cert_mappings"), QStringLiteral("id"));
    AddUuids(QStringLiteral("org"), QStringLiteral("id_org"));
    for (const auto& [table, key] : {std::pair{"org", "id_org"},
                                     {"year", "id_year"},
                                     {"quarter", "id_quarter"},
                                     {"object", "id_object"},
                                     {"type_nv", "id_type"},
                                     {"prom", "id"}})
        ConvertFactors(QLatin1String(table), QLatin1String(key));
    ConvertOrg();
    // custom_fkko is converted with named = false: its code changes but its name stays, and every
    // one of its rows with an old code counts.
    int unresolved = ConvertWasteCodes(QStringLiteral("garbage"), true);
    unresolved += ConvertWasteCodes(QStringLiteral("waste_cert"), true);
    unresolved += ConvertWasteCodes(QStringLiteral("custom_fkko"), false);
    if (unresolved > 0)
        TcLocalConfig::SetVal(TcUpdateMarkers::UndefinedFkko(), QStringLiteral("1"));
    TcLocalConfig::Remove(QStringLiteral("show_updates_history"));
}

void TUpdate34To36::AddUuids(const QString& table, const QString& key)
{
    Sql::AddColumn(table, QStringLiteral("[uuid] TEXT(32)"));
    // Each row gets its own uuid in a separate statement. A row with a null key matches nothing
    // through "= NULL" and keeps a null uuid.
    for (const auto& row : Sql::Rows(QStringLiteral("select [%1] from [%2]").arg(key, table)).rows) {
        Sql::Exec(QStringLiteral("update [%1] set [uuid] = %2 where [%3] = %4")
                      .arg(table, Sql::Quoted(TcStorage::GenerateUuid()), key, Num(row[0])));
    }
}

void TUpdate34To36::ConvertFactors(const QString& table, const QString& key)
{
    Sql::AddColumn(table, QStringLiteral("[atmosphere_factor_id] LONG"));
    // The atmosphere key is the old cb3 plus one, e.g. cb3 = 2 gives 3; a null cb3 stays null. cb3
    // is dropped right after this, so the two steps must stay in this order.
    Sql::Exec(QStringLiteral("update [%1] set [atmosphere_factor_id] = [cb3] + 1").arg(table));
    Sql::DropColumn(table, QStringLiteral("cb3"));
    Sql::AddColumn(table, QStringLiteral("[water_factor_id] LONG"));
    const JetResult first = Sql::SprRows(QStringLiteral("factor_water"),
                                         QStringLiteral("select min(id) as min_id from factor_water"));
    // The fallback water key is the smallest id of factor_water. On an empty table min returns
    // null, so rows without a conversion then get a null key.
    const QVariant fallback = first.rows.isEmpty() ? QVariant() : first.rows[0][0];
    const JetResult rows = Sql::Rows(QStringLiteral("select [%1], [cb4], [cb5], [cb6] from [%2]").arg(key, table));
    for (const auto& row : rows.rows) {
        Sql::Exec(QStringLiteral("update [%1] set [water_factor_id] = %2 where [%3] = %4")
                      .arg(table, Num(WaterFactor(row[1], row[2], row[3], fallback)), key, Num(row[0])));
    }
    // The current layout keeps only the key.
    for (const char* column : {"cb4", "cb5", "cb6"})
        Sql::DropColumn(table, QLatin1String(column));
}

QVariant TUpdate34To36::WaterFactor(const QVariant& cb4, const QVariant& cb5, const QVariant& cb6,
                                    const QVariant& fallback)
{
    // If any one of the three old values is unset, the fallback is returned, e.g. for cb4 = 1, cb5
    // = 2 and a blank cb6.
    if (!IsSet(cb4) || !IsSet(cb5) || !IsSet(cb6))
        return fallback;
    // The triple is compared as integers through Num. max picks one key when several converter
    // rows match, and gives null when none does, which also falls back.
    const JetResult found = Sql::SprRows(
        QStringLiteral("factor_water_converter"),
        QStringLiteral("SELECT max([water_factor_id]) AS water_factor_id FROM [factor_water_converter] WHERE [cb4] = "
                       "%1 AND [cb5] = %2 AND [cb6] = %3")
            .arg(Num(cb4), Num(cb5), Num(cb6)));
    if (found.rows.isEmpty() || found.rows[0][0].isNull())
        return fallback;
    return found.rows[0][0];
}

void TUpdate34To36::ConvertOrg()
{
    const QString org = QStringLiteral("org");
    Sql::AddColumn(org, QStringLiteral("[id_agency] LONG"));
    const bool hasRtn = Sql::HasColumn(org, QStringLiteral("rtn"));
    const JetResult orgs = Sql::Rows(hasRtn ? QStringLiteral("select [id_org], [rtn] from [org]")
                                            : QStringLiteral("select [id_org], NULL from [org]"));
    for (const auto& row : orgs.rows) {
        const QString rtn = Sql::Quoted(row[1].toString());
        const JetResult agency = Sql::SprRows(
            QStringLiteral("rpn"),
            QStringLiteral("SELECT [id] from [rpn] WHERE [full_name] = %1 OR [old_name] = %1").arg(rtn));
        // The agency whose full or old name equals the old text is used, the first row when
        // several match; no match gives kDefaultAgency.
        const QString id = agency.rows.isEmpty() ? QString::number(kDefaultAgency) : Num(agency.rows[0][0]);
        Sql::Exec(QStringLiteral("update [org] set [id_agency] = %1 where [id_org] = %2").arg(id, Num(row[0])));
    }
    Sql::DropColumn(org, QStringLiteral("rtn"));
    for (const char* column : {"oktmo", "address_index", "address_region", "address_street"}) {
        if (!Sql::HasColumn(org, QLatin1String(column)))
            Sql::AddColumn(org, Sql::Name(QLatin1String(column)) + QStringLiteral(" TEXT"));
    }
    if (Sql::HasColumn(org, QStringLiteral("address")))
        Sql::Exec(QStringLiteral("update [org] set [address_street] = [address]"));
    const QStringList keep = OrgColumns();
    // The columns are listed from the open connection after the changes above. Each one the
    // current [org] layout does not name, compared without case, is dropped.
    for (const JetColumn& column : TcDbHelper::GetConnection()->Columns(org)) {
        if (!keep.contains(column.name, Qt::CaseInsensitive))
            Sql::DropColumn(org, column.name);
    }
}

// The columns of [org] in the current layout.
QStringList TUpdate34To36::OrgColumns()
{
    // Takes each bracketed name that follows "(" or ", ". For example, "([id_org] COUNTER, [name]
    // TEXT(255))" yields id_org and name; the body starts at the first "(", which leaves out the
    // table name.
    static const QRegularExpression column(QStringLiteral("(?:\\(|, )\\[([^\\]]+)\\]"));
    QStringList names;
    for (const QString& statement : TcDataSchema::CreateStatements()) {
        if (!statement.startsWith(QStringLiteral("CREATE TABLE [org]")))
            continue;
        const QString body = statement.mid(statement.indexOf(QLatin1Char('(')));
        for (auto it = column.globalMatch(body); it.hasNext();)
            names.append(it.next().captured(1));
    }
    return names;
}

int TUpdate34To36::ConvertWasteCodes(const QString& table, bool named)
{
    // The old code moves to [old_fkko] and [fkko] is cleared, so a row without a single conversion
    // is left with no code.
    Sql::AddColumn(table, QStringLiteral("[old_fkko] TEXT"));
    Sql::Exec(QStringLiteral("update [%1] set [old_fkko] = [fkko], [fkko] = NULL").arg(table));
    // Every row with an old code is converted; only the rows the repair
    // wizard lists (in the row tables, catalogue wastes rather than custom
    // ones) count as unresolved.
    const QString listed = named ? QStringLiteral("sum(iif([is_custom] = 0, 1, 0))") : QStringLiteral("count(*)");
    const JetResult codes = Sql::Rows(
        QStringLiteral("select [old_fkko], %1 from [%2] where [old_fkko] is not null group by [old_fkko]")
            .arg(listed, table));
    int unresolved = 0;
    for (const auto& row : codes.rows) {
        const QString old = Sql::Quoted(row[0].toString());
        const JetResult found = Sql::SprRows(
            QStringLiteral("fkko_converter"),
            QStringLiteral("SELECT [fkko_converter].[new_fkko], [fkko].[title] FROM [fkko_converter] INNER JOIN [fkko] "
                           "on [fkko].[fkko] = [fkko_converter].[new_fkko] WHERE [old_fkko] = ")
                + old);
        // Zero or several conversions leave the code unresolved. For example, an old code on three
        // garbage rows, two of them catalogue ones, adds 2.
        if (found.rows.size() != 1) {
            unresolved += row[1].toInt();
            continue;
        }
        // The new code goes to every row with the old code, custom rows included. Only catalogue
        // rows of named tables take its title, cut to 255 characters as in RefreshWasteNames.
        Sql::Exec(QStringLiteral("update [%1] set [fkko] = %2 where [old_fkko] = %3")
                      .arg(table, Sql::Quoted(found.rows[0][0].toString()), old));
        if (named) {
            Sql::Exec(QStringLiteral("update [%1] set [name] = %2 where [old_fkko] = %3 and [is_custom] = 0")
                          .arg(table, Sql::Quoted(found.rows[0][1].toString().left(255)), old));
        }
    }
    return unresolved;
}
