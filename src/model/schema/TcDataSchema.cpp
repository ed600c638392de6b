/*
 * Describes the user-data database as Jet DDL plus default settings rows, and creates it on disk.
 * CreateStatements joins the hierarchy, permit, row and settings tables, each built from column
 * strings through Table and Key. Create appends one local_config insert per installation setting
 * and runs everything in one transaction. CreateFile lets one run at a time work on a path by
 * means of a lock file, removes temporaries left by killed runs, and then ReplaceFile builds the
 * new database in a temporary file, backs up any existing file with its journal and renames the
 * new file into place.
 */
#include "model/schema/TcDataSchema.h"

#include "base/TcError.h"
#include "base/TcFileReplace.h"
#include "base/TcIoReason.h"
#include "base/TcSqlLiteral.h"
#include "base/TcVersion.h"
#include "platform/jet/JetDatabase.h"
#include "platform/jet/JetError.h"
#include "platform/jet/JetTransaction.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QRegularExpression>
#include <QTemporaryFile>

#include <cerrno>
#include <cstring>

// Build settings: the update server's base address under its two host names.
#ifndef TUNDRAVIS_UPDATE_SERVER
#define TUNDRAVIS_UPDATE_SERVER ""
#endif
#ifndef TUNDRAVIS_UPDATE_SERVER_2
// Both macros default to an empty string when the build does not set them, and UpdateAddress turns
// an empty string into an empty address.
#define TUNDRAVIS_UPDATE_SERVER_2 ""
#endif

namespace {
// The path the last migration that moved the update server wrote.
const QString kUpdatePath = QStringLiteral("/updates/nvos38/free/");
// The name suffix of a journal file beside its database; it is used for the target, the backup and
// the temporaries.
const QString kJournal = QStringLiteral("-journal");
// Separates the target name from the random part of a temporary's name; ReplaceFile's template and
// IsTemporaryOf's pattern both rely on it.
const QString kTemporary = QStringLiteral(".tmp-");
// How long a run waits for another one on the same file.
constexpr int kLockWaitMs = 10000;
}

const QString& TcDataSchema::Version()
{
    // Computed on the first call only; every later call returns the same string.
    static const QString version = TcVersion::Program();
    return version;
}

QStringList TcDataSchema::CreateStatements()
{
    // The order is hierarchy, permits, rows, settings, and RunAll executes the statements in that
    // order.
    return HierarchyTables() + PermitTables() + RowTables() + SettingsTables();
}

QString TcDataSchema::Table(const QString& name, const QStringList& columns)
{
    // Columns are inserted unescaped, so each must be a full definition: Table of cache and [key]
    // TEXT gives CREATE TABLE [cache] ([key] TEXT).
    return QStringLiteral("CREATE TABLE [") + name + QStringLiteral("] (") + columns.join(QStringLiteral(", "))
           + QLatin1Char(')');
}

QString TcDataSchema::Key(const QString& name)
{
    // Key of id_org gives [id_org] COUNTER CONSTRAINT PrimaryKey PRIMARY KEY, so each table built
    // with it starts with an autonumber primary key.
    return QLatin1Char('[') + name + QStringLiteral("] COUNTER CONSTRAINT PrimaryKey PRIMARY KEY");
}

// The coefficient set of the six hierarchy tables; only a site keeps its own
// coefficient cf with a default.
QStringList TcDataSchema::FactorColumns(bool site)
{
    // The list is appended after each table's own columns, so these eight columns always come
    // last.
    return {
        QStringLiteral("[cb1] LONG"),
        QStringLiteral("[cb2] LONG"),
        QStringLiteral("[atmosphere_factor_id] LONG"),
        QStringLiteral("[water_factor_id] LONG"),
        site ? QStringLiteral("[cf] DOUBLE DEFAULT 1.0 NOT NULL") : QStringLiteral("[cf] DOUBLE"),
        QStringLiteral("[rbK] DOUBLE DEFAULT 1.0 NOT NULL"),
        QStringLiteral("[rbk_enabled] YESNO"),
        QStringLiteral("[s_dop] DOUBLE DEFAULT 0.75 NOT NULL"),
    };
}

QStringList TcDataSchema::HierarchyTables()
{
    const QString text = QStringLiteral(" TEXT");
    // The text variable holds a leading space, so the loops below build definitions such as [inn]
    // TEXT.
    QStringList org{Key(QStringLiteral("id_org"))};
    for (const char* name : {"name", "inn", "kpp"})
        org << QLatin1Char('[') + QLatin1String(name) + QLatin1Char(']') + text;
    org << QStringLiteral("[id_agency] LONG");
    for (const char* name :
         {"oktmo", "address_index", "address_region", "address_street", "telephone", "director", "gl_buh", "type"})
        org << QLatin1Char('[') + QLatin1String(name) + QLatin1Char(']') + text;
    // uuid is limited to 32 characters here, as it is in object, prom and the permit mappings.
    org << QStringLiteral("[type_prod] LONG") << QStringLiteral("[small_business] YESNO")
        << QStringLiteral("[uuid] TEXT(32)") << QStringLiteral("[expanded] YESNO") << FactorColumns(false);

    // year holds a link to its org through id_org.
    const QStringList year = QStringList{Key(QStringLiteral("id_year")), QStringLiteral("[id_org] LONG"),
                                         QStringLiteral("[year] LONG"), QStringLiteral("[expanded] YESNO")}
                             + FactorColumns(false);

    // quarter links to both year and org, so a row can be found by either id.
    const QStringList quarter =
        QStringList{
            Key(QStringLiteral("id_quarter")),     QStringLiteral("[id_year] LONG"),
            QStringLiteral("[id_org] LONG"),       QStringLiteral("[quarter] TEXT"),
            QStringLiteral("[director] TEXT"),     QStringLiteral("[gl_buh] TEXT"),
            QStringLiteral("[date_dir] DATETIME"), QStringLiteral("[date_gl_buh] DATETIME"),
            QStringLiteral("[pages] LONG"),        QStringLiteral("[perv_corr] YESNO"),
            QStringLiteral("[num_corr] LONG"),     QStringLiteral("[expanded] YESNO"),
        }
        + FactorColumns(false);

    // okato is the only column that states NULL explicitly; the rest of the TEXT columns here
    // leave nullability to the default.
    QStringList object{
        Key(QStringLiteral("id_object")),   QStringLiteral("[id_org] LONG"),
        QStringLiteral("[id_year] LONG"),   QStringLiteral("[id_quarter] LONG"),
        QStringLiteral("[uuid] TEXT(32)"),  QStringLiteral("[object] TEXT"),
        QStringLiteral("[kbk] TEXT"),       QStringLiteral("[okato] TEXT(12) NULL"),
        QStringLiteral("[oktmo] TEXT(12)"), QStringLiteral("[mun_obr] TEXT"),
        QStringLiteral("[reg_num] TEXT"),   QStringLiteral("[oktmo_region] TEXT(255)"),
    };
    // Fourteen amounts are NOT NULL without a default, so any insert into object must supply every
    // one of them.
    for (const char* name :
         {"sum_noprivelege", "pdv", "vsv", "slv", "pay_transport", "pds", "vss", "sls", "garbage_lim",
          "garbage_overlim", "privelege_mp", "privelege_scb", "privelege_sewage", "total"})
        object << QLatin1Char('[') + QLatin1String(name) + QStringLiteral("] MONEY NOT NULL");
    // The four kbk amounts may stay NULL.
    for (const char* name : {"kbk1", "kbk2", "kbk3", "kbk4"})
        object << QLatin1Char('[') + QLatin1String(name) + QStringLiteral("] MONEY");
    object << QStringLiteral("[expanded] YESNO") << FactorColumns(false);

    const QStringList typeNv =
        QStringList{
            Key(QStringLiteral("id_type")),      QStringLiteral("[id_org] LONG"),    QStringLiteral("[id_year] LONG"),
            QStringLiteral("[id_quarter] LONG"), QStringLiteral("[id_object] LONG"), QStringLiteral("[num] LONG"),
            QStringLiteral("[type] TEXT"),       QStringLiteral("[hoz] YESNO"),      QStringLiteral("[proizv] YESNO"),
            QStringLiteral("[expanded] YESNO"),
        }
        + FactorColumns(false);

    // prom is the only caller with site set, so only its cf is NOT NULL with the default 1.0;
    // id_prom_s defaults to -1.
    const QStringList prom =
        QStringList{
            Key(QStringLiteral("id")),
            QStringLiteral("[id_type] LONG"),
            QStringLiteral("[id_object] LONG"),
            QStringLiteral("[id_quarter] LONG"),
            QStringLiteral("[id_year] LONG"),
            QStringLiteral("[id_org] LONG"),
            QStringLiteral("[id_prom_s] LONG DEFAULT -1 NOT NULL"),
            QStringLiteral("[uuid] TEXT(32)"),
            QStringLiteral("[name] TEXT"),
            QStringLiteral("[address] TEXT"),
            QStringLiteral("[regnv] TEXT"),
            QStringLiteral("[prom_zona] YESNO"),
            QStringLiteral("[spec_polygon] YESNO"),
            QStringLiteral("[factor_place] DOUBLE DEFAULT 1.0 NOT NULL"),
            QStringLiteral("[id_cert] TEXT"),
            QStringLiteral("[expanded] YESNO"),
        }
        + FactorColumns(true);

    // prom_s gets no factor columns, and every one of its text columns has a stated width.
    const QStringList promS{
        Key(QStringLiteral("id")),
        QStringLiteral("[id_org] LONG NOT NULL"),
        QStringLiteral("[type] SHORT NOT NULL"),
        QStringLiteral("[name] TEXT(255)"),
        QStringLiteral("[address] TEXT(255)"),
        QStringLiteral("[regnv] TEXT(255)"),
        QStringLiteral("[okato] TEXT(12)"),
        QStringLiteral("[oktmo] TEXT(12)"),
        QStringLiteral("[oktmo_region] TEXT(255)"),
        QStringLiteral("[prom_zona] YESNO"),
        QStringLiteral("[spec_polygon] YESNO"),
        QStringLiteral("[place_factor] DOUBLE DEFAULT 1.0 NOT NULL"),
        QStringLiteral("[id_cert] TEXT(10)"),
    };

    // The statements come out in this list's order, org first.
    return {
        Table(QStringLiteral("org"), org),         Table(QStringLiteral("year"), year),
        Table(QStringLiteral("quarter"), quarter), Table(QStringLiteral("object"), object),
        Table(QStringLiteral("type_nv"), typeNv),  Table(QStringLiteral("prom"), prom),
        Table(QStringLiteral("prom_s"), promS),
    };
}

QStringList TcDataSchema::PermitTables()
{
    // certificate rows belong to an org through id_org; the rows of the four permit tables below
    // point to a certificate through id_cert.
    const QStringList certificate{
        Key(QStringLiteral("id")),
        QStringLiteral("[id_org] LONG"),
        QStringLiteral("[type] LONG"),
        QStringLiteral("[date] DATETIME"),
        QStringLiteral("[number] TEXT"),
        QStringLiteral("[date_begin] DATETIME"),
        QStringLiteral("[date_end] DATETIME"),
        QStringLiteral("[unit_measure] TEXT"),
        QStringLiteral("[comment] TEXT(255)"),
    };
    // Every link and day count in cert_mappings is NOT NULL with no default, so each insert must
    // give them all.
    const QStringList mappings{
        Key(QStringLiteral("id")),
        QStringLiteral("[id_prom] LONG NOT NULL"),
        QStringLiteral("[id_cert] LONG NOT NULL"),
        QStringLiteral("[year_days] LONG NOT NULL"),
        QStringLiteral("[quarter_cross_days] LONG NOT NULL"),
        QStringLiteral("[period_cross_days] LONG NOT NULL"),
        QStringLiteral("[uuid] TEXT(32)"),
    };
    // Air and water permits differ only in the names of the two amounts.
    const auto substanceCert = [](const QString& permitted, const QString& temporary) {
        // substanceCert of pdv and vsv yields [pdv] DOUBLE NOT NULL and [vsv] DOUBLE NOT NULL
        // after code; the other columns are shared.
        return QStringList{
            Key(QStringLiteral("id")),
            QStringLiteral("[id_cert] LONG NOT NULL"),
            QStringLiteral("[name] TEXT(255) NOT NULL"),
            QStringLiteral("[code] LONG NOT NULL"),
            QLatin1Char('[') + permitted + QStringLiteral("] DOUBLE NOT NULL"),
            QLatin1Char('[') + temporary + QStringLiteral("] DOUBLE NOT NULL"),
            QStringLiteral("[id_substance] LONG"),
        };
    };
    // is_custom defaults to 0, so rows inserted without it count as not custom.
    const QStringList wasteCert{
        Key(QStringLiteral("id")),
        QStringLiteral("[id_cert] LONG NOT NULL"),
        QStringLiteral("[name] TEXT(255) NOT NULL"),
        QStringLiteral("[fkko] TEXT(32)"),
        QStringLiteral("[limit] DOUBLE NOT NULL"),
        QStringLiteral("[id_custom_fkko] LONG"),
        QStringLiteral("[is_custom] YESNO DEFAULT 0 NOT NULL"),
        QStringLiteral("[old_fkko] TEXT"),
    };
    const QStringList customFkko{
        Key(QStringLiteral("id")),
        QStringLiteral("[fkko] TEXT(32)"),
        QStringLiteral("[name] TEXT(255) NOT NULL"),
        QStringLiteral("[class_danger] SHORT"),
        QStringLiteral("[old_fkko] TEXT"),
    };
    // Air permits take the pdv and vsv amounts, water permits the pds and vss amounts.
    return {
        Table(QStringLiteral("certificate"), certificate),
        Table(QStringLiteral("cert_mappings"), mappings),
        Table(QStringLiteral("atmosphere_cert"), substanceCert(QStringLiteral("pdv"), QStringLiteral("vsv"))),
        Table(QStringLiteral("water_cert"), substanceCert(QStringLiteral("pds"), QStringLiteral("vss"))),
        Table(QStringLiteral("waste_cert"), wasteCert),
        Table(QStringLiteral("custom_fkko"), customFkko),
    };
}

// The key and owner columns every substance row table starts with; transport
// rows hang on the NV section and have no site.
QStringList TcDataSchema::RowOwnerColumns(bool site)
{
    // Eight columns; with site set, id_prom makes nine, and every row table's own columns follow
    // these.
    QStringList columns{
        Key(QStringLiteral("id")),           QStringLiteral("[id_type] LONG"),   QStringLiteral("[id_obj] LONG"),
        QStringLiteral("[id_quarter] LONG"), QStringLiteral("[id_year] LONG"),   QStringLiteral("[id_org] LONG"),
        QStringLiteral("[year_v] LONG"),     QStringLiteral("[ordering] FLOAT"),
    };
    if (site)
        columns << QStringLiteral("[id_prom] LONG");
    return columns;
}

QStringList TcDataSchema::RowTables()
{
    // Amounts start at 0 and coefficients at 1 in every row table.
    const auto columns = [](const char* suffix, std::initializer_list<const char*> names) {
        // The suffix carries its own leading space: columns of MONEY and total gives [total]
        // MONEY.
        QStringList list;
        for (const char* name : names)
            list << QLatin1Char('[') + QLatin1String(name) + QLatin1Char(']') + QLatin1String(suffix);
        return list;
    };
    const char* amount = " DOUBLE DEFAULT 0.0 NOT NULL";
    const char* factor = " DOUBLE DEFAULT 1.0 NOT NULL";
    // Money columns may be NULL and have no default, unlike the amount and factor columns.
    const char* money = " MONEY";

    // factor_gas is NOT NULL without a default, so every atmosphere insert must supply it.
    const QStringList atmosphere =
        RowOwnerColumns(true)
        + QStringList{QStringLiteral("[code] LONG"), QStringLiteral("[name] TEXT"),
                      QStringLiteral("[unit_measure] TEXT"), QStringLiteral("[id_substance] LONG")}
        + columns(amount, {"ust_pdv", "ust_vsv", "fact_emmision", "incl_pdv", "incl_vsv", "incl_slv", "norm_pay_pdv",
                           "norm_pay_vsv"})
        + QStringList{QStringLiteral("[factor_gas] DOUBLE NOT NULL"), QStringLiteral("[is_associated_gas] YESNO")}
        + columns(factor, {"factor_norm", "factor_ecol", "addit_factor2", "addit_factor12", "factor_infl"})
        + columns(money, {"pay_pdv", "pay_vsv", "pay_slv", "total"});

    // water uses the same layout as atmosphere with water amounts and without the gas columns.
    const QStringList water = RowOwnerColumns(true)
                              + QStringList{QStringLiteral("[code] LONG"), QStringLiteral("[name] TEXT"),
                                            QStringLiteral("[id_substance] LONG")}
                              + columns(amount, {"ust_pds", "ust_vss", "fact_dump", "incl_pds", "incl_vss", "incl_sls",
                                                 "norm_pay_pds", "norm_pay_vss"})
                              + columns(factor, {"factor_norm_pay", "factor_ecol", "addit_factor2", "factor_subst",
                                                 "factor_infl"})
                              + columns(money, {"pay_pds", "pay_vss", "pay_sls", "total"});

    // id_custom_fkko defaults to -1 and is_custom to 0, the same defaults as in waste_cert.
    const QStringList garbage =
        RowOwnerColumns(true)
        + QStringList{QStringLiteral("[name] TEXT"),
                      QStringLiteral("[fkko] TEXT"),
                      QStringLiteral("[old_fkko] TEXT"),
                      QStringLiteral("[id_custom_fkko] LONG DEFAULT -1 NOT NULL"),
                      QStringLiteral("[is_custom] YESNO DEFAULT 0 NOT NULL"),
                      QStringLiteral("[unit_measure] TEXT"),
                      QStringLiteral("[class_danger] LONG"),
                      QStringLiteral("[danger_type] TEXT")}
        + columns(amount, {"lim", "fact_lim", "fact_overlim", "traff_formed", "traff_import", "traff_used", "traff_del",
                           "traff_export", "traff_export1", "placed", "incl_lim", "incl_overlim", "mass", "norm_pay"})
        + columns(factor, {"factor_norm_pay", "factor_ecol", "addit_factor2", "factor_infl", "factor_place"})
        + columns(money, {"total_lim", "total_over_lim", "total"});

    // transport uses the owner columns without id_prom, and only its total is a MONEY column,
    // which is NOT NULL.
    const QStringList transport = RowOwnerColumns(false)
                                  + QStringList{QStringLiteral("[code] TEXT(10)"), QStringLiteral("[fuel_kind] TEXT"),
                                                QStringLiteral("[unit_measure] TEXT"),
                                                QStringLiteral("[id_substance] LONG")}
                                  + columns(amount, {"fuel_fact", "norm_pay"})
                                  + columns(factor, {"factor_ecol", "addit_factor2", "addit_factor12", "factor_infl"})
                                  + QStringList{QStringLiteral("[total] MONEY NOT NULL")};

    return {
        Table(QStringLiteral("atmosphere"), atmosphere),
        Table(QStringLiteral("water"), water),
        Table(QStringLiteral("garbage"), garbage),
        Table(QStringLiteral("transport"), transport),
    };
}

QStringList TcDataSchema::SettingsTables()
{
    // local_config rows carry an id_org; cache rows are keyed by key alone.
    return {
        QStringLiteral("CREATE TABLE [local_config] ([key] TEXT(60), [id_org] LONG, [value] TEXT(255) NOT NULL)"),
        QStringLiteral("CREATE TABLE [cache] ([key] TEXT(60), [value] TEXT(255) NOT NULL)"),
    };
}

// db_version takes the program version from Version(); the two update addresses are built from the
// given servers.
TcDataSchema::Settings TcDataSchema::InstallationSettings(const QString& server1, const QString& server2)
{
    // Each value is the one the last migration step that touches the key
    // leaves; keys that migrations remove or write only for existing data
    // (organisations, unresolved codes) are absent.
    return {
        {QStringLiteral("db_version"), Version()},
        {QStringLiteral("help_version"), QStringLiteral("2.0")},
        {QStringLiteral("update_srv_1"), UpdateAddress(server1)},
        {QStringLiteral("update_srv_2"), UpdateAddress(server2)},
        {QStringLiteral("update_check_srv"), QString()},
        {QStringLiteral("check_unknown_fkko"), QStringLiteral("1")},
        {QStringLiteral("check_duplicate_substance"), QStringLiteral("1")},
        {QStringLiteral("allow_change_custom_class_danger"), QStringLiteral("0")},
        {QStringLiteral("need_download_help_after_update"), QStringLiteral("1")},
        {QStringLiteral("http_proxy_override_system"), QStringLiteral("0")},
        {QStringLiteral("http_proxy_enabled"), QStringLiteral("0")},
        {QStringLiteral("http_proxy_host"), QString()},
        {QStringLiteral("http_proxy_port"), QStringLiteral("3128")},
    };
}

TcDataSchema::Settings TcDataSchema::InstallationSettings()
{
    // Uses the servers fixed at build time, which are empty unless the build macros were set.
    return InstallationSettings(BuildUpdateServer1(), BuildUpdateServer2());
}

QString TcDataSchema::BuildUpdateServer1()
{
    // Decodes the macro as UTF-8; when the macro is not set, the result is an empty string.
    return QString::fromUtf8(TUNDRAVIS_UPDATE_SERVER);
}

QString TcDataSchema::BuildUpdateServer2()
{
    return QString::fromUtf8(TUNDRAVIS_UPDATE_SERVER_2);
}

QString TcDataSchema::UpdateAddress(const QString& server)
{
    // Surrounding whitespace is dropped; a server of only whitespace gives an empty address, with
    // no path appended.
    QString base = server.trimmed();
    if (base.isEmpty())
        return QString();
    // Removes every trailing slash, so host// becomes host followed by kUpdatePath, which starts
    // with a single slash.
    while (base.endsWith(QLatin1Char('/')))
        base.chop(1);
    return base + kUpdatePath;
}

// The settings store's insert, with the key and value escaped.
QString TcDataSchema::SettingInsert(const QString& key, const QString& value)
{
    // Key and value are escaped through TcSqlLiteral::Text; every row written this way has id_org
    // -1.
    return QStringLiteral("insert into [local_config] ([key], [value], [id_org]) values (") + TcSqlLiteral::Text(key)
           + QStringLiteral(", ") + TcSqlLiteral::Text(value) + QStringLiteral(", -1)");
}

void TcDataSchema::Create(JetDatabase& db)
{
    // Uses the build-time settings.
    Create(db, InstallationSettings());
}

void TcDataSchema::Create(JetDatabase& db, const Settings& settings)
{
    // Table statements come first, because the settings inserts need local_config to exist.
    QStringList statements = CreateStatements();
    for (const auto& [key, value] : settings)
        statements << SettingInsert(key, value);
    RunAll(db, statements);
}

void TcDataSchema::RunAll(JetDatabase& db, const QStringList& statements)
{
    // Commit is reached only when every statement ran; if Exec throws, the exception leaves before
    // Commit and the transaction object handles the rest.
    JetTransaction transaction(db);
    for (const QString& statement : statements)
        db.Exec(statement);
    transaction.Commit();
}

void TcDataSchema::CreateFile(const QString& path, bool replace)
{
    // Made absolute so the lock, temporary, backup and journal names all derive from one full path
    // whatever the working folder.
    const QString file = QFileInfo(path).absoluteFilePath();
    if (QFileInfo::exists(file) && !replace)
        throw TcError(QStringLiteral("Файл %1 уже существует").arg(file));
    // A lock left by a killed run is stale (its process is gone) and taken over.
    const QString lockPath = file + QStringLiteral(".lock");
    QLockFile lock(lockPath);
    // Waits up to kLockWaitMs, 10 seconds, for another run to finish before it gives up.
    if (!lock.tryLock(kLockWaitMs)) {
        // LockFailedError means another live process holds the lock; any other failure is an I/O
        // error reported with the errno code.
        if (lock.error() == QLockFile::LockFailedError)
            throw TcError(QStringLiteral("Файл %1 создается другой программой").arg(file));
        throw TcIoError(lockPath, TcIoReason::OfCode(errno));
    }
    // Temporaries are removed while the lock is held, so no run that is still building loses its
    // file.
    RemoveStaleTemporaries(file);
    ReplaceFile(file);
}

bool TcDataSchema::IsTemporaryOf(const QString& fileName, const QString& candidate)
{
    // With data.mdb this matches data.mdb.tmp-a1B2c3 and data.mdb.tmp-a1B2c3-journal, but not
    // data.mdb.tmp-a1B2 or other.mdb.tmp-a1B2c3.
    static const QString tail = QStringLiteral("[A-Za-z0-9]{6}(") + kJournal + QStringLiteral(")?");
    // escape makes the dots in the file name literal; the pattern is built on each call because
    // the name differs from call to call.
    const QRegularExpression pattern(
        QRegularExpression::anchoredPattern(QRegularExpression::escape(fileName + kTemporary) + tail));
    return pattern.match(candidate).hasMatch();
}

// Only this function's own names are touched; the lock keeps other runs on
// the same file out meanwhile.
void TcDataSchema::RemoveStaleTemporaries(const QString& file)
{
    const QFileInfo target(file);
    QDir folder = target.absoluteDir();
    // Hidden and system files are listed too, so a temporary with such attributes is also found;
    // only names in this one folder are checked.
    for (const QString& name : folder.entryList(QDir::Files | QDir::Hidden | QDir::System)) {
        if (IsTemporaryOf(target.fileName(), name))
            TcFileReplace::Remove(folder.filePath(name));
    }
}

// SQLite rolls a hot journal back when it first reads the database, so the
// old file is whole by itself before it is copied. A file SQLite does not
// take for a database keeps its journal.
void TcDataSchema::RollBackJournal(const QString& file)
{
    // With no journal there is nothing to roll back.
    if (!QFileInfo::exists(file + kJournal))
        return;
    QFile header(file);
    // Only a file whose first 16 bytes are the SQLite header text followed by a zero byte is
    // opened; any other file keeps its journal untouched.
    if (!header.open(QIODevice::ReadOnly) || header.read(16) != QByteArray("SQLite format 3", 16))
        return;
    // Closed before JetDatabase opens the same file.
    header.close();
    try {
        // MustExist keeps a vanished file from being created empty; Tables() forces the first read
        // that rolls back the hot journal.
        JetDatabase db(file, JetDatabase::OpenMode::MustExist);
        db.Tables();
    } catch (const JetError&) {
        // The journal is moved with the backup instead.
    }
}

void TcDataSchema::ReplaceFile(const QString& file)
{
    const QFileInfo target(file);
    // Created in the target's folder, so the final rename stays within one folder and
    // IsTemporaryOf recognises the leftover if the run is killed.
    QTemporaryFile temp(file + kTemporary + QStringLiteral("XXXXXX"));
    // Opening creates the file and reserves its name; it is closed at once so that JetDatabase can
    // open it.
    if (!temp.open())
        throw TcIoError(file, TcIoReason::OfText(temp.errorString()));
    temp.close();
    try {
        // A temporary file is private to its owner; the database is not.
        temp.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup
                            | QFileDevice::ReadOther);
        {
            // The inner scope closes the new database before it is renamed into place.
            JetDatabase db(temp.fileName());
            Create(db);
        }
        const QString backup = file + QStringLiteral(".bak");
        // Any earlier .bak is overwritten by this copy.
        if (target.exists()) {
            // The journal is rolled back first, so the copy is a whole database by itself.
            RollBackJournal(file);
            TcFileReplace::Copy(file, backup);
            // A journal of an earlier backup would be played into this one.
            TcFileReplace::Remove(backup + kJournal);
        }
        // A journal left by a crashed run belongs to the old file: beside the
        // new one it would be played into it. It stays with the backup.
        if (QFileInfo::exists(file + kJournal)) {
            // With an old file, its journal moves beside the backup; without one, the journal has
            // no database to belong to and is deleted.
            if (target.exists())
                TcFileReplace::Rename(file + kJournal, backup + kJournal);
            else
                TcFileReplace::Remove(file + kJournal);
        }
        // The new database takes the target's name last, only after the backup and journal steps
        // have succeeded.
        TcFileReplace::Rename(temp.fileName(), file);
    } catch (...) {
        // On failure only the temporary's own journal is removed here; auto-removal is still on,
        // so the QTemporaryFile destructor deletes the temporary database itself.
        QFile::remove(temp.fileName() + kJournal);
        throw;
    }
    // Auto-removal is turned off only after success, so the destructor does not try to delete the
    // file by its temporary name.
    temp.setAutoRemove(false);
}
