/*
 * Migration steps from 3.6 to 3.9. Most steps write settings; the step to 3.8 also changes data
 * tables. Update372To38 adds ordering and substance-link columns and seeds their defaults. It then
 * links rows to reference substances by name through LinkSubstances, and transport rows to fuels
 * through LinkFuels. Each link builds a map from the reference database and issues one UPDATE per
 * distinct value found in the data table. Update38To39 unpacks the templates again with deleteKbk
 * set.
 */
#include "upgrade/TcUpdate36To393.h"

#include "storage/TcLocalConfig.h"
#include "upgrade/TcUpdateFiles.h"
#include "upgrade/TcUpdateSql.h"

#include <QHash>

using Sql = TcUpdateSql;

namespace {
// Substances whose names changed in the reference: reference id and code.
struct Renamed
{
    // Matched exactly against the [name] of atmosphere rows.
    const char* name;
    // Written into [id_substance] of matching rows.
    int id;
    // Written into the code column, for example 845 for the first entry.
    int code;
};
const Renamed kRenamed[] = {{"Дихлорпропан", 441, 845}, {"Пыль аминопластов", 1743, 2934}};
}

void TcUpdate36To393::SetServers(const QString& path)
{
    TcLocalConfig::SetVal(QStringLiteral("update_srv_1"), Sql::ServerAddress(1, path));
    TcLocalConfig::SetVal(QStringLiteral("update_srv_2"), Sql::ServerAddress(2, path));
    // The check address is cleared, so after these steps only the two download addresses hold
    // values.
    TcLocalConfig::SetVal(QStringLiteral("update_check_srv"), QString());
}

void TcUpdate36To393::Update36To37()
{
    SetServers(QStringLiteral("/updates/nvos37/free/"));
}

void TcUpdate36To393::Update37To371()
{
    TcLocalConfig::SetVal(QStringLiteral("http_proxy_override_system"), QStringLiteral("0"));
    TcLocalConfig::SetVal(QStringLiteral("http_proxy_enabled"), QStringLiteral("0"));
    TcLocalConfig::SetVal(QStringLiteral("http_proxy_host"), QString());
    TcLocalConfig::SetVal(QStringLiteral("http_proxy_port"), QStringLiteral("3128"));
}

void TcUpdate36To393::Update372To38()
{
    SetServers(QStringLiteral("/updates/nvos38/free/"));
    for (const char* table : {"atmosphere", "transport", "water", "garbage"}) {
        Sql::AddColumn(QLatin1String(table), QStringLiteral("[ordering] FLOAT"));
        // Ordering starts equal to the row id, so existing rows keep their id order.
        Sql::Exec(QStringLiteral("update [%1] set [ordering] = [id]").arg(QLatin1String(table)));
    }
    for (const char* table : {"atmosphere", "atmosphere_cert", "water", "water_cert", "transport"}) {
        Sql::AddColumn(QLatin1String(table), QStringLiteral("[id_substance] LONG"));
        // -1 marks a row not yet linked. LinkSubstances overwrites it only for names it finds.
        Sql::Exec(QStringLiteral("update [%1] set [id_substance] = -1").arg(QLatin1String(table)));
    }
    // Only atmosphere and transport get a new [code] column here. The updates that follow expect
    // the other three tables to already have one.
    Sql::AddColumn(QStringLiteral("atmosphere"), QStringLiteral("[code] LONG"));
    Sql::AddColumn(QStringLiteral("transport"), QStringLiteral("[code] TEXT(10)"));
    Sql::Exec(QStringLiteral("update [water] set [code] = NULL"));
    Sql::Exec(QStringLiteral("update [atmosphere_cert] set [code] = 0"));
    Sql::Exec(QStringLiteral("update [water_cert] set [code] = 0"));
    LinkSubstances(QStringLiteral("atmosphere"), QStringLiteral("DirAtmosphere"), QStringLiteral("code"));
    LinkSubstances(QStringLiteral("atmosphere_cert"), QStringLiteral("DirAtmosphere"), QStringLiteral("code"));
    // With no code column, the water codes stay null as set above.
    LinkSubstances(QStringLiteral("water"), QStringLiteral("DirWater"), QString());
    LinkSubstances(QStringLiteral("water_cert"), QStringLiteral("DirWater"), QStringLiteral("code"));
    LinkFuels();
}

// Rows are linked by exact name, one update per distinct name of the table;
// rows without a match keep -1 and code 0. Water rows keep no code.
void TcUpdate36To393::LinkSubstances(const QString& table, const QString& reference, const QString& codeColumn)
{
    // Maps each name to its reference id and code. Reference rows are read in id order and the
    // first one per name is kept: ids 5 and 9 sharing a name keep 5.
    QHash<QString, QPair<int, int>> byName;
    // When the reference table is missing this returns no rows. Then only the kRenamed entries,
    // for atmosphere, can match.
    const JetResult substances = Sql::SprRows(
        reference, QStringLiteral("select [id], [code1], [name] from [%1] order by [id]").arg(reference));
    for (const auto& row : substances.rows) {
        const QString name = row[2].toString();
        if (!byName.contains(name))
            byName.insert(name, {row[0].toInt(), row[1].toString().trimmed().toInt()});
    }
    if (reference == QLatin1String("DirAtmosphere")) {
        // These inserts come after the reference rows, so they replace any reference entry with
        // the same name.
        for (const Renamed& renamed : kRenamed)
            byName.insert(QString::fromUtf8(renamed.name), {renamed.id, renamed.code});
    }
    // arg fills only %1, leaving %2 to be filled per name: with codeColumn "code" and code 845,
    // the fragment becomes ", [code] = 845".
    const QString code = codeColumn.isEmpty() ? QString() : QStringLiteral(", [%1] = %2").arg(codeColumn);
    if (!code.isEmpty())
        Sql::Exec(QStringLiteral("update [%1] set [%2] = 0").arg(table, codeColumn));
    const JetResult names = Sql::Rows(
        QStringLiteral("select distinct [name] from [%1] where [name] is not null").arg(table));
    for (const auto& row : names.rows) {
        const auto found = byName.constFind(row[0].toString());
        if (found == byName.constEnd())
            continue;
        // One statement updates every row that shares the name.
        Sql::Exec(QStringLiteral("update [%1] set [id_substance] = %2%3 where [name] = %4")
                      .arg(table, QString::number(found->first), code.isEmpty() ? QString() : code.arg(found->second),
                           Sql::Quoted(row[0].toString())));
    }
}

void TcUpdate36To393::LinkFuels()
{
    // Transport rows start with id 0 and an empty code, so an unmatched fuel kind keeps 0 rather
    // than the -1 set earlier.
    Sql::Exec(QStringLiteral("update [transport] set [id_substance] = 0, [code] = \"\""));
    const JetResult fuels = Sql::SprRows(
        QStringLiteral("DirTransport"),
        QStringLiteral("select [id], [code_moscow], [type_fuel] from [DirTransport] order by [id]"));
    // Maps each fuel type to its first reference id and code in id order.
    QHash<QString, QPair<int, QString>> byFuel;
    for (const auto& row : fuels.rows) {
        if (!byFuel.contains(row[2].toString()))
            byFuel.insert(row[2].toString(), {row[0].toInt(), row[1].toString()});
    }
    const JetResult kinds = Sql::Rows(
        QStringLiteral("select distinct [fuel_kind] from [transport] where [fuel_kind] is not null"));
    for (const auto& row : kinds.rows) {
        const auto found = byFuel.constFind(row[0].toString());
        if (found == byFuel.constEnd())
            continue;
        // code_moscow is cut to 10 characters to fit [code] TEXT(10).
        Sql::Exec(QStringLiteral("update [transport] set [id_substance] = %1, [code] = %2 where [fuel_kind] = %3")
                      .arg(QString::number(found->first), Sql::Quoted(found->second.left(10)),
                           Sql::Quoted(row[0].toString())));
    }
}

void TcUpdate36To393::Update38To39()
{
    // The return value is ignored; a failure only shows the warning inside UnpackTemplates.
    TcUpdateFiles::UnpackTemplates(true);
}
