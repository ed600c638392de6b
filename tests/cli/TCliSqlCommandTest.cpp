/*
 * Tests the "sql" command by starting the program in a temporary directory through RunCli. The Sql
 * helper targets test.db through --db when it gets no options, and creates an empty file first;
 * given options, it passes them on unchanged so a test can pick --dir, --ref or its own --db. The
 * tests cover the tab-separated output of rows, stopping at the first failing statement, the
 * choice between the data and the reference database, databases that are missing, and command-line
 * mistakes, which end with exit code 2.
 */
#include "cli/CliRun.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

namespace {

class CliTest : public ::testing::Test
{
protected:
    // Every helper builds paths inside m_dir, so a directory that could not be made stops the test
    // at once.
    void SetUp() override { ASSERT_TRUE(m_dir.isValid()); }

    // Without options on test.db, which is made empty when missing.
    CliRun Sql(const QStringList& statements, const QStringList& options = {})
    {
        // The empty file is made only on the default path; with explicit options the caller
        // decides which files exist, which the missing-database test depends on.
        if (options.isEmpty() && !QFileInfo::exists(Path(QStringLiteral("test.db")))) {
            QFile empty(Path(QStringLiteral("test.db")));
            // EXPECT rather than ASSERT because a helper that returns a value cannot use a fatal
            // assertion.
            EXPECT_TRUE(empty.open(QIODevice::WriteOnly));
        }
        const QStringList db = options.isEmpty()
                                   ? QStringList{QStringLiteral("--db"), m_dir.filePath(QStringLiteral("test.db"))}
                                   : options;
        // Statements follow the options, one argument each, and the program runs with the
        // temporary directory as its working directory.
        return RunCli(QStringList{QStringLiteral("sql")} + db + statements, m_dir.path());
    }

    QString Path(const QString& name) const { return m_dir.filePath(name); }
    QString Dir() const { return m_dir.path(); }

private:
    // Removed together with its files when the fixture is destroyed, so every test starts in an
    // empty directory.
    QTemporaryDir m_dir;
};

} // namespace

TEST_F(CliTest, PrintsRowsAsTabSeparatedValues)
{
    // The expectations show the formatting rules: YESNO prints True as -1 and False as 0; doubles
    // print with 15 significant digits, so 123456789.123456789 becomes 123456789.123457; NULL and
    // the empty string both print as an empty field; tab, CR, LF and backslash are escaped; a
    // blank line separates successive results.
    const struct
    {
        const char* name;
        QStringList statements;
        const char* expected;
    } cases[] = {
        {"values of each type",
         {"CREATE TABLE [t] ([id] LONG, [name] TEXT(20), [amount] DOUBLE, [flag] YESNO, [at] DATETIME)",
          "insert into [t] ([id], [name], [amount], [flag], [at]) values (1, \"Иванов \"\"А\"\"\", 2.5, True, \"2024-01-02\")",
          "insert into [t] ([id], [name], [amount], [flag], [at]) values (2, NULL, 0.333333333333333333, False, "
          "\"2024-01-02 10:30:00\")",
          "insert into [t] ([id], [name], [amount], [flag], [at]) values (3, \"\", 123456789.123456789, 0, NULL)",
          "insert into [t] ([id], [amount], [flag]) values (4, -7, 0)",
          "select [id], [name], [amount], [flag], [at] from [t] order by [id]"},
         "id\tname\tamount\tflag\tat\n"
         "1\tИванов \"А\"\t2.5\t-1\t2024-01-02\n"
         "2\t\t0.333333333333333\t0\t2024-01-02 10:30:00\n"
         "3\t\t123456789.123457\t0\t\n"
         "4\t\t-7\t0\t\n"},
        {"successive results separated by an empty line",
         {"CREATE TABLE [t] ([a] LONG)", "select count(*) as n from [t]", "insert into [t] ([a]) values (5)",
          "select [a] from [t]"},
         "n\n0\n\na\n5\n"},
        {"an empty result prints its header",
         {"CREATE TABLE [t] ([a] LONG, [Поле2] TEXT(5))", "select * from [t]"},
         "a\tПоле2\n"},
        {"tabs, line breaks and backslashes escaped",
         {"CREATE TABLE [t] ([a] TEXT(20), [b] LONG)", "insert into [t] ([a], [b]) values (\"x\ty\nz\r\\w\\\", 1)",
          "select [a], [b] from [t]"},
         "a\tb\nx\\ty\\nz\\r\\\\w\\\\\t1\n"},
        {"statements without rows print nothing",
         {"CREATE TABLE [t] ([a] LONG)", "insert into [t] ([a]) values (1)"},
         ""},
    };
    // test.db is deleted before each case so Sql makes a fresh empty file and each case's CREATE
    // TABLE [t] does not collide with the previous one.
    for (const auto& c : cases) {
        QFile::remove(Path(QStringLiteral("test.db")));
        const CliRun run = Sql(c.statements);
        EXPECT_EQ(run.exitCode, 0) << c.name << ": " << run.err.toStdString();
        EXPECT_EQ(run.out.toStdString(), std::string(c.expected)) << c.name;
    }
}

// The fourth statement fails: the output still holds the earlier select, the error quotes the
// failing statement, and the later insert never runs.
TEST_F(CliTest, ErrorNamesTheStatementAfterThoseBeforeItRan)
{
    const QString bad = QStringLiteral("select * from [missing]");
    const CliRun run = Sql({QStringLiteral("CREATE TABLE [t] ([a] LONG)"),
                            QStringLiteral("insert into [t] ([a]) values (1)"), QStringLiteral("select [a] from [t]"),
                            bad, QStringLiteral("insert into [t] ([a]) values (2)")});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.out.toStdString(), "a\n1\n");
    EXPECT_TRUE(run.err.contains(bad)) << run.err.toStdString();

    // test.db now exists, so this call reopens it and shows that only the first insert was kept.
    const CliRun count = Sql({QStringLiteral("select count(*) as n from [t]")});
    EXPECT_EQ(count.out.toStdString(), "n\n1\n");
}

// --dir alone opens object.dll and --ref opens objects.dll in the same directory; a table made in
// one is not visible in the other.
TEST_F(CliTest, DirWorksOnTheDataDatabaseAndRefOnTheReferenceOne)
{
    const QStringList dir{QStringLiteral("--dir"), Dir()};
    const QStringList ref{QStringLiteral("--dir"), Dir(), QStringLiteral("--ref")};
    // Opening creates no database: both files are made first.
    for (const char* name : {"object.dll", "objects.dll"})
        ASSERT_TRUE(QFile(Path(QString::fromLatin1(name))).open(QIODevice::WriteOnly));
    EXPECT_EQ(Sql({QStringLiteral("CREATE TABLE [org] ([id_org] LONG)")}, dir).exitCode, 0);
    EXPECT_EQ(Sql({QStringLiteral("CREATE TABLE [okato] ([code] TEXT(11))")}, ref).exitCode, 0);
    EXPECT_TRUE(QFileInfo::exists(Path(QStringLiteral("object.dll"))));
    EXPECT_TRUE(QFileInfo::exists(Path(QStringLiteral("objects.dll"))));

    EXPECT_EQ(Sql({QStringLiteral("select count(*) as n from [org]")}, dir).out.toStdString(), "n\n0\n");
    EXPECT_EQ(Sql({QStringLiteral("select count(*) as n from [okato]")}, ref).out.toStdString(), "n\n0\n");
    // [okato] was created only in the reference database, so querying it through the data database
    // fails with exit 1.
    EXPECT_EQ(Sql({QStringLiteral("select count(*) as n from [okato]")}, dir).exitCode, 1);
}

// A database that is not there is named and not created.
TEST_F(CliTest, AMissingDatabaseIsAnErrorAndCreatesNothing)
{
    // Each option set names a database that is not there, including --db pointing at the directory
    // itself, and the error must start with the label of that kind of database.
    const struct
    {
        QStringList options;
        const char* message;
    } cases[] = {
        {{QStringLiteral("--dir"), Dir()}, "Файл данных"},
        {{QStringLiteral("--dir"), Dir(), QStringLiteral("--ref")}, "Справочник"},
        {{QStringLiteral("--db"), Path(QStringLiteral("missing.db"))}, "База данных"},
        {{QStringLiteral("--db"), Dir()}, "База данных"},
    };
    for (const auto& c : cases) {
        // With explicit options Sql makes no file, so the directory stays empty unless the program
        // itself creates one.
        const CliRun run = Sql({QStringLiteral("select 1 as v")}, c.options);
        EXPECT_EQ(run.exitCode, 1) << c.message;
        EXPECT_TRUE(run.err.startsWith(QString::fromUtf8(c.message))) << run.err.toStdString();
        // The program must fail without leaving any database file behind.
        EXPECT_TRUE(QDir(Dir()).entryList(QDir::Files).isEmpty()) << c.message;
    }
}

// Help exits 0 and lists the usage of sql and init; no command, an unknown command, --db without a
// value, --db with no statement and an unknown option all exit 2.
TEST_F(CliTest, HelpAndCommandLineMistakes)
{
    const CliRun help = RunCli({QStringLiteral("--help")}, Dir());
    EXPECT_EQ(help.exitCode, 0);
    EXPECT_TRUE(help.out.contains(QStringLiteral("sql [--db FILE")));
    EXPECT_TRUE(help.out.contains(QStringLiteral("init [--dir DIR]")));

    EXPECT_EQ(RunCli({}, Dir()).exitCode, 2);
    EXPECT_EQ(RunCli({QStringLiteral("nonsense")}, Dir()).exitCode, 2);
    EXPECT_EQ(RunCli({QStringLiteral("sql"), QStringLiteral("--db")}, Dir()).exitCode, 2);
    EXPECT_EQ(RunCli({QStringLiteral("sql"), QStringLiteral("--db"), Path(QStringLiteral("x.db"))}, Dir()).exitCode, 2);
    const CliRun unknown = RunCli({QStringLiteral("sql"), QStringLiteral("--bogus"), QStringLiteral("select 1")},
                                  Dir());
    EXPECT_EQ(unknown.exitCode, 2);
    // The usage error has to name the option it rejected.
    EXPECT_TRUE(unknown.err.contains(QStringLiteral("--bogus")));
}
