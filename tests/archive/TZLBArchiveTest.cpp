/*
 * Tests the archive container end to end: the byte layout it writes (a data area, a zlib-packed
 * registry of 532-byte records and a 36-byte trailer), reading archives written by the object
 * itself or assembled by hand, and its error messages and callbacks. The outside references come
 * from zlib's crc32 and uncompress, so the layout checks do not depend on the container's own
 * code. The fixture's Build writes entries through the object under test and returns the file's
 * bytes. PlainArchive and StoredRecord hand-build archives with an unpacked registry, so that
 * single record fields can be damaged behind a valid trailer CRC.
 */
#include "archive/ArchiveFixture.h"
#include "archive/TZLBLittleEndian.h"
#include "support/FailingDevice.h"

#include <QDir>
#include <QFileInfo>
#include <QRandomGenerator>

#include <zlib.h>

namespace {

// zlib's own CRC-32, as an outside reference for the archive's.
quint32 ZlibCrc(const QByteArray& bytes)
{
    // Seeded with 0, zlib's crc32 gives the plain CRC-32 of the buffer.
    return static_cast<quint32>(
        crc32(0, reinterpret_cast<const Bytef*>(bytes.constData()), static_cast<uInt>(bytes.size())));
}

// zlib's own decompression of a whole zlib stream of known content size.
QByteArray ZlibUnpack(const QByteArray& stream, qsizetype size)
{
    QByteArray out(size, '\0');
    // outSize goes in as the buffer's capacity and comes back as the number of bytes produced.
    uLongf outSize = static_cast<uLongf>(size);
    const int rc = uncompress(reinterpret_cast<Bytef*>(out.data()), &outSize,
                              reinterpret_cast<const Bytef*>(stream.constData()), static_cast<uLong>(stream.size()));
    // Anything other than a complete stream of exactly the expected size yields a marker that no
    // test content equals. A bad stream therefore fails the comparison instead of matching a
    // zero-filled buffer.
    return rc == Z_OK && outSize == static_cast<uLongf>(size) ? out : QByteArray("<not a zlib stream>");
}

quint32 U32(const QByteArray& bytes, qsizetype offset)
{
    // The format stores its counts, sizes and offsets as little-endian 32-bit fields.
    return TZLBLittleEndian::Read32(bytes, static_cast<int>(offset));
}

// 300 bytes of packet-like text.
QByteArray PacketText()
{
    QByteArray text = "<?xml version=\"1.0\" encoding=\"windows-1251\" standalone=\"yes\" ?>\r\n";
    // Rows are repeated and then cut to exactly 300 bytes, so the size fields checked later have a
    // known value.
    while (text.size() < 300)
        text += "<ROW KODP=\"02740000001\" NAIP=\"Org\" />\r\n";
    return text.left(300);
}

} // namespace

class TZLBArchiveTest : public ArchiveFixture
{
protected:
    // A finished archive built with the object under test.
    QByteArray Build(const QList<QPair<QString, QByteArray>>& entries)
    {
        TZLBArchive archive;
        // CreateArchive writes nothing yet; the file appears with the first Add.
        archive.CreateArchive(Path());
        for (const auto& [name, content] : entries)
            Add(archive, name, content);
        return ReadAll(Path());
    }

    // An archive assembled by hand with a plain (uncompressed) registry.
    static QByteArray PlainArchive(const QList<TZLBFileRec>& records, const QByteArray& dataArea)
    {
        // Data area first, then each record unpacked, then the trailer: the same order the writer
        // produces, but with the registry left plain.
        QByteArray bytes = dataArea;
        for (const TZLBFileRec& rec : records)
            bytes += rec.ToBytes();
        TZLBArchiveRec trailer;
        trailer.FileCount = static_cast<quint32>(records.size());
        trailer.Version = 1;
        // ArchiveSize is the data area's length, which also tells the reader where the registry
        // starts.
        trailer.ArchiveSize = static_cast<quint32>(dataArea.size());
        // The trailer CRC covers the data and the registry but not the trailer itself.
        trailer.CRC = ZlibCrc(bytes);
        return bytes + trailer.ToBytes();
    }

    static TZLBFileRec StoredRecord(const QString& name, const QByteArray& content, quint32 start)
    {
        TZLBFileRec rec;
        rec.SetName(name);
        // A stored entry has equal original and stored sizes; a mismatch between them is one of
        // the corruptions tested below.
        rec.osize = rec.csize = static_cast<quint32>(content.size());
        rec.start = start;
        rec.CRC = ZlibCrc(content);
        rec.Status = fsStored;
        return rec;
    }
};

TEST_F(TZLBArchiveTest, OneTextEntryIsLaidOutAsDataRegistryAndTrailer)
{
    const QByteArray content = PacketText();
    ASSERT_EQ(content.size(), 300);
    const QByteArray file = Build({{QStringLiteral("spisok.xml"), content}});
    // The file must be longer than a bare trailer, so the slices below are in range.
    ASSERT_GT(file.size(), 36);

    // Trailer fields by offset: 0 CRC, 4 entry count, 8 version, 12 registry size, 16 data size,
    // 20 registry-compressed flag, then zero padding.
    const QByteArray trailer = file.right(36);
    const quint32 dataSize = U32(trailer, 16);
    const quint32 registrySize = U32(trailer, 12);
    EXPECT_EQ(U32(trailer, 0), ZlibCrc(file.left(file.size() - 36)));
    EXPECT_EQ(U32(trailer, 4), 1u);  // entry count
    EXPECT_EQ(U32(trailer, 8), 1u);  // version
    EXPECT_EQ(trailer.at(20), '\1'); // compressed registry
    EXPECT_EQ(trailer.mid(21), QByteArray(15, '\0'));
    // The three parts fill the file exactly: data plus registry plus 36.
    EXPECT_EQ(qint64(dataSize) + registrySize + 36, file.size());

    // There is one compressed entry, so the whole data area is its zlib stream.
    EXPECT_EQ(ZlibUnpack(file.left(dataSize), 300), content);

    // The registry unpacks to one 532-byte record per entry.
    const QByteArray record = ZlibUnpack(file.mid(dataSize, registrySize), 532);
    ASSERT_EQ(record.size(), 532);
    // The name field is a length byte (10 for spisok.xml) followed by the characters, zero-padded
    // to 256 bytes.
    EXPECT_EQ(record.at(0), '\x0A');
    EXPECT_EQ(record.mid(1, 10), QByteArray("spisok.xml"));
    EXPECT_EQ(record.mid(11, 245), QByteArray(245, '\0'));
    EXPECT_EQ(record.mid(256, 256), QByteArray(256, '\0')); // no path saved
    EXPECT_EQ(U32(record, 512), 300u);                      // original size
    EXPECT_EQ(U32(record, 516), dataSize);                  // stored size: the whole data area
    EXPECT_EQ(U32(record, 520), 0u);                        // data offset
    EXPECT_EQ(U32(record, 524), ZlibCrc(content));
    EXPECT_EQ(record.at(528), '\0'); // compressed
    EXPECT_EQ(record.at(529), '\2'); // default level
    EXPECT_EQ(record.mid(530), QByteArray(2, '\0'));
}

TEST_F(TZLBArchiveTest, EntryThatDoesNotShrinkIsStoredAsIs)
{
    // Three bytes grow when compressed, so the entry is stored raw and the data area is just
    // "abc".
    const QByteArray file = Build({{QStringLiteral("a.txt"), "abc"}});
    const QByteArray trailer = file.right(36);
    ASSERT_EQ(U32(trailer, 16), 3u);
    EXPECT_EQ(file.left(3), QByteArray("abc"));
    // The registry begins right after the 3-byte data area.
    const QByteArray record = ZlibUnpack(file.mid(3, U32(trailer, 12)), 532);
    EXPECT_EQ(U32(record, 512), 3u);
    EXPECT_EQ(U32(record, 516), 3u);
    EXPECT_EQ(record.at(528), '\1'); // stored
    EXPECT_EQ(record.at(529), '\0'); // no level
}

TEST_F(TZLBArchiveTest, SecondEntryStartsWhereTheFirstEnds)
{
    Build({{QStringLiteral("spisok.xml"), PacketText()}, {QStringLiteral("a.txt"), "abc"}});
    TZLBArchive archive;
    ASSERT_TRUE(archive.OpenArchive(Path()));
    ASSERT_EQ(archive.GetFileCount(), 2);
    const TZLBFileRec first = archive.GetFileItem(0);
    const TZLBFileRec second = archive.GetFileItem(1);
    EXPECT_EQ(first.start, 0u);
    // Entries are packed back to back: each start is the sum of the earlier stored sizes.
    EXPECT_EQ(second.start, first.csize);
    EXPECT_EQ(archive.fArchiveDetails.ArchiveSize, first.csize + second.csize);
    // An archive read from disk no longer counts as new.
    EXPECT_FALSE(archive.fNewArchive);
}

TEST_F(TZLBArchiveTest, AnyChangedByteBeforeTheTrailerIsCorruption)
{
    const QByteArray file = Build({{QStringLiteral("spisok.xml"), PacketText()}, {QStringLiteral("a.txt"), "abc"}});
    // Every byte before the trailer, and the trailer's own CRC field.
    for (qsizetype at = 0; at < file.size() - 32; ++at) {
        QByteArray damaged = file;
        // The flipped bit depends on position, so all eight bit positions get exercised. For
        // example, byte 10 flips bit 2 (10 % 8).
        damaged[at] = static_cast<char>(damaged.at(at) ^ (1 << (at % 8)));
        WriteAll(Path(), damaged);
        TZLBArchive archive;
        EXPECT_EQ(ErrorOf([&] { archive.OpenArchive(Path()); }),
                  QStringLiteral("The archive file appears to be corrupted"))
            << "byte " << at;
        // A failed open must leave no name and no entry count behind.
        EXPECT_TRUE(archive.fArchive.isEmpty());
        EXPECT_EQ(archive.fArchiveDetails.FileCount, 0u);
    }
}

TEST_F(TZLBArchiveTest, TruncatedOrTinyFilesAreCorruption)
{
    const QByteArray file = Build({{QStringLiteral("spisok.xml"), PacketText()}});
    for (const qsizetype size :
         {qsizetype(0), qsizetype(1), qsizetype(35), qsizetype(36), file.size() - 1, file.size() - 37}) {
        WriteAll(Path(), file.left(size));
        TZLBArchive archive;
        EXPECT_EQ(ErrorOf([&] { archive.OpenArchive(Path()); }),
                  QStringLiteral("The archive file appears to be corrupted"))
            << "size " << size;
    }
}

TEST_F(TZLBArchiveTest, DuplicateNameLeavesTheArchiveUnchanged)
{
    TZLBArchive archive;
    archive.CreateArchive(Path());
    Add(archive, QStringLiteral("spisok.xml"), PacketText());
    const QByteArray before = ReadAll(Path());
    // Duplicates are matched by entry name alone, so a path in front of the same name is still a
    // duplicate.
    EXPECT_EQ(ErrorOf([&] { Add(archive, QStringLiteral("spisok.xml"), "other"); }),
              QStringLiteral("File already exists"));
    EXPECT_EQ(ErrorOf([&] { Add(archive, QStringLiteral("C:/elsewhere/spisok.xml"), "other"); }),
              QStringLiteral("File already exists"));
    // A rejected add must not rewrite the file.
    EXPECT_EQ(ReadAll(Path()), before);
    EXPECT_EQ(archive.GetFileCount(), 1);
}

TEST_F(TZLBArchiveTest, CreatingOverAnExistingFileFails)
{
    WriteAll(Path(), "old report");
    TZLBArchive archive;
    // CreateArchive refuses an existing file instead of truncating it.
    EXPECT_EQ(ErrorOf([&] { archive.CreateArchive(Path()); }), QStringLiteral("File already exists"));
    EXPECT_TRUE(archive.fArchive.isEmpty());
    EXPECT_EQ(ReadAll(Path()), QByteArray("old report"));
}

TEST_F(TZLBArchiveTest, NewArchiveWritesNoFileUntilTheFirstEntry)
{
    TZLBArchive archive;
    int opened = 0;
    // The callback fires on create and again when an add reopens the archive.
    archive.fOnArchiveOpened = [&] { ++opened; };
    archive.CreateArchive(Path());
    EXPECT_TRUE(archive.fNewArchive);
    EXPECT_EQ(archive.fArchive, Path());
    EXPECT_EQ(archive.GetFileCount(), 0);
    EXPECT_FALSE(QFileInfo::exists(Path()));
    EXPECT_EQ(opened, 1);
    Add(archive, QStringLiteral("a.txt"), "abc");
    EXPECT_FALSE(archive.fNewArchive);
    EXPECT_EQ(opened, 2); // reopened after the add
    // Only the archive is left; no temporary file remains after the add.
    EXPECT_EQ(QDir(m_dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("report.tdv")});
}

TEST_F(TZLBArchiveTest, RoundTripOfSeveralEntries)
{
    QByteArray noise(200000, '\0');
    QRandomGenerator generator(7);
    // 200000 is a multiple of 4, so 50000 random quint32 values fill the whole buffer.
    generator.fillRange(reinterpret_cast<quint32*>(noise.data()), noise.size() / 4);
    // Covers a small text, a Cyrillic name with 150000 bytes of content, an empty entry,
    // incompressible data and a tiny entry.
    const QList<QPair<QString, QByteArray>> entries = {
        {QStringLiteral("TableList.inf"), "[Tables]\r\nTables=24\r\n"},
        {QStringLiteral("Отчёт за 3 кв.xml"), PacketText().repeated(500)},
        {QStringLiteral("empty.xml"), QByteArray()},
        {QStringLiteral("noise.bin"), noise},
        {QStringLiteral("a.txt"), "abc"},
    };
    Build(entries);

    TZLBArchive archive; // a fresh object reads what another wrote
    ASSERT_TRUE(archive.OpenArchive(Path()));
    archive.fCheckCRC = true;
    ASSERT_EQ(archive.GetFileCount(), entries.size());
    for (int i = 0; i < entries.size(); ++i) {
        EXPECT_EQ(archive.GetFileItem(i).Name(), entries[i].first);
        // FileInArchive returns the registry index, which follows the order the entries were added
        // in.
        EXPECT_EQ(archive.FileInArchive(entries[i].first), i);
        EXPECT_EQ(archive.ExtractStreamByName(entries[i].first), entries[i].second) << i;
    }
    EXPECT_EQ(archive.GetFileItem(1).Status, fsCompressed);
    EXPECT_EQ(archive.GetFileItem(2).Status, fsStored); // an empty zlib stream is longer than nothing
    // Random bytes do not shrink, so they are stored too.
    EXPECT_EQ(archive.GetFileItem(3).Status, fsStored);
    // A missing name gives -1 rather than an error.
    EXPECT_EQ(archive.FileInArchive(QStringLiteral("missing.xml")), -1);

    const QString out = m_dir.filePath(QStringLiteral("out"));
    // These entries carry no stored path, so each lands directly in out under its name.
    archive.ExtractAll(out);
    for (const auto& [name, content] : entries)
        EXPECT_EQ(ReadAll(QDir(out).filePath(name)), content) << name.toStdString();
}

TEST_F(TZLBArchiveTest, CyrillicNamesAreStoredInTheAnsiCodePage)
{
    Build({{QStringLiteral("Отчёт.xml"), "abc"}});
    TZLBArchive archive;
    archive.OpenArchive(Path());
    // The 256-byte name field holds a length byte, the encoded name and zero padding (10 + 246
    // here).
    const QByteArray name = archive.GetFileItem(0).name;
    EXPECT_EQ(name.left(10), QByteArray("\x09\xCE\xF2\xF7\xB8\xF2.xml"));
    EXPECT_EQ(name.mid(10), QByteArray(246, '\0'));
}

TEST_F(TZLBArchiveTest, AddingToAnArchiveOpenedLaterKeepsTheEarlierEntries)
{
    Build({{QStringLiteral("one.xml"), PacketText()}});
    {
        TZLBArchive archive;
        archive.OpenArchive(Path());
        // Adding to an archive opened from disk must carry the earlier data area over.
        Add(archive, QStringLiteral("two.xml"), "two");
    }
    TZLBArchive archive;
    archive.OpenArchive(Path());
    ASSERT_EQ(archive.GetFileCount(), 2);
    EXPECT_EQ(archive.ExtractStreamByIndex(0), PacketText());
    EXPECT_EQ(archive.ExtractStreamByIndex(1), QByteArray("two"));
}

TEST_F(TZLBArchiveTest, PlainRegistryIsRead)
{
    // Two stored entries at offsets 0 and 3 share the data area "abcde".
    WriteAll(Path(), PlainArchive({StoredRecord(QStringLiteral("a.txt"), "abc", 0),
                                   StoredRecord(QStringLiteral("b.txt"), "de", 3)},
                                  "abcde"));
    TZLBArchive archive;
    ASSERT_TRUE(archive.OpenArchive(Path()));
    archive.fCheckCRC = true;
    EXPECT_EQ(archive.ExtractStreamByName(QStringLiteral("a.txt")), QByteArray("abc"));
    EXPECT_EQ(archive.ExtractStreamByName(QStringLiteral("b.txt")), QByteArray("de"));
}

TEST_F(TZLBArchiveTest, DamagedContentBehindAValidCrcIsReported)
{
    struct Case
    {
        const char* what;
        std::function<void(TZLBFileRec&)> damage;
        bool checkCrc;
        QString error;
    };
    // Each case damages one field of a stored 3-byte entry. The plain registry and the recomputed
    // trailer CRC let the archive open, so the damage shows only at extraction.
    const QList<Case> cases = {
        {"content CRC", [](TZLBFileRec& r) { r.CRC ^= 1; }, true, QStringLiteral("File (0) failed CRC check")},
        {"content CRC unchecked", [](TZLBFileRec& r) { r.CRC ^= 1; }, false, QString()},
        {"past the data area", [](TZLBFileRec& r) { r.start = 1; }, true, QStringLiteral("File (0) is corrupt")},
        {"size beyond the file", [](TZLBFileRec& r) { r.osize = r.csize = 0xFFFFFFFFu; }, true,
         QStringLiteral("File (0) is corrupt")},
        {"start beyond the file", [](TZLBFileRec& r) { r.start = 0xFFFFFFF0u; }, true,
         QStringLiteral("File (0) is corrupt")},
        {"stored sizes differ", [](TZLBFileRec& r) { r.osize = 2; }, true, QStringLiteral("File (0) is corrupt")},
        {"not a zlib stream", [](TZLBFileRec& r) { r.Status = fsCompressed; }, true,
         QStringLiteral("File (0) is corrupt")},
        {"unknown status", [](TZLBFileRec& r) { r.Status = 7; }, true, QStringLiteral("File (0) is corrupt")},
    };
    for (const Case& c : cases) {
        TZLBFileRec rec = StoredRecord(QStringLiteral("a.txt"), "abc", 0);
        c.damage(rec);
        WriteAll(Path(), PlainArchive({rec}, "abc"));
        TZLBArchive archive;
        // Open must succeed in every case, because the trailer CRC was computed over the damaged
        // record.
        ASSERT_TRUE(archive.OpenArchive(Path())) << c.what;
        archive.fCheckCRC = c.checkCrc;
        EXPECT_EQ(ErrorOf([&] { archive.ExtractStreamByIndex(0); }), c.error) << c.what;
    }
}

TEST_F(TZLBArchiveTest, UnreadableRegistryClosesTheArchive)
{
    const QByteArray good = Build({{QStringLiteral("spisok.xml"), PacketText()}});
    // The trailer's fields after the CRC are not covered by it.
    const QList<QPair<int, quint32>> damages = {
        {4, 2u},           // more entries than the registry holds
        {4, 0xFFFFFFFFu},  // an absurd count
        {12, 0xFFFFFFFFu}, // registry larger than the file
        {16, 0xFFFFFFF0u}, // registry beyond the file
        {16, 1u},          // registry inside the data
    };
    for (const auto& [offset, value] : damages) {
        QByteArray file = good;
        // Offsets are relative to the trailer's start, 36 bytes from the end.
        TZLBLittleEndian::Write32(file, static_cast<int>(file.size() - 36 + offset), value);
        WriteAll(Path(), file);
        TZLBArchive archive;
        EXPECT_EQ(ErrorOf([&] { archive.OpenArchive(Path()); }), QStringLiteral("Unable to read archive file list"))
            << offset << " " << value;
        // An unreadable registry must leave neither the archive name nor partial records behind.
        EXPECT_TRUE(archive.fArchive.isEmpty());
        EXPECT_TRUE(archive.fArchiveRegistry.isEmpty());
    }
}

TEST_F(TZLBArchiveTest, ExtractionStaysInsideTheDestination)
{
    // Both the name and the drive-prefixed path try to climb out. Extraction drops the ".." parts
    // and the drive, leaving up/escape.txt under the destination.
    TZLBFileRec rec = StoredRecord(QStringLiteral("../../escape.txt"), "abc", 0);
    rec.SetPath(QStringLiteral("C:..\\..\\up\\"));
    WriteAll(Path(), PlainArchive({rec}, "abc"));
    TZLBArchive archive;
    archive.OpenArchive(Path());
    archive.fExtractWithPath = true;
    // The destination is two levels deep, so a climb of one or two levels would still land inside
    // the test folder.
    const QString out = m_dir.filePath(QStringLiteral("out/inner"));
    archive.ExtractAll(out);
    EXPECT_EQ(ReadAll(QDir(out).filePath(QStringLiteral("up/escape.txt"))), QByteArray("abc"));
}

TEST_F(TZLBArchiveTest, ReplacingAnExtractedFileAsksFirst)
{
    Build({{QStringLiteral("a.txt"), "abc"}});
    TZLBArchive archive;
    archive.OpenArchive(Path());
    const QString target = m_dir.filePath(QStringLiteral("a.txt"));
    WriteAll(target, "keep");
    QStringList asked;
    // The callback receives the full target path; setting replace to false keeps the existing
    // file.
    archive.fOnReplaceFile = [&](const QString& name, bool& replace) {
        asked << name;
        replace = false;
    };
    archive.ExtractFileByName(m_dir.path(), QStringLiteral("a.txt"));
    EXPECT_EQ(asked, QStringList{target});
    EXPECT_EQ(ReadAll(target), QByteArray("keep"));
    // With no callback set, the file is replaced without asking.
    archive.fOnReplaceFile = nullptr;
    archive.ExtractFileByName(m_dir.path(), QStringLiteral("a.txt"));
    EXPECT_EQ(ReadAll(target), QByteArray("abc"));
}

TEST_F(TZLBArchiveTest, FailureWhileAddingIsLoggedRaisedAndLeavesNoFile)
{
    TZLBArchive archive;
    archive.CreateArchive(Path());
    Add(archive, QStringLiteral("a.txt"), "abc");
    QStringList log;
    archive.fOnErrorLog = [&](const QString& message) { log << message; };
    // With the archive gone, the next add fails when it copies the existing data area into the new
    // file.
    QFile::remove(Path()); // the data area to copy is gone
    const QString unable = QStringLiteral("Unable to open file (%1)").arg(Path());
    EXPECT_EQ(ErrorOf([&] { Add(archive, QStringLiteral("b.txt"), "de"); }), unable);
    EXPECT_EQ(log, QStringList{unable});
    EXPECT_EQ(archive.GetFileCount(), 1);
    // Nothing is left at all: no temporary file from the failed add.
    EXPECT_TRUE(QDir(m_dir.path()).entryList(QDir::Files | QDir::Hidden).isEmpty());
}

// A disk that fills up at any point of an add: the add raises the device's
// reason and the archive file stays as it was, readable, with nothing beside it.
TEST_F(TZLBArchiveTest, FailedWriteRaisesAndKeepsTheArchive)
{
    // Different budgets make the failure strike at different points of the second add.
    for (const qint64 budget : {0, 1, 20, 100}) {
        SCOPED_TRACE(budget);
        // Each round starts with no file, since CreateArchive refuses an existing one.
        QFile::remove(Path());
        TZLBArchive archive;
        archive.CreateArchive(Path());
        Add(archive, QStringLiteral("a.txt"), "abc");
        const QByteArray before = ReadAll(Path());
        // The filter is set only after the first add, so the archive being kept was written
        // normally.
        archive.fWriteFilter = FailingDevice::After(budget);
        QString error;
        try {
            Add(archive, QStringLiteral("b.txt"), QByteArray(300, 'x'));
        } catch (const TcIoError& e) {
            error = e.Message();
        }
        EXPECT_TRUE(error.contains(FailingDevice::ShownReason())) << error.toStdString();
        // The archive bytes are unchanged, and below it still reopens with one entry.
        EXPECT_EQ(ReadAll(Path()), before);
        EXPECT_EQ(QDir(m_dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("report.tdv")});
        TZLBArchive reread;
        ASSERT_TRUE(reread.OpenArchive(Path()));
        EXPECT_EQ(reread.GetFileCount(), 1);
    }
}

TEST_F(TZLBArchiveTest, OperationsNeedAnOpenArchive)
{
    TZLBArchive archive;
    const QString notOpen = QStringLiteral("No archive is currently open");
    // Every operation that needs an archive raises the same message on a fresh object.
    const QList<std::function<void()>> actions = {
        [&] { Add(archive, QStringLiteral("a.txt"), "abc"); },
        [&] { archive.GetFileCount(); },
        [&] { archive.GetFileItem(0); },
        [&] { archive.ExtractAll(m_dir.path()); },
        [&] { archive.ExtractFileByIndex(m_dir.path(), 0); },
        [&] { archive.ExtractFileByName(m_dir.path(), QStringLiteral("a.txt")); },
        [&] { archive.ExtractStreamByIndex(0); },
        [&] { archive.ExtractStreamByName(QStringLiteral("a.txt")); },
        [&] { archive.AddFile(Path()); },
        [&] { archive.AddFiles({Path()}); },
    };
    for (int i = 0; i < actions.size(); ++i)
        EXPECT_EQ(ErrorOf(actions[i]), notOpen) << i;
    // An empty path returns false instead of raising, unlike a path that names no file.
    EXPECT_FALSE(archive.OpenArchive(QString()));
    EXPECT_EQ(ErrorOf([&] { archive.OpenArchive(Path(QStringLiteral("none.tdv"))); }),
              QStringLiteral("Archive file not found"));
}

TEST_F(TZLBArchiveTest, LookupErrorsOfAnOpenArchive)
{
    Build({{QStringLiteral("a.txt"), "abc"}});
    TZLBArchive archive;
    archive.OpenArchive(Path());
    EXPECT_EQ(ErrorOf([&] { archive.GetFileItem(1); }), QStringLiteral("Index out of bounds"));
    // Negative indices are out of bounds too.
    EXPECT_EQ(ErrorOf([&] { archive.ExtractStreamByIndex(-1); }), QStringLiteral("Index out of bounds"));
    EXPECT_EQ(ErrorOf([&] { archive.ExtractStreamByName(QStringLiteral("b.txt")); }),
              QStringLiteral("File not found in archive"));
    const QString file = m_dir.filePath(QStringLiteral("a.txt"));
    WriteAll(file, "xyz");
    // AddFiles names the entry in its duplicate message, unlike the plain message of Add.
    EXPECT_EQ(ErrorOf([&] { archive.AddFiles({file}); }), QStringLiteral("a.txt already exists in the archive"));
}

TEST_F(TZLBArchiveTest, AddFileTakesTheNameAndOptionallyThePath)
{
    const QString source = m_dir.filePath(QStringLiteral("b.txt"));
    WriteAll(source, "bee");
    TZLBArchive archive;
    archive.CreateArchive(Path());
    archive.AddFile(source);
    EXPECT_EQ(archive.GetFileItem(0).Name(), QStringLiteral("b.txt"));
    // Here AddFile keeps only the file's name; the stored path stays empty.
    EXPECT_TRUE(archive.GetFileItem(0).Path().isEmpty());
    EXPECT_EQ(archive.ExtractStreamByIndex(0), QByteArray("bee"));

    // EntryName keeps the last component. EntryPath drops a drive letter, switches to backslashes,
    // keeps the leading and trailing separators, and is empty for a bare name.
    EXPECT_EQ(TZLBArchive::EntryName(QStringLiteral("C:\\dir\\sub\\x.xml")), QStringLiteral("x.xml"));
    EXPECT_EQ(TZLBArchive::EntryPath(QStringLiteral("C:\\dir\\sub\\x.xml")), QStringLiteral("\\dir\\sub\\"));
    EXPECT_EQ(TZLBArchive::EntryPath(QStringLiteral("/tmp/x.xml")), QStringLiteral("\\tmp\\"));
    EXPECT_EQ(TZLBArchive::EntryPath(QStringLiteral("x.xml")), QString());
}

TEST_F(TZLBArchiveTest, ProgressReportsEachStage)
{
    TZLBArchive archive;
    QStringList texts;
    QList<int> percents;
    archive.fOnProgress = [&](const QString& msg, int percentage) {
        texts << msg;
        percents << percentage;
    };
    archive.CreateArchive(Path());
    Add(archive, QStringLiteral("spisok.xml"), PacketText());
    EXPECT_TRUE(texts.contains(QStringLiteral("Updating spisok.xml")));
    EXPECT_TRUE(texts.contains(QStringLiteral("Writing archive registry")));
    EXPECT_TRUE(texts.contains(QStringLiteral("Extracting archive registry")));
    EXPECT_EQ(texts.last(), Path()); // the clear state names the archive
    EXPECT_EQ(percents.last(), 0);
    // ifClear is the state left after an operation finishes.
    EXPECT_EQ(archive.fProgressFlag, ifClear);
    texts.clear();
    archive.ExtractStreamByIndex(0);
    // Extraction reports the entry's name and ends at 100 percent.
    EXPECT_EQ(texts.last(), QStringLiteral("Extracting spisok.xml"));
    EXPECT_EQ(percents.last(), 100);
}

TEST_F(TZLBArchiveTest, CrcMatchesTheCommonCheckValue)
{
    // 0xCBF43926 is the standard CRC-32 check value for "123456789"; empty input gives 0.
    EXPECT_EQ(TZLBCrc32().Of("123456789"), 0xCBF43926u);
    EXPECT_EQ(TZLBCrc32().Of(QByteArray()), 0u);
}

TEST_F(TZLBArchiveTest, EveryCompressionLevelRoundTripsAndIsRecorded)
{
    const QByteArray content = PacketText().repeated(40);
    // The level is set before CreateArchive, so the add uses it.
    for (const TFileCompressionLevel level : {fcNone, fcFastest, fcDefault, fcMaximum}) {
        QFile::remove(Path());
        TZLBArchive archive;
        archive.fCompressionLevel = level;
        archive.CreateArchive(Path());
        Add(archive, QStringLiteral("b0002.xml"), content);
        const TZLBFileRec rec = archive.GetFileItem(0);
        // Level 0 wraps the content in stored deflate blocks, which are longer.
        EXPECT_EQ(rec.Status, level == fcNone ? fsStored : fsCompressed) << int(level);
        // The recorded level is the chosen one, except that a stored entry records 0.
        EXPECT_EQ(rec.CompressionLevel, level == fcNone ? 0 : level);
        EXPECT_EQ(archive.ExtractStreamByIndex(0), content) << int(level);
    }
}

TEST_F(TZLBArchiveTest, StoredNamesAreMadeSafeFileNames)
{
    struct Case
    {
        QString name;
        QString file; // empty: the entry cannot be extracted
    };
    // Control characters, including an embedded NUL kept by the explicit length of 8, become
    // underscores. "..", a name ending in a separator and a bare drive leave no usable file name
    // and make the entry corrupt. The first literal is split after \x01 so the hex escape does not
    // swallow the following "b".
    const QList<Case> cases = {
        {QStringLiteral("a\x01"
                        "b.txt"),
         QStringLiteral("a_b.txt")},
        {QString::fromUtf16(u"nul\u0000.txt", 8), QStringLiteral("nul_.txt")},
        {QStringLiteral(".."), QString()},
        {QStringLiteral("dir\\"), QString()},
        {QStringLiteral("C:"), QString()},
    };
    for (const Case& c : cases) {
        WriteAll(Path(), PlainArchive({StoredRecord(c.name, "abc", 0)}, "abc"));
        TZLBArchive archive;
        archive.OpenArchive(Path());
        const QString out = m_dir.filePath(QStringLiteral("out"));
        // Cleared each round so the listing shows only this case's file.
        QDir(out).removeRecursively();
        if (c.file.isEmpty()) {
            EXPECT_EQ(ErrorOf([&] { archive.ExtractAll(out); }), QStringLiteral("File (0) is corrupt"));
        } else {
            archive.ExtractAll(out);
            EXPECT_EQ(QDir(out).entryList(QDir::Files), QStringList{c.file});
        }
    }
}
