#include "update/TcUpdateArchive.h"

#include "base/TcError.h"
#include "support/SmallDisk.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace {

const QByteArray kPassword = QByteArrayLiteral("abcdefghi");

class TcUpdateArchiveTest : public ::testing::Test
{
protected:
    QString Path(const QString& name) const { return m_dir.filePath(name); }

    QString Write(const QString& name, const QByteArray& content) const
    {
        QFile file(Path(name));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(content);
        return file.fileName();
    }

    QByteArray Read(const QString& path) const
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    QTemporaryDir m_dir;
};

} // namespace

TEST_F(TcUpdateArchiveTest, PackedFilesUnpackWithThePassword)
{
    const QString source = Write(QStringLiteral("source.bin"), QByteArray(100000, 'x') + "end");
    const QString archive = Path(QStringLiteral("a.zip"));
    TcUpdateArchive::Pack(
        archive, {{QStringLiteral("objects.dll"), source}, {QStringLiteral("sub/readme.txt"), source}}, kPassword);
    ASSERT_TRUE(QDir().mkpath(Path(QStringLiteral("out"))));
    const QStringList written = TcUpdateArchive::Unpack(archive, Path(QStringLiteral("out")), kPassword);
    EXPECT_EQ(written.size(), 2);
    EXPECT_EQ(Read(Path(QStringLiteral("out/objects.dll"))), Read(source));
    EXPECT_EQ(Read(Path(QStringLiteral("out/sub/readme.txt"))), Read(source));
}

TEST_F(TcUpdateArchiveTest, WrongPasswordFails)
{
    const QString source = Write(QStringLiteral("source.bin"), "content");
    const QString archive = Path(QStringLiteral("a.zip"));
    TcUpdateArchive::Pack(archive, {{QStringLiteral("help.pdf"), source}}, kPassword);
    EXPECT_THROW(TcUpdateArchive::Unpack(archive, m_dir.path(), QByteArrayLiteral("wrongword")), TcError);
}

TEST_F(TcUpdateArchiveTest, EntryLeavingTheFolderRefusesTheArchive)
{
    const QString source = Write(QStringLiteral("source.bin"), "content");
    ASSERT_TRUE(QDir().mkpath(Path(QStringLiteral("out"))));
    const char* const names[] = {"../escaped.txt", "sub/../../escaped.txt", "/tmp/escaped.txt", "..\\escaped.txt"};
    for (const char* name : names) {
        const QString archive = Path(QStringLiteral("evil.zip"));
        // A harmless entry first: nothing at all may be written.
        TcUpdateArchive::Pack(archive, {{QStringLiteral("first.txt"), source}, {QString::fromLatin1(name), source}},
                              kPassword);
        EXPECT_THROW(TcUpdateArchive::Unpack(archive, Path(QStringLiteral("out")), kPassword), TcError) << name;
        EXPECT_FALSE(QFile::exists(Path(QStringLiteral("out/first.txt")))) << name;
        EXPECT_FALSE(QFile::exists(Path(QStringLiteral("escaped.txt")))) << name;
    }
}

TEST_F(TcUpdateArchiveTest, EntriesNamingOneFileRefuseTheArchive)
{
    const QString first = Write(QStringLiteral("first.bin"), "first");
    const QString second = Write(QStringLiteral("second.bin"), "second");
    ASSERT_TRUE(QDir().mkpath(Path(QStringLiteral("out"))));
    struct Case
    {
        const char* first;
        const char* packed;
        const char* stored; // the second name as the archive finally holds it
    };
    // The packer refuses a name twice: the archive gets a stand-in of the
    // same length, renamed in its bytes afterwards.
    const Case cases[] = {
        {"objects.dll", "objects.dl_", "objects.dll"},     {"objects.dll", "Objects.dll", "Objects.dll"},
        {"objects.dll", "./objects.dll", "./objects.dll"}, {"sub/a.txt", "sub//a.txt", "sub//a.txt"},
        {"sub/a.txt", "sub\\a.txt", "sub\\a.txt"},
    };
    for (const Case& c : cases) {
        const QString archive = Path(QStringLiteral("twice.zip"));
        TcUpdateArchive::Pack(archive, {{QString::fromLatin1(c.first), first}, {QString::fromLatin1(c.packed), second}},
                              kPassword);
        QByteArray bytes = Read(archive);
        bytes.replace(QByteArray(c.packed), QByteArray(c.stored));
        Write(QStringLiteral("twice.zip"), bytes);
        EXPECT_THROW(TcUpdateArchive::Unpack(archive, Path(QStringLiteral("out")), kPassword), TcError) << c.stored;
        EXPECT_EQ(QDir(Path(QStringLiteral("out"))).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList())
            << c.stored;
    }
}

TEST_F(TcUpdateArchiveTest, HashIsSha256InHex)
{
    const QString file = Write(QStringLiteral("abc.txt"), "abc");
    const QString expected = QStringLiteral("ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
    EXPECT_EQ(TcUpdateArchive::Sha256(file), expected);
    EXPECT_TRUE(TcUpdateArchive::HashMatches(file, expected.toUpper()));
    EXPECT_TRUE(TcUpdateArchive::HashMatches(file, QString()));
    EXPECT_FALSE(TcUpdateArchive::HashMatches(file, QStringLiteral("00")));
}

// Unpacking onto a full disk names the real reason, in Russian.
TEST_F(TcUpdateArchiveTest, AFullDiskIsNamedAsSuch)
{
    const SmallDisk disk("64k");
    if (!disk.Mounted())
        GTEST_SKIP() << "mounting a small disk needs root";
    QByteArray content;
    for (int i = 0; i < 40000; ++i)
        content += QByteArray::number(i * 7919);
    const QString source = Write(QStringLiteral("source.bin"), content);
    const QString archive = Path(QStringLiteral("a.zip"));
    TcUpdateArchive::Pack(archive, {{QStringLiteral("objects.dll"), source}}, kPassword);
    try {
        TcUpdateArchive::Unpack(archive, disk.Path(), kPassword);
        ADD_FAILURE() << "the archive was unpacked";
    } catch (const TcError& e) {
        EXPECT_TRUE(e.Message().contains(QStringLiteral("на диске нет свободного места"))) << e.Message().toStdString();
    }
    EXPECT_FALSE(QFile::exists(QDir(disk.Path()).filePath(QStringLiteral("objects.dll"))));
}
