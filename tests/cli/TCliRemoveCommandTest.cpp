/*
 * Exercises the "remove" command of the command-line program against a seeded data database. SetUp
 * inserts one organisation tree through the "sql" command. Each test then runs "remove" with a
 * level and an id. Counts queries every table through "sql" again and joins the row totals into
 * one string, so one comparison shows what went and what stayed. The cases are an OKTMO section at
 * level 3, the whole organisation at level 0, and calls that fail.
 */
#include "cli/CliDatabaseTest.h"

namespace {

// One organisation, year and quarter with two OKTMO sections; the first has
// an air site with a row, a transport section with a row and a waste site
// with a row; the second an air site with a row. The organisation has a
// permit bound to the first site, a fixed site and a setting.
class CliRemoveTest : public CliDatabaseTest
{
protected:
    void SetUp() override
    {
        CliDatabaseTest::SetUp();
        // A fatal failure in the base SetUp leaves no usable database, so seeding is skipped and
        // that failure stays the only one reported.
        if (HasFatalFailure())
            return;
        // Column list shared by the atmosphere, transport and garbage rows; the ids in the later
        // rows assume each table numbers its rows from 1 in insert order, so transport (1, 1, 1,
        // 1, 2) hangs under object 1 and its second type_nv row.
        const QString keys = "[id_org], [id_year], [id_quarter], [id_obj], [id_type]";
        // The object inserts splice in this column list and the matching values from SectionZeros,
        // so both OKTMO sections get the same values for these columns.
        const QString money = SectionMoney();
        const QString zeros = SectionZeros();
        const CliRun run = Sql(
            {"insert into [org] ([name]) values (\"Организация\")",
             "insert into [year] ([id_org], [year]) values (1, 2018)",
             "insert into [quarter] ([id_org], [id_year], [quarter]) values (1, 1, \"1 кв\")",
             "insert into [object] ([id_org], [id_year], [id_quarter], [oktmo], " + money
                 + ") values (1, 1, 1, \"71701000\", " + zeros + ")",
             "insert into [object] ([id_org], [id_year], [id_quarter], [oktmo], " + money
                 + ") values (1, 1, 1, \"71702000\", " + zeros + ")",
             "insert into [type_nv] ([id_org], [id_year], [id_quarter], [id_object], [num]) values (1, 1, 1, 1, 1)",
             "insert into [type_nv] ([id_org], [id_year], [id_quarter], [id_object], [num]) values (1, 1, 1, 1, 2)",
             "insert into [type_nv] ([id_org], [id_year], [id_quarter], [id_object], [num]) values (1, 1, 1, 1, 4)",
             "insert into [type_nv] ([id_org], [id_year], [id_quarter], [id_object], [num]) values (1, 1, 1, 2, 1)",
             "insert into [prom] ([id_org], [id_year], [id_quarter], [id_object], [id_type]) values (1, 1, 1, 1, 1)",
             "insert into [prom] ([id_org], [id_year], [id_quarter], [id_object], [id_type]) values (1, 1, 1, 1, 3)",
             "insert into [prom] ([id_org], [id_year], [id_quarter], [id_object], [id_type]) values (1, 1, 1, 2, 4)",
             "insert into [atmosphere] (" + keys + ", [id_prom], [factor_gas]) values (1, 1, 1, 1, 1, 1, 1)",
             "insert into [transport] (" + keys + ", [total]) values (1, 1, 1, 1, 2, 0)",
             "insert into [garbage] (" + keys + ", [id_prom]) values (1, 1, 1, 1, 3, 2)",
             "insert into [atmosphere] (" + keys + ", [id_prom], [factor_gas]) values (1, 1, 1, 2, 4, 3, 1)",
             "insert into [certificate] ([id_org], [type]) values (1, 1)",
             "insert into [cert_mappings] ([id_prom], [id_cert], [year_days], [quarter_cross_days], "
             "[period_cross_days]) values (1, 1, 365, 90, 365)",
             "insert into [prom_s] ([id_org], [type], [name]) values (1, 1, \"Цех\")",
             "insert into [local_config] ([key], [id_org], [value]) values (\"own\", 1, \"1\")"});
        // Every statement must run for the counts in the tests to hold; the program's error text
        // is shown if one fails.
        ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    }

    // Row counts of the tables, in one line.
    QString Counts()
    {
        QStringList parts;
        // Each query prints a header line and then the count, so section('\n', 1, 1) keeps only
        // the second line, e.g. "n\n3\n" gives "3".
        for (const char* table : {"org", "year", "quarter", "object", "type_nv", "prom", "atmosphere", "transport",
                                  "garbage", "certificate", "cert_mappings", "prom_s"})
            parts << QString::fromLatin1(table) + "="
                         + Cli({"sql", "--dir", Dir(), QString("select count(*) as n from [") + table + "]"})
                               .out.section('\n', 1, 1);
        // Only the organisation's own local_config rows are counted, so rows of the table that are
        // not bound to organisation 1 do not affect the result.
        parts << "own="
                     + Cli({"sql", "--dir", Dir(), "select count(*) as n from [local_config] where [id_org] = 1"})
                           .out.section('\n', 1, 1);
        return parts.join(' ');
    }
};

// Object 1 takes three type_nv rows, two prom rows, one atmosphere row and the only transport and
// garbage rows with it, leaving exactly the rows of object 2; the cert_mappings row stays although
// the site it names is gone.
TEST_F(CliRemoveTest, RemovesAnOktmoSectionWithEverythingBelowIt)
{
    const CliRun run = Cli({"remove", "--dir", Dir(), "--level", "3", "--id", "1"});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    // A successful remove prints nothing on standard output.
    EXPECT_EQ(run.out, QString());
    EXPECT_EQ(Counts(), "org=1 year=1 quarter=1 object=1 type_nv=1 prom=1 atmosphere=1 transport=0 garbage=0 "
                        "certificate=1 cert_mappings=1 prom_s=1 own=1");
}

TEST_F(CliRemoveTest, RemovesTheOrganisationButNotItsPermitsFixedSitesAndSettings)
{
    ASSERT_EQ(Cli({"remove", "--dir", Dir(), "--level", "0", "--id", "1"}).exitCode, 0);
    EXPECT_EQ(Counts(), "org=0 year=0 quarter=0 object=0 type_nv=0 prom=0 atmosphere=0 transport=0 garbage=0 "
                        "certificate=1 cert_mappings=1 prom_s=1 own=1");
}

// Level 4 with a key that does not exist is a runtime error (exit 1) naming the level and key; a
// level out of range or a missing --level is a usage error (exit 2); the counts from before must
// be unchanged after all three.
TEST_F(CliRemoveTest, ErrorsRemoveNothing)
{
    const QString before = Counts();
    const CliRun missing = Cli({"remove", "--dir", Dir(), "--level", "4", "--id", "9"});
    EXPECT_EQ(missing.exitCode, 1);
    EXPECT_TRUE(missing.err.contains(QStringLiteral("Узел уровня 4 (раздел НВ) с ключом 9 не найден")))
        << missing.err.toStdString();
    EXPECT_EQ(Cli({"remove", "--dir", Dir(), "--level", "6", "--id", "1"}).exitCode, 2);
    EXPECT_EQ(Cli({"remove", "--dir", Dir(), "--id", "1"}).exitCode, 2);
    EXPECT_EQ(Counts(), before);
}

} // namespace
