#include "cli/CliDatabaseTest.h"
#include "support/CLibraryLocale.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>

namespace {

// A quarter 3 of 2016 (a second correction) with one OKTMO section, one air
// site and one substance row, set up through the command line; the
// organisation's agency (1) has the code 72 in the reference database.
class CliExportTest : public CliDatabaseTest
{
protected:
    void SetUp() override
    {
        CliDatabaseTest::SetUp();
        if (HasFatalFailure())
            return;
        const CliRun run = Sql({
            "insert into [org] ([name], [inn], [kpp], [oktmo], [address_index], [address_region], [address_street], "
            "[type], [uuid], [id_agency]) values (\"Организация\", \"7203000001\", \"720301001\", \"71701000\", "
            "\"625000\", \"г. Тюмень\", \"ул. Республики, 1\", \"org\", \"a0000000000000000000000000000001\", 1)",
            "insert into [year] ([id_org], [year]) values (1, 2016)",
            "insert into [quarter] ([id_org], [id_year], [quarter], [perv_corr], [num_corr]) values (1, 1, \"3 кв\", "
            "-1, 2)",
            "insert into [quarter] ([id_org], [id_year], [quarter]) values (1, 1, \"4 кв\")",
            "insert into [object] ([id_org], [id_year], [id_quarter], [oktmo], [sum_noprivelege], [pdv], [vsv], [slv], "
            "[pay_transport], [pds], [vss], [sls], [garbage_lim], [garbage_overlim], [privelege_mp], [privelege_scb], "
            "[privelege_sewage], [total]) values (1, 1, 1, \"71701000\", 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0)",
            "insert into [type_nv] ([id_org], [id_year], [id_quarter], [id_object], [num]) values (1, 1, 1, 1, 1)",
            "insert into [prom] ([id_org], [id_year], [id_quarter], [id_object], [id_type], [uuid]) values (1, 1, 1, "
            "1, 1, \"e0000000000000000000000000000001\")",
            "insert into [atmosphere] ([id_org], [id_year], [id_quarter], [id_obj], [id_type], [id_prom], "
            "[fact_emmision], [factor_gas], [pay_pdv], [total]) values (1, 1, 1, 1, 1, 1, 2.5, 1, 1234.5, 1234.5)",
        });
        ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
        const CliRun agency = Cli({"sql", "--dir", Dir(), "--ref", "update [rpn] set [rpn_code] = 72 where [id] = 1"});
        ASSERT_EQ(agency.exitCode, 0) << agency.err.toStdString();
    }

    CliRun Export(const QString& quarter, const QString& format = "xml")
    {
        return Cli({"export", "--dir", Dir(), "--quarter", quarter, "--format", format, "--reports", Reports()});
    }

    QString Reports() const { return Dir() + "/out"; }
    QString QuarterFolder(int quarter) const { return Reports() + "/Отчеты/2016/" + QString::number(quarter) + " кв/"; }
};

TEST_F(CliExportTest, WritesTheXmlReportAndPrintsItsPath)
{
    const CliRun run = Export("1");
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    const QString path = QuarterFolder(3) + "РСЧ 7203000001-720301001-2016-3 кв-1-2.xml";
    EXPECT_EQ(run.out, QDir::toNativeSeparators(path) + "\n");
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QString xml = QString::fromUtf8(file.readAll());
    EXPECT_TRUE(xml.startsWith("<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<DATA_PACKET_NI Version=\"1.4\""));
    EXPECT_TRUE(xml.contains("<S_PAY>1234.5</S_PAY>")); // the section was recounted first
    EXPECT_TRUE(xml.contains("<S_AIRPDV>1234.50</S_AIRPDV>"));
    EXPECT_TRUE(xml.contains(" RPN_TO=\"72\" "));
}

// The workbook template is found beside the program: the working directory has none.
TEST_F(CliExportTest, WritesTheKbkWorkbookAndPrintsItsPath)
{
    ASSERT_EQ(Sql({"update [object] set [kbk1] = 1234.5, [kbk4] = 0.125"}).exitCode, 0);
    const CliRun run = Export("1", "kbk");
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    const QString path = QuarterFolder(3) + "КБК 7203000001-720301001.xlsx";
    EXPECT_EQ(run.out, QDir::toNativeSeparators(path) + "\n");
    EXPECT_EQ(QDir(QuarterFolder(3)).entryList(QDir::Files), QStringList{"КБК 7203000001-720301001.xlsx"});
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_TRUE(file.readAll().startsWith("PK\x03\x04"));
}

TEST_F(CliExportTest, WritesThePrintableCalculationAndPrintsItsPath)
{
    const CliRun run = Export("1", "print");
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    const QString path = QuarterFolder(3) + "Расчет 7203000001-720301001-2016-3 кв.xlsx";
    EXPECT_EQ(run.out, QDir::toNativeSeparators(path) + "\n");
    EXPECT_EQ(QDir(QuarterFolder(3)).entryList(QDir::Files), QStringList{QFileInfo(path).fileName()});
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_TRUE(file.readAll().startsWith("PK\x03\x04"));
}

// Under the users' locale, which Qt hands to the C library, the workbook's
// numbers still have a point: "<v>1234.5</v>", never "<v>1234,5</v>".
TEST_F(CliExportTest, PrintableCalculationHasPointsUnderTheRussianLocale)
{
    if (!CLibraryLocale(CLibraryLocale::kRussian).Active())
        GTEST_SKIP() << "the system lacks the locale " << CLibraryLocale::kRussian;
    const QByteArray saved = qgetenv("LC_ALL");
    qputenv("LC_ALL", CLibraryLocale::kRussian);
    const CliRun run = Export("1", "print");
    qputenv("LC_ALL", saved);
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    QProcess unzip;
    unzip.start("unzip", {"-p", run.out.trimmed(), "xl/worksheets/*.xml"});
    ASSERT_TRUE(unzip.waitForFinished(60000));
    const QString sheets = QString::fromUtf8(unzip.readAllStandardOutput());
    EXPECT_TRUE(sheets.contains("<v>1234.5</v>")) << sheets.toStdString();
    EXPECT_FALSE(sheets.contains("<v>1234,5</v>"));
}

// The fixture's section has an air section only: the report set skips the
// water packets' rows instead of failing on the missing water section.
TEST_F(CliExportTest, WritesTheReportSetAsArchiveAndAsFolder)
{
    CliRun run = Export("1", "tdv");
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    const QString archive = QuarterFolder(3) + "НВОС 7203000001-720301001-2016-3 кв-1-2.tdv";
    EXPECT_EQ(run.out, QDir::toNativeSeparators(archive) + "\n");
    EXPECT_TRUE(QFile::exists(archive));

    run = Export("1", "dir");
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    const QString folder = QuarterFolder(3) + "XML 7203000001-720301001-1-2/";
    EXPECT_TRUE(QFile::exists(folder + "TableList.inf"));
    EXPECT_TRUE(QFile::exists(folder + "Water_obj_info.xml"));
}

TEST_F(CliExportTest, RefusedReportsGiveTheCheckMessage)
{
    // Quarter 2 has no OKTMO section.
    CliRun run = Export("2");
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.err, "В расчете за 4 квартал 2016 года отсутствуют данные.\n");

    ASSERT_EQ(Sql({"update [org] set [address_index] = \"\""}).exitCode, 0);
    run = Export("1");
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.err, "Необходимо указать поля «Индекс» на уровне «Данные по организации»\n");
    EXPECT_EQ(run.out, "");
    EXPECT_TRUE(QDir(QuarterFolder(3)).isEmpty());

    // No agency chosen.
    ASSERT_EQ(Sql({"update [org] set [address_index] = \"625000\", [id_agency] = 36"}).exitCode, 0);
    run = Export("1");
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_TRUE(run.err.startsWith("Не выбран территориальный орган Росприроднадзора.")) << run.err.toStdString();
    EXPECT_TRUE(QDir(QuarterFolder(3)).isEmpty());

    // An agency the reference database has no code for: written, with a warning.
    ASSERT_EQ(Sql({"update [org] set [id_agency] = 2"}).exitCode, 0);
    run = Export("1");
    EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_TRUE(run.err.startsWith("В справочнике программы нет кода территориального органа «Верхне-Волжское "))
        << run.err.toStdString();
    QFile written(run.out.trimmed());
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    EXPECT_TRUE(written.readAll().contains(" RPN_TO=\"0\" "));
}

// Writes that fail for want of room (a file size limit) make the export
// fail with the system's reason and leave no truncated report. The limits
// leave room for the database's journal; the database file itself is not
// written, as the recounted totals go with the failed export. The federal
// report is smaller than the journal: its writer's test injects the fault.
TEST_F(CliExportTest, FailedWritesGiveExitCodeOneAndLeaveNoReport)
{
    const struct
    {
        const char* format;
        rlim_t limit;
        const char* report; // in the quarter folder
    } cases[] = {
        {"tdv", 10 * 1024, "НВОС 7203000001-720301001-2016-3 кв-1-2.tdv"},
        {"dir", 6 * 1024, "XML 7203000001-720301001-1-2/TableList.inf"},
        {"kbk", 4 * 1024, "КБК 7203000001-720301001.xlsx"},
    };
    for (const auto& c : cases) {
        const CliRun run = RunCli(
            {"export", "--dir", Dir(), "--quarter", "1", "--format", c.format, "--reports", Reports()}, Dir(), c.limit);
        EXPECT_EQ(run.exitCode, 1) << c.format;
        EXPECT_TRUE(run.err.contains("файл слишком велик")) << c.format << ": " << run.err.toStdString();
        EXPECT_EQ(run.out, "") << c.format;
        EXPECT_FALSE(QFileInfo::exists(QuarterFolder(3) + c.report)) << c.format;
    }
}

// An ИНН or КПП that is no number never becomes a path.
TEST_F(CliExportTest, CodesThatAreNoNumbersAreRefused)
{
    const struct
    {
        const char* column;
        const char* value;
        const char* format;
    } cases[] = {{"inn", "../../x", "dir"}, {"inn", "../../x", "xml"}, {"kpp", "/../y", "tdv"}, {"kpp", "1\n2", "kbk"}};
    for (const auto& c : cases) {
        ASSERT_EQ(Sql({QStringLiteral("update [org] set [inn] = \"7203000001\", [kpp] = \"720301001\""),
                       QStringLiteral("update [org] set [%1] = \"%2\"").arg(c.column, c.value)})
                      .exitCode,
                  0);
        const CliRun run = Export("1", c.format);
        EXPECT_EQ(run.exitCode, 1) << c.value;
        EXPECT_TRUE(run.err.contains(QString::fromUtf8(c.value))) << run.err.toStdString();
        EXPECT_EQ(run.out, "");
        EXPECT_FALSE(QFileInfo::exists(Reports())) << c.value;
        EXPECT_FALSE(QFileInfo::exists(Dir() + "/x")) << c.value;
    }
}

TEST_F(CliExportTest, AnExportThatFailsGivesItsError)
{
    // The first through the engine directly, the second through the storage facade.
    for (const char* table : {"water", "object"}) {
        ASSERT_EQ(Sql({QStringLiteral("DROP TABLE [%1]").arg(table)}).exitCode, 0);
        const CliRun run = Export("1");
        EXPECT_EQ(run.exitCode, 1);
        EXPECT_TRUE(run.err.contains(QStringLiteral("no such table: ") + table)) << run.err.toStdString();
        EXPECT_TRUE(QDir(QuarterFolder(3)).isEmpty());
    }
}

TEST_F(CliExportTest, CommandLineErrors)
{
    EXPECT_EQ(Export("1", "pdf").exitCode, 2);
    EXPECT_EQ(Cli({"export", "--dir", Dir(), "--format", "xml"}).exitCode, 2);
    EXPECT_EQ(Cli({"export", "--dir", Dir(), "--quarter", "1"}).exitCode, 2);
    const CliRun missing = Export("99");
    EXPECT_EQ(missing.exitCode, 1);
    EXPECT_EQ(missing.err, QStringLiteral("Квартал с ключом 99 не найден\n"));
}

}
