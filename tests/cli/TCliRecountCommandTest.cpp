/*
 * Checks the recount command, which recomputes the payment rows of a quarter or of one node and
 * the money totals of their sections. The fixture builds through the sql command one quarter with
 * two sections, five type rows and four sites, and one row each in the atmosphere, transport,
 * water and garbage tables, plus a second garbage row in the second section. Tests then read the
 * tables back as tab-separated text and compare them with hand-worked figures. Other tests check
 * error messages and exit codes, that a failing recount writes nothing, and that a folder without
 * a proper data database is refused.
 */
#include "cli/CliDatabaseTest.h"

#include <QFile>
#include <QFileInfo>

namespace {

// A quarter with two OKTMO sections, set up through the command line. The
// first section has one row of each kind; the second one waste row and a
// relief of 100. Figures as a clerk works them out:
//   air 10 t over ПДВ 4 + ВСВ 3: 4 × 100 + 3 × 500 + 3 × 500 × 5 = 9400;
//   transport 12,5 × 1,6 × 2 × 1,2 × 2,33 = 111,84;
//   water 10 over 4 + 3: 4 × 20 + 3 × 100 + 3 × 100 × 5 = 1880;
//   waste 10 at limit 6: 6 × 100 + 4 × 100 × 5 = 2600; in the second
//   section 1 t at limit 2 with 0,125 per tonne: 0,125 rounds up to 0,13.
class CliRecountTest : public CliDatabaseTest
{
protected:
    void SetUp() override
    {
        CliDatabaseTest::SetUp();
        if (HasFatalFailure())
            return;
        // The object inserts give 14 values after the three keys, so SectionMoney must name 14
        // columns in that order; the relief of 100 is the 11th value of the second section.
        const QString money = SectionMoney();
        const CliRun run = Sql(
            {"insert into [org] ([name]) values (\"Организация\")",
             "insert into [year] ([id_org], [year]) values (1, 2018)",
             "insert into [quarter] ([id_org], [id_year], [quarter]) values (1, 1, \"1 кв\")",
             "insert into [object] ([id_org], [id_year], [id_quarter], " + money
                 + ") values (1, 1, 1, 0, 0, 0, 0, 0, "
                   "0, 0, 0, 0, 0, 0, 0, 0, 0)",
             "insert into [object] ([id_org], [id_year], [id_quarter], " + money
                 + ") values (1, 1, 1, 0, 0, 0, 0, 0, "
                   "0, 0, 0, 0, 0, 100, 0, 0, 0)",
             "insert into [type_nv] ([id_org], [id_year], [id_quarter], [id_object], [num]) values (1, 1, 1, 1, 1)",
             "insert into [type_nv] ([id_org], [id_year], [id_quarter], [id_object], [num]) values (1, 1, 1, 1, 2)",
             "insert into [type_nv] ([id_org], [id_year], [id_quarter], [id_object], [num]) values (1, 1, 1, 1, 3)",
             "insert into [type_nv] ([id_org], [id_year], [id_quarter], [id_object], [num]) values (1, 1, 1, 1, 4)",
             "insert into [type_nv] ([id_org], [id_year], [id_quarter], [id_object], [num]) values (1, 1, 1, 2, 4)",
             "insert into [prom] ([id_org], [id_year], [id_quarter], [id_object], [id_type]) values (1, 1, 1, 1, 1)",
             "insert into [prom] ([id_org], [id_year], [id_quarter], [id_object], [id_type]) values (1, 1, 1, 1, 3)",
             "insert into [prom] ([id_org], [id_year], [id_quarter], [id_object], [id_type]) values (1, 1, 1, 1, 4)",
             "insert into [prom] ([id_org], [id_year], [id_quarter], [id_object], [id_type]) values (1, 1, 1, 2, 5)",
             "insert into [atmosphere] ([id_org], [id_year], [id_quarter], [id_obj], [id_type], [id_prom], "
             "[fact_emmision], [ust_pdv], [ust_vsv], [norm_pay_pdv], [norm_pay_vsv], [factor_norm], [factor_gas]) "
             "values (1, 1, 1, 1, 1, 1, 10, 4, 3, 100, 500, 5, 1)",
             "insert into [transport] ([id_org], [id_year], [id_quarter], [id_obj], [id_type], [fuel_fact], "
             "[norm_pay], [factor_ecol], [addit_factor12], [factor_infl], [total]) "
             "values (1, 1, 1, 1, 2, 12.5, 1.6, 2, 1.2, 2.33, 0)",
             "insert into [water] ([id_org], [id_year], [id_quarter], [id_obj], [id_type], [id_prom], [fact_dump], "
             "[ust_pds], [ust_vss], [norm_pay_pds], [norm_pay_vss], [factor_norm_pay]) "
             "values (1, 1, 1, 1, 3, 2, 10, 4, 3, 20, 100, 5)",
             "insert into [garbage] ([id_org], [id_year], [id_quarter], [id_obj], [id_type], [id_prom], "
             "[traff_formed], [lim], [norm_pay], [factor_norm_pay]) values (1, 1, 1, 1, 4, 3, 10, 6, 100, 5)",
             "insert into [garbage] ([id_org], [id_year], [id_quarter], [id_obj], [id_type], [id_prom], "
             "[traff_formed], [lim], [norm_pay], [factor_norm_pay]) values (1, 1, 1, 2, 5, 4, 1, 2, 0.125, 5)"});
        ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    }

    // Returns only the standard output of the sql command, so a failed query shows up as a
    // mismatch.
    QString Select(const QString& statement) { return Cli({"sql", "--dir", Dir(), statement}).out; }

    QString Sections()
    {
        // Ordered by id_object so the rows of both sections always come in the same order.
        return Select("select [id_object], [pdv], [vsv], [slv], [pay_transport], [pds], [vss], [sls], [garbage_lim], "
                      "[garbage_overlim], [sum_noprivelege], [kbk1], [kbk2], [kbk3], [kbk4], [total] from [object] "
                      "order by [id_object]");
    }

    static QString SectionsHeader()
    {
        return "id_object\tpdv\tvsv\tslv\tpay_transport\tpds\tvss\tsls\tgarbage_lim\tgarbage_overlim\t"
               "sum_noprivelege\tkbk1\tkbk2\tkbk3\tkbk4\ttotal\n";
    }
};

TEST_F(CliRecountTest, AQuarterIsRecountedWithItsSectionTotals)
{
    // Recount prints nothing on success; the results are only in the tables.
    const CliRun run = Cli({"recount", "--dir", Dir(), "--quarter", "1"});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_TRUE(run.out.isEmpty());
    // Section 1: pdv 4 × 100 = 400, vsv 3 × 500 = 1500, slv 1500 × 5 = 7500, pds 80, vss 300, sls
    // 1500, garbage 600 and 2000; the sum 9400 + 111,84 + 1880 + 2600 = 13991,84. Section 2:
    // garbage 0,13, but its relief of 100 exceeds the sum and its total is 0.
    EXPECT_EQ(
        Sections(),
        SectionsHeader()
            + "1\t400\t1500\t7500\t111.84\t80\t300\t1500\t600\t2000\t13991.84\t9400\t111.84\t1880\t2600\t13991.84\n"
              "2\t0\t0\t0\t0\t0\t0\t0\t0.13\t0\t0.13\t0\t0\t0\t0.13\t0\n");
    EXPECT_EQ(Select("select [id], [incl_pdv], [incl_vsv], [incl_slv], [total] from [atmosphere]"),
              "id\tincl_pdv\tincl_vsv\tincl_slv\ttotal\n1\t4\t3\t3\t9400\n");
    // The second garbage row lies wholly within its limit of 2: 1 placed, 1 within limit, 0 over.
    EXPECT_EQ(Select("select [id], [placed], [incl_lim], [incl_overlim], [total] from [garbage] order by [id]"),
              "id\tplaced\tincl_lim\tincl_overlim\ttotal\n1\t10\t6\t4\t2600\n2\t1\t1\t0\t0.13\n");
}

// A site: its rows only, and the totals of its own section.
TEST_F(CliRecountTest, ASiteIsRecountedWithItsSection)
{
    // Site 3 is the garbage site of section 1, so only that row is counted: 600 + 2000 = 2600 in
    // kbk4 and the total, other budget codes 0.
    const CliRun run = Cli({"recount", "--dir", Dir(), "--level", "5", "--id", "3"});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_EQ(Sections(), SectionsHeader()
                              + "1\t0\t0\t0\t0\t0\t0\t0\t600\t2000\t2600\t0\t0\t0\t2600\t2600\n"
                                // untouched: the budget-code totals were never computed
                                "2\t0\t0\t0\t0\t0\t0\t0\t0\t0\t0\t\t\t\t\t0\n");
}

TEST_F(CliRecountTest, ErrorsGoToTheErrorStream)
{
    const struct
    {
        const char* name;
        QStringList args;
        int exitCode;
        const char* message;
    } cases[] = {
        {"unknown node", {"--level", "4", "--id", "99"}, 1, "Узел уровня 4 (раздел НВ) с ключом 99 не найден"},
        {"unknown quarter", {"--quarter", "7"}, 1, "Узел уровня 2 (квартал) с ключом 7 не найден"},
        {"level out of range", {"--level", "6", "--id", "1"}, 2, "Уровень должен быть от 0 до 5"},
        {"both forms", {"--quarter", "1", "--level", "2"}, 2, "Укажите либо --level и --id, либо --quarter"},
        {"not a number", {"--level", "2", "--id", "x"}, 2, "Параметр --id должен быть целым числом, а не «x»"},
    };
    // Each case checks the exit code, that the message starts the error stream and that nothing
    // goes to standard output.
    for (const auto& c : cases) {
        const CliRun run = Cli(QStringList{"recount", "--dir", Dir()} + c.args);
        EXPECT_EQ(run.exitCode, c.exitCode) << c.name;
        EXPECT_TRUE(run.err.startsWith(QString::fromUtf8(c.message))) << c.name << ": " << run.err.toStdString();
        EXPECT_TRUE(run.out.isEmpty()) << c.name;
    }
}

// A number column holding text: exit 1 with the table, row and column named,
// and nothing written (the rows and totals are still the uncounted ones).
TEST_F(CliRecountTest, AValueThatCannotBeComputedIsAnErrorAndWritesNothing)
{
    // A text value with a decimal comma in a number column of water row 1.
    ASSERT_EQ(Cli({"sql", "--dir", Dir(), "update [water] set [norm_pay_pds] = '1,5' where [id] = 1"}).exitCode, 0);
    // Sections, atmosphere and water are captured before the run so any partial write by the
    // failing recount is detected.
    const QString before = Sections() + Select("select * from [atmosphere]") + Select("select * from [water]");
    const CliRun run = Cli({"recount", "--dir", Dir(), "--quarter", "1"});
    EXPECT_EQ(run.exitCode, 1);
    // The error must name the table, the row id, the column and the offending value.
    for (const char* part : {"[water]", "1", "[norm_pay_pds]", "1,5"})
        EXPECT_TRUE(run.err.contains(QString::fromUtf8(part))) << run.err.toStdString();
    EXPECT_EQ(Sections() + Select("select * from [atmosphere]") + Select("select * from [water]"), before);
}

TEST_F(CliRecountTest, AFolderWithoutADataDatabaseIsAnError)
{
    QTemporaryDir empty;
    // A temporary folder without object.dll must be reported, not turned into a new data database.
    const CliRun run = Cli({"recount", "--dir", empty.path(), "--quarter", "1"});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_TRUE(run.err.startsWith(QStringLiteral("Файл данных"))) << run.err.toStdString();
    EXPECT_FALSE(QFile::exists(empty.filePath(QStringLiteral("object.dll"))));
}

// A data file without the data layout: the command says so instead of
// failing on its first table, and the file is left as it was.
TEST_F(CliRecountTest, AFileThatIsNotADataDatabaseIsAnError)
{
    const struct
    {
        const char* name;
        QByteArray content;
    } cases[] = {
        {"empty file", QByteArray()},
        {"text file", QByteArray("not a database at all, just some text that is long enough\n")},
    };
    for (const auto& c : cases) {
        QTemporaryDir dir;
        QFile data(dir.filePath(QStringLiteral("object.dll")));
        ASSERT_TRUE(data.open(QIODevice::WriteOnly));
        data.write(c.content);
        data.close();
        // Both an empty file and a text file must be refused as not a data database.
        const CliRun run = Cli({"recount", "--dir", dir.path(), "--quarter", "1"});
        EXPECT_EQ(run.exitCode, 1) << c.name;
        EXPECT_TRUE(run.err.contains(QStringLiteral("не является базой данных программы")))
            << c.name << ": " << run.err.toStdString();
        // The file size must stay as written, so the command neither creates a database in it nor
        // truncates it.
        EXPECT_EQ(QFileInfo(data).size(), c.content.size()) << c.name;
    }
    QTemporaryDir foreign;
    // A database made by init with its org table dropped is still refused, so the check looks at
    // the tables, not only at the file format.
    ASSERT_EQ(Cli({"init", "--dir", foreign.path()}).exitCode, 0);
    ASSERT_EQ(Cli({"sql", "--dir", foreign.path(), "DROP TABLE [org]"}).exitCode, 0);
    const CliRun run = Cli({"recount", "--dir", foreign.path(), "--quarter", "1"});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_TRUE(run.err.contains(QStringLiteral("не является базой данных программы"))) << run.err.toStdString();
}

} // namespace
