/*
 * Feeds a byte buffer through the archive reader and reports the first inconsistency as text; an
 * empty string means the bytes behaved. Check writes the bytes to a scratch file and opens it.
 * Only when opening succeeds does it run CheckEntries, which reads every entry into memory with
 * CRC checking, and then CheckExtractAll, which writes every entry to disk with its stored path.
 * Each stage accepts only the container's own corruption messages, or an I/O error while writing
 * files, and turns anything else into a described failure. CheckExtractAll finally lists the
 * scratch folder to prove nothing landed beside the destination.
 */
#include "archive/ArchiveProbe.h"

#include "archive/TZLBArchive.h"
#include "archive/TZLBError.h"
#include "archive/TZLBLittleEndian.h"

#include <QDir>
#include <QFile>

#include <algorithm>

// The archive file and the destination both live in the scratch folder. The destination sits two
// levels down (out/inner), so an entry climbing one or two levels still lands in a folder the
// final listing inspects.
ArchiveProbe::ArchiveProbe(const QString& scratchFolder)
    : m_folder(scratchFolder), m_archive(QDir(scratchFolder).filePath(QStringLiteral("probe.tdv"))),
      m_destination(QDir(scratchFolder).filePath(QStringLiteral("out/inner")))
{
    // Created here so Check can write the archive without testing for the folder; mkpath also
    // succeeds when the folder already exists.
    QDir().mkpath(scratchFolder);
}

QByteArray ArchiveProbe::WithMatchingCrc(const QByteArray& bytes)
{
    // Input shorter than a trailer has no CRC field to patch, so it comes back unchanged.
    if (bytes.size() < TZLBArchiveRec::Size)
        return bytes;
    QByteArray fixed = bytes;
    // The CRC sits in the trailer's first four bytes and covers everything before the trailer. For
    // a 100-byte input with a 36-byte trailer, bytes 0..63 are hashed and the result is written at
    // offset 64.
    const qsizetype trailer = fixed.size() - TZLBArchiveRec::Size;
    TZLBLittleEndian::Write32(fixed, static_cast<int>(trailer), TZLBCrc32().Of(fixed.left(trailer)));
    return fixed;
}

// True when the text is one of the two per-entry messages naming an index below count.
// CheckEntries passes i + 1 so that entry i's own index is accepted.
bool ArchiveProbe::IsEntryError(const QString& text, int count)
{
    for (int i = 0; i < count; ++i) {
        if (text == QStringLiteral("File (%1) is corrupt").arg(i)
            || text == QStringLiteral("File (%1) failed CRC check").arg(i))
            return true;
    }
    return false;
}

QString ArchiveProbe::Check(const QByteArray& bytes) const
{
    QFile file(m_archive);
    // A short write is treated like a failed open, because the reader would then see a truncated
    // file instead of the bytes under test.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size())
        return QStringLiteral("cannot write the scratch file");
    // Closed before reading so the written bytes are on disk where OpenArchive reads them.
    file.close();
    TZLBArchive archive;
    try {
        archive.OpenArchive(m_archive);
    } catch (const TZLBError& error) {
        const QString text = error.Message();
        // Only these two open failures count as the container rejecting the input; any other
        // message is reported.
        const bool known = text == QLatin1String("The archive file appears to be corrupted")
                           || text == QLatin1String("Unable to read archive file list");
        if (!known)
            return QStringLiteral("unexpected open error: ") + text;
        // A rejected archive must also leave no archive name set on the object.
        return archive.fArchive.isEmpty() ? QString() : QStringLiteral("archive left open after an error");
    }
    const QString problem = CheckEntries(archive);
    // Extraction to disk runs only after every entry has read back in memory.
    return problem.isEmpty() ? CheckExtractAll(archive) : problem;
}

QString ArchiveProbe::CheckEntries(TZLBArchive& archive) const
{
    // The registry read at open must hold exactly as many records as the trailer announced.
    if (static_cast<quint32>(archive.GetFileCount()) != archive.fArchiveDetails.FileCount)
        return QStringLiteral("registry size differs from the trailer's count");
    // With CRC checking on, a content mismatch raises the "failed CRC check" error instead of
    // extracting without complaint.
    archive.fCheckCRC = true;
    for (int i = 0; i < archive.GetFileCount(); ++i) {
        try {
            const QByteArray content = archive.ExtractStreamByIndex(i);
            // A successful extraction must yield exactly the original size recorded for the entry.
            if (content.size() != archive.GetFileItem(i).osize)
                return QStringLiteral("entry %1 extracted to a size other than its own").arg(i);
        } catch (const TZLBError& error) {
            if (!IsEntryError(error.Message(), i + 1))
                return QStringLiteral("unexpected extraction error: ") + error.Message();
        }
    }
    return QString();
}

QString ArchiveProbe::CheckExtractAll(TZLBArchive& archive) const
{
    // Clears the whole out folder left by an earlier Check, so the listing below sees only this
    // run's files.
    QDir(QDir(m_folder).filePath(QStringLiteral("out"))).removeRecursively();
    // Stored paths are honoured, and stored paths are what could place a file outside the
    // destination.
    archive.fExtractWithPath = true;
    try {
        archive.ExtractAll(m_destination);
    } catch (const TZLBError& error) {
        // Any entry may be the failing one, so every index below the count is accepted.
        if (!IsEntryError(error.Message(), archive.GetFileCount()))
            return QStringLiteral("unexpected error extracting all: ") + error.Message();
    } catch (const TcIoError&) {
        // The file system may refuse a stored name (too long a component,
        // say); that is an error of writing, which is allowed here.
    }
    // Whatever was written must sit below the destination.
    const auto onlyHolds = [](const QString& folder, const QStringList& allowed) {
        // Hidden entries are listed too, so a dot-file written beside the destination is not
        // missed.
        const QStringList found = QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
        return std::all_of(found.begin(), found.end(), [&](const QString& name) { return allowed.contains(name); });
    };
    // Only the archive and out may sit in the scratch folder, and only inner may sit in out.
    const bool inside = onlyHolds(m_folder, {QStringLiteral("probe.tdv"), QStringLiteral("out")})
                        && onlyHolds(QDir(m_folder).filePath(QStringLiteral("out")), {QStringLiteral("inner")});
    return inside ? QString() : QStringLiteral("a file was extracted outside the destination");
}
