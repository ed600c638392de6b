/*
 * Reads and writes a single-file archive laid out as three parts: a data area of entries, a
 * registry of fixed-size file records (deflated or plain), and a fixed-size trailer. The trailer
 * holds the sizes, the file count and a CRC-32 of everything before it. Opening checks that CRC
 * and then loads the registry into fArchiveRegistry. Extraction finds a record by index or stored
 * name, then inflates or copies its bytes through a sink that writes them, updates a CRC and
 * reports progress. Adding writes a whole new file through QSaveFile: the old data area, the new
 * entry, a new registry and a new trailer, then commits and reopens. Most calls throw TZLBError
 * unless fArchive names an open archive, and every callback is optional.
 */
#include "archive/TZLBArchive.h"

#include "archive/TZLBCodec.h"
#include "archive/TZLBError.h"
#include "archive/TZLBWriter.h"
#include "base/TcFileWrite.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSaveFile>

#include <cerrno>

namespace {

// The buffer size for copying and CRC loops equals the codec's chunk size. It is used as a stack
// buffer in three loops.
constexpr qint64 kCopyPiece = TZLBCodec::ChunkSize;
// This is the largest value a 32-bit record field can hold. Sizes and offsets are stored as
// quint32, so larger values are refused before the casts.
constexpr qint64 kMaxField = 0xFFFFFFFFll;

const QString kNotOpen = QStringLiteral("No archive is currently open");
const QString kAlreadyExists = QStringLiteral("File already exists");

QString UnableToOpen(const QString& name)
{
    return QStringLiteral("Unable to open file (%1)").arg(name);
}

QString Corrupt(int index)
{
    return QStringLiteral("File (%1) is corrupt").arg(index);
}

// Both separators count, whichever system wrote the name, and so does the
// drive delimiter.
const QRegularExpression& PathDelimiters()
{
    // Built once. The pattern matches '/', '\' and ':'. Four backslashes in the C++ literal give
    // the regex one escaped backslash.
    static const QRegularExpression delimiters(QStringLiteral("[/\\\\:]"));
    return delimiters;
}

// Reads exactly `size` bytes at `offset`, or returns false.
bool ReadAt(QFile& file, qint64 offset, qint64 size, QByteArray& bytes)
{
    // Comparing size with file.size() - offset avoids the overflow that offset + size could cause.
    // Example: in a 100-byte file, offset 90 and size 20 fail because 20 > 10.
    if (offset < 0 || size < 0 || offset > file.size() || size > file.size() - offset || !file.seek(offset))
        return false;
    bytes = file.read(size);
    return bytes.size() == size;
}

// The CRC-32 of the first `size` bytes of the file.
bool CrcOfStart(QFile& file, qint64 size, const TZLBCrc32& table, quint32& crc)
{
    // Reading from the start in kCopyPiece pieces, a read returning 0 or -1 before size bytes
    // means the file is shorter than claimed, and the function returns false.
    if (!file.seek(0))
        return false;
    quint32 running = TZLBCrc32::Initial();
    char piece[kCopyPiece];
    for (qint64 left = size; left > 0;) {
        const qint64 got = file.read(piece, qMin(kCopyPiece, left));
        if (got <= 0)
            return false;
        running = table.Update(running, piece, got);
        left -= got;
    }
    crc = TZLBCrc32::Final(running);
    return true;
}

// A stored name as a file name: control characters (a zero among them,
// which would cut the name short) become "_".
QString SafeFileName(QString name)
{
    // Only code units below 0x20 are replaced; the callers pass single name components.
    for (QChar& c : name) {
        if (c.unicode() < 0x20)
            c = QLatin1Char('_');
    }
    return name;
}

// The folder part of a stored path, without a drive and without the
// components that would lead out of the destination folder.
QString SafeRelativePath(const QString& path)
{
    QStringList parts;
    // Splits on both separators and drops empty parts, "." and "..", and any part containing ':'.
    // For example, "C:\..\data\x" becomes "data/x".
    for (const QString& part : path.split(QRegularExpression(QStringLiteral("[/\\\\]")), Qt::SkipEmptyParts)) {
        if (part != QLatin1String(".") && part != QLatin1String("..") && !part.contains(QLatin1Char(':')))
            parts << SafeFileName(part);
    }
    return parts.join(QLatin1Char('/'));
}

} // namespace

TZLBArchive::TZLBArchive(QObject* AOwner) : QObject(AOwner)
{
}

TZLBArchive::~TZLBArchive()
{
    // Progress checks this flag and calls no callback once destruction has begun.
    m_destroying = true;
    if (!fArchive.isEmpty())
        CloseArchive();
}

// ---- names ----

QString TZLBArchive::EntryName(const QString& filename)
{
    // With no delimiter, lastIndexOf gives -1 and cut + 1 = 0, so the whole name is kept.
    // "C:\dir\a.txt" and "C:a.txt" both give "a.txt".
    const qsizetype cut = filename.lastIndexOf(PathDelimiters());
    return filename.mid(cut + 1);
}

QString TZLBArchive::EntryPath(const QString& filename)
{
    // Keeps everything up to the last delimiter, drops everything through the first ':', and
    // writes '/' as '\'. For example, "C:/dir/a.txt" gives "C:/dir/", then "/dir/", then "\dir\".
    // A bare name gives "".
    const qsizetype cut = filename.lastIndexOf(PathDelimiters());
    QString path = filename.left(cut + 1);
    const qsizetype drive = path.indexOf(QLatin1Char(':'));
    if (drive >= 0)
        path.remove(0, drive + 1);
    return path.replace(QLatin1Char('/'), QLatin1Char('\\'));
}

int TZLBArchive::FileInArchive(const QString& filename) const
{
    // Only the stored form of the bare name is compared, so the same name from different folders
    // counts as the same entry. The first match wins.
    const QString name = TZLBFileRec::StoredForm(EntryName(filename));
    for (int i = 0; i < fArchiveRegistry.size(); ++i) {
        if (fArchiveRegistry[i].Name() == name)
            return i;
    }
    return -1;
}

// ---- state ----

void TZLBArchive::CreateArchive(const QString& filename)
{
    // The previous archive is closed before the check, so a failure leaves no archive open.
    CloseArchive();
    if (QFileInfo::exists(filename))
        throw TZLBError(kAlreadyExists);
    fArchive = filename;
    // The file is created only when AddStream commits. The flag makes WriteArchive skip copying a
    // data area that does not exist yet.
    fNewArchive = true;
    ArchiveOpened();
}

void TZLBArchive::CloseArchive()
{
    fArchive.clear();
    fNewArchive = false;
    fArchiveDetails = TZLBArchiveRec();
    fArchiveRegistry.clear();
}

void TZLBArchive::RequireOpen() const
{
    if (fArchive.isEmpty())
        throw TZLBError(kNotOpen);
}

void TZLBArchive::RequireIndex(int index) const
{
    RequireOpen();
    if (index < 0 || index >= fArchiveRegistry.size())
        throw TZLBError(QStringLiteral("Index out of bounds"));
}

int TZLBArchive::RequireName(const QString& name) const
{
    RequireOpen();
    const int index = FileInArchive(name);
    if (index < 0)
        throw TZLBError(QStringLiteral("File not found in archive"));
    return index;
}

int TZLBArchive::GetFileCount() const
{
    RequireOpen();
    return static_cast<int>(fArchiveRegistry.size());
}

TZLBFileRec TZLBArchive::GetFileItem(int index) const
{
    RequireIndex(index);
    return fArchiveRegistry[index];
}

// The fields are updated even without a callback or during destruction. The percentage is rounded:
// index 50 of total 200 gives 25, and a total of 0 gives 0. ifClear reports the archive path with
// 0.
void TZLBArchive::Progress(TInternalFlags flag, const QString& text, qint64 index, qint64 total)
{
    fProgressFlag = flag;
    fProgressText = text;
    fProgressIndex = index;
    fProgressTotal = total;
    if (m_destroying || !fOnProgress)
        return;
    if (flag == ifClear)
        fOnProgress(fArchive, 0);
    else
        fOnProgress(text, total > 0 ? qRound(static_cast<double>(index) / static_cast<double>(total) * 100.0) : 0);
}

void TZLBArchive::ArchiveOpened()
{
    if (fOnArchiveOpened)
        fOnArchiveOpened();
}

// ---- opening ----

bool TZLBArchive::OpenArchive(const QString& filename)
{
    CloseArchive();
    if (filename.isEmpty())
        return false;
    if (!QFileInfo::exists(filename))
        throw TZLBError(QStringLiteral("Archive file not found"));
    QFile file(filename);
    if (!file.open(QIODevice::ReadOnly))
        throw TZLBError(UnableToOpen(filename));
    // Set before reading, so that the failure paths in ReadTrailer and ReadRegistry clear it again
    // and leave no archive open.
    fArchive = filename;
    ReadTrailer(file);
    ReadRegistry(file);
    ArchiveOpened();
    Progress(ifClear, QString(), 0, 0);
    return true;
}

void TZLBArchive::ReadTrailer(QFile& file)
{
    // The trailer is the last TZLBArchiveRec::Size bytes, and its CRC must equal the CRC of
    // everything before it. A file shorter than the trailer gives a negative dataEnd and is
    // reported as corrupted.
    const qint64 dataEnd = file.size() - TZLBArchiveRec::Size;
    quint32 crc = 0;
    QByteArray trailer;
    const bool ok = dataEnd >= 0 && CrcOfStart(file, dataEnd, fCRC32Table, crc)
                    && ReadAt(file, dataEnd, TZLBArchiveRec::Size, trailer);
    if (ok)
        fArchiveDetails = TZLBArchiveRec::FromBytes(trailer);
    if (!ok || fArchiveDetails.CRC != crc) {
        fArchive.clear();
        fArchiveDetails = TZLBArchiveRec();
        throw TZLBError(QStringLiteral("The archive file appears to be corrupted"));
    }
}

void TZLBArchive::ReadRegistry(QFile& file)
{
    QByteArray registry;
    if (!ReadRegistryBytes(file, registry)) {
        CloseArchive();
        throw TZLBError(QStringLiteral("Unable to read archive file list"));
    }
    // The registry bytes are cut into record-sized pieces, so the number of records follows from
    // the bytes read.
    for (qint64 at = 0; at < registry.size(); at += TZLBFileRec::Size)
        fArchiveRegistry.append(TZLBFileRec::FromBytes(registry.mid(at, TZLBFileRec::Size)));
}

bool TZLBArchive::ReadRegistryBytes(QFile& file, QByteArray& registry)
{
    const TZLBArchiveRec& details = fArchiveDetails;
    // room is the span between the end of the data area and the trailer, where the registry lives.
    // size is the uncompressed registry length, FileCount × record size. A plain registry must fit
    // into room, while a compressed one needs RegistrySize ≤ room and is inflated expecting size
    // bytes.
    const qint64 room = file.size() - TZLBArchiveRec::Size - details.ArchiveSize;
    const qint64 size = static_cast<qint64>(details.FileCount) * TZLBFileRec::Size;
    if (room < 0)
        return false;
    if (details.CompressedRegistry == 0)
        return size <= room && ReadAt(file, details.ArchiveSize, size, registry);
    if (details.RegistrySize > room || !file.seek(details.ArchiveSize))
        return false;
    return TZLBCodec::Inflate(file, details.RegistrySize, size, [&](const char* data, qint64 piece) {
        registry.append(data, piece);
        Progress(ifOpening, QStringLiteral("Extracting archive registry"), registry.size(), size);
    });
}

// ---- extraction ----

bool TZLBArchive::ReadEntry(QFile& file, const TZLBFileRec& rec, const std::function<void(const char*, qint64)>& sink)
{
    // The end is computed in 64 bits from the 32-bit fields, so it cannot wrap. It must lie inside
    // both the data area and the file.
    const qint64 end = static_cast<qint64>(rec.start) + rec.csize;
    if (end > fArchiveDetails.ArchiveSize || end > file.size() || !file.seek(rec.start))
        return false;
    if (rec.Status == fsCompressed)
        return TZLBCodec::Inflate(file, rec.csize, rec.osize, sink);
    // A stored entry must have equal packed and original sizes. Any status other than compressed
    // or stored counts as corrupt.
    if (rec.Status != fsStored || rec.csize != rec.osize)
        return false;
    char piece[kCopyPiece];
    for (qint64 left = rec.csize; left > 0;) {
        const qint64 got = file.read(piece, qMin(kCopyPiece, left));
        if (got <= 0)
            return false;
        sink(piece, got);
        left -= got;
    }
    return true;
}

void TZLBArchive::ExtractToStreamByIndex(int index, QIODevice& OutStream)
{
    RequireIndex(index);
    const TZLBFileRec rec = fArchiveRegistry[index];
    const QString text = QStringLiteral("Extracting %1").arg(rec.Name());
    QFile file(fArchive);
    if (!file.open(QIODevice::ReadOnly))
        throw TZLBError(UnableToOpen(fArchive));
    quint32 crc = TZLBCrc32::Initial();
    qint64 written = 0;
    const bool ok = ReadEntry(file, rec, [&](const char* data, qint64 size) {
        // errno is reset before each write, so after a short write it holds only what this write
        // set.
        errno = 0;
        if (OutStream.write(data, size) != size)
            throw TcIoError(fArchive, TcFileWrite::Reason(OutStream));
        // The CRC covers the uncompressed bytes as they reach the sink. It is compared only when
        // fCheckCRC is set, and only after every byte has already been written out.
        crc = fCRC32Table.Update(crc, data, size);
        written += size;
        Progress(ifExtracting, text, written, rec.osize);
    });
    if (!ok)
        throw TZLBError(Corrupt(index));
    if (fCheckCRC && TZLBCrc32::Final(crc) != rec.CRC)
        throw TZLBError(QStringLiteral("File (%1) failed CRC check").arg(index));
}

QByteArray TZLBArchive::ExtractStreamByIndex(int index)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    ExtractToStreamByIndex(index, buffer);
    // Called only after a successful extraction.
    if (fOnStreamExtracted)
        fOnStreamExtracted(fArchiveRegistry[index].Name());
    return buffer.data();
}

QByteArray TZLBArchive::ExtractStreamByName(const QString& name)
{
    return ExtractStreamByIndex(RequireName(name));
}

QString TZLBArchive::ExtractTarget(const QString& destination, int index) const
{
    // After EntryName and SafeFileName, the name holds no separator or drive mark. Rejecting "",
    // "." and ".." means it can only name a file inside the folder.
    const TZLBFileRec& rec = fArchiveRegistry[index];
    const QString name = SafeFileName(EntryName(rec.Name()));
    if (name.isEmpty() || name == QLatin1String(".") || name == QLatin1String(".."))
        throw TZLBError(Corrupt(index));
    QString folder = destination;
    // The sanitised stored folder goes under the destination. For example, path "\reports\old\"
    // leads to destination/reports/old/name.
    if (fExtractWithPath)
        folder = QDir(folder).filePath(SafeRelativePath(rec.Path()));
    return QDir(folder).filePath(name);
}

bool TZLBArchive::MayReplace(const QString& target)
{
    // Replacing is the default. Only an existing target with a callback can turn it off.
    bool Replace = true;
    if (QFileInfo::exists(target) && fOnReplaceFile)
        fOnReplaceFile(target, Replace);
    return Replace;
}

void TZLBArchive::ExtractFileByIndex(const QString& destination, int index)
{
    RequireIndex(index);
    const QString target = ExtractTarget(destination, index);
    if (!MayReplace(target))
        return;
    // QSaveFile writes to a temporary file and replaces the target only in Commit. If extraction
    // throws, an existing target stays as it was.
    QDir().mkpath(QFileInfo(target).absolutePath());
    QSaveFile out(target);
    if (!out.open(QIODevice::WriteOnly))
        throw TcIoError(target, TcFileWrite::Reason(out));
    ExtractToStreamByIndex(index, out);
    TcFileWrite::Commit(out, target);
    if (fOnFileExtracted)
        fOnFileExtracted(target);
}

void TZLBArchive::ExtractFileByName(const QString& destination, const QString& name)
{
    ExtractFileByIndex(destination, RequireName(name));
}

void TZLBArchive::ExtractAll(const QString& destination)
{
    RequireOpen();
    // Stops at the first entry that throws; the entries extracted before it stay on disk.
    for (int i = 0; i < fArchiveRegistry.size(); ++i)
        ExtractFileByIndex(destination, i);
}

// ---- adding ----

void TZLBArchive::AddFile(const QString& filename)
{
    RequireOpen();
    QFile file(filename);
    if (!file.open(QIODevice::ReadOnly))
        throw TZLBError(UnableToOpen(filename));
    // With fSavePaths the full name is passed on, so WriteEntry also records its folder.
    AddStream(fSavePaths ? filename : EntryName(filename), file);
}

void TZLBArchive::AddFiles(const QStringList& filenames)
{
    RequireOpen();
    // Every name is checked before anything is added, so a clash with the archive adds no file at
    // all. A name repeated within the list passes here, and AddStream throws on its second copy.
    for (const QString& filename : filenames) {
        if (FileInArchive(filename) >= 0)
            throw TZLBError(QStringLiteral("%1 already exists in the archive").arg(EntryName(filename)));
    }
    for (const QString& filename : filenames)
        AddFile(filename);
}

void TZLBArchive::AddStream(const QString& Filename, QIODevice& InStream)
{
    RequireOpen();
    if (FileInArchive(Filename) >= 0)
        throw TZLBError(kAlreadyExists);
    // The new file is written beside the archive, so that moving it over
    // the archive is one rename on the same file system.
    QSaveFile target(fArchive);
    if (!target.open(QIODevice::WriteOnly))
        throw TZLBError(UnableToOpen(fArchive));
    // OpenArchive starts by clearing fArchive, so it is given this copy instead.
    const QString archive = fArchive;
    try {
        {
            // The optional filter wraps the target. The inner scope destroys it before Commit.
            const std::unique_ptr<QIODevice> through = fWriteFilter ? fWriteFilter(target) : nullptr;
            WriteArchive(through ? *through : target, Filename, InStream);
        }
        TcFileWrite::Commit(target, archive);
        // Reopening rereads the committed file, so the details and the registry include the new
        // entry, and CloseArchive resets fNewArchive.
        OpenArchive(archive);
    } catch (const std::exception& error) {
        // The entry is not added and the old archive file stays as it was;
        // the caller learns of it, a report must not go out without it.
        target.cancelWriting();
        if (fOnErrorLog)
            fOnErrorLog(QString::fromStdString(error.what()));
        throw;
    }
}

void TZLBArchive::WriteArchive(QIODevice& target, const QString& Filename, QIODevice& InStream)
{
    // Writes in order: the old data area, the new entry, the registry, then the trailer.
    TZLBWriter writer(target, fArchive, fCRC32Table);
    if (!fNewArchive)
        CopyDataArea(writer);
    // A random-access stream is rewound, so bytes read from it earlier are still stored. readAll
    // holds the whole content in memory.
    if (!InStream.isOpen() && !InStream.open(QIODevice::ReadOnly))
        throw TZLBError(UnableToOpen(Filename));
    if (!InStream.isSequential())
        InStream.seek(0);
    // fArchiveRegistry stays unchanged until the reopen after Commit.
    QList<TZLBFileRec> registry = fArchiveRegistry;
    registry.append(WriteEntry(writer, Filename, InStream.readAll()));
    WriteRegistry(writer, registry);
}

void TZLBArchive::CopyDataArea(TZLBWriter& writer)
{
    QFile source(fArchive);
    if (!source.open(QIODevice::ReadOnly))
        throw TZLBError(UnableToOpen(fArchive));
    char piece[kCopyPiece];
    // Only the old data area (ArchiveSize bytes) is copied. The old registry and trailer are
    // replaced by new ones written after the entry.
    for (qint64 left = fArchiveDetails.ArchiveSize; left > 0;) {
        const qint64 got = source.read(piece, qMin(kCopyPiece, left));
        if (got <= 0)
            throw TZLBError(UnableToOpen(fArchive));
        writer.Write(piece, got);
        left -= got;
    }
}

TZLBFileRec TZLBArchive::WriteEntry(TZLBWriter& writer, const QString& Filename, const QByteArray& content)
{
    // Checked before the quint32 casts below.
    if (content.size() > kMaxField || writer.Length() > kMaxField)
        throw TZLBError(QStringLiteral("Archive too large"));
    const QString text = QStringLiteral("Updating %1").arg(Filename);
    const std::optional<QByteArray> packed = TZLBCodec::Deflate(
        content, fCompressionLevel, [&](qint64 position, qint64 total) { Progress(ifAdding, text, position, total); });
    TZLBFileRec rec;
    rec.SetName(EntryName(Filename));
    if (fSavePaths)
        rec.SetPath(EntryPath(Filename));
    // The CRC of the uncompressed content, which is what extraction checks.
    rec.CRC = fCRC32Table.Of(content);
    rec.osize = static_cast<quint32>(content.size());
    // The offset where the entry's data begins is the writer's length before the data is written.
    rec.start = static_cast<quint32>(writer.Length());
    // The entry is stored when Deflate gives nothing or does not shrink the data. For example, 1
    // 000 bytes that pack to 1 000 are stored with level 0.
    const bool compress = packed && packed->size() < content.size();
    rec.Status = compress ? fsCompressed : fsStored;
    rec.CompressionLevel = compress ? fCompressionLevel : 0;
    const QByteArray& data = compress ? *packed : content;
    rec.csize = static_cast<quint32>(data.size());
    writer.Write(data);
    return rec;
}

void TZLBArchive::WriteRegistry(TZLBWriter& writer, const QList<TZLBFileRec>& registry)
{
    if (writer.Length() > kMaxField)
        throw TZLBError(QStringLiteral("Archive too large"));
    TZLBArchiveRec details;
    // The data area ends here, and ReadRegistryBytes seeks to this offset to find the registry.
    details.ArchiveSize = static_cast<quint32>(writer.Length());
    QByteArray plain;
    for (const TZLBFileRec& rec : registry)
        plain.append(rec.ToBytes());
    const QString text = QStringLiteral("Writing archive registry");
    const std::optional<QByteArray> packed = TZLBCodec::Deflate(
        plain, fCompressionLevel,
        [&](qint64 position, qint64 total) { Progress(ifWritingRegistry, text, position, total); });
    // Any Deflate result is used, even one larger than the plain bytes. Reading derives the plain
    // size from FileCount, so a plain registry keeps RegistrySize 0.
    details.CompressedRegistry = packed ? 1 : 0;
    details.RegistrySize = packed ? static_cast<quint32>(packed->size()) : 0;
    writer.Write(packed ? *packed : plain);
    details.FileCount = static_cast<quint32>(registry.size());
    details.Version = TZLBArchiveRec::CurrentVersion;
    // ReadTrailer compares this value with the CRC of everything before the trailer, so it is
    // taken before the trailer is written.
    details.CRC = writer.CRC();
    writer.Write(details.ToBytes());
}
