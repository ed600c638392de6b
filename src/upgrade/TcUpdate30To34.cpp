/*
 * Migration steps for the data database from 3.0 to 3.4. SQL goes through TcUpdateSql and settings
 * through TcLocalConfig. Update30To32 recounts permit mappings for each [prom] row, then adds the
 * small-business flag and the [cache] table. Update32To33 adds the gas columns and rewrites the
 * update addresses. Backup34 copies the data file at most once. Update33To34 rebuilds the OKATO
 * column and fills OKTMO codes through AddOktmo. Any row still without an OKTMO code sets the
 * UndefinedOktmo marker, which TcUpdateMarkers::Pending later reports.
 */
#include "upgrade/TcUpdate30To34.h"

#include "calc/permits/TSertificateModel.h"
#include "storage/TcDbHelper.h"
#include "storage/TcLocalConfig.h"
#include "upgrade/TcUpdateFiles.h"
#include "upgrade/TcUpdateMarkers.h"
#include "upgrade/TcUpdateSql.h"

using Sql = TcUpdateSql;

void TcUpdate30To34::Update30To32()
{
    // The recount runs once per existing [prom] id, so an empty table makes this loop do nothing.
    for (const auto& row : Sql::Rows(QStringLiteral("select [id] from [prom]")).rows)
        TSertificateModel::RecountPromMappings(row[0].toInt());
    Sql::Exec(QStringLiteral("ALTER TABLE [org] ADD COLUMN [small_business] YESNO"));
    // Existing org rows get 0 so the new flag holds a value on every row.
    Sql::Exec(QStringLiteral("UPDATE [org] SET [small_business] = 0"));
    Sql::Exec(QStringLiteral("CREATE TABLE [cache] ([key] TEXT(60), [value] TEXT(255) NOT NULL);"));
}

void TcUpdate30To34::Update32To33()
{
    // The column is added as nullable and filled with 1.0 before it is made NOT NULL, so existing
    // rows already hold a value when the constraint is applied.
    Sql::AddColumn(QStringLiteral("atmosphere"), QStringLiteral("[factor_gas] DOUBLE"));
    Sql::Exec(QStringLiteral("update [atmosphere] set [factor_gas] = 1.0"));
    Sql::AlterColumn(QStringLiteral("atmosphere"), QStringLiteral("[factor_gas] DOUBLE NOT NULL"));
    Sql::AddColumn(QStringLiteral("atmosphere"), QStringLiteral("[is_associated_gas] YESNO"));
    Sql::Exec(QStringLiteral("update [atmosphere] set [is_associated_gas] = 0"));
    TcLocalConfig::Remove(QStringLiteral("update_srv_1"));
    TcLocalConfig::Remove(QStringLiteral("update_srv_2"));
    // ServerAddress returns an empty string when the build defines no server for the host, so
    // these keys may end up empty.
    TcLocalConfig::SetVal(QStringLiteral("update_check_srv"), Sql::ServerAddress(1, QStringLiteral("/nvos/")));
    TcLocalConfig::SetVal(QStringLiteral("update_srv_1"), Sql::ServerAddress(1, QStringLiteral("/nvos/full/")));
    TcLocalConfig::SetVal(QStringLiteral("update_srv_2"), Sql::ServerAddress(2, QStringLiteral("/nvos/full/")));
}

void TcUpdate30To34::Backup34()
{
    // Backup returns without copying when "object_34.bak" already exists. Otherwise it closes the
    // shared connections before copying.
    TcUpdateFiles::Backup(TcDbHelper::DataFileName(), QStringLiteral("object_34.bak"));
}

void TcUpdate30To34::Update33To34()
{
    Sql::AddColumn(QStringLiteral("prom_s"), QStringLiteral("[oktmo] TEXT(12)"));
    Sql::AddColumn(QStringLiteral("prom_s"), QStringLiteral("[oktmo_region] TEXT(255)"));
    // [okato] is rebuilt through a temporary [okato1]: values are copied out, the column is
    // dropped and re-added as TEXT(12), and the values are copied back. Its type changes while its
    // data stays. On [object] the column is only altered, to TEXT(12) NULL.
    for (const char* sql : {
             "ALTER TABLE [prom_s] ADD COLUMN [okato1] TEXT(12)",
             "UPDATE [prom_s] SET [okato1] = [okato]",
             "ALTER TABLE [prom_s] DROP COLUMN [okato]",
             "ALTER TABLE [prom_s] ADD COLUMN [okato] TEXT(12)",
             "UPDATE [prom_s] SET [okato] = [okato1]",
             "ALTER TABLE [prom_s] DROP COLUMN [okato1]",
             "ALTER TABLE [object] ADD COLUMN [oktmo] TEXT(12)",
             "ALTER TABLE [object] ADD COLUMN [oktmo_region] TEXT(255)",
             "ALTER TABLE [object] ALTER [okato] TEXT(12) NULL",
         })
        Sql::Exec(QString::fromUtf8(sql));
    AddOktmo("object", "id_object");
    AddOktmo("prom_s", "id");
    // Rows with a null OKATO and rows with no reference match both count here. For example, 2
    // unmatched objects plus 0 fixed sites gives 2, which sets the marker to "1".
    const int undefined = TcDbHelper::Count(QStringLiteral("object"), QStringLiteral("where [oktmo] is null"))
                          + TcDbHelper::Count(QStringLiteral("prom_s"), QStringLiteral("where [oktmo] is null"));
    if (undefined > 0)
        TcLocalConfig::SetVal(TcUpdateMarkers::UndefinedOktmo(), QStringLiteral("1"));
}

// Each OKATO code is looked up once; a code without counterpart keeps its
// OKTMO code null for the repair wizard.
void TcUpdate30To34::AddOktmo(const char* table, const char* key)
{
    const JetResult rows = Sql::Rows(QStringLiteral("select [%1], [okato] from [%2] where [okato] is not null")
                                         .arg(QLatin1String(key), QLatin1String(table)));
    // SprRows returns no rows when the reference lacks the [oktmo] table, so every row is then
    // skipped and keeps a null code.
    for (const auto& row : rows.rows) {
        const JetResult found = Sql::SprRows(QStringLiteral("oktmo"),
                                             QStringLiteral("SELECT [oktmo], [region] FROM [oktmo] WHERE [okato] = ")
                                                 + Sql::Quoted(row[1].toString()));
        if (found.rows.isEmpty())
            continue;
        // Only the first reference match is used. The region is cut to 255 characters to fit
        // [oktmo_region], and the key is written as a plain number.
        Sql::Exec(QStringLiteral("update [%1] set [oktmo] = %2, [oktmo_region] = %3 where [%4] = %5")
                      .arg(QLatin1String(table), Sql::Quoted(found.rows[0][0].toString()),
                           Sql::Quoted(found.rows[0][1].toString().left(255)), QLatin1String(key),
                           QString::number(row[0].toLongLong())));
    }
}
