/*
 * Tests TcRecount in three areas: the per-row payment recount of the atmosphere, water, transport
 * and garbage tables, the section totals written to the object table, and Recount, which reaches
 * the rows below a node at a given level. TcRecountTest builds one section with an NV of each kind
 * (1 air, 2 transport, 3 water, 4 waste), adds rows with chosen inputs and reads the written
 * columns back. TcRecountScopeTest fills three sections under two organisations, so its tests can
 * count which rows a recount touched. It also snapshots every stored value to show that a refused
 * or failed recount changes nothing.
 */
#include "calc/recount/TcRecount.h"

#include "base/TcError.h"
#include "calc/CalcFixture.h"
#include "platform/jet/JetDatabase.h"
#include "storage/TcDbFailure.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

namespace {

// Seventeen significant digits are enough for any double to read back as the same value, so row
// inputs reach the table without rounding.
QStringList Numbers(std::initializer_list<double> values)
{
    QStringList texts;
    for (double value : values)
        texts << QString::number(value, 'g', 17);
    return texts;
}

class TcRecountTest : public CalcFixture
{
protected:
    void SetUp() override
    {
        CalcFixture::SetUp();
        // Air, water and waste rows hang on a site below their NV. Transport rows hang on the NV
        // itself, which is why the transport test recounts by transport.type.
        section = AddSection(AddQuarter(AddYear(AddOrg())));
        air = AddSite(AddNv(section, 1));
        transport = AddNv(section, 2);
        water = AddSite(AddNv(section, 3));
        waste = AddSite(AddNv(section, 4));
    }

    // Every column of the row against its expected value.
    static void ExpectRow(const QString& table, int id, const QStringList& columns,
                          std::initializer_list<double> expected, const char* name, double tolerance = 1e-9)
    {
        // Pairs the expected values with columns by position, so columns must hold at least as
        // many names as expected has values. A failure message names the case and the column.
        int i = 0;
        for (double value : expected) {
            EXPECT_NEAR(Double(table, columns[i], id), value, tolerance) << name << ": " << columns[i].toStdString();
            ++i;
        }
    }

    // Filled in SetUp before every test and shared by the test bodies.
    Node section, air, transport, water, waste;
};

// Amounts in tonnes, norms in roubles per tonne; the expected figures are
// worked out on paper from the split rules and the product of the factors.
TEST_F(TcRecountTest, AirRowsSplitAndPaid)
{
    // Each case's in list is read positionally against these names, so the two orders must match.
    const QStringList input{"fact_emmision", "ust_pdv",        "ust_vsv",    "norm_pay_pdv",
                            "norm_pay_vsv",  "factor_norm",    "factor_gas", "factor_ecol",
                            "addit_factor2", "addit_factor12", "factor_infl"};
    const QStringList output{"incl_pdv", "incl_vsv", "incl_slv", "pay_pdv", "pay_vsv", "pay_slv", "total"};
    // Worked example for the first case: actual 10 with limits 4 and 3 gives 4, 3 and the
    // remaining 3. Paid 4 × 100 = 400, 3 × 500 = 1500, and 3 × 500 × factor_norm 5 = 7500, for a
    // total of 9400. "no permit" puts all 10 in the third part: 10 × 500 × 5 = 25000.
    const struct
    {
        const char* name;
        std::initializer_list<double> in;
        std::initializer_list<double> out;
    } cases[] = {
        {"10 over 4 + 3", {10, 4, 3, 100, 500, 5, 1, 1, 1, 1, 1}, {4, 3, 3, 400, 1500, 7500, 9400}},
        {"actual = ПДВ", {4, 4, 3, 100, 500, 5, 1, 1, 1, 1, 1}, {4, 0, 0, 400, 0, 0, 400}},
        {"actual − ПДВ = ВСВ", {7, 4, 3, 100, 500, 5, 1, 1, 1, 1, 1}, {4, 3, 0, 400, 1500, 0, 1900}},
        {"below ПДВ", {2, 4, 3, 100, 500, 5, 1, 1, 1, 1, 1}, {2, 0, 0, 200, 0, 0, 200}},
        {"no permit", {10, 0, 0, 100, 500, 5, 1, 1, 1, 1, 1}, {0, 0, 10, 0, 0, 25000, 25000}},
        // 4 × 138,8 × 2 × 2 × 1,2 × 1,26 = 3357,8496; 3 × 694 × … = 12591,936;
        // 3 × 694 × 25 × … = 314798,4
        {"all factors",
         {10, 4, 3, 138.8, 694, 25, 1, 2, 2, 1.2, 1.26},
         {4, 3, 3, 3357.85, 12591.94, 314798.4, 330748.19}},
        // 1 × 10,125 is exactly 10,125: half a kopeck rounds up, not to even
        {"exactly half a kopeck", {1, 1, 0, 10.125, 0, 5, 1, 1, 1, 1, 1}, {1, 0, 0, 10.13, 0, 0, 10.13}},
        {"0,625 rounds up too", {1, 1, 0, 0.625, 0, 5, 1, 1, 1, 1, 1}, {1, 0, 0, 0.63, 0, 0, 0.63}},
        {"negative norm paid as 0", {1, 1, 0, -50, 0, 5, 1, 1, 1, 1, 1}, {1, 0, 0, 0, 0, 0, 0}},
    };
    // Every case becomes its own row before a single recount, so one Atmosphere call must handle
    // all of them. ids keeps the order of cases for the checks.
    QList<int> ids;
    for (const auto& c : cases)
        ids << AddRow("atmosphere", air, input, Numbers(c.in));
    // The second argument names the key column used to select rows, here matched against the air
    // site's prom.
    TcRecount::Atmosphere(air.prom, QStringLiteral("id_prom"));
    for (int i = 0; i < ids.size(); ++i)
        ExpectRow("atmosphere", ids[i], output, cases[i].out, cases[i].name);
}

// The part above the limit goes through text with 15 significant digits:
// 123456,7890123456 − 0 becomes 123456,789012346, less 0,5 gives
// 123456,289012346 (not …2890123456).
TEST_F(TcRecountTest, AboveLimitPartKeepsFifteenDigits)
{
    // Passed as text, so the sixteen-digit amount is stored as written rather than passing through
    // Numbers.
    const int row = AddRow("atmosphere", air, {"fact_emmision", "ust_pdv", "ust_vsv"},
                           {"123456.7890123456", "0", "0.5"});
    TcRecount::Atmosphere(air.prom, QStringLiteral("id_prom"));
    // A tolerance of 1e-10 is tight enough to tell the fifteen-digit result from the
    // full-precision difference.
    EXPECT_NEAR(Double("atmosphere", "incl_slv", row), 123456.289012346, 1e-10);
    EXPECT_DOUBLE_EQ(Double("atmosphere", "incl_vsv", row), 0.5);
}

TEST_F(TcRecountTest, WaterRowsSplitAndPaid)
{
    const QStringList input{"fact_dump",       "ust_pds",     "ust_vss",       "norm_pay_pds", "norm_pay_vss",
                            "factor_norm_pay", "factor_ecol", "addit_factor2", "factor_subst", "factor_infl"};
    const QStringList output{"incl_pds", "incl_vss", "incl_sls", "pay_pds", "pay_vss", "pay_sls", "total"};
    // First case: 4 × 20 × 2 × 2 × 0.5 = 160, 3 × 100 × 2 = 600 and 3 × 100 × 5 × 2 = 3000, so the
    // total is 3760. "no permit" applies factor_infl 1.5: 2 × 100 × 5 × 1.5 = 1500.
    const struct
    {
        const char* name;
        std::initializer_list<double> in;
        std::initializer_list<double> out;
    } cases[] = {
        // 4 × 20 × 2 × 2 × 0,5 = 160; 3 × 100 × 2 = 600; 3 × 100 × 5 × 2 = 3000
        {"10 over 4 + 3", {10, 4, 3, 20, 100, 5, 2, 2, 0.5, 1}, {4, 3, 3, 160, 600, 3000, 3760}},
        {"actual = ПДС", {4, 4, 3, 20, 100, 5, 1, 1, 1, 1}, {4, 0, 0, 80, 0, 0, 80}},
        {"actual − ПДС = ВСС", {7, 4, 3, 20, 100, 5, 1, 1, 1, 1}, {4, 3, 0, 80, 300, 0, 380}},
        {"no permit", {2, 0, 0, 20, 100, 5, 1, 1, 1, 1.5}, {0, 0, 2, 0, 0, 1500, 1500}},
        {"exactly half a kopeck", {1, 1, 0, 0.625, 0, 5, 1, 1, 1, 1}, {1, 0, 0, 0.63, 0, 0, 0.63}},
    };
    // Same pattern as the air test: all rows first, one recount for the site, then the row checks.
    QList<int> ids;
    for (const auto& c : cases)
        ids << AddRow("water", water, input, Numbers(c.in));
    TcRecount::Water(water.prom, QStringLiteral("id_prom"));
    for (int i = 0; i < ids.size(); ++i)
        ExpectRow("water", ids[i], output, cases[i].out, cases[i].name);
}

TEST_F(TcRecountTest, TransportRowsPaid)
{
    // The stored total starts at 0 so that a written result is visible.
    const QStringList input{"fuel_fact",      "norm_pay",    "factor_ecol", "addit_factor2",
                            "addit_factor12", "factor_infl", "total"};
    const struct
    {
        const char* name;
        std::initializer_list<double> in;
        double total;
    } cases[] = {
        // 12,5 × 1,6 × 2 × 1,2 × 2,33 = 111,84
        {"factors", {12.5, 1.6, 2, 1, 1.2, 2.33, 0}, 111.84},
        {"0,5 × 0,25 = 0,125 rounds up", {0.5, 0.25, 1, 1, 1, 1, 0}, 0.13},
        {"negative paid as 0", {-1, 10, 1, 1, 1, 1, 0}, 0},
    };
    QList<int> ids;
    for (const auto& c : cases)
        ids << AddRow("transport", transport, input, Numbers(c.in));
    // Transport rows are selected by id_type, the NV's type id, since they have no site.
    TcRecount::Transport(transport.type, QStringLiteral("id_type"));
    for (int i = 0; i < ids.size(); ++i)
        EXPECT_NEAR(Double("transport", "total", ids[i]), cases[i].total, 1e-9) << cases[i].name;
}

TEST_F(TcRecountTest, WasteRowsSplitAndPaid)
{
    const QStringList input{"traff_formed", "traff_import",  "traff_used",   "traff_del",
                            "traff_export", "traff_export1", "lim",          "fact_overlim",
                            "mass",         "norm_pay",      "factor_place", "factor_norm_pay",
                            "factor_ecol",  "addit_factor2", "factor_infl"};
    const QStringList output{"placed", "incl_lim", "incl_overlim", "total_lim", "total_over_lim", "total"};
    // Limit cases worked through. With 10 placed and limit 6, the split is 6 and 4, paid 600 and 4
    // × 100 × 5 = 2000. A recognised excess of 2 under limit 12 moves 2 above, giving 8 and 2.
    // With limit 6 and excess 2 the larger excess, 4, wins. When only 1 is placed, all of it goes
    // above. Mass 7 exceeds the 6 within the limit, so that part pays 0 rather than a negative
    // amount.
    const struct
    {
        const char* name;
        std::initializer_list<double> in;
        std::initializer_list<double> out;
    } cases[] = {
        {"10 split at limit 6", {10, 0, 0, 0, 0, 0, 6, 0, 0, 100, 1, 5, 1, 1, 1}, {10, 6, 4, 600, 2000, 2600}},
        {"within limit 12, 2 recognised above",
         {10, 0, 0, 0, 0, 0, 12, 2, 0, 100, 1, 5, 1, 1, 1},
         {10, 8, 2, 800, 1000, 1800}},
        {"limit 6 exceeded, 2 recognised above",
         {10, 0, 0, 0, 0, 0, 6, 2, 0, 100, 1, 5, 1, 1, 1},
         {10, 6, 4, 600, 2000, 2600}},
        {"placed below the part recognised above",
         {1, 0, 0, 0, 0, 0, 12, 2, 0, 100, 1, 5, 1, 1, 1},
         {1, 0, 1, 0, 500, 500}},
        // 20 + 5 − 3 − 2 − 4 − 1 = 15
        {"movement of the period", {20, 5, 3, 2, 4, 1, 100, 0, 0, 10, 1, 5, 1, 1, 1}, {15, 15, 0, 150, 0, 150}},
        // (6 − 2) × 100 × 0,3 × 1,7 = 204; 4 × 100 × 5 × 1,7 = 3400
        {"mass used and factors", {10, 0, 0, 0, 0, 0, 6, 0, 2, 100, 0.3, 5, 1.7, 1, 1}, {10, 6, 4, 204, 3400, 3604}},
        {"mass above the part within the limit",
         {10, 0, 0, 0, 0, 0, 6, 0, 7, 100, 1, 5, 1, 1, 1},
         {10, 6, 4, 0, 2000, 2000}},
        {"exactly half a kopeck", {1, 0, 0, 0, 0, 0, 1, 0, 0, 0.125, 1, 5, 1, 1, 1}, {1, 1, 0, 0.13, 0, 0.13}},
    };
    // Waste rows live in the garbage table and are recounted per site prom.
    QList<int> ids;
    for (const auto& c : cases)
        ids << AddRow("garbage", waste, input, Numbers(c.in));
    TcRecount::Waste(waste.prom, QStringLiteral("id_prom"));
    for (int i = 0; i < ids.size(); ++i)
        ExpectRow("garbage", ids[i], output, cases[i].out, cases[i].name);
}

// Section totals from stored row payments: each line is the sum of its rows
// in kopecks, 030 their sum, 070 = 030 less the reliefs.
TEST_F(TcRecountTest, OktmoTotalsOfTheSection)
{
    // Expected sums: pdv 100.1 + 200.2 = 300.3 and kbk1 300.3 + 0.01 + 5 = 305.31. kbk3 is 160 +
    // 600 + 3000 = 3760 and kbk4 is 306 + 3400 = 3706. sum_noprivelege adds the four kbk lines to
    // 7883.15, and total subtracts reliefs 100 and 0.5 to give 7782.65.
    AddRow("atmosphere", air, {"pay_pdv", "pay_vsv", "pay_slv"}, {"100.1", "0.01", "5"});
    AddRow("atmosphere", air, {"pay_pdv", "pay_vsv", "pay_slv"}, {"200.2", "0", "0"});
    AddRow("transport", transport, {"total"}, {"111.84"});
    AddRow("water", water, {"pay_pds", "pay_vss", "pay_sls"}, {"160", "600", "3000"});
    AddRow("garbage", waste, {"total_lim", "total_over_lim"}, {"306", "3400"});
    // Reliefs are stored on the section's own object row and are read by Okato.
    TcDbHelper::Exec(
        QStringLiteral("update [object] set [privelege_mp] = 100, [privelege_sewage] = 0.5 where [id_object] = ")
        + QString::number(section.object));
    TcRecount::Okato(section.object);

    const struct
    {
        const char* column;
        double value;
    } expected[] = {
        {"pdv", 300.3},
        {"vsv", 0.01},
        {"slv", 5},
        {"pay_transport", 111.84},
        {"pds", 160},
        {"vss", 600},
        {"sls", 3000},
        {"garbage_lim", 306},
        {"garbage_overlim", 3400},
        {"sum_noprivelege", 7883.15},
        {"kbk1", 305.31},
        {"kbk2", 111.84},
        {"kbk3", 3760},
        {"kbk4", 3706},
        {"total", 7782.65},
    };
    // Section values are keyed by id_object, not id, hence the extra argument to Double.
    for (const auto& e : expected)
        EXPECT_NEAR(Double("object", e.column, section.object, "id_object"), e.value, 1e-9) << e.column;
}

// Sums of amounts kept to four decimals: 0,125 is rounded half away from zero.
TEST_F(TcRecountTest, OkatoRoundsLineSumsHalfAwayFromZero)
{
    // Each 0.125 becomes 0.13 on its line, so sum_noprivelege is 0.26, not a rounded 0.25.
    AddRow("atmosphere", air, {"pay_pdv"}, {"0.125"});
    AddRow("garbage", waste, {"total_lim"}, {"0.125"});
    TcRecount::Okato(section.object);
    EXPECT_NEAR(Double("object", "pdv", section.object, "id_object"), 0.13, 1e-9);
    EXPECT_NEAR(Double("object", "garbage_lim", section.object, "id_object"), 0.13, 1e-9);
    EXPECT_NEAR(Double("object", "sum_noprivelege", section.object, "id_object"), 0.26, 1e-9);
}

// No rows: every sum is null and reads as 0; the reliefs 1,005 + 2 + 0,5
// exceed the payment, which they reduce to 0 (a payment is never negative).
TEST_F(TcRecountTest, OkatoOfAnEmptySectionWithReliefs)
{
    // A fresh section with no rows and reliefs of 1.005, 2 and 0.5.
    const Node empty = AddSection(section, QStringLiteral("1.005, 2, 0.5"));
    // Stale 7s in pdv and kbk1 show that Okato overwrites the sums with null rather than leaving
    // old figures.
    TcDbHelper::Exec(QStringLiteral("update [object] set [pdv] = 7, [kbk1] = 7 where [id_object] = ")
                     + QString::number(empty.object));
    TcRecount::Okato(empty.object);
    for (const char* column : {"pdv", "vsv", "slv", "pay_transport", "pds", "vss", "sls", "garbage_lim",
                               "garbage_overlim", "sum_noprivelege", "kbk1", "kbk2", "kbk3", "kbk4"})
        EXPECT_EQ(Double("object", column, empty.object, "id_object"), 0.0) << column;
    EXPECT_EQ(Double("object", "total", empty.object, "id_object"), 0.0);
}

// Rows of one kind only: the sums of the other kinds are null.
TEST_F(TcRecountTest, OkatoWithRowsOfOneKind)
{
    // Only a transport row, so kbk2 carries the whole payment and kbk1 and kbk4 stay null.
    AddRow("transport", transport, {"total"}, {"42.42"});
    TcRecount::Okato(section.object);
    EXPECT_NEAR(Double("object", "sum_noprivelege", section.object, "id_object"), 42.42, 1e-9);
    EXPECT_NEAR(Double("object", "total", section.object, "id_object"), 42.42, 1e-9);
    EXPECT_EQ(Double("object", "kbk1", section.object, "id_object"), 0.0);
    EXPECT_EQ(Double("object", "kbk4", section.object, "id_object"), 0.0);
}

// The amount due is the payment less the reliefs, each rounded to kopecks,
// and 0 when the reliefs are larger.
TEST_F(TcRecountTest, ReliefsReduceThePaymentToZeroAtMost)
{
    AddRow("transport", transport, {"total"}, {"100"});
    const struct
    {
        const char* reliefs;
        double due;
    } cases[] = {
        {"[privelege_mp] = 30, [privelege_scb] = 0, [privelege_sewage] = 0.004", 70},
        {"[privelege_mp] = 60, [privelege_scb] = 40, [privelege_sewage] = 0", 0},
        {"[privelege_mp] = 150, [privelege_scb] = 0, [privelege_sewage] = 0", 0},
        {"[privelege_mp] = 99.995, [privelege_scb] = 0.01, [privelege_sewage] = 0", 0},
        {"[privelege_mp] = 0, [privelege_scb] = 0, [privelege_sewage] = 1000000", 0},
    };
    // One section is reused for every case, and each update sets all three reliefs so no value
    // carries over from the case before.
    for (const auto& c : cases) {
        TcDbHelper::Exec(QStringLiteral("update [object] set ") + QString::fromLatin1(c.reliefs)
                         + QStringLiteral(" where [id_object] = ") + QString::number(section.object));
        TcRecount::Okato(section.object);
        EXPECT_EQ(Double("object", "total", section.object, "id_object"), c.due) << c.reliefs;
        EXPECT_NEAR(Double("object", "sum_noprivelege", section.object, "id_object"), 100, 1e-9) << c.reliefs;
    }
}

// A negative relief would raise the payment: the section's totals stay as
// they were and the error names the relief.
TEST_F(TcRecountTest, NegativeReliefIsRefused)
{
    AddRow("transport", transport, {"total"}, {"100"});
    // The first recount leaves the section in a valid state. Inside the loop, pay_transport and
    // total are planted as 5, so any write by a refused recount (it would put 100 there) shows.
    TcRecount::Okato(section.object);
    for (const char* column : {"privelege_mp", "privelege_scb", "privelege_sewage"}) {
        TcDbHelper::Exec(QStringLiteral("update [object] set [privelege_mp] = 0, [privelege_scb] = 0, "
                                        "[privelege_sewage] = 0, [pay_transport] = 5, [total] = 5 where [id_object] = ")
                         + QString::number(section.object));
        TcDbHelper::Exec(QStringLiteral("update [object] set [") + QString::fromLatin1(column)
                         + QStringLiteral("] = -10 where [id_object] = ") + QString::number(section.object));
        try {
            TcRecount::Okato(section.object);
            ADD_FAILURE() << column << " accepted";
        } catch (const TcError& e) {
            EXPECT_TRUE(e.Message().contains(QString::fromLatin1(column))) << e.Message().toStdString();
        }
        EXPECT_EQ(Double("object", "total", section.object, "id_object"), 5.0) << column;
        EXPECT_EQ(Double("object", "pay_transport", section.object, "id_object"), 5.0) << column;
    }
}

TEST_F(TcRecountTest, UndefinedLevelIsRefused)
{
    // Recount levels run from 0 (organisation) to 5 (site), so 6 and −1 lie on either side of the
    // valid range.
    EXPECT_THROW(TcRecount::Recount(section.org, 6), TcError);
    EXPECT_THROW(TcRecount::Recount(section.org, -1), TcError);
}

// Recount below one node: two OKTMO sections with sites of three kinds and a
// transport section, and a second organisation beside. Every row starts with
// a stale total of 999; a recounted row pays 1.
class TcRecountScopeTest : public CalcFixture
{
protected:
    void SetUp() override
    {
        CalcFixture::SetUp();
        // Two sections share one quarter of the first organisation, and a third sits under a
        // second organisation. Only the first section's nodes are kept.
        const Node quarter = AddQuarter(AddYear(AddOrg()));
        first = Populate(AddSection(quarter));
        Populate(AddSection(quarter));
        Populate(AddSection(AddQuarter(AddYear(AddOrg()))));
    }

    struct Sections
    {
        Node airSite, transportNv, wasteSite;
    };

    // Gives each kind of site two rows whose inputs make a recount write a total of 1, each
    // starting from the stale total 999.
    static Sections Populate(const Node& section)
    {
        Sections s;
        s.airSite = AddSite(AddNv(section, 1));
        s.transportNv = AddNv(section, 2);
        const Node waterSite = AddSite(AddNv(section, 3));
        s.wasteSite = AddSite(AddNv(section, 4));
        for (int i = 0; i < 2; ++i) {
            AddRow("atmosphere", s.airSite, {"fact_emmision", "ust_pdv", "norm_pay_pdv", "total"},
                   {"1", "1", "1", "999"});
            AddRow("transport", s.transportNv, {"fuel_fact", "norm_pay", "total"}, {"1", "1", "999"});
            AddRow("water", waterSite, {"fact_dump", "ust_pds", "norm_pay_pds", "total"}, {"1", "1", "1", "999"});
            AddRow("garbage", s.wasteSite, {"traff_formed", "lim", "norm_pay", "total"}, {"1", "1", "1", "999"});
        }
        return s;
    }

    static int Recounted(const char* table)
    {
        // Counts across the whole table, so rows outside the recounted scope must still read 999
        // for the counts to match.
        return Rows(QString::fromLatin1(table), QStringLiteral("where [total] = 1"));
    }

    // Every stored value of the row tables and the sections, as text.
    static QStringList Everything()
    {
        QStringList values;
        for (const char* table : {"atmosphere", "transport", "water", "garbage", "object"}) {
            const auto rows = TcDbHelper::Query(QStringLiteral("select * from [") + QString::fromLatin1(table)
                                                + QStringLiteral("] order by 1"));
            for (rows->First(); !rows->Eof(); rows->Next()) {
                for (int i = 0; i < rows->FieldCount(); ++i)
                    values << QString::fromLatin1(table) + QLatin1Char('.') + rows->FieldName(i) + QLatin1Char('=')
                                  + rows->Value(i).toString();
            }
        }
        return values;
    }

    static void Set(const QString& table, const QString& assignment, int id)
    {
        TcDbHelper::Exec(QStringLiteral("update [") + table + QStringLiteral("] set ") + assignment
                         + QStringLiteral(" where [id] = ") + QString::number(id));
    }

    static int FirstRow(const QString& table, const Node& site)
    {
        // The lowest row id on the site's object, giving a fixed row for tests to alter.
        return TcDbHelper::ScalarInteger(QStringLiteral("id"), QStringLiteral("select min([id]) as id from [") + table
                                                                   + QStringLiteral("] where [id_obj] = ")
                                                                   + QString::number(site.object));
    }

    Sections first;
};

TEST_F(TcRecountScopeTest, RecountReachesEveryRowBelowTheNodeOnly)
{
    const struct
    {
        const char* name;
        int level;
        int Node::*key;
        bool transportSection;
        int atmosphere, transport, water, garbage;
    } cases[] = {
        {"organisation", 0, &Node::org, false, 4, 4, 4, 4},
        {"year", 1, &Node::year, false, 4, 4, 4, 4},
        {"quarter", 2, &Node::quarter, false, 4, 4, 4, 4},
        {"OKTMO section", 3, &Node::object, false, 2, 2, 2, 2},
        {"air NV section", 4, &Node::type, false, 2, 0, 0, 0},
        {"transport NV section", 4, &Node::type, true, 0, 2, 0, 0},
        {"air site", 5, &Node::prom, false, 2, 0, 0, 0},
    };
    for (const auto& c : cases) {
        // The previous case left totals of 1, so every table is reset to 999 before the next
        // recount.
        TcDbHelper::Exec(QStringLiteral("update [atmosphere] set [total] = 999"));
        TcDbHelper::Exec(QStringLiteral("update [transport] set [total] = 999"));
        TcDbHelper::Exec(QStringLiteral("update [water] set [total] = 999"));
        TcDbHelper::Exec(QStringLiteral("update [garbage] set [total] = 999"));
        const Node& node = c.transportSection ? first.transportNv : first.airSite;
        TcRecount::Recount(node.*c.key, c.level);
        EXPECT_EQ(Recounted("atmosphere"), c.atmosphere) << c.name;
        EXPECT_EQ(Recounted("transport"), c.transport) << c.name;
        EXPECT_EQ(Recounted("water"), c.water) << c.name;
        EXPECT_EQ(Recounted("garbage"), c.garbage) << c.name;
    }
}

// A statement that fails after others have run (a waste payment beyond what
// the program carries to the kopeck) leaves every row and total as it was.
TEST_F(TcRecountScopeTest, FailureInTheMiddleLeavesEveryRowAsBefore)
{
    // 1E+11 × 1E+10 lies far beyond 10^12, so this one waste row fails after other statements of
    // the same recount have run.
    Set(QStringLiteral("garbage"), QStringLiteral("[norm_pay] = 1E+11, [traff_formed] = 1E+10, [lim] = 1E+10"),
        FirstRow(QStringLiteral("garbage"), first.wasteSite));
    const QStringList before = Everything();
    // Organisation, quarter and section levels all include the bad row, and each must restore
    // every value.
    for (int level : {0, 2, 3}) {
        const int id = level == 0 ? first.airSite.org : level == 2 ? first.airSite.quarter : first.airSite.object;
        EXPECT_ANY_THROW(TcRecount::Recount(id, level)) << level;
        EXPECT_EQ(Everything(), before) << level;
    }
}

// A value the recount cannot compute stops it before it writes anything, and
// the error names the table, the row and the column.
TEST_F(TcRecountScopeTest, UncomputableValueStopsTheRecount)
{
    const struct
    {
        const char* table;
        const char* column;
        const char* value;
    } cases[] = {
        {"atmosphere", "fact_emmision", "'1,5'"},
        {"atmosphere", "factor_infl", "'abc'"},
        {"atmosphere", "norm_pay_pdv", "9E+999"},
        {"transport", "fuel_fact", "''"},
        {"transport", "factor_ecol", "-9E+999"},
        {"water", "ust_pds", "'1 000'"},
        {"water", "factor_subst", "9E+999"},
        {"garbage", "traff_formed", "'1,5'"},
        {"garbage", "norm_pay", "9E+999"},
        {"garbage", "factor_place", "' '"},
        {"atmosphere", "fact_emmision", "1E+308"},
        {"water", "fact_dump", "1E-320"},
        {"garbage", "lim", "1E+12"},
        {"transport", "norm_pay", "-4.9E-324"},
    };
    for (const auto& c : cases) {
        const QString table = QString::fromLatin1(c.table);
        const Node& site = table == QLatin1String("transport") ? first.transportNv
                           : table == QLatin1String("garbage") ? first.wasteSite
                                                               : first.airSite;
        const int row = FirstRow(table, site);
        const QString column = QString::fromLatin1(c.column);
        const QString name = table + QLatin1Char('.') + column + QLatin1Char(' ') + QString::fromLatin1(c.value);
        TcDbHelper::Exec(QStringLiteral("update [") + table + QStringLiteral("] set [") + column
                         + QStringLiteral("] = ") + QString::fromLatin1(c.value) + QStringLiteral(" where [id] = ")
                         + QString::number(row));
        const QStringList before = Everything();
        try {
            // The quarter level covers the first section, where the altered row lies.
            TcRecount::Recount(site.quarter, 2);
            ADD_FAILURE() << name.toStdString() << ": recounted";
        } catch (const TcError& e) {
            // The message must contain the table, the column and the row id.
            for (const QString& part : {table, column, QString::number(row)})
                EXPECT_TRUE(e.Message().contains(part)) << name.toStdString() << ": " << e.Message().toStdString();
        }
        EXPECT_EQ(Everything(), before) << name.toStdString();
        // Setting the column back to 1 makes the row valid again, so the next case fails only on
        // its own value.
        TcDbHelper::Exec(QStringLiteral("update [") + table + QStringLiteral("] set [") + column
                         + QStringLiteral("] = 1 where [id] = ") + QString::number(row));
    }
}

TEST_F(TcRecountScopeTest, RecountOfAWasteSiteRunsThroughToTheWasteRows)
{
    // Level 5 with the waste site's prom must recount only that site's two garbage rows.
    TcRecount::Recount(first.wasteSite.prom, 5);
    EXPECT_EQ(Recounted("garbage"), 2);
    EXPECT_EQ(Recounted("atmosphere") + Recounted("transport") + Recounted("water"), 0);
}

} // namespace

// A payment or a section total of 10^12 roubles or more cannot be carried to
// the kopeck (money keeps 14 significant digits): the recount refuses it,
// naming the row and the column, and changes nothing.
TEST_F(TcRecountScopeTest, AmountsBeyondTheKopeckAreRefused)
{
    const struct
    {
        const char* name;
        const char* table;
        const char* assignment;
        const char* reset;
        const char* column;
        bool section;
    } cases[] = {
        {"air payment", "atmosphere", "[fact_emmision] = 1000000, [ust_pdv] = 1000000, [norm_pay_pdv] = 1000000",
         "[fact_emmision] = 1, [ust_pdv] = 1, [norm_pay_pdv] = 1", "pay_pdv", false},
        {"water payment", "water", "[fact_dump] = 2000000, [ust_pds] = 2000000, [norm_pay_pds] = 500000",
         "[fact_dump] = 1, [ust_pds] = 1, [norm_pay_pds] = 1", "pay_pds", false},
        {"fuel payment", "transport", "[fuel_fact] = 100000000, [norm_pay] = 10000", "[fuel_fact] = 1, [norm_pay] = 1",
         "total", false},
        // Two rows of 6 · 10^11 each.
        {"section total", "atmosphere", "[fact_emmision] = 1000000, [ust_pdv] = 1000000, [norm_pay_pdv] = 600000",
         "[fact_emmision] = 1, [ust_pdv] = 1, [norm_pay_pdv] = 1", "pdv", true},
    };
    for (const auto& c : cases) {
        const QString table = QString::fromLatin1(c.table);
        const Node& site = table == QLatin1String("transport") ? first.transportNv : first.airSite;
        // The condition covers every row on the site's object, so both of its rows get the
        // assignment and, later, the reset.
        const QString rows = QStringLiteral(" where [id_obj] = ") + QString::number(site.object);
        TcDbHelper::Exec(QStringLiteral("update [") + table + QStringLiteral("] set ")
                         + QString::fromLatin1(c.assignment) + rows);
        // For the section case the rows are recounted first, each within range at 6 · 10^11, so
        // only Okato's sum of 1.2 · 10^12 fails.
        if (c.section)
            TcRecount::Recount(site.object, 3);
        const QStringList before = Everything();
        // The error must name the section's object id for the section case, and otherwise the
        // first row's id.
        const QString row = c.section ? QString::number(site.object) : QString::number(FirstRow(table, site));
        try {
            if (c.section)
                TcRecount::Okato(site.object);
            else
                TcRecount::Recount(site.quarter, 2);
            ADD_FAILURE() << c.name << ": recounted";
        } catch (const TcError& e) {
            // Besides the column and the id, the message must carry the phrase about the kopeck.
            for (const QString& part : {QString::fromLatin1(c.column), row, QStringLiteral("до копейки")})
                EXPECT_TRUE(e.Message().contains(part)) << c.name << ": " << e.Message().toStdString();
        }
        EXPECT_EQ(Everything(), before) << c.name;
        TcDbHelper::Exec(QStringLiteral("update [") + table + QStringLiteral("] set ") + QString::fromLatin1(c.reset)
                         + rows);
    }
}

// Another program writing to the data file: the recount waits for it and
// succeeds once it lets go; while it holds on, the user is told in Russian
// that the file is in use, and the statement goes to the log only.
TEST_F(TcRecountTest, WaitsForAnotherWriterAndSaysWhenItHoldsOn)
{
    const QStringList input{"fuel_fact",      "norm_pay",    "factor_ecol", "addit_factor2",
                            "addit_factor12", "factor_infl", "total"};
    const int row = AddRow("transport", transport, input, Numbers({2, 3, 1, 1, 1, 1, 0}));
    // A second connection to the same data file, acting as another program.
    JetDatabase other(Path(TcDbHelper::DataFileName()));
    // An open transaction with an update keeps that connection's write lock until Rollback.
    const auto holdWriteLock = [&] {
        other.BeginTransaction();
        other.Exec(QStringLiteral("update [org] set [name] = \"другая программа\""));
    };

    holdWriteLock();
    // The lock is released after 300 ms, so Recount passes only if it waits instead of failing at
    // once.
    std::thread release([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        other.Rollback();
    });
    EXPECT_NO_THROW(TcRecount::Recount(section.org, 0));
    release.join();
    // 2 × 3 with all factors 1 gives 6, proving the recount ran after the wait.
    EXPECT_NEAR(Double("transport", "total", row), 6, 1e-9);

    // This time nothing releases the lock until Recount has thrown, which exercises the failure
    // path.
    holdWriteLock();
    QString shown;
    try {
        TcRecount::Recount(section.org, 0);
    } catch (const std::exception& error) {
        // Report turns the exception into the text the user would see.
        shown = TcDbFailure::Report(error);
    }
    other.Rollback();
    // The user sees only this message with no database wording, while the engine's own text goes
    // to error.log.
    EXPECT_EQ(shown, QStringLiteral("Файл данных занят другой программой (например, второй копией Tundravis или "
                                    "командной строкой). Закройте её или дождитесь окончания её работы и повторите "
                                    "действие."));
    const QString log = ReadFile(QStringLiteral("error.log"));
    EXPECT_TRUE(log.contains(QStringLiteral("database is locked"))) << log.toStdString();
}
