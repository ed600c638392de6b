/*
 * Checks the mappings command, which recounts a site's permit bindings, stores the counts and
 * prints them as a tab-separated table. The fixture builds one organisation, year, quarter,
 * section and site through the base fixture's Sql helper, then binds two permits to the site with
 * placeholder day counts of 1 so any recount is visible. The tests check the printed table, the
 * stored values, an empty result and the error exits.
 */
#include "cli/CliDatabaseTest.h"

namespace {

// Fixed uuids let the expected output name each binding.
const QString kUuidA = QStringLiteral("0123456789abcdef0123456789abcdef");
const QString kUuidB = QStringLiteral("fedcba9876543210fedcba9876543210");

// Site 1 in the third quarter of 2018 with two permits bound at 1, 1, 1:
// "А" from 01.01 and "Б" from 01.07, both to 31.12.
class CliMappingsTest : public CliDatabaseTest
{
protected:
    void SetUp() override
    {
        CliDatabaseTest::SetUp();
        // A failed ASSERT in the base SetUp returns only from that call, so this check stops the
        // inserts from running on a broken folder.
        if (HasFatalFailure())
            return;
        const CliRun run = Sql(
            {"insert into [org] ([name]) values (\"Организация\")",
             "insert into [year] ([id_org], [year]) values (1, 2018)",
             "insert into [quarter] ([id_org], [id_year], [quarter]) values (1, 1, \"3 кв\")",
             "insert into [type_nv] ([id_org], [id_year], [id_quarter], [id_object], [num]) values (1, 1, 1, 1, 1)",
             "insert into [prom] ([id_org], [id_year], [id_quarter], [id_object], [id_type]) values (1, 1, 1, 1, 1)",
             "insert into [certificate] ([id_org], [type], [number], [date_begin], [date_end]) "
             "values (1, 1, \"А\", \"2018-01-01\", \"2018-12-31\")",
             "insert into [certificate] ([id_org], [type], [number], [date_begin], [date_end]) "
             "values (1, 1, \"Б\", \"2018-07-01\", \"2018-12-31\")",
             "insert into [cert_mappings] ([id_prom], [id_cert], [year_days], [quarter_cross_days], "
             "[period_cross_days], [uuid]) values (1, 1, 1, 1, 1, \""
                 + kUuidA + "\")",
             "insert into [cert_mappings] ([id_prom], [id_cert], [year_days], [quarter_cross_days], "
             "[period_cross_days], [uuid]) values (1, 2, 1, 1, 1, \""
                 + kUuidB + "\")"});
        // Every later test relies on all nine inserts having succeeded.
        ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    }
};

// The older permit ends the day before the newer one begins: 0 days of the
// third quarter, 181 of the year; the newer one 92 and 184.
TEST_F(CliMappingsTest, RecountsAndPrintsTheSitesBindings)
{
    const CliRun run = Cli({"mappings", "--dir", Dir(), "--site", "1"});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    // Binding 2 is printed before binding 1; 365 is the length of 2018, and 92 covers 1 July to 30
    // September, all inside the newer permit.
    EXPECT_EQ(run.out,
              "id\tid_cert\tnumber\tdate_begin\tdate_end\tyear_days\tquarter_cross_days\tperiod_cross_days\tuuid\n"
              "2\t2\tБ\t2018-07-01\t2018-12-31\t365\t92\t184\t"
                  + kUuidB
                  + "\n"
                    "1\t1\tА\t2018-01-01\t2018-12-31\t365\t0\t181\t"
                  + kUuidA + "\n");
    // A successful recount writes nothing to the error stream.
    EXPECT_EQ(run.err, QString());
    // The counts are stored, not only printed.
    EXPECT_EQ(Cli({"sql", "--dir", Dir(), "select [quarter_cross_days] from [cert_mappings] order by [id]"}).out,
              "quarter_cross_days\n0\n92\n");
}

TEST_F(CliMappingsTest, ASiteWithoutBindingsPrintsTheHeaderOnly)
{
    // With every binding deleted, the site still exists and only the table header is printed.
    ASSERT_EQ(Cli({"sql", "--dir", Dir(), "delete from [cert_mappings]"}).exitCode, 0);
    const CliRun run = Cli({"mappings", "--dir", Dir(), "--site", "1"});
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.out,
              "id\tid_cert\tnumber\tdate_begin\tdate_end\tyear_days\tquarter_cross_days\tperiod_cross_days\tuuid\n");
}

TEST_F(CliMappingsTest, ErrorsOfTheCommandLine)
{
    // Site 9 does not exist: exit 1 with the level and key named.
    const CliRun unknown = Cli({"mappings", "--dir", Dir(), "--site", "9"});
    EXPECT_EQ(unknown.exitCode, 1);
    EXPECT_TRUE(unknown.err.contains(QStringLiteral("Узел уровня 5 (объект) с ключом 9 не найден")))
        << unknown.err.toStdString();
    // A missing or non-numeric --site is a usage error, exit 2; a folder without data is exit 1.
    EXPECT_EQ(Cli({"mappings", "--dir", Dir()}).exitCode, 2);
    EXPECT_EQ(Cli({"mappings", "--dir", Dir(), "--site", "x"}).exitCode, 2);
    EXPECT_EQ(Cli({"mappings", "--dir", Dir() + "/missing", "--site", "1"}).exitCode, 1);
}

} // namespace
