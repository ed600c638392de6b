/*
 * Checks the usage errors of the command-line program in a table of cases. Each argument list runs
 * through RunCli in a fresh temporary directory. It must end with exit code 2, put the given text
 * at the start of the error stream and print nothing on standard output.
 */
#include "cli/CliRun.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

namespace {

// A command line the program cannot understand: exit code 2, the reason in
// Russian on the first line of the error stream, then the usage text.
TEST(CliUsageErrorsTest, EachMistakeIsNamedInRussian)
{
    // The working directory only has to exist; every case must fail before any database is needed.
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const struct
    {
        QStringList args;
        const char* firstLine;
    } cases[] = {
        {{"nonsense"}, "Неизвестная команда: nonsense"},
        {{"sql", "--bogus", "select 1"}, "Неизвестный параметр --bogus"},
        {{"sql", "--db"}, "Параметру --db нужно значение"},
        {{"sql"}, "Не задан ни один оператор SQL"},
        {{"sql", "--db", "x.db", "--ref", "select 1"}, "Параметр --db нельзя указывать вместе с --dir или --ref"},
        {{"recount", "--quarter", "1", "--level", "2"}, "Укажите либо --level и --id, либо --quarter"},
        {{"recount", "--level", "6", "--id", "1"}, "Уровень должен быть от 0 до 5"},
        {{"remove", "--level", "-1", "--id", "1"}, "Уровень должен быть от 0 до 5"},
        {{"remove", "--level", "2"}, "Не указан параметр --id"},
        {{"mappings", "--site", "two"}, "Параметр --site должен быть целым числом, а не «two»"},
        {{"export", "--quarter", "1"}, "Не указан параметр --format"},
        {{"export", "--quarter", "1", "--format", "pdf"}, "Неизвестный формат pdf (известны: "},
        {{"upgrade", "extra"}, "Лишний аргумент extra"},
        {{"import-mdb"}, "Команде import-mdb нужен один файл Access"},
        {{"convert-mdb", "old.mdb"}, "Команде convert-mdb нужны файл Access и файл результата"},
    };
    // Cases run one after another in the same directory; each message names the argument list that
    // failed.
    for (const auto& c : cases) {
        const CliRun run = RunCli(c.args, dir.path());
        const QString name = c.args.join(QLatin1Char(' '));
        EXPECT_EQ(run.exitCode, 2) << name.toStdString() << ": " << run.err.toStdString();
        // A prefix check, so a message can go on after the tested part, as the unknown-format case
        // does with its list of known formats.
        EXPECT_TRUE(run.err.startsWith(QString::fromUtf8(c.firstLine)))
            << name.toStdString() << ": " << run.err.toStdString();
        EXPECT_TRUE(run.out.isEmpty()) << name.toStdString() << ": " << run.out.toStdString();
    }
}

} // namespace
