/*
 * Checks that removing an organisation deletes its rows in every table of its hierarchy and leaves
 * a second organisation's rows in place.
 */
#include "calc/CalcFixture.h"
#include "ops/org/TcOrgOps.h"

class TcOrgRemoveTest : public CalcFixture
{
protected:
    // Counts the rows of the table that carry the organisation's id_org. Every table listed below
    // must have that column.
    static int Under(const QString& table, int orgId)
    {
        return Rows(table, "where [id_org] = " + QString::number(orgId));
    }
};

// Removing an organisation takes its whole hierarchy and leaves the other
// organisation's alone.
TEST_F(TcOrgRemoveTest, RemoveTakesTheOrganisationWithEverythingUnderIt)
{
    const Node removed = AddSite(AddNv(AddSection(AddQuarter(AddYear(AddOrg()))), 1));
    AddRow("atmosphere", removed, {"name"}, {"\"Сажа\""});
    const Node kept = AddSite(AddNv(AddSection(AddQuarter(AddYear(AddOrg()))), 1));
    AddRow("atmosphere", kept, {"name"}, {"\"Сажа\""});

    TcOrgOps::Remove(removed.org);
    for (const char* table : {"org", "year", "quarter", "object", "type_nv", "prom", "atmosphere"}) {
        EXPECT_EQ(Under(table, removed.org), 0) << table;
        // Each hierarchy holds exactly one row per table, so the kept organisation still counts 1
        // everywhere.
        EXPECT_EQ(Under(table, kept.org), 1) << table;
    }
}
