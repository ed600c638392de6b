/*
 * Tests the `cascade` command line on a waste site, with all data set up through the `sql`
 * command. The output is checked in three cases: the warnings printed for earlier quarters with
 * the rows they rewrite, the error line for a site tied to no fixed object, and argument or lookup
 * errors. Lookup failures exit with 1 and bad arguments exit with 2, both writing only to the
 * error stream.
 */
#include "cli/CliDatabaseTest.h"

#include <QLocale>

namespace {

// The fixed waste object "Полигон" with a site in the first and second
// quarters of 2018, set up through the command line, and a third site in the
// second quarter that is tied to no fixed object. The first quarter placed
// 4 t under a limit of 10 but stores 3.5 in column 7; the second places 8 t:
// 10 within the limit since the start of the year and 2 above it.
class CliCascadeTest : public CliDatabaseTest
{
protected:
    void SetUp() override
    {
        CliDatabaseTest::SetUp();
        // If `init` failed in the base setup, the inserts below would only add noise.
        if (HasFatalFailure())
            return;
        const QString money = SectionMoney();
        const QString zeros = SectionZeros();
        // Shared start of the two waste rows, which differ only in their values.
        const QString garbage = QStringLiteral(
            "insert into [garbage] ([id_org], [id_year], [id_quarter], [id_obj], [id_type], [id_prom], [name], [fkko], "
            "[traff_formed], [placed], [lim], [fact_lim], [fact_overlim], [norm_pay], [factor_norm_pay]) values ");
        // Ids follow insertion order, and the later rows and the tests rely on them. The quarters
        // are 1 and 2. The `type_nv` rows are 1 (first quarter, num 4), 2 (second quarter, num 4)
        // and 3 (second quarter, num 1). Site 1 is the first quarter's, site 2 the second
        // quarter's, both under fixed object 1. Site 3 has no fixed object, and site 4 hangs under
        // type 3.
        const CliRun run = Sql(
            {"insert into [org] ([name]) values (\"Организация\")",
             "insert into [year] ([id_org], [year]) values (1, 2018)",
             "insert into [quarter] ([id_org], [id_year], [quarter]) values (1, 1, \"1 кв\")",
             "insert into [quarter] ([id_org], [id_year], [quarter]) values (1, 1, \"2 кв\")",
             "insert into [object] ([id_org], [id_year], [id_quarter], " + money + ") values (1, 1, 1, " + zeros + ")",
             "insert into [object] ([id_org], [id_year], [id_quarter], " + money + ") values (1, 1, 2, " + zeros + ")",
             "insert into [type_nv] ([id_org], [id_year], [id_quarter], [id_object], [num]) values (1, 1, 1, 1, 4)",
             "insert into [type_nv] ([id_org], [id_year], [id_quarter], [id_object], [num]) values (1, 1, 2, 2, 4)",
             "insert into [type_nv] ([id_org], [id_year], [id_quarter], [id_object], [num]) values (1, 1, 2, 2, 1)",
             "insert into [prom_s] ([id_org], [type], [name]) values (1, 4, \"Полигон\")",
             "insert into [prom] ([id_org], [id_year], [id_quarter], [id_object], [id_type], [id_prom_s], [name]) "
             "values (1, 1, 1, 1, 1, 1, \"Площадка\")",
             "insert into [prom] ([id_org], [id_year], [id_quarter], [id_object], [id_type], [id_prom_s], [name]) "
             "values (1, 1, 2, 2, 2, 1, \"Площадка\")",
             "insert into [prom] ([id_org], [id_year], [id_quarter], [id_object], [id_type], [name]) "
             "values (1, 1, 2, 2, 2, \"Без объекта\")",
             "insert into [prom] ([id_org], [id_year], [id_quarter], [id_object], [id_type], [name]) "
             "values (1, 1, 2, 2, 3, \"Воздух\")",
             garbage + "(1, 1, 1, 1, 1, 1, \"Навоз\", \"11251001333\", 4, 4, 10, 3.5, 0, 100, 5)",
             garbage + "(1, 1, 2, 2, 2, 2, \"Навоз\", \"11251001333\", 8, 8, 10, 0, 0, 100, 5)"});
        ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    }
};

TEST_F(CliCascadeTest, PrintsTheMessagesAndWritesTheRows)
{
    // Recounting site 2 walks back through the year, so the first quarter is checked too.
    const CliRun run = Cli({"cascade", "--dir", Dir(), "--site", "2"});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    // The messages' numbers have the user's separator (the program runs
    // under the tests' locale).
    EXPECT_EQ(run.out,
              "Наименование объекта НВ: \"Полигон\"\n"
              "Наименование расчета: \"Площадка\" (за 2 кв. 2018 г.)\n"
              "1 квартал.\n"
              "  [ 1 ] 11251001333 (Навоз)\n"
              "    [Предупреждение] Для вещества \"Навоз\" в 1 квартале неправильно определено значение поля 7. "
              "У Вас установлено значение 3"
                  + QLocale::system().decimalPoint()
                  + "5, правильное значение 4.\n"
                    "problems: yes\n");
    // The warning goes to standard output with the summary line. The first quarter's wrong 3.5 is
    // reported but stays stored, with no total. The second quarter's limit share uses the true 4
    // t: 10 − 4 = 6, not 10 − 3.5.
    EXPECT_TRUE(run.err.isEmpty());
    // 8 t: 6 within the limit, 2 above; 6 × 100 + 2 × 100 × 5 = 1600.
    EXPECT_EQ(Cli({"sql", "--dir", Dir(),
                   "select [id], [fact_lim], [fact_overlim], [incl_lim], [incl_overlim], [total] "
                   "from [garbage] order by [id]"})
                  .out,
              "id\tfact_lim\tfact_overlim\tincl_lim\tincl_overlim\ttotal\n"
              "1\t3.5\t0\t0\t0\t\n"
              "2\t10\t2\t6\t2\t1600\n");
}

TEST_F(CliCascadeTest, SiteWithoutFixedObjectPrintsTheErrorLine)
{
    // A site with no fixed object is not a command error: the command exits with 0 and reports the
    // problem on standard output.
    const CliRun run = Cli({"cascade", "--dir", Dir(), "--site", "3"});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_EQ(run.out, "[Ошибка] Выбранный расчет не привязан к объекту НВ. Действие прервано. Необходимо привязать "
                       "расчет к объекту НВ с помощью \"Менеджера объектов\".\n"
                       "problems: yes\n");
}

TEST_F(CliCascadeTest, ErrorsGoToTheErrorStream)
{
    const struct
    {
        const char* name;
        QStringList args;
        int exitCode;
        const char* message;
    } cases[] = {
        {"unknown site", {"--site", "99"}, 1, "Объект размещения отходов с ключом 99 не найден"},
        {"not a waste site", {"--site", "4"}, 1, "Объект размещения отходов с ключом 4 не найден"},
        {"no site", {}, 2, "Не указан параметр --site"},
        {"not a number", {"--site", "x"}, 2, "Параметр --site должен быть целым числом, а не «x»"},
    };
    for (const auto& c : cases) {
        const CliRun run = Cli(QStringList{"cascade", "--dir", Dir()} + c.args);
        EXPECT_EQ(run.exitCode, c.exitCode) << c.name;
        // Only the start is compared, since the message may go on.
        EXPECT_TRUE(run.err.startsWith(QString::fromUtf8(c.message))) << c.name << ": " << run.err.toStdString();
        EXPECT_TRUE(run.out.isEmpty()) << c.name;
    }
}

} // namespace
