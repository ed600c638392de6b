#include "ArchiveProbe.h"

#include "update/TZLBArchive.h"
#include "update/TZLBError.h"
#include "update/TZLBLittleEndian.h"

#include <QFile>

ArchiveProbe::ArchiveProbe(const QString& scratchFile) : m_scratchFile(scratchFile) {}

QByteArray ArchiveProbe::WithMatchingCrc(const QByteArray& bytes)
{
    if (bytes.size() < TZLBArchiveRec::Size)
        return bytes;
    QByteArray fixed = bytes;
    const qsizetype trailer = fixed.size() - TZLBArchiveRec::Size;
    TZLBLittleEndian::Write32(fixed, static_cast<int>(trailer), TZLBCrc32().Of(fixed.left(trailer)));
    return fixed;
}

QString ArchiveProbe::Check(const QByteArray& bytes) const
{
    QFile file(m_scratchFile);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size())
        return QStringLiteral("cannot write the scratch file");
    file.close();
    TZLBArchive archive;
    try {
        archive.OpenArchive(m_scratchFile);
    } catch (const TZLBError& error) {
        const QString text = error.Message();
        const bool known = text == QLatin1String("The archive file appears to be corrupted") ||
                           text == QLatin1String("Unable to read archive file list");
        if (!known)
            return QStringLiteral("unexpected open error: ") + text;
        return archive.fArchive.isEmpty() ? QString() : QStringLiteral("archive left open after an error");
    }
    return CheckEntries(archive);
}

QString ArchiveProbe::CheckEntries(TZLBArchive& archive) const
{
    if (static_cast<quint32>(archive.GetFileCount()) != archive.fArchiveDetails.FileCount)
        return QStringLiteral("registry size differs from the trailer's count");
    archive.fCheckCRC = true;
    for (int i = 0; i < archive.GetFileCount(); ++i) {
        try {
            const QByteArray content = archive.ExtractStreamByIndex(i);
            if (content.size() != archive.GetFileItem(i).osize)
                return QStringLiteral("entry %1 extracted to a size other than its own").arg(i);
        } catch (const TZLBError& error) {
            const QString text = error.Message();
            if (text != QStringLiteral("File (%1) is corrupt").arg(i) &&
                text != QStringLiteral("File (%1) failed CRC check").arg(i))
                return QStringLiteral("unexpected extraction error: ") + text;
        }
    }
    return QString();
}
