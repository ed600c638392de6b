/*
 * Checks the import-mdb and upgrade commands that turn an Access file into the folder's data
 * database. Each test runs the command line in the base fixture's folder and then inspects its
 * output, its exit code, the SHA-1 of files in the folder and rows read back through the sql
 * command. A successful conversion leaves a byte-identical copy of the Access file as
 * object_access.bak. A refused or damaged file must leave the folder's file list and object.dll
 * bytes unchanged. All tests are skipped when the Access samples are absent.
 */
#include "cli/CliDatabaseTest.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {
// Joins a sample name onto the test data folder given by the TUNDRAVIS_MDB_TESTDATA build macro.
QString Sample(const QString& name)
{
    return QDir(QStringLiteral(TUNDRAVIS_MDB_TESTDATA)).filePath(name);
}

// Returns an empty array when the file cannot be opened, so a missing file compares equal only to
// another missing file, never to a real hash.
QByteArray HashOf(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha1);
}

class CliImportMdbTest : public CliDatabaseTest
{
protected:
    // nwind.mdb stands for the whole sample set, so one missing file skips every test in the
    // fixture.
    void SetUp() override
    {
        CliDatabaseTest::SetUp();
        if (!QFileInfo::exists(Sample(QStringLiteral("nwind.mdb"))))
            GTEST_SKIP() << "Access test files not found in " << TUNDRAVIS_MDB_TESTDATA;
    }
    // The data database this fixture works on, object.dll in the test folder.
    QString Data() const { return QDir(Dir()).filePath(QStringLiteral("object.dll")); }
};
}

// The Access file becomes the data database and is kept beside it; a file
// without the program's tables then stops at the first migration step.
TEST_F(CliImportMdbTest, ConvertsTheFileIntoTheDataDatabaseAndKeepsIt)
{
    // The fixture's folder starts with a data database; import-mdb refuses a folder holding one,
    // so it is removed first and must exist for removal to succeed.
    ASSERT_TRUE(QFile::remove(Data()));
    const CliRun run = Cli({"import-mdb", "--dir", Dir(), Sample(QStringLiteral("nwind.mdb"))});
    // The two picture columns are reported as dropped before the version line; startsWith lets the
    // migration output that follows vary.
    EXPECT_TRUE(run.out.startsWith(QStringLiteral("Column left out: Categories.Picture\n"
                                                  "Column left out: Employees.Photo\n"
                                                  "Version before: older than 3.0\n")))
        << run.out.toStdString();
    EXPECT_EQ(HashOf(QDir(Dir()).filePath(QStringLiteral("object_access.bak"))),
              HashOf(Sample(QStringLiteral("nwind.mdb"))));
    // Reads a table created by the conversion; 830 rows is the count the converted sample must
    // keep.
    const CliRun rows = Sql({"select count(*) as n from [Umsätze]"});
    ASSERT_EQ(rows.exitCode, 0) << rows.err.toStdString();
    EXPECT_EQ(rows.out, QStringLiteral("n\n830\n"));
}

TEST_F(CliImportMdbTest, ARefusedFileLeavesTheFolderAsItWas)
{
    // Hash taken before any attempt, so the final comparison proves none of the three calls
    // touched the data file.
    const QByteArray data = HashOf(Data());
    // The folder holds data already.
    CliRun run = Cli({"import-mdb", "--dir", Dir(), Sample(QStringLiteral("nwind.mdb"))});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_TRUE(run.err.contains(QStringLiteral("уже существует"))) << run.err.toStdString();
    // Not an Access file.
    run = Cli({"import-mdb", "--dir", Dir(), Sample(QStringLiteral("SOURCES.md"))});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_TRUE(run.err.contains(QStringLiteral("не является базой данных программы"))) << run.err.toStdString();
    // No Access file named is a usage error, exit 2 rather than 1.
    EXPECT_EQ(Cli({"import-mdb", "--dir", Dir()}).exitCode, 2);
    EXPECT_EQ(HashOf(Data()), data);
    // No refused attempt may leave a backup behind.
    EXPECT_FALSE(QFileInfo::exists(QDir(Dir()).filePath(QStringLiteral("object_access.bak"))));
}

// upgrade refuses a data file that is no database with the same message.
TEST_F(CliImportMdbTest, UpgradeNamesADataFileOfAnotherKind)
{
    QFile file(Data());
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // 100 bytes of 'x' form a file that is neither Access nor the program's own format.
    file.write(QByteArray(100, 'x'));
    file.close();
    const CliRun run = Cli({"upgrade", "--dir", Dir()});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_TRUE(run.err.contains(QStringLiteral("не является базой данных программы"))) << run.err.toStdString();
    // The unreadable file must be kept byte for byte.
    EXPECT_EQ(HashOf(Data()), QCryptographicHash::hash(QByteArray(100, 'x'), QCryptographicHash::Sha1));
}

// An Access object.dll is converted by upgrade and by import-mdb naming it.
TEST_F(CliImportMdbTest, TheFoldersOwnAccessFileIsConvertedInPlace)
{
    // Both commands get the same fresh start: data file and backup removed, the sample copied in
    // as object.dll.
    for (const char* command : {"upgrade", "import-mdb"}) {
        QFile::remove(Data());
        QFile::remove(QDir(Dir()).filePath(QStringLiteral("object_access.bak")));
        ASSERT_TRUE(QFile::copy(Sample(QStringLiteral("DateTestDatabase.mdb")), Data()));
        // QFile::copy carries over the sample's permissions; making the copy owner-writable
        // ensures a read-only sample does not stop the command from replacing it.
        QFile(Data()).setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        QStringList args{QString::fromUtf8(command), QStringLiteral("--dir"), Dir()};
        if (QString::fromUtf8(command) == QStringLiteral("import-mdb"))
            args.append(Data());
        const CliRun run = Cli(args);
        // Only upgrade has three arguments (import-mdb appends the file path), so the version line
        // is checked for upgrade alone.
        if (args.size() == 3) {
            EXPECT_TRUE(run.out.startsWith(QStringLiteral("Version before: Access database (Jet 4)\n")))
                << run.out.toStdString();
        }
        // In both forms the backup equals the original sample even though the file converted was
        // object.dll itself.
        EXPECT_EQ(HashOf(QDir(Dir()).filePath(QStringLiteral("object_access.bak"))),
                  HashOf(Sample(QStringLiteral("DateTestDatabase.mdb"))))
            << command;
        const CliRun rows = Sql({"select count(*) as n from [DateTest]"});
        EXPECT_EQ(rows.out, QStringLiteral("n\n6\n")) << command << rows.err.toStdString();
    }
}

// A damaged Access data file (cut short, or with pages overwritten) ends
// the conversion with a message in bounded time, and the folder is left as
// it was: the file unchanged, no converted file or backup beside it.
TEST_F(CliImportMdbTest, ADamagedAccessFileLeavesTheFolderAsItWas)
{
    QFile sample(Sample(QStringLiteral("nwind.mdb")));
    ASSERT_TRUE(sample.open(QIODevice::ReadOnly));
    const QByteArray whole = sample.readAll();
    QByteArray overwritten = whole;
    // Replaces the middle third with 0xA5 bytes and keeps the size: for a size of 9000, bytes 3000
    // to 5999 are overwritten; for 10, bytes 3 to 5.
    overwritten.replace(whole.size() / 3, whole.size() / 3, QByteArray(whole.size() / 3, '\xA5'));
    const struct
    {
        const char* name;
        QByteArray bytes;
    } cases[] = {
        {"cut short", whole.left(whole.size() / 3)},
        {"pages overwritten", overwritten},
    };
    for (const auto& c : cases) {
        QFile data(Data());
        ASSERT_TRUE(data.open(QIODevice::WriteOnly | QIODevice::Truncate));
        data.write(c.bytes);
        data.close();
        // Listed after the damaged file is written, so object.dll is on both lists.
        QStringList before = QDir(Dir()).entryList(QDir::Files);
        const CliRun run = Cli({"upgrade", "--dir", Dir()});
        EXPECT_EQ(run.exitCode, 1) << c.name << ": " << run.err.toStdString();
        EXPECT_TRUE(run.err.contains(QStringLiteral("Access"))) << c.name << ": " << run.err.toStdString();
        EXPECT_EQ(HashOf(Data()), QCryptographicHash::hash(c.bytes, QCryptographicHash::Sha1)) << c.name;
        QStringList after = QDir(Dir()).entryList(QDir::Files);
        // error.log is dropped from both lists, so a log the failing run may write does not count
        // as a change to the folder.
        after.removeAll(QStringLiteral("error.log"));
        before.removeAll(QStringLiteral("error.log"));
        EXPECT_EQ(after, before) << c.name;
    }
}
