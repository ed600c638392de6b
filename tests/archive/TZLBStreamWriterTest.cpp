#include "archive/TZLBStreamWriter.h"

#include "archive/ArchiveFixture.h"
#include "archive/TZLBEntryPacker.h"
#include "base/TcError.h"
#include "support/FailingDevice.h"

#include <QDir>
#include <QRandomGenerator>

namespace {

using Entries = QList<QPair<QString, QByteArray>>;

// Packet-like text of about `size` bytes: compresses well.
QByteArray RowText(qsizetype size)
{
    QByteArray text;
    for (int i = 0; text.size() < size; ++i)
        text += "<ROW KODP=\"7203000001" + QByteArray::number(i % 10) + "\" MOG=\"" + QByteArray::number(i * 0.137)
                + "\"/>\r\n";
    return text.left(size);
}

// Bytes no compressor shrinks.
QByteArray Noise(qsizetype size, quint32 seed)
{
    QRandomGenerator random(seed);
    QByteArray bytes(size, '\0');
    for (char& c : bytes)
        c = static_cast<char>(random.bounded(256));
    return bytes;
}

} // namespace

class TZLBStreamWriterTest : public ArchiveFixture
{
protected:
    // The archive the container's own CreateArchive and AddStream make.
    QByteArray ByAddStream(const Entries& entries)
    {
        const QString path = Path(QStringLiteral("added.tdv"));
        TZLBArchive archive;
        archive.CreateArchive(path);
        for (const auto& [name, content] : entries)
            Add(archive, name, content);
        return ReadAll(path);
    }

    // The same entries streamed, each cut into pieces of `piece` bytes.
    QByteArray ByStream(const Entries& entries, qsizetype piece)
    {
        const QString path = Path(QStringLiteral("streamed.tdv"));
        TZLBStreamWriter writer(path);
        for (const auto& [name, content] : entries) {
            writer.BeginEntry(name);
            for (qsizetype at = 0; at < content.size(); at += piece)
                writer.Write(content.mid(at, piece));
            writer.EndEntry();
        }
        writer.Commit();
        return ReadAll(path);
    }
};

// Compressed and stored entries, an empty one, and contents whose zlib
// stream outgrows the memory the packer keeps it in: byte for byte what
// AddStream writes, whatever the pieces the content comes in.
TEST_F(TZLBStreamWriterTest, SameBytesAsAddingEachEntry)
{
    const qsizetype large = TZLBEntryPacker::MemoryLimit + 123457;
    const Entries entries{
        {QStringLiteral("TableList.inf"), RowText(700)},
        {QStringLiteral("empty.xml"), QByteArray()},
        {QStringLiteral("tiny.xml"), QByteArray("ab")},
        {QStringLiteral("noise.bin"), Noise(3000, 1)},
        {QStringLiteral("b0308.xml"), RowText(3 * 1024 * 1024 + 17)},
        {QStringLiteral("large-noise.bin"), Noise(large, 2)},
    };
    const QByteArray expected = ByAddStream(entries);
    ASSERT_FALSE(expected.isEmpty());
    for (const qsizetype piece : {1000, 65536, 1 << 22}) {
        SCOPED_TRACE(piece);
        EXPECT_TRUE(ByStream(entries, piece) == expected);
    }
    TZLBArchive archive;
    ASSERT_TRUE(archive.OpenArchive(Path(QStringLiteral("streamed.tdv"))));
    archive.fCheckCRC = true;
    for (const auto& [name, content] : entries)
        EXPECT_TRUE(archive.ExtractStreamByName(name) == content) << name.toStdString();
}

// Whatever point the writing fails at, the error names the device's reason,
// the previous file stays and nothing is left beside it.
TEST_F(TZLBStreamWriterTest, FailedWriteKeepsThePreviousFile)
{
    const QString path = Path();
    WriteAll(path, "previous");
    for (const qint64 budget : {0, 10, 5000}) {
        SCOPED_TRACE(budget);
        QString message;
        try {
            TZLBStreamWriter writer(path, fcDefault, FailingDevice::After(budget));
            writer.BeginEntry(QStringLiteral("a.xml"));
            writer.Write(Noise(20000, 3));
            writer.EndEntry();
            writer.Commit();
        } catch (const TcError& error) {
            message = error.Message();
        }
        EXPECT_TRUE(message.contains(FailingDevice::ShownReason())) << message.toStdString();
        EXPECT_EQ(ReadAll(path), QByteArray("previous"));
        EXPECT_EQ(QDir(m_dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("report.tdv")});
    }
}

TEST_F(TZLBStreamWriterTest, WriterDroppedBeforeCommitLeavesNoFile)
{
    {
        TZLBStreamWriter writer(Path());
        writer.BeginEntry(QStringLiteral("a.xml"));
        writer.Write(RowText(1000));
    }
    EXPECT_EQ(QDir(m_dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList());
}

TEST_F(TZLBStreamWriterTest, EntryNamesAreUniqueAndEntriesDoNotNest)
{
    TZLBStreamWriter writer(Path());
    writer.BeginEntry(QStringLiteral("dir/a.xml"));
    EXPECT_EQ(ErrorOf([&] { writer.BeginEntry(QStringLiteral("b.xml")); }), QStringLiteral("An entry is already open"));
    writer.EndEntry();
    EXPECT_EQ(ErrorOf([&] { writer.BeginEntry(QStringLiteral("a.xml")); }), QStringLiteral("File already exists"));
    EXPECT_EQ(ErrorOf([&] { writer.Write("x", 1); }), QStringLiteral("No entry is open"));
}
