/*
 * Tests that TcDataSchema builds the data database exactly as DocumentedLayout describes, seeds
 * local_config with installation settings, and replaces a database file while handling its backup,
 * journals and temporary files. The fixture makes a fresh file with CreateFile(path, false) in a
 * temporary folder and opens it with JetDatabase. The layout tests compare table names and each
 * JetColumn's type, width, key, nullability and default against the expected list. The
 * DataSchemaCreate tests call CreateFile or Create against folders prepared with stray files and
 * check which files remain and what they hold.
 */
#include "model/schema/TcDataSchema.h"

#include "base/TcError.h"
#include "platform/jet/JetDatabase.h"
#include "platform/jet/JetError.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QHash>
#include <QTemporaryDir>

#include <memory>
#include <vector>

namespace {

// The layout of the data database as documented, column by column. Types are
// the Jet DDL words; TEXT without a width is kept unsized. def is the default
// as written in DDL, nullptr when the column has none.
struct ExpectedColumn
{
    const char* name;
    const char* type;
    // The DDL's NOT NULL; for YESNO columns the test expects NOT NULL whatever this says.
    bool notNull;
    const char* def;
};

// Column order is not checked: actual columns are matched by name, and the list's size only feeds
// the count check.
struct ExpectedTable
{
    const char* name;
    std::vector<ExpectedColumn> columns;
};

using Columns = std::vector<ExpectedColumn>;

// Concatenates the groups in order without merging names, so a name listed twice would inflate the
// expected count and fail the count check.
Columns Join(std::initializer_list<Columns> parts)
{
    Columns all;
    for (const Columns& part : parts)
        all.insert(all.end(), part.begin(), part.end());
    return all;
}

// The coefficient set of org, year, quarter, object, type_nv and prom.
Columns FactorSet(bool prom)
{
    // prom selects the prom variant, where cf is NOT NULL with default 1.0; every other table
    // keeps cf nullable with no default, which is why a new org row reads cf as null.
    return {
        {"cb1", "LONG", false, nullptr},
        {"cb2", "LONG", false, nullptr},
        {"atmosphere_factor_id", "LONG", false, nullptr},
        {"water_factor_id", "LONG", false, nullptr},
        prom ? ExpectedColumn{"cf", "DOUBLE", true, "1.0"} : ExpectedColumn{"cf", "DOUBLE", false, nullptr},
        {"rbK", "DOUBLE", true, "1.0"},
        {"rbk_enabled", "YESNO", false, nullptr},
        {"s_dop", "DOUBLE", true, "0.75"},
    };
}

// id, the owners, year_v, ordering and (except transport) id_prom.
Columns RowOwners(bool site)
{
    // Every row table starts with these columns; only COUNTER id becomes the key.
    Columns columns{
        {"id", "COUNTER", false, nullptr},   {"id_type", "LONG", false, nullptr},
        {"id_obj", "LONG", false, nullptr},  {"id_quarter", "LONG", false, nullptr},
        {"id_year", "LONG", false, nullptr}, {"id_org", "LONG", false, nullptr},
        {"year_v", "LONG", false, nullptr},  {"ordering", "FLOAT", false, nullptr},
    };
    // Transport passes false and has no id_prom.
    if (site)
        columns.push_back({"id_prom", "LONG", false, nullptr});
    return columns;
}

// Quantities are NOT NULL with default 0.0, so an insert that names none of them still reads
// zeros.
Columns Amounts(std::initializer_list<const char*> names)
{
    Columns columns;
    for (const char* name : names)
        columns.push_back({name, "DOUBLE", true, "0.0"});
    return columns;
}

// Multipliers are NOT NULL with default 1.0, so an unnamed factor reads back as a neutral 1.0.
Columns Coefficients(std::initializer_list<const char*> names)
{
    Columns columns;
    for (const char* name : names)
        columns.push_back({name, "DOUBLE", true, "1.0"});
    return columns;
}

// MONEY never gets a default here; notNull is chosen per group, e.g. the object sums are NOT NULL
// but kbk1 to kbk4 are not.
Columns Money(std::initializer_list<const char*> names, bool notNull)
{
    Columns columns;
    for (const char* name : names)
        columns.push_back({name, "MONEY", notNull, nullptr});
    return columns;
}

// Built anew on each call; both layout tests walk it, one for table names and one for every
// column.
std::vector<ExpectedTable> DocumentedLayout()
{
    return {
        {"org", Join({{{"id_org", "COUNTER", false, nullptr},
                       {"name", "TEXT", false, nullptr},
                       {"inn", "TEXT", false, nullptr},
                       {"kpp", "TEXT", false, nullptr},
                       {"id_agency", "LONG", false, nullptr},
                       {"oktmo", "TEXT", false, nullptr},
                       {"address_index", "TEXT", false, nullptr},
                       {"address_region", "TEXT", false, nullptr},
                       {"address_street", "TEXT", false, nullptr},
                       {"telephone", "TEXT", false, nullptr},
                       {"director", "TEXT", false, nullptr},
                       {"gl_buh", "TEXT", false, nullptr},
                       {"type", "TEXT", false, nullptr},
                       {"type_prod", "LONG", false, nullptr},
                       {"small_business", "YESNO", false, nullptr},
                       {"uuid", "TEXT(32)", false, nullptr},
                       {"expanded", "YESNO", false, nullptr}},
                      FactorSet(false)})},
        {"year", Join({{{"id_year", "COUNTER", false, nullptr},
                        {"id_org", "LONG", false, nullptr},
                        {"year", "LONG", false, nullptr},
                        {"expanded", "YESNO", false, nullptr}},
                       FactorSet(false)})},
        {"quarter", Join({{{"id_quarter", "COUNTER", false, nullptr},
                           {"id_year", "LONG", false, nullptr},
                           {"id_org", "LONG", false, nullptr},
                           {"quarter", "TEXT", false, nullptr},
                           {"director", "TEXT", false, nullptr},
                           {"gl_buh", "TEXT", false, nullptr},
                           {"date_dir", "DATETIME", false, nullptr},
                           {"date_gl_buh", "DATETIME", false, nullptr},
                           {"pages", "LONG", false, nullptr},
                           {"perv_corr", "YESNO", false, nullptr},
                           {"num_corr", "LONG", false, nullptr},
                           {"expanded", "YESNO", false, nullptr}},
                          FactorSet(false)})},
        {"object",
         Join({{{"id_object", "COUNTER", false, nullptr},
                {"id_org", "LONG", false, nullptr},
                {"id_year", "LONG", false, nullptr},
                {"id_quarter", "LONG", false, nullptr},
                {"uuid", "TEXT(32)", false, nullptr},
                {"object", "TEXT", false, nullptr},
                {"kbk", "TEXT", false, nullptr},
                {"okato", "TEXT(12)", false, nullptr},
                {"oktmo", "TEXT(12)", false, nullptr},
                {"mun_obr", "TEXT", false, nullptr},
                {"reg_num", "TEXT", false, nullptr},
                {"oktmo_region", "TEXT(255)", false, nullptr}},
               Money({"sum_noprivelege", "pdv", "vsv", "slv", "pay_transport", "pds", "vss", "sls", "garbage_lim",
                      "garbage_overlim", "privelege_mp", "privelege_scb", "privelege_sewage", "total"},
                     true),
               Money({"kbk1", "kbk2", "kbk3", "kbk4"}, false),
               {{"expanded", "YESNO", false, nullptr}},
               FactorSet(false)})},
        {"type_nv", Join({{{"id_type", "COUNTER", false, nullptr},
                           {"id_org", "LONG", false, nullptr},
                           {"id_year", "LONG", false, nullptr},
                           {"id_quarter", "LONG", false, nullptr},
                           {"id_object", "LONG", false, nullptr},
                           {"num", "LONG", false, nullptr},
                           {"type", "TEXT", false, nullptr},
                           {"hoz", "YESNO", false, nullptr},
                           {"proizv", "YESNO", false, nullptr},
                           {"expanded", "YESNO", false, nullptr}},
                          FactorSet(false)})},
        {"prom", Join({{{"id", "COUNTER", false, nullptr},
                        {"id_type", "LONG", false, nullptr},
                        {"id_object", "LONG", false, nullptr},
                        {"id_quarter", "LONG", false, nullptr},
                        {"id_year", "LONG", false, nullptr},
                        {"id_org", "LONG", false, nullptr},
                        {"id_prom_s", "LONG", true, "-1"},
                        {"uuid", "TEXT(32)", false, nullptr},
                        {"name", "TEXT", false, nullptr},
                        {"address", "TEXT", false, nullptr},
                        {"regnv", "TEXT", false, nullptr},
                        {"prom_zona", "YESNO", false, nullptr},
                        {"spec_polygon", "YESNO", false, nullptr},
                        {"factor_place", "DOUBLE", true, "1.0"},
                        {"id_cert", "TEXT", false, nullptr},
                        {"expanded", "YESNO", false, nullptr}},
                       FactorSet(true)})},
        {"prom_s",
         {{"id", "COUNTER", false, nullptr},
          {"id_org", "LONG", true, nullptr},
          {"type", "SHORT", true, nullptr},
          {"name", "TEXT(255)", false, nullptr},
          {"address", "TEXT(255)", false, nullptr},
          {"regnv", "TEXT(255)", false, nullptr},
          {"okato", "TEXT(12)", false, nullptr},
          {"oktmo", "TEXT(12)", false, nullptr},
          {"oktmo_region", "TEXT(255)", false, nullptr},
          {"prom_zona", "YESNO", false, nullptr},
          {"spec_polygon", "YESNO", false, nullptr},
          {"place_factor", "DOUBLE", true, "1.0"},
          {"id_cert", "TEXT(10)", false, nullptr}}},
        {"certificate",
         {{"id", "COUNTER", false, nullptr},
          {"id_org", "LONG", false, nullptr},
          {"type", "LONG", false, nullptr},
          {"date", "DATETIME", false, nullptr},
          {"number", "TEXT", false, nullptr},
          {"date_begin", "DATETIME", false, nullptr},
          {"date_end", "DATETIME", false, nullptr},
          {"unit_measure", "TEXT", false, nullptr},
          {"comment", "TEXT(255)", false, nullptr}}},
        {"cert_mappings",
         {{"id", "COUNTER", false, nullptr},
          {"id_prom", "LONG", true, nullptr},
          {"id_cert", "LONG", true, nullptr},
          {"year_days", "LONG", true, nullptr},
          {"quarter_cross_days", "LONG", true, nullptr},
          {"period_cross_days", "LONG", true, nullptr},
          {"uuid", "TEXT(32)", false, nullptr}}},
        {"atmosphere_cert",
         {{"id", "COUNTER", false, nullptr},
          {"id_cert", "LONG", true, nullptr},
          {"name", "TEXT(255)", true, nullptr},
          {"code", "LONG", true, nullptr},
          {"pdv", "DOUBLE", true, nullptr},
          {"vsv", "DOUBLE", true, nullptr},
          {"id_substance", "LONG", false, nullptr}}},
        {"water_cert",
         {{"id", "COUNTER", false, nullptr},
          {"id_cert", "LONG", true, nullptr},
          {"name", "TEXT(255)", true, nullptr},
          {"code", "LONG", true, nullptr},
          {"pds", "DOUBLE", true, nullptr},
          {"vss", "DOUBLE", true, nullptr},
          {"id_substance", "LONG", false, nullptr}}},
        {"waste_cert",
         {{"id", "COUNTER", false, nullptr},
          {"id_cert", "LONG", true, nullptr},
          {"name", "TEXT(255)", true, nullptr},
          {"fkko", "TEXT(32)", false, nullptr},
          {"limit", "DOUBLE", true, nullptr},
          {"id_custom_fkko", "LONG", false, nullptr},
          {"is_custom", "YESNO", true, "0"},
          {"old_fkko", "TEXT", false, nullptr}}},
        {"custom_fkko",
         {{"id", "COUNTER", false, nullptr},
          {"fkko", "TEXT(32)", false, nullptr},
          {"name", "TEXT(255)", true, nullptr},
          {"class_danger", "SHORT", false, nullptr},
          {"old_fkko", "TEXT", false, nullptr}}},
        {"atmosphere",
         Join({RowOwners(true),
               {{"code", "LONG", false, nullptr},
                {"name", "TEXT", false, nullptr},
                {"unit_measure", "TEXT", false, nullptr},
                {"id_substance", "LONG", false, nullptr}},
               Amounts({"ust_pdv", "ust_vsv", "fact_emmision", "incl_pdv", "incl_vsv", "incl_slv", "norm_pay_pdv",
                        "norm_pay_vsv"}),
               {{"factor_gas", "DOUBLE", true, nullptr}, {"is_associated_gas", "YESNO", false, nullptr}},
               Coefficients({"factor_norm", "factor_ecol", "addit_factor2", "addit_factor12", "factor_infl"}),
               Money({"pay_pdv", "pay_vsv", "pay_slv", "total"}, false)})},
        {"water",
         Join({RowOwners(true),
               {{"code", "LONG", false, nullptr},
                {"name", "TEXT", false, nullptr},
                {"id_substance", "LONG", false, nullptr}},
               Amounts({"ust_pds", "ust_vss", "fact_dump", "incl_pds", "incl_vss", "incl_sls", "norm_pay_pds",
                        "norm_pay_vss"}),
               Coefficients({"factor_norm_pay", "factor_ecol", "addit_factor2", "factor_subst", "factor_infl"}),
               Money({"pay_pds", "pay_vss", "pay_sls", "total"}, false)})},
        {"garbage",
         Join({RowOwners(true),
               {{"name", "TEXT", false, nullptr},
                {"fkko", "TEXT", false, nullptr},
                {"old_fkko", "TEXT", false, nullptr},
                {"id_custom_fkko", "LONG", true, "-1"},
                {"is_custom", "YESNO", true, "0"},
                {"unit_measure", "TEXT", false, nullptr},
                {"class_danger", "LONG", false, nullptr},
                {"danger_type", "TEXT", false, nullptr}},
               Amounts({"lim", "fact_lim", "fact_overlim", "traff_formed", "traff_import", "traff_used", "traff_del",
                        "traff_export", "traff_export1", "placed", "incl_lim", "incl_overlim", "mass", "norm_pay"}),
               Coefficients({"factor_norm_pay", "factor_ecol", "addit_factor2", "factor_infl", "factor_place"}),
               Money({"total_lim", "total_over_lim", "total"}, false)})},
        {"transport", Join({RowOwners(false),
                            {{"code", "TEXT(10)", false, nullptr},
                             {"fuel_kind", "TEXT", false, nullptr},
                             {"unit_measure", "TEXT", false, nullptr},
                             {"id_substance", "LONG", false, nullptr}},
                            Amounts({"fuel_fact", "norm_pay"}),
                            Coefficients({"factor_ecol", "addit_factor2", "addit_factor12", "factor_infl"}),
                            Money({"total"}, true)})},
        {"local_config",
         {{"key", "TEXT(60)", false, nullptr},
          {"id_org", "LONG", false, nullptr},
          {"value", "TEXT(255)", true, nullptr}}},
        {"cache", {{"key", "TEXT(60)", false, nullptr}, {"value", "TEXT(255)", true, nullptr}}},
    };
}

// Width is 0 for every type except sized TEXT.
struct TypeAndSize
{
    JetType type;
    int size;
};

// "TEXT(12)" has size 8, so mid(5, 2) gives "12" and the result is Text with width 12; bare "TEXT"
// maps to Memo with width 0. An unknown word records a failure and yields a value-initialized
// JetType with width 0.
TypeAndSize Parse(const QString& ddlType)
{
    static const QHash<QString, JetType> words = {
        {QStringLiteral("COUNTER"), JetType::Counter}, {QStringLiteral("LONG"), JetType::Long},
        {QStringLiteral("SHORT"), JetType::Short},     {QStringLiteral("DOUBLE"), JetType::Double},
        {QStringLiteral("FLOAT"), JetType::Float},     {QStringLiteral("YESNO"), JetType::YesNo},
        {QStringLiteral("MONEY"), JetType::Money},     {QStringLiteral("DATETIME"), JetType::DateTime},
        {QStringLiteral("TEXT"), JetType::Memo}, // no width given
    };
    if (ddlType.startsWith(QStringLiteral("TEXT(")))
        return {JetType::Text, ddlType.mid(5, ddlType.size() - 6).toInt()};
    EXPECT_TRUE(words.contains(ddlType)) << ddlType.toStdString();
    return {words.value(ddlType), 0};
}

// Every file name the tests expect (backup, journals, temporaries) derives from this one.
QString DataPath(const QTemporaryDir& dir)
{
    return dir.filePath(QStringLiteral("object.dll"));
}

class DataSchemaTest : public ::testing::Test
{
protected:
    // ASSERT_TRUE in SetUp ends the test early if the folder could not be made; false is enough
    // because the folder is new.
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        TcDataSchema::CreateFile(DataPath(m_dir), false);
        m_db = std::make_unique<JetDatabase>(DataPath(m_dir));
    }

    QVariant Value(const QString& sql)
    {
        const JetResult result = m_db->Query(sql);
        return result.rows.isEmpty() ? QVariant() : result.rows.first().first();
    }

    // Declared before m_db, so it is destroyed after it: the database closes before the folder is
    // deleted.
    QTemporaryDir m_dir;
    std::unique_ptr<JetDatabase> m_db;
};

} // namespace

// Both lists are sorted before comparing, so creation order does not matter while any extra or
// absent table fails.
TEST_F(DataSchemaTest, HasExactlyTheDocumentedTables)
{
    QStringList expected;
    for (const ExpectedTable& table : DocumentedLayout())
        expected << QString::fromUtf8(table.name);
    QStringList actual = m_db->Tables();
    expected.sort();
    actual.sort();
    EXPECT_EQ(actual, expected);
}

TEST_F(DataSchemaTest, EveryColumnHasTheDocumentedTypeDefaultAndNullability)
{
    for (const ExpectedTable& table : DocumentedLayout()) {
        const QString tableName = QString::fromUtf8(table.name);
        QHash<QString, JetColumn> actual;
        for (const JetColumn& column : m_db->Columns(tableName))
            actual.insert(column.name, column);
        // The per-name loop below cannot see a column the layout lacks, so this count is what
        // catches extras.
        EXPECT_EQ(actual.size(), qsizetype(table.columns.size())) << table.name << ": a column too many or too few";

        for (const ExpectedColumn& expected : table.columns) {
            const std::string where = std::string(table.name) + "." + expected.name;
            const auto found = actual.constFind(QString::fromUtf8(expected.name));
            if (found == actual.constEnd()) {
                ADD_FAILURE() << where << " is missing";
                continue;
            }
            const JetColumn& column = *found;
            const TypeAndSize type = Parse(QString::fromUtf8(expected.type));
            EXPECT_EQ(int(column.type), int(type.type)) << where << " type";
            EXPECT_EQ(column.size, type.size) << where << " text width";
            // Only COUNTER columns may be the primary key; any other column reported as key fails.
            EXPECT_EQ(column.primaryKey, type.type == JetType::Counter) << where << " key";

            // A YESNO field of Jet is never null and reads false until set,
            // whatever its DDL says; the layer keeps it so.
            const bool yesNo = type.type == JetType::YesNo;
            EXPECT_EQ(column.notNull, expected.notNull || yesNo) << where << " NOT NULL";
            // A YESNO column with no DDL default is expected to read 0; other columns without one
            // must report a null default.
            const char* def = expected.def ? expected.def : (yesNo ? "0" : nullptr);
            if (!def) {
                EXPECT_TRUE(column.defaultValue.isNull())
                    << where << " has an unexpected default " << column.defaultValue.toString().toStdString();
            } else {
                bool numeric = false;
                // Defaults are compared as numbers, so a DDL "1.0" matches whatever numeric text
                // the database reports; a non-numeric default fails the next check.
                const double value = column.defaultValue.toString().toDouble(&numeric);
                EXPECT_TRUE(numeric) << where << " default " << column.defaultValue.toString().toStdString();
                EXPECT_DOUBLE_EQ(value, QString::fromUtf8(def).toDouble()) << where << " default";
            }
        }
    }
}

// The fixture's CreateFile seeds these keys; the list is in key order because the query sorts by
// key, and cache must stay empty.
TEST_F(DataSchemaTest, CarriesTheSettingsOfAMigratedInstallation)
{
    const QString server1 = TcDataSchema::BuildUpdateServer1();
    const QString server2 = TcDataSchema::BuildUpdateServer2();
    // The build gives scheme and host; the path is the one of the last
    // migration that moved the update server.
    const auto address = [](QString server) {
        // Trailing slashes are dropped first, so "host/" and "host" give the same address; an
        // empty build server gives an empty value.
        while (server.endsWith(QLatin1Char('/')))
            server.chop(1);
        return server.isEmpty() ? QString() : server + QStringLiteral("/updates/nvos38/free/");
    };
    // Every key and value must match in order, so an added or dropped setting fails.
    const QList<QPair<QString, QString>> expected = {
        {"allow_change_custom_class_danger", "0"},
        {"check_duplicate_substance", "1"},
        {"check_unknown_fkko", "1"},
        {"db_version", "3.9.3"},
        {"help_version", "2.0"},
        {"http_proxy_enabled", "0"},
        {"http_proxy_host", ""},
        {"http_proxy_override_system", "0"},
        {"http_proxy_port", "3128"},
        {"need_download_help_after_update", "1"},
        {"update_check_srv", ""},
        {"update_srv_1", address(server1)},
        {"update_srv_2", address(server2)},
    };
    const JetResult rows = m_db->Query(
        QStringLiteral("select [key], [value], [id_org] from [local_config] order by [key]"));
    QList<QPair<QString, QString>> actual;
    for (const auto& row : rows.rows) {
        // Every setting row carries id_org -1.
        EXPECT_EQ(row[2].toInt(), -1) << row[0].toString().toStdString();
        actual.append({row[0].toString(), row[1].toString()});
    }
    EXPECT_EQ(actual, expected);
    EXPECT_EQ(Value(QStringLiteral("select count(*) from [cache]")).toInt(), 0);
}

TEST(DataSchemaSettings, UpdateServersGetThePathOfTheLastMigration)
{
    // The second server ends in a slash, checking that it yields the same single-slash form as the
    // first.
    const auto settings = TcDataSchema::InstallationSettings(QStringLiteral("http://one.example"),
                                                             QStringLiteral("http://two.example/"));
    QHash<QString, QString> byKey;
    for (const auto& [key, value] : settings)
        byKey.insert(key, value);
    EXPECT_EQ(byKey.value(QStringLiteral("update_srv_1")), QStringLiteral("http://one.example/updates/nvos38/free/"));
    EXPECT_EQ(byKey.value(QStringLiteral("update_srv_2")), QStringLiteral("http://two.example/updates/nvos38/free/"));

    // With empty servers only the update_srv_ values are checked: they stay empty rather than
    // becoming the bare path.
    const auto empty = TcDataSchema::InstallationSettings(QString(), QString());
    for (const auto& [key, value] : empty) {
        if (key.startsWith(QStringLiteral("update_srv_"))) {
            EXPECT_TRUE(value.isEmpty()) << key.toStdString();
        }
    }
}

TEST(DataSchemaSettings, ValuesAreWrittenAsEscapedLiterals)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    JetDatabase db(DataPath(dir));
    // The value holds plain and doubled double quotes, an ampersand and a single quote, so any
    // quoting error in the written literal changes what reads back.
    const QString quoted = QStringLiteral("http://host/\"q\"/ & ' \"\"");
    // Given its own settings, Create writes just that pair, so exactly one row is expected.
    TcDataSchema::Create(db, {{QStringLiteral("key \"x\""), quoted}});
    const JetResult rows = db.Query(QStringLiteral("select [key], [value] from [local_config]"));
    ASSERT_EQ(rows.rows.size(), 1);
    EXPECT_EQ(rows.rows[0][0].toString(), QStringLiteral("key \"x\""));
    EXPECT_EQ(rows.rows[0][1].toString(), quoted);
}

TEST_F(DataSchemaTest, NewOrganisationReadsBackTheDefaults)
{
    // The organisation model's insert names no coefficient column.
    m_db->Exec(QStringLiteral(
        "insert into [org] ([name], [inn], [kpp], [id_agency], [oktmo], [address_index], [address_region], "
        "[address_street], [telephone], [director], [gl_buh], [type], [type_prod], [expanded], [small_business], "
        "[uuid]) values (\"ООО \"\"Север\"\"\", \"7701234567\", \"770101001\", 36, \"45382000\", \"119000\", "
        "\"Москва\", \"ул. Тверская, 1\", \"\", \"Иванов И.И.\", \"Петрова А.А.\", \"org\", 3, -1, 0, "
        "\"0123456789abcdef0123456789abcdef\")"));
    const int id = Value(QStringLiteral("SELECT MAX([id_org]) as lastId FROM [org]")).toInt();
    // The first COUNTER value in a fresh table is 1.
    EXPECT_EQ(id, 1);
    const JetResult org = m_db->Query(QStringLiteral(
        "select [name], [rbK], [s_dop], [rbk_enabled], [cf], [cb1], [expanded], [small_business] from [org] "
        "where [id_org] = 1"));
    ASSERT_EQ(org.rows.size(), 1);
    const auto& row = org.rows[0];
    EXPECT_EQ(row[0].toString(), QStringLiteral("ООО \"Север\""));
    EXPECT_DOUBLE_EQ(row[1].toDouble(), 1.0);
    EXPECT_DOUBLE_EQ(row[2].toDouble(), 0.75);
    EXPECT_EQ(row[3].toInt(), 0);
    // org's cf and cb1 have no default, so an insert that skips them leaves null.
    EXPECT_TRUE(row[4].isNull());
    EXPECT_TRUE(row[5].isNull());
    EXPECT_EQ(row[6].toInt(), -1);
    EXPECT_EQ(row[7].toInt(), 0);
}

TEST_F(DataSchemaTest, NewRowsTakeTheirDefaults)
{
    // id_prom_s defaults to -1, factor_place and cf (prom variant) to 1.0.
    m_db->Exec(QStringLiteral("insert into [prom] ([id_type], [name]) values (1, \"Площадка\")"));
    EXPECT_EQ(Value(QStringLiteral("select [id_prom_s] from [prom]")).toInt(), -1);
    EXPECT_DOUBLE_EQ(Value(QStringLiteral("select [factor_place] from [prom]")).toDouble(), 1.0);
    EXPECT_DOUBLE_EQ(Value(QStringLiteral("select [cf] from [prom]")).toDouble(), 1.0);

    // Checks a mix of the garbage defaults: -1, 0, the 0.0 amounts and the 1.0 coefficients.
    m_db->Exec(QStringLiteral("insert into [garbage] ([id_prom], [name]) values (1, \"Отход\")"));
    const JetResult garbage = m_db->Query(QStringLiteral(
        "select [id_custom_fkko], [is_custom], [lim], [mass], [factor_place], [factor_infl] from [garbage]"));
    ASSERT_EQ(garbage.rows.size(), 1);
    EXPECT_EQ(garbage.rows[0][0].toInt(), -1);
    EXPECT_EQ(garbage.rows[0][1].toInt(), 0);
    EXPECT_DOUBLE_EQ(garbage.rows[0][2].toDouble(), 0.0);
    EXPECT_DOUBLE_EQ(garbage.rows[0][3].toDouble(), 0.0);
    EXPECT_DOUBLE_EQ(garbage.rows[0][4].toDouble(), 1.0);
    EXPECT_DOUBLE_EQ(garbage.rows[0][5].toDouble(), 1.0);

    // NOT NULL without a default: the writer must give the value.
    EXPECT_THROW(m_db->Exec(QStringLiteral("insert into [object] ([id_quarter]) values (1)")), JetError);
    // local_config.value is NOT NULL without default, so leaving it out must fail too.
    EXPECT_THROW(m_db->Exec(QStringLiteral("insert into [local_config] ([key], [id_org]) values (\"k\", -1)")),
                 JetError);
}

// After the failing CREATE only the pre-made cache remains and no transaction is left open, so the
// tables made before the failure were undone.
TEST(DataSchemaCreate, AFailureLeavesNothingOfTheSchema)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    JetDatabase db(DataPath(dir));
    // The last table exists already, so its CREATE fails after all others ran.
    db.Exec(QStringLiteral("CREATE TABLE [cache] ([x] LONG)"));
    EXPECT_THROW(TcDataSchema::Create(db), JetError);
    EXPECT_EQ(db.Tables(), QStringList{QStringLiteral("cache")});
    EXPECT_EQ(db.TransactionDepth(), 0);
}

// A file that is not a database is kept untouched when replacement is not asked for, and becomes
// the .bak when it is.
TEST(DataSchemaCreate, FileIsReplacedOnlyWhenAsked)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = DataPath(dir);
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("not a database");
    }
    EXPECT_THROW(TcDataSchema::CreateFile(path, false), TcError);
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        EXPECT_EQ(file.readAll(), QByteArray("not a database"));
    }

    TcDataSchema::CreateFile(path, true);
    JetDatabase db(path);
    EXPECT_TRUE(db.TableExists(QStringLiteral("local_config")));
    // Nothing is left under a temporary name; the old file is the backup.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files),
              (QStringList{QStringLiteral("object.dll"), QStringLiteral("object.dll.bak")}));
    QFile backup(path + QStringLiteral(".bak"));
    ASSERT_TRUE(backup.open(QIODevice::ReadOnly));
    EXPECT_EQ(backup.readAll(), QByteArray("not a database"));
}

namespace {
// ASSERT_TRUE in a void helper only returns from the helper; the failure is still recorded for the
// calling test.
void Write(const QString& path, const QByteArray& content)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(content);
}

// The "(missing)" marker makes an absent file show up distinctly in a failed comparison rather
// than as empty text.
QByteArray Read(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(missing)");
}
}

// The journal a crashed run left beside the old file goes with the backup
// (an older backup's journal is dropped), never beside the new file, where
// opening would play it into the new database.
TEST(DataSchemaCreate, AStaleJournalGoesWithTheBackup)
{
    const struct
    {
        const char* name;
        bool old;
        bool journal;
        bool oldBackupJournal;
        QStringList files;
    } cases[] = {
        {"old file and its journal", true, true, true, {"object.dll", "object.dll.bak", "object.dll.bak-journal"}},
        {"old file, an older backup's journal", true, false, true, {"object.dll", "object.dll.bak"}},
        {"journal without a file", false, true, false, {"object.dll"}},
    };
    for (const auto& c : cases) {
        QTemporaryDir dir;
        ASSERT_TRUE(dir.isValid());
        const QString path = DataPath(dir);
        if (c.old)
            Write(path, "old database");
        if (c.journal)
            Write(path + QStringLiteral("-journal"), "old journal");
        if (c.oldBackupJournal)
            Write(path + QStringLiteral(".bak-journal"), "older journal");
        TcDataSchema::CreateFile(path, true);
        EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), c.files) << c.name;
        // The content shows the kept journal is the crashed run's, not the older backup's.
        if (c.old && c.journal) {
            EXPECT_EQ(Read(path + QStringLiteral(".bak-journal")), QByteArray("old journal")) << c.name;
        }
        // Opening succeeds with the schema present, so no stale journal was played into the new
        // file.
        JetDatabase db(path);
        EXPECT_TRUE(db.TableExists(QStringLiteral("local_config"))) << c.name;
    }
}

// A replacement that fails after the new database was made leaves the old
// file in place, no file of the run behind, and says why.
TEST(DataSchemaCreate, AFailedReplacementCleansUpAndGivesTheReason)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = DataPath(dir);
    // A folder where the file should be: it can be neither copied nor replaced.
    ASSERT_TRUE(QDir(dir.path()).mkpath(QStringLiteral("object.dll/inside")));
    try {
        TcDataSchema::CreateFile(path, true);
        ADD_FAILURE() << "replaced";
    } catch (const TcError& e) {
        const QString prefix = QStringLiteral("object.dll");
        // The message must name the file and follow it with ": " and a reason; indexOf returning
        // -1 also fails EXPECT_GT.
        const qsizetype at = e.Message().indexOf(QStringLiteral(": "), e.Message().indexOf(prefix));
        EXPECT_GT(at, 0) << e.Message().toStdString();
        EXPECT_GT(e.Message().size(), at + 2) << e.Message().toStdString();
    }
    // Only the folder remains: no backup, temporary or journal from the failed run.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
              QStringList{QStringLiteral("object.dll")});
    EXPECT_TRUE(QFileInfo(path).isDir());
}

TEST(DataSchemaCreate, FailureLeavesNoFile)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // The parent folder does not exist, so creation fails and nothing may be written anywhere.
    const QString path = dir.filePath(QStringLiteral("missing/object.dll"));
    EXPECT_THROW(TcDataSchema::CreateFile(path, false), TcError);
    EXPECT_FALSE(QFile::exists(path));
    EXPECT_TRUE(QDir(dir.path()).entryList(QDir::Files | QDir::NoDotAndDotDot).isEmpty());
}

// Only the temporary names of the file's own runs are removed; a lock whose
// process is gone is taken over.
TEST(DataSchemaCreate, TemporariesOfKilledRunsAreRemoved)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = DataPath(dir);
    // Stale names are the file name plus ".tmp-" and six letters or digits, optionally with
    // "-journal"; each kept name misses that pattern by one detail: length, suffix, base name, an
    // underscore or a prefix.
    const QStringList stale{"object.dll.tmp-Ab12Cd", "object.dll.tmp-Ab12Cd-journal", "object.dll.tmp-zzzzzz"};
    const QStringList kept{"object.dll.backup",      "object.dll.tmp-Ab12C",  "object.dll.tmp-Ab12Cd.txt",
                           "objects.dll.tmp-Ab12Cd", "object.dll.tmp-Ab_2Cd", "xobject.dll.tmp-Ab12Cd"};
    for (const QString& name : stale + kept)
        Write(dir.filePath(name), "left");
    // A lock file naming process 999999999; the lock does not appear among the expected files, so
    // CreateFile is expected to take it over and remove it.
    Write(path + QStringLiteral(".lock"), "999999999\ntundravis-cli\n\n");

    TcDataSchema::CreateFile(path, false);
    QStringList expected = kept + QStringList{QStringLiteral("object.dll")};
    expected.sort();
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files, QDir::Name), expected);
    EXPECT_TRUE(JetDatabase(path).TableExists(QStringLiteral("local_config")));

    // Only the "-journal" suffix counts; "-wal", a five-character tag, a missing ".tmp-" or the
    // bare name are not temporaries.
    for (const auto& [candidate, temporary] :
         std::vector<std::pair<const char*, bool>>{{"object.dll.tmp-a1B2c3", true},
                                                   {"object.dll.tmp-a1B2c3-journal", true},
                                                   {"object.dll.tmp-a1B2c3-wal", false},
                                                   {"object.dll.tmp-a1B2c", false},
                                                   {"object.dll.a1B2c3", false},
                                                   {"object.dll", false}})
        EXPECT_EQ(TcDataSchema::IsTemporaryOf(QStringLiteral("object.dll"), QString::fromLatin1(candidate)), temporary)
            << candidate;
}

// A database a run was killed in the middle of writing is rolled back by its
// journal before it becomes the backup, so the backup needs no journal.
TEST(DataSchemaCreate, AHotJournalIsRolledBackIntoTheBackup)
{
    // One row doubled by 15 inserts gives 2^15 = 32768 rows; adding 1 << i keeps ids distinct.
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    ASSERT_TRUE(QDir(dir.path()).mkpath(QStringLiteral("live")));
    const QString live = dir.filePath(QStringLiteral("live/object.dll"));
    const QString path = DataPath(dir);
    {
        JetDatabase db(live);
        db.Exec(QStringLiteral("CREATE TABLE [t] ([id] LONG, [text] MEMO)"));
        db.Exec(QStringLiteral("insert into [t] ([id], [text]) values (1, \"%1\")").arg(QString(200, u'a')));
        for (int i = 0; i < 15; ++i)
            db.Exec(QStringLiteral("insert into [t] ([id], [text]) select [id] + %1, [text] from [t]").arg(1 << i));
        // More pages than the cache holds: some reach the file before the
        // commit, and the journal keeps their old content.
        db.BeginTransaction();
        // Rewriting every 200-character text inside an open transaction forces pages out early and
        // creates a hot journal.
        db.Exec(QStringLiteral("update [t] set [text] = \"%1\"").arg(QString(200, u'b')));
        ASSERT_TRUE(QFile::exists(live + QStringLiteral("-journal")));
        // Copying the file and its journal mid-transaction reproduces what a killed run leaves
        // behind.
        ASSERT_TRUE(QFile::copy(live, path));
        ASSERT_TRUE(QFile::copy(live + QStringLiteral("-journal"), path + QStringLiteral("-journal")));
        // The rollback only touches the live copy; the copied pair keeps the half-written state.
        db.Rollback();
    }
    TcDataSchema::CreateFile(path, true);
    // No .bak-journal is expected, so the journal must already be played into the backup.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files, QDir::Name),
              (QStringList{QStringLiteral("object.dll"), QStringLiteral("object.dll.bak")}));
    JetDatabase backup(path + QStringLiteral(".bak"));
    const JetResult count = backup.Query(
        QStringLiteral("select count(*) as n from [t] where [text] = \"%1\"").arg(QString(200, u'a')));
    // All 32768 rows read the old "a" text, so every half-written page was restored.
    EXPECT_EQ(count.rows.value(0).value(0).toInt(), 32768);
}
