/*
 * Tests the "upgrade" command on the base fixture's database, which is at 3.9.3. It checks the
 * version printed before and after, and that a repair marker left for a wizard is listed but not
 * removed.
 */
#include "cli/CliDatabaseTest.h"

namespace {
class CliUpgradeTest : public CliDatabaseTest
{
};
}

TEST_F(CliUpgradeTest, ACurrentDatabaseStaysAtItsVersion)
{
    const CliRun run = Cli({"upgrade", "--dir", Dir()});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_EQ(run.out, QStringLiteral("Version before: 3.9.3\nVersion after: 3.9.3\n"));
}

// An older version goes through the remaining steps; a marker left for a
// repair wizard is reported, not resolved.
TEST_F(CliUpgradeTest, AnOlderDatabaseReachesTheCurrentVersionAndReportsRepairs)
{
    // Sets the stored version back and adds the marker row with id_org -1, so it does not belong
    // to any organisation.
    ASSERT_EQ(Sql({"update [local_config] set [value] = \"3.9.1\" where [key] = \"db_version\"",
                   "insert into [local_config] ([key], [id_org], [value]) values (\"has_undefined_fkko_codes\", -1, "
                   "\"1\")"})
                  .exitCode,
              0);
    const CliRun run = Cli({"upgrade", "--dir", Dir()});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_EQ(run.out, QStringLiteral("Version before: 3.9.1\nVersion after: 3.9.3\n"
                                      "Repair needed: has_undefined_fkko_codes\n"));
}
