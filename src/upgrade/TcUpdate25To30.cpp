/*
 * Converts a data database from the 2.5 to the 3.0 layout. CheckAndPerform runs only when the data
 * has no local_config table, which Create30Tables makes. It backs up both files, sets storage up
 * again and runs Update25To30 as the "3.0" step, then deletes the old custom wastes from the
 * reference database. Update25To30 repairs the old tables first, then creates the new ones and
 * fills them: custom wastes from names, certificate mappings and contents, periods, fixed sites
 * and settings. Later steps read what earlier ones added, such as the garbage custom columns,
 * prom's copied keys and the new tables.
 */
#include "upgrade/TcUpdate25To30.h"

#include "calc/permits/TSertificateModel.h"
#include "storage/TcDbHelper.h"
#include "storage/TcLocalConfig.h"
#include "storage/TcStorage.h"
#include "upgrade/TcUpdateFiles.h"
#include "upgrade/TcUpdateSql.h"
#include "upgrade/TcUpdateStep.h"

#include <QLocale>
#include <QSet>

using Sql = TcUpdateSql;

namespace {
// Column type suffixes used by FixRowTable: amounts default to 0 and factors to 1, and both refuse
// nulls.
const QString kAmount = QStringLiteral(" double default 0.0 not null");
const QString kFactor = QStringLiteral(" double default 1.0 not null");
const QString kDataBackup = QStringLiteral("object_backup_3_0.bak");
const QString kReferenceBackup = QStringLiteral("objects_backup_3_0.bak");

// Unlike TextOrNull, this writes a null value as 0, so a null flag or number becomes 0.
QString Num(const QVariant& value)
{
    return QString::number(value.toLongLong());
}

// Shows the wait window for a scope, hidden again however the scope ends.
class WaitScope
{
public:
    // An empty wait callback is never called. The object holds a reference, so the callback must
    // outlive the scope, as the parameter of CheckAndPerform does.
    explicit WaitScope(const TcUpdate25To30::WaitWindow& wait) : m_wait(wait)
    {
        if (m_wait)
            m_wait(true);
    }
    ~WaitScope()
    {
        if (m_wait)
            m_wait(false);
    }
    // Copies are refused so that the window is hidden once, by the one object that showed it.
    WaitScope(const WaitScope&) = delete;
    WaitScope& operator=(const WaitScope&) = delete;

private:
    const TcUpdate25To30::WaitWindow& m_wait;
};

QString TextOrNull(const QVariant& value)
{
    // Quoted text for a statement, or NULL for a null value.
    return value.isNull() ? QStringLiteral("NULL") : Sql::Quoted(value.toString());
}
}

const QList<TcUpdate25To30::RowTable>& TcUpdate25To30::RowTables()
{
    // Built once, on first use. FixRowTable gives money columns 0 and the money type, amount
    // columns 0 and kAmount, and factor columns 1 (also replacing 0) and kFactor.
    static const QList<RowTable> tables{
        {QStringLiteral("atmosphere"),
         {"ust_pdv", "ust_vsv", "fact_emmision", "incl_pdv", "incl_vsv", "incl_slv", "norm_pay_pdv", "norm_pay_vsv"},
         {"factor_norm", "factor_ecol", "addit_factor2", "addit_factor12", "factor_infl"},
         {"pay_pdv", "pay_vsv", "pay_slv", "total"}},
        {QStringLiteral("transport"),
         {"fuel_fact", "norm_pay"},
         {"factor_ecol", "addit_factor2", "addit_factor12", "factor_infl"},
         {"total"}},
        {QStringLiteral("water"),
         {"ust_pds", "ust_vss", "fact_dump", "incl_pds", "incl_vss", "incl_sls", "norm_pay_pds", "norm_pay_vss"},
         {"factor_norm_pay", "factor_ecol", "addit_factor2", "factor_subst", "factor_infl"},
         {"pay_pds", "pay_vss", "pay_sls", "total"}},
        {QStringLiteral("garbage"),
         {"lim", "fact_lim", "fact_overlim", "traff_formed", "traff_import", "traff_used", "traff_del", "traff_export",
          "traff_export1", "placed", "incl_lim", "incl_overlim", "mass", "norm_pay"},
         {"factor_norm_pay", "factor_ecol", "addit_factor2", "factor_infl", "factor_place"},
         {"total_lim", "total_over_lim", "total"}},
    };
    return tables;
}

bool TcUpdate25To30::CheckAndPerform(const WaitWindow& wait)
{
    // A data file with local_config has already had this step; false tells the caller that nothing
    // was done.
    if (Sql::HasTable(QStringLiteral("local_config")))
        return false;
    // The wait window stays shown until the function returns or an exception leaves it.
    const WaitScope shown(wait);
    // Storage is freed while both files are copied to their .bak names and the templates are
    // unpacked. It is set up again before the step runs.
    TcStorage::Free();
    TcUpdateFiles::Backup(TcDbHelper::DataFileName(), kDataBackup);
    TcUpdateFiles::Backup(TcDbHelper::ReferenceFileName(), kReferenceBackup);
    TcUpdateFiles::UnpackTemplates(false);
    TcStorage::Init();
    TcUpdateStep::Run(QStringLiteral("3.0"), TcUpdateStep::After::Reopen, Update25To30);
    // The only write to the reference database, once the data holds the
    // custom wastes made from its rows.
    RemoveOldCustomWastes();
    return true;
}

void TcUpdate25To30::Update25To30()
{
    // Fix25Tables goes first because it adds the garbage custom columns and the prom keys that
    // later steps write and join on. Create30Tables makes every table the following steps insert
    // into, local_config included.
    Fix25Tables();
    Create30Tables();
    PerformCustomFkko();
    PerformCertMappings();
    // PerformCustomFkko runs before PerformCertificates, so a certificate waste whose name is
    // already a custom waste is not added again.
    PerformCertificates();
    FixPeriods();
    CreateFixedSites();
    WriteSettings();
}

void TcUpdate25To30::Fix25Tables()
{
    for (const RowTable& table : RowTables()) {
        FixRowTable(table);
        // garbage gets its custom-waste columns right after the common row-table repair.
        if (table.name == QLatin1String("garbage"))
            FixGarbage();
    }
    FixProm();
    FixHierarchyTable(QStringLiteral("type_nv"), false);
    FixHierarchyTable(QStringLiteral("object"), false);
    FixHierarchyTable(QStringLiteral("quarter"), false);
    // Only year and org rows start expanded.
    FixHierarchyTable(QStringLiteral("year"), true);
    FixHierarchyTable(QStringLiteral("org"), true);
}

void TcUpdate25To30::SetDefault(const QString& table, const QString& column, const QString& value, bool zeroToo)
{
    const QString name = Sql::Name(column);
    // Example: for a factor column f, SetDefault(table, f, "1", true) runs "update table set f = 1
    // where ISNULL(f) or f = 0".
    Sql::Exec(QStringLiteral("update %1 set %2 = %3 where ISNULL(%2)%4")
                  .arg(Sql::Name(table), name, value,
                       zeroToo ? QStringLiteral(" or ") + name + QStringLiteral(" = 0") : QString()));
}

void TcUpdate25To30::FixRowTable(const RowTable& table)
{
    const QString& name = table.name;
    Sql::DropTable(name + QStringLiteral("_temp"));
    // Rows without [num] are deleted while the column still exists; the next loop drops it along
    // with the other old columns.
    if (Sql::HasColumn(name, QStringLiteral("num")))
        Sql::Exec(QStringLiteral("delete from %1 where ISNULL([num])").arg(Sql::Name(name)));
    for (const char* column : {"num", "cb1", "cb2", "cb3", "cb4", "cb5", "cf", "rbK"})
        Sql::DropColumn(name, QLatin1String(column));
    if (name == QLatin1String("water")) {
        if (!Sql::HasColumn(name, QStringLiteral("id")))
            Sql::AddColumn(name, QStringLiteral("[id] COUNTER CONSTRAINT PrimaryKey PRIMARY KEY"));
        // factor_subst becomes 1 on every water row except those named by the literal.
        Sql::Exec(QStringLiteral("update [water] set [factor_subst] = 1 where [name] <> \"Взвешенные вещества\""));
    }
    // An old row may hold no payment: it becomes 0 before the column refuses
    // nulls.
    for (const QString& column : table.money) {
        SetDefault(name, column, QStringLiteral("0"), false);
        // Afterwards, only transport's money columns refuse nulls.
        const bool notNull = name == QLatin1String("transport");
        Sql::AlterColumn(name,
                         Sql::Name(column) + (notNull ? QStringLiteral(" money NOT NULL") : QStringLiteral(" money")));
    }
    // Every null is replaced before any column type changes, because the new amount and factor
    // types refuse nulls. A factor of 0 also becomes 1.
    for (const QString& column : table.amounts)
        SetDefault(name, column, QStringLiteral("0"), false);
    for (const QString& column : table.factors)
        SetDefault(name, column, QStringLiteral("1"), true);
    for (const QString& column : table.amounts)
        Sql::AlterColumn(name, Sql::Name(column) + kAmount);
    for (const QString& column : table.factors)
        Sql::AlterColumn(name, Sql::Name(column) + kFactor);
}

void TcUpdate25To30::FixGarbage()
{
    Sql::AddColumn(QStringLiteral("garbage"), QStringLiteral("[id_custom_fkko] LONG DEFAULT -1 NOT NULL"));
    Sql::AddColumn(QStringLiteral("garbage"), QStringLiteral("[is_custom] YESNO DEFAULT 0 NOT NULL"));
    // Existing rows are set to catalogue wastes explicitly, with -1 as no custom waste, rather
    // than left to the column defaults.
    Sql::Exec(QStringLiteral("update [garbage] set [id_custom_fkko] = -1, [is_custom] = 0"));
    Sql::Exec(QStringLiteral("update [garbage] set [year_v] = 2003"));
    // Every row gets 2003 first; class 5 rows of the two listed danger types then get 2005.
    Sql::Exec(QStringLiteral("update [garbage] set [year_v] = 2005 where [class_danger] = 5 and ([danger_type] = "
                             "\"1. Прочие виды\" or [danger_type] = \"2. Отходы, перерабатывающей промышленности\")"));
}

void TcUpdate25To30::FixProm()
{
    const QString prom = QStringLiteral("prom");
    // Sites that are both prom_zona and spec_polygon (Jet's true is -1) get a place factor of 0.3.
    // The statement runs once after the column is added and again after the column changes.
    const QString placeFactor = QStringLiteral(
        "update [prom] set [factor_place] = 0.3 where [prom_zona] = -1 and [spec_polygon] = -1");
    Sql::DropTable(QStringLiteral("prom_temp"));
    Sql::AddColumn(prom, QStringLiteral("[rbk_enabled] YESNO"));
    Sql::AddColumn(prom, QStringLiteral("[s_dop] DOUBLE DEFAULT 0.75 NOT NULL"));
    // rbK becomes 1 on every site before it turns into a DOUBLE that refuses nulls.
    Sql::Exec(QStringLiteral("update [prom] set [rbK] = 1"));
    Sql::AddColumn(prom, QStringLiteral("[id_prom_s] LONG DEFAULT -1 NOT NULL"));
    for (const char* column : {"id_object", "id_quarter", "id_year", "id_org"})
        Sql::AddColumn(prom, Sql::Name(QLatin1String(column)) + QStringLiteral(" LONG"));
    Sql::AddColumn(prom, QStringLiteral("[factor_place] DOUBLE DEFAULT 1.0 NOT NULL"));
    Sql::Exec(placeFactor);
    Sql::AddColumn(prom, QStringLiteral("[expanded] YESNO"));
    FixDecimalSeparator();
    // A site without its own coefficient takes 1 before the column refuses
    // nulls.
    Sql::Exec(QStringLiteral("update [prom] set [cf] = \"1\" where ISNULL([cf]) or Trim([cf]) = \"\""));
    Sql::AlterColumn(prom, QStringLiteral("[cf] DOUBLE DEFAULT 1.0 NOT NULL"));
    Sql::AlterColumn(prom, QStringLiteral("[rbK] DOUBLE DEFAULT 1.0 NOT NULL"));
    Sql::Exec(placeFactor);
    // Each site takes its org, year, quarter and object from its type_nv row; CreateFixedSites
    // later joins prom to object through these keys.
    Sql::Exec(QStringLiteral(
        "update [prom] inner join [type_nv] on [prom].[id_type] = [type_nv].[id_type] set [prom].[id_org] = "
        "[type_nv].[id_org], [prom].[id_year] = [type_nv].[id_year], [prom].[id_quarter] = [type_nv].[id_quarter], "
        "[prom].[id_object] = [type_nv].[id_object]"));
}

// cf was text: a number written with the other decimal separator gets the
// user's one, so the conversion to a number reads it.
void TcUpdate25To30::FixDecimalSeparator()
{
    // Example: with "," as the user's separator, cf "1.5" gives InStr 2, so Mid("1.5", 1, 1) & ","
    // & Mid("1.5", 3, ...) yields "1,5". Only the first separator is swapped, and a separator in
    // the first position, as in ".5", is left as it is.
    const QString current = QLocale().decimalPoint();
    const QString other = current == QLatin1String(",") ? QStringLiteral(".") : QStringLiteral(",");
    const QString find = QStringLiteral("InStr([cf], ") + Sql::Quoted(other) + QLatin1Char(')');
    Sql::Exec(QStringLiteral("UPDATE [prom] SET [cf] = Mid([cf], 1, %1 - 1) & %2 & Mid([cf], %1 + 1, Len([cf])) "
                             "WHERE %1 > 1")
                  .arg(find, Sql::Quoted(current)));
}

void TcUpdate25To30::FixHierarchyTable(const QString& table, bool expanded)
{
    Sql::AddColumn(table, QStringLiteral("[rbk_enabled] YESNO"));
    Sql::AddColumn(table, QStringLiteral("[s_dop] DOUBLE DEFAULT 0.75 NOT NULL"));
    // As in prom, rbK is reset to 1 on every row before the type change.
    Sql::Exec(QStringLiteral("update %1 set [rbK] = 1").arg(Sql::Name(table)));
    Sql::AlterColumn(table, QStringLiteral("[rbK] DOUBLE DEFAULT 1.0 NOT NULL"));
    Sql::AddColumn(table, QStringLiteral("[expanded] YESNO"));
    Sql::Exec(QStringLiteral("update %1 set [expanded] = %2").arg(Sql::Name(table), expanded ? "-1" : "0"));
    // Only object has the money totals: each null becomes 0 before the column turns into MONEY NOT
    // NULL.
    if (table != QLatin1String("object"))
        return;
    for (const char* column :
         {"sum_noprivelege", "pdv", "vsv", "slv", "pay_transport", "pds", "vss", "sls", "garbage_lim",
          "garbage_overlim", "privelege_mp", "privelege_scb", "privelege_sewage", "total"}) {
        SetDefault(table, QLatin1String(column), QStringLiteral("0"), false);
        Sql::AlterColumn(table, Sql::Name(QLatin1String(column)) + QStringLiteral(" MONEY NOT NULL"));
    }
}

void TcUpdate25To30::Create30Tables()
{
    // The statements run in order, local_config first; its presence is what CheckAndPerform takes
    // to mean this step has run.
    for (const char* sql : {
             "CREATE TABLE [local_config] ([key] TEXT(60), [id_org] LONG, [value] TEXT(255) NOT NULL);",
             "CREATE TABLE [custom_fkko] ([id] COUNTER CONSTRAINT PrimaryKey PRIMARY KEY, [fkko] TEXT(32), [name] "
             "TEXT(255) NOT NULL, [class_danger] SHORT);",
             "CREATE TABLE [cert_mappings] ([id] COUNTER CONSTRAINT PrimaryKey PRIMARY KEY, [id_prom] LONG NOT NULL, "
             "[id_cert] LONG NOT NULL, [year_days] LONG NOT NULL, [quarter_cross_days] LONG NOT NULL, "
             "[period_cross_days] LONG NOT NULL);",
             "CREATE TABLE [atmosphere_cert] ([id] COUNTER CONSTRAINT PrimaryKey PRIMARY KEY, [id_cert] LONG NOT NULL, "
             "[name] TEXT(255) NOT NULL, [code] LONG NOT NULL, [pdv] DOUBLE NOT NULL, [vsv] DOUBLE NOT NULL);",
             "CREATE TABLE [water_cert] ([id] COUNTER CONSTRAINT PrimaryKey PRIMARY KEY, [id_cert] LONG NOT NULL, "
             "[name] TEXT(255) NOT NULL, [code] LONG NOT NULL, [pds] DOUBLE NOT NULL, [vss] DOUBLE NOT NULL);",
             "CREATE TABLE [waste_cert] ([id] COUNTER CONSTRAINT PrimaryKey PRIMARY KEY, [id_cert] LONG NOT NULL, "
             "[name] TEXT(255) NOT NULL, [fkko] TEXT(32), [limit] DOUBLE NOT NULL, [id_custom_fkko] LONG, [is_custom] "
             "YESNO DEFAULT 0 NOT NULL);",
             "CREATE TABLE [prom_s] ([id] COUNTER CONSTRAINT PrimaryKey PRIMARY KEY, [id_org] LONG NOT NULL, [id_cert] "
             "TEXT(10), [type] SHORT NOT NULL, [okato] TEXT(11) NOT NULL, [name] TEXT(255), [address] TEXT(255), "
             "[prom_zona] YESNO, [spec_polygon] YESNO, [regnv] TEXT(255), [place_factor] double default 1.0 not null);",
         })
        Sql::Exec(QString::fromUtf8(sql));
}

void TcUpdate25To30::PerformCustomFkko()
{
    // Old custom kinds in the reference DirGarbage are those with ids shorter than five
    // characters; RemoveOldCustomWastes deletes the same rows later. A null class is written as 5.
    const JetResult old = Sql::SprRows(
        QStringLiteral("DirGarbage"),
        QStringLiteral("SELECT [id], [name], [class_danger] FROM [DirGarbage] WHERE LEN([id]) < 5"));
    for (const auto& row : old.rows) {
        if (row[1].isNull())
            continue; // a kind without a name cannot be chosen
        Sql::Exec(QStringLiteral("insert into [custom_fkko] ([fkko], [name], [class_danger]) values (NULL, %1, %2)")
                      .arg(TextOrNull(row[1]), row[2].isNull() ? QStringLiteral("5") : Num(row[2])));
    }
    Sql::Exec(QStringLiteral("update [garbage] set [is_custom] = 0"));
    // These are garbage names with a short code or none that are not yet custom wastes. The query
    // is distinct on name and class together, so one name may come back with several classes.
    const JetResult wastes = Sql::Rows(QStringLiteral(
        "select distinct [name], [class_danger] from [garbage] where (LEN([fkko]) < 5 or [fkko] is null) and "
        "(select count(*) from [custom_fkko] where [custom_fkko].[name] = [garbage].[name]) = 0 and [name] is not null"));
    QSet<QString> added;
    for (const auto& row : wastes.rows) {
        // Names are compared without case here. So "Lamp" and "lamp", or one name with two
        // classes, give a single custom waste, taken from the first row.
        const QString key = row[0].toString().toLower();
        if (added.contains(key))
            continue;
        added.insert(key);
        Sql::Exec(QStringLiteral("insert into [custom_fkko] ([fkko], [name], [class_danger]) values (NULL, %1, %2)")
                      .arg(TextOrNull(row[0]), row[1].isNull() ? QStringLiteral("5") : Num(row[1])));
    }
    MarkCustom(QStringLiteral("garbage"));
}

void TcUpdate25To30::MarkCustom(const QString& table)
{
    // The join is on name only: any row whose name equals a custom waste becomes custom with that
    // waste's id, whatever code the row holds.
    Sql::Exec(QStringLiteral("UPDATE [%1] INNER JOIN [custom_fkko] ON [custom_fkko].[name] = [%1].[name] SET "
                             "[%1].[is_custom] = -1, [%1].[id_custom_fkko] = [custom_fkko].[id]")
                  .arg(table));
}

void TcUpdate25To30::RemoveOldCustomWastes()
{
    // This uses the same filter as the read in PerformCustomFkko; a reference file without
    // DirGarbage is left alone.
    if (TcDbHelper::SprTableExists(QStringLiteral("DirGarbage")))
        TcDbHelper::SprExec(QStringLiteral("delete from [DirGarbage] where LEN([id]) < 5"));
}

void TcUpdate25To30::PerformCertMappings()
{
    // One mapping is made per site with a certificate, with all three day counts set to 1.
    // RecountPromMappings is then called for every site, with or without a certificate.
    Sql::Exec(QStringLiteral("INSERT INTO [cert_mappings] ([id_prom], [id_cert], [year_days], [quarter_cross_days], "
                             "[period_cross_days]) SELECT [prom].[id], [prom].[id_cert], 1, 1, 1 FROM [prom] WHERE "
                             "[prom].[id_cert] IS NOT NULL"));
    for (const auto& row : Sql::Rows(QStringLiteral("select [id] from [prom]")).rows)
        TSertificateModel::RecountPromMappings(row[0].toInt());
}

void TcUpdate25To30::PerformCertificates()
{
    Sql::AddColumn(QStringLiteral("certificate"), QStringLiteral("[comment] TEXT(255)"));
    // cert_full is split by certificate type, 1 to atmosphere_cert, 3 to water_cert and 4 to
    // waste_cert, and then dropped.
    if (Sql::HasTable(QStringLiteral("cert_full"))) {
        // Old rows may lack a value the new tables require.
        const auto value = [](const char* column) {
            return QStringLiteral("iif(ISNULL([cert_full].[%1]), 0, [cert_full].[%1])").arg(QLatin1String(column));
        };
        // A null value is written as 0, and a null name as an empty text.
        const QString name = QStringLiteral("iif(ISNULL([cert_full].[name]), \"\", [cert_full].[name])");
        const QString from = QStringLiteral(" FROM [cert_full] INNER JOIN [certificate] ON [certificate].[id] = "
                                            "[cert_full].[id_cert] WHERE [certificate].[type] = ");
        Sql::Exec(QStringLiteral("INSERT INTO [atmosphere_cert] ([id_cert], [name], [code], [pdv], [vsv]) SELECT "
                                 "[cert_full].[id_cert], %1, %2, %3, %4")
                      .arg(name, value("code"), value("pdv"), value("vsv"))
                  + from + QStringLiteral("1"));
        Sql::Exec(QStringLiteral("INSERT INTO [water_cert] ([id_cert], [name], [code], [pds], [vss]) SELECT "
                                 "[cert_full].[id_cert], %1, %2, %3, %4")
                      .arg(name, value("code"), value("pds"), value("vss"))
                  + from + QStringLiteral("3"));
        // A waste's old [code] becomes its fkko and [year_norm] its limit; every row starts as a
        // catalogue waste.
        Sql::Exec(QStringLiteral("INSERT INTO [waste_cert] ([id_cert], [name], [fkko], [limit], [id_custom_fkko], "
                                 "[is_custom]) SELECT [cert_full].[id_cert], %1, [cert_full].[code], %2, -1, 0")
                      .arg(name, value("year_norm"))
                  + from + QStringLiteral("4"));
        Sql::DropTable(QStringLiteral("cert_full"));
    }
    Sql::Exec(QStringLiteral(
        "insert into [custom_fkko] ([fkko], [name], [class_danger]) select NULL, [waste_cert].[name], 5 from "
        "[waste_cert] where (select count(*) from [custom_fkko] where [waste_cert].[name] = [custom_fkko].[name]) = 0 "
        "and LEN([fkko]) < 5 OR [fkko] is null"));
    // waste_cert rows are linked to custom wastes by name, as garbage rows are.
    MarkCustom(QStringLiteral("waste_cert"));
}

void TcUpdate25To30::FixPeriods()
{
    Sql::AddColumn(QStringLiteral("quarter"), QStringLiteral("[perv_corr] YESNO"));
    // Existing quarters start as not corrected.
    Sql::Exec(QStringLiteral("update [quarter] set [perv_corr] = False"));
    Sql::AddColumn(QStringLiteral("quarter"), QStringLiteral("[num_corr] LONG"));
    for (const char* column : {"kbk1", "kbk2", "kbk3", "kbk4"})
        Sql::AddColumn(QStringLiteral("object"), Sql::Name(QLatin1String(column)) + QStringLiteral(" MONEY"));
}

void TcUpdate25To30::CreateFixedSites()
{
    for (const auto& row : Sql::Rows(QStringLiteral("select [id_org] from [org] order by [id_org]")).rows)
        CreateFixedSites(row[0].toInt());
}

// A code that occurs in one quarter only names the same sites for certain;
// codes of several quarters are left to the user.
void TcUpdate25To30::CreateFixedSites(int orgId)
{
    const QString org = QString::number(orgId);
    const JetResult codes = Sql::Rows(QStringLiteral("select distinct [okato] from [object] where [id_org] = %1 and "
                                                     "[okato] is not null order by [okato] asc")
                                          .arg(org));
    for (const auto& code : codes.rows) {
        const QString okato = Sql::Quoted(code[0].toString());
        const JetResult quarters = Sql::Rows(
            QStringLiteral("select distinct [id_quarter] from [object] where [id_org] = %1 and [okato] = %2")
                .arg(org, okato));
        // Example: an okato found in quarters 1 and 2 is skipped. Its sites keep id_prom_s = -1,
        // and the organisation gets the setting below.
        if (quarters.rows.size() != 1)
            continue;
        const JetResult sites = Sql::Rows(
            QStringLiteral("select [prom].[id], [prom].[id_cert], [type_nv].[num], [prom].[name], [prom].[address], "
                           "[prom].[prom_zona], [prom].[spec_polygon], [prom].[regnv] from ([prom] inner join "
                           "[type_nv] on [type_nv].[id_type] = [prom].[id_type]) inner join [object] on "
                           "[object].[id_object] = [prom].[id_object] where [object].[id_quarter] = %1 and "
                           "[object].[okato] = %2 and [object].[id_org] = %3 order by [prom].[id]")
                .arg(Num(quarters.rows[0][0]), okato, org));
        for (const auto& site : sites.rows) {
            Sql::Exec(
                QStringLiteral("insert into [prom_s] ([id_org], [id_cert], [type], [okato], [name], [address], "
                               "[prom_zona], [spec_polygon], [regnv]) values (%1, %2, %3, %4, %5, %6, %7, %8, %9)")
                    .arg(org, TextOrNull(site[1]), Num(site[2]), okato, TextOrNull(site[3]), TextOrNull(site[4]),
                         Num(site[5]), Num(site[6]), TextOrNull(site[7])));
            // The new row's key is read back as the largest id in prom_s right after the insert.
            const QString key = Num(Sql::Rows(QStringLiteral("select max(id) as lastins from [prom_s]")).rows[0][0]);
            Sql::Exec(QStringLiteral("update [prom] set [id_prom_s] = %1 where [id] = %2").arg(key, Num(site[0])));
        }
    }
    // If any site of the organisation is still at -1, manual_prom_s_<id> is set to false and its
    // fixed sites are left to the user.
    if (TcDbHelper::Count(QStringLiteral("prom"), QStringLiteral("where [id_org] = %1 and [id_prom_s] = -1").arg(org))
        > 0)
        TcLocalConfig::SetVal(QStringLiteral("manual_prom_s_") + org, QStringLiteral("false"));
}

void TcUpdate25To30::WriteSettings()
{
    // These settings go into local_config, which Create30Tables makes; the update servers'
    // addresses come from Sql::ServerAddress with the /upd/ path.
    TcLocalConfig::SetVal(QStringLiteral("help_version"), QStringLiteral("2.0"));
    TcLocalConfig::SetVal(QStringLiteral("update_srv_1"), Sql::ServerAddress(1, QStringLiteral("/upd/")));
    TcLocalConfig::SetVal(QStringLiteral("update_srv_2"), Sql::ServerAddress(2, QStringLiteral("/upd/")));
    TcLocalConfig::SetVal(QStringLiteral("check_unknown_fkko"), QStringLiteral("1"));
    TcLocalConfig::SetVal(QStringLiteral("check_duplicate_substance"), QStringLiteral("1"));
    TcLocalConfig::SetVal(QStringLiteral("allow_change_custom_class_danger"), QStringLiteral("0"));
    TcLocalConfig::SetVal(QStringLiteral("need_download_help_after_update"), QStringLiteral("1"));
}
