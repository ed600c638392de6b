/*
 * Checks the init command, which writes a new data database, object.dll, into a folder and copies
 * the reference database, objects.dll, beside it from the folder of the executable. Each test
 * copies the command-line binary into a private app folder, optionally builds a small reference
 * there holding only a version, and runs init against an out folder or, with no --dir, against the
 * app folder itself. Results are read back with JetDatabase or by comparing raw bytes and the
 * folder's file list. The tests cover refusing to overwrite without --force, the backup that
 * --force keeps, cleanup of files left by killed runs, and the error and usage exits.
 */
#include "cli/CliRun.h"
#include "platform/jet/JetDatabase.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

namespace {

// An unreadable file yields an empty array, so comparisons with a real file's bytes then fail.
QByteArray ReadAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// init finds the reference database beside the executable, so each test runs
// its own copy of the command line in a folder of its own, with a small
// stand-in reference database there when the test wants one.
class InitTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_root.isValid());
        ASSERT_TRUE(QDir(m_root.path()).mkpath(QStringLiteral("app")));
        // Copies the built binary into app, so objects.dll placed beside it is the reference this
        // copy finds.
        ASSERT_TRUE(QFile::copy(QStringLiteral(TUNDRAVIS_BIN_DIR "/tundravis-cli"), Program()));
    }

    QString AppDir() const { return m_root.filePath(QStringLiteral("app")); }
    QString OutDir() const { return m_root.filePath(QStringLiteral("out")); }
    QString Program() const { return AppDir() + QStringLiteral("/tundravis-cli"); }
    // Named objects.dll, while the data database init writes is object.dll; the tests rely on the
    // two names staying apart.
    QString BuiltReference() const { return AppDir() + QStringLiteral("/objects.dll"); }
    QString Out(const QString& name) const { return OutDir() + QLatin1Char('/') + name; }

    // The only content is a Version table holding 3.9.3; init carries that value into the data
    // database's local_config as db_version.
    void BuildReference()
    {
        JetDatabase db(BuiltReference());
        db.Exec(QStringLiteral("CREATE TABLE [Version] ([Version] TEXT(10))"));
        db.Exec(QStringLiteral("insert into [Version] ([Version]) values (\"3.9.3\")"));
    }

    CliRun Init(const QStringList& options)
    {
        return RunProgram(Program(), QStringList{QStringLiteral("init")} + options, m_root.path());
    }

    // The out folder is never created by the fixture, so the first init call must create it.
    CliRun InitOut(bool force = false)
    {
        QStringList options{QStringLiteral("--dir"), OutDir()};
        if (force)
            options << QStringLiteral("--force");
        return Init(options);
    }

    // Gives the first column of the first row, or a null QVariant on no rows, so a missing row
    // makes comparisons fail instead of indexing an empty list.
    QVariant DataValue(const QString& folder, const QString& sql)
    {
        JetDatabase db(folder + QStringLiteral("/object.dll"));
        const JetResult result = db.Query(sql);
        return result.rows.isEmpty() ? QVariant() : result.rows.first().first();
    }

private:
    QTemporaryDir m_root;
};

// Reads the version init writes into the data database.
const QString kVersion = QStringLiteral("select [value] from [local_config] where [key] = \"db_version\"");
// A fresh data database holds no org rows; a count of 1 marks the one a test inserted.
const QString kOrgCount = QStringLiteral("select count(*) from [org]");

} // namespace

TEST_F(InitTest, CreatesTheDataDatabaseAndCopiesTheReference)
{
    BuildReference();
    const CliRun run = InitOut();
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_EQ(DataValue(OutDir(), kVersion).toString(), QStringLiteral("3.9.3"));
    EXPECT_EQ(ReadAll(Out(QStringLiteral("objects.dll"))), ReadAll(BuiltReference()));
    // The folder's default name sort makes the order fixed; exactly these two names means no
    // temporary or lock file is left.
    EXPECT_EQ(QDir(OutDir()).entryList(QDir::Files),
              (QStringList{QStringLiteral("object.dll"), QStringLiteral("objects.dll")}));

    // The command line then works on them.
    const CliRun ref = RunProgram(Program(),
                                  {QStringLiteral("sql"), QStringLiteral("--dir"), OutDir(), QStringLiteral("--ref"),
                                   QStringLiteral("select [Version] from [Version]")},
                                  OutDir());
    EXPECT_EQ(ref.out.toStdString(), "Version\n3.9.3\n");
}

TEST_F(InitTest, RefusesToOverwriteWithoutForce)
{
    BuildReference();
    ASSERT_EQ(InitOut().exitCode, 0);
    // The user row makes the data file differ from a fresh one, so the unchanged bytes below prove
    // init did not rewrite it.
    JetDatabase(Out(QStringLiteral("object.dll")))
        .Exec(QStringLiteral("insert into [org] ([name]) values (\"Данные пользователя\")"));
    const QByteArray data = ReadAll(Out(QStringLiteral("object.dll")));

    const CliRun again = InitOut();
    EXPECT_EQ(again.exitCode, 1);
    EXPECT_TRUE(again.err.contains(QStringLiteral("object.dll"))) << again.err.toStdString();
    EXPECT_TRUE(again.err.contains(QStringLiteral("--force"))) << again.err.toStdString();
    EXPECT_EQ(ReadAll(Out(QStringLiteral("object.dll"))), data);

    // The reference database alone is guarded as well.
    ASSERT_TRUE(QFile::remove(Out(QStringLiteral("object.dll"))));
    const CliRun referenceOnly = InitOut();
    EXPECT_EQ(referenceOnly.exitCode, 1);
    EXPECT_TRUE(referenceOnly.err.contains(QStringLiteral("objects.dll"))) << referenceOnly.err.toStdString();
    EXPECT_FALSE(QFileInfo::exists(Out(QStringLiteral("object.dll"))));
}

TEST_F(InitTest, ForceReplacesBothFiles)
{
    BuildReference();
    ASSERT_EQ(InitOut().exitCode, 0);
    JetDatabase(Out(QStringLiteral("object.dll"))).Exec(QStringLiteral("insert into [org] ([name]) values (\"x\")"));
    {
        QFile stale(Out(QStringLiteral("objects.dll")));
        ASSERT_TRUE(stale.open(QIODevice::WriteOnly));
        // A reference that differs from the built one shows that --force really copies it again.
        stale.write("old reference");
    }

    const CliRun forced = InitOut(true);
    ASSERT_EQ(forced.exitCode, 0) << forced.err.toStdString();
    // Zero org rows proves object.dll is a new database, not the old file kept.
    EXPECT_EQ(DataValue(OutDir(), kOrgCount).toInt(), 0);
    EXPECT_EQ(ReadAll(Out(QStringLiteral("objects.dll"))), ReadAll(BuiltReference()));
    // The replaced data database is kept as a backup, with the row it held.
    EXPECT_EQ(
        QDir(OutDir()).entryList(QDir::Files),
        (QStringList{QStringLiteral("object.dll"), QStringLiteral("object.dll.bak"), QStringLiteral("objects.dll")}));
    // The backup holds the single row inserted before the forced run.
    EXPECT_EQ(JetDatabase(Out(QStringLiteral("object.dll.bak"))).Query(kOrgCount).rows.first().first().toInt(), 1);
}

// What killed runs left is cleared by the next run: the temporaries of the
// data database (not a file that only looks alike), a half copy of the
// reference database, the lock of a process that is gone.
TEST_F(InitTest, TheNextRunClearsWhatKilledRunsLeft)
{
    BuildReference();
    ASSERT_EQ(InitOut().exitCode, 0);
    // Temporaries of the data database with their journal, and half-written copies of the
    // reference and of the backup.
    const QStringList left{"object.dll.tmp-Q1w2E3", "object.dll.tmp-Q1w2E3-journal", "objects.dll.part",
                           "object.dll.bak.part"};
    // object.dll.backup is written too but is not on the left list; it must survive, since it only
    // resembles a backup name.
    for (const QString& name : left + QStringList{QStringLiteral("object.dll.backup")}) {
        QFile file(Out(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("left by a killed run");
    }
    {
        QFile lock(Out(QStringLiteral("object.dll.lock")));
        ASSERT_TRUE(lock.open(QIODevice::WriteOnly));
        lock.write("999999999\ntundravis-cli\n\n");
    }

    const CliRun forced = InitOut(true);
    ASSERT_EQ(forced.exitCode, 0) << forced.err.toStdString();
    // Besides the new data database and reference, only the look-alike and the backup from --force
    // remain: the temporaries, the .part files and the lock are all gone.
    EXPECT_EQ(QDir(OutDir()).entryList(QDir::Files),
              (QStringList{QStringLiteral("object.dll"), QStringLiteral("object.dll.backup"),
                           QStringLiteral("object.dll.bak"), QStringLiteral("objects.dll")}));
}

// A copy that fails says why, and leaves no temporary file of the run.
TEST_F(InitTest, AFailedCopyGivesTheReason)
{
    BuildReference();
    // A non-empty folder under the name of the reference's half copy, so writing that copy cannot
    // succeed.
    ASSERT_TRUE(QDir().mkpath(Out(QStringLiteral("objects.dll.part/inside"))));
    const CliRun run = InitOut(true);
    EXPECT_EQ(run.exitCode, 1);
    const QString err = run.err.trimmed();
    EXPECT_TRUE(err.contains(QStringLiteral("objects.dll.part: "))) << err.toStdString();
    // The path must be followed by a reason after ": ", not end the message.
    EXPECT_FALSE(err.endsWith(QStringLiteral("objects.dll.part"))) << err.toStdString();
    // entryList(Files) skips the blocking folder; no file with .dll. in its name may remain, which
    // covers .tmp, .part, .bak and .lock leftovers.
    for (const QString& name : QDir(OutDir()).entryList(QDir::Files))
        EXPECT_FALSE(name.contains(QStringLiteral(".dll."))) << name.toStdString();
}

TEST_F(InitTest, MissingBuiltReferenceIsAnError)
{
    // No BuildReference here, so the app folder has no objects.dll to copy.
    const CliRun run = InitOut();
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_TRUE(run.err.contains(QStringLiteral("objects.dll"))) << run.err.toStdString();
    EXPECT_FALSE(QFileInfo::exists(Out(QStringLiteral("object.dll"))));
}

// Without --dir the target is the app folder, where the reference already lies, so init must leave
// it byte-identical instead of copying it onto itself.
TEST_F(InitTest, DefaultFolderIsBesideTheExecutable)
{
    BuildReference();
    const QByteArray reference = ReadAll(BuiltReference());
    const CliRun run = Init({});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_EQ(DataValue(AppDir(), kVersion).toString(), QStringLiteral("3.9.3"));
    EXPECT_EQ(ReadAll(BuiltReference()), reference);

    // The second run finds object.dll already there and refuses; --force then succeeds and the
    // reference is still unchanged.
    EXPECT_EQ(Init({}).exitCode, 1);
    const CliRun forced = Init({QStringLiteral("--force")});
    EXPECT_EQ(forced.exitCode, 0) << forced.err.toStdString();
    EXPECT_EQ(ReadAll(BuiltReference()), reference);
}

TEST_F(InitTest, StrayArgumentIsAUsageError)
{
    // A positional argument and an unknown option are both usage errors, exit 2.
    EXPECT_EQ(Init({QStringLiteral("extra")}).exitCode, 2);
    EXPECT_EQ(Init({QStringLiteral("--overwrite")}).exitCode, 2);
}
