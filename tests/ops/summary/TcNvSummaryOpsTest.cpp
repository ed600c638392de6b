/*
 * Checks how the NV summary stores and reads its grouping flags and how it builds and numbers its
 * rows. SetUp builds an organisation, a 2026 year, a quarter and a section for each test to hang
 * NV sections on. StoreGrouping writes the hoz and proizv flags of one type_nv row, and
 * TcNvSummaryReads::Grouping reads them back. Statement and OpenRows produce the summary rows with
 * a computed "num" column. That column restarts within each site when grouped and runs through the
 * whole section when not.
 */
#include "ops/summary/TcNvSummaryOps.h"

#include "calc/CalcFixture.h"
#include "ops/summary/TcNvSummaryReads.h"
#include "platform/data/DataSet.h"

#include <gtest/gtest.h>

namespace {

class TcNvSummaryOpsTest : public CalcFixture
{
protected:
    void SetUp() override
    {
        CalcFixture::SetUp();
        section = AddSection(AddQuarter(AddYear(AddOrg(), 2026)));
    }

    static QString Flags(int nvId)
    {
        // Reads the two flags of one NV section as text, joined by a space, e.g. "-1 0".
        const auto row = TcDbHelper::Query("select [hoz], [proizv] from [type_nv] where [id_type] = " + Num(nvId));
        return row->FieldByName("hoz").toString() + ' ' + row->FieldByName("proizv").toString();
    }

    Node section;
};

// The flags are stored as the engine's true (-1) and false; the read gives
// back what was stored, both set or both clear included.
TEST_F(TcNvSummaryOpsTest, TheGroupingChoiceIsStoredForItsSectionOnly)
{
    const int air = AddNv(section, 1).type;
    const int water = AddNv(section, 3).type;
    // The water section is set to both flags before the loop and is checked on each pass to still
    // read "-1 -1".
    TcNvSummaryOps::StoreGrouping(water, true, true);
    const struct
    {
        bool whole;
        bool bySite;
        const char* stored;
    } cases[] = {{true, false, "-1 0"}, {false, true, "0 -1"}, {false, false, "0 0"}, {true, true, "-1 -1"}};
    for (const auto& test : cases) {
        // whole is stored in hoz and bySite in proizv, as the expected texts show.
        TcNvSummaryOps::StoreGrouping(air, test.whole, test.bySite);
        EXPECT_EQ(Flags(air), test.stored);
        const TcNvSummaryReads::TGrouping grouping = TcNvSummaryReads::Grouping(air);
        EXPECT_EQ(grouping.whole, test.whole) << test.stored;
        EXPECT_EQ(grouping.bySite, test.bySite) << test.stored;
        EXPECT_EQ(Flags(water), "-1 -1");
    }
}

TEST_F(TcNvSummaryOpsTest, TheWholeAirStatementIsTheKnownOne)
{
    // The text is compared whole, so any change to the SQL fails here. The num is the count of
    // rows of the same site with an ordering up to this row's. To it is added the count of rows of
    // sites with a smaller id in section 7, which numbers through the section.
    EXPECT_EQ(TcNvSummaryReads::Statement(1, 7, false),
              QStringLiteral(
                  "select (CInt((select count(*) from [atmosphere] as atm1 inner join [prom] as prm1 on [prm1].[id] = "
                  "[atm1].[id_prom] where [atm1].[ordering] <= [atm2].[ordering] and [atm1].[id_type] = 7 and "
                  "[prm1].[id] = [prm2].[id])) + CInt((select count(*) from [atmosphere] as atm1 inner join [prom] as "
                  "prm1 on [prm1].[id] = [atm1].[id_prom] where [atm1].[id_type] = 7 and [prm1].[id] < [prm2].[id]))) "
                  "as num, [atm2].[name] as atmname, [unit_measure], [ust_pdv], [ust_vsv], [fact_emmision], "
                  "[incl_pdv], [incl_vsv], [incl_slv], [norm_pay_pdv], [norm_pay_vsv], [factor_gas], [factor_norm], "
                  "[factor_ecol], [addit_factor2], [addit_factor12], [factor_infl], [pay_pdv], [pay_vsv], [pay_slv], "
                  "[total], [prm2].[name] as pname, [prm2].[id] as pid from [atmosphere] as atm2 inner join [prom] as "
                  "prm2 on [prm2].[id] = [atm2].[id_prom] where [atm2].[id_type] = 7 order by [prm2].[id] asc, "
                  "[atm2].[ordering] asc"));
}

// Each kind reads its own table; numbers run within each site (grouped) or
// through the section, sites by id.
TEST_F(TcNvSummaryOpsTest, TheRowsOfEachKindAreNumberedWithinTheSiteOrThroughTheSection)
{
    const struct
    {
        int num;
        const char* table;
        const char* nameField;
    } cases[] = {{1, "atmosphere", "atmname"}, {3, "water", "watname"}, {4, "garbage", "wasname"}};
    for (const auto& test : cases) {
        // Kinds 1, 3 and 4 read the atmosphere, water and garbage tables, each with its own name
        // column.
        const Node nv = AddNv(section, test.num);
        const Node first = AddSite(nv);
        const Node second = AddSite(nv);
        // Outlets are listed by name.
        TcDbHelper::Exec("update [prom] set [name] = \"Склад\" where [id] = " + Num(second.prom));
        AddRow(test.table, first, {"name", "ordering"}, {"\"а\"", "2"});
        AddRow(test.table, first, {"name", "ordering"}, {"\"б\"", "1"});
        AddRow(test.table, second, {"name", "ordering"}, {"\"в\"", "1"});
        // A row in a second NV section of the same kind must not appear in this section's summary.
        AddRow(test.table, AddSite(AddNv(section, test.num)), {"name", "ordering"}, {"\"чужое\"", "1"});
        for (const bool grouped : {true, false}) {
            DataSet rows;
            TcNvSummaryReads::OpenRows(rows, test.num, nv.type, grouped);
            QStringList shown;
            for (rows.First(); !rows.Eof(); rows.Next())
                shown << rows.FieldByName("num").AsString() + ' ' + rows.FieldByName(test.nameField).AsString();
            // Within the first site, ordering 1 puts б before а. Grouped numbering restarts at 1
            // for the second site's в, and numbering through the section gives it 3.
            EXPECT_EQ(shown, grouped ? QStringList({"1 б", "2 а", "1 в"}) : QStringList({"1 б", "2 а", "3 в"}))
                << test.table << (grouped ? " grouped" : " through");
        }
        EXPECT_EQ(TcNvSummaryReads::SiteName(first.prom), "Площадка");
    }
}

} // namespace
