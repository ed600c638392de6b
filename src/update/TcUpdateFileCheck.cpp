/*
 * Checks that a file unpacked from an update archive fits its role before it replaces an installed
 * one. The three roles are a reference database whose Version table holds the announced version,
 * an executable of the running platform, and a PDF document. Each public check either returns or
 * throws a TcError built by Refused, whose message names only the file's base name. The format
 * checks compare small slices read through Head, so a short or unreadable file just fails the
 * comparison. Executable also changes the file's permissions, so it both inspects and modifies the
 * file.
 */
#include "update/TcUpdateFileCheck.h"

#include "base/TcError.h"
#include "platform/jet/JetError.h"
#include "storage/TcDatabase.h"
#include "update/TcUpdateVersion.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QtEndian>

namespace {

// Owner may read, write and execute; group and others may read and execute. Executable sets these
// bits, then tests the result.
constexpr QFile::Permissions kExecutable = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadGroup
                                           | QFile::ExeGroup | QFile::ReadOther | QFile::ExeOther;

// The DOS header keeps the offset of the PE header at 0x3C.
constexpr qint64 kPeOffsetField = 0x3C;
constexpr qint64 kPeOffsetSize = 4;

// Messages show only the file name in native separators, not the working folder's path.
QString Shown(const QString& path)
{
    return QDir::toNativeSeparators(QFileInfo(path).fileName());
}

TcError Refused(const QString& path, const QString& what)
{
    return TcError(QStringLiteral("Файл %1 из архива обновления %2").arg(Shown(path), what));
}

} // namespace

void TcUpdateFileCheck::Dictionary(const QString& path, const QString& offeredVersion)
{
    const QString version = DictionaryVersion(path);
    // Both sides are normalised before comparing, so two spellings of one version match. The
    // message shows the database's raw value beside the normalised announced one.
    if (TcUpdateVersion::Normalize(version) != TcUpdateVersion::Normalize(offeredVersion))
        throw Refused(path, QStringLiteral("имеет версию «%1», а описание обновления объявляет %2")
                                .arg(version, TcUpdateVersion::Normalize(offeredVersion)));
}

// The file is opened on a connection of its own, closed before it is copied.
QString TcUpdateFileCheck::DictionaryVersion(const QString& path)
{
    // A missing file gets its own message rather than whatever error opening it as a database
    // would give.
    if (!QFileInfo(path).isFile())
        throw Refused(path, QStringLiteral("не найден"));
    // Every failure path below fills reason and falls through to the single throw after the try
    // block. Only a non-empty version returns.
    QString reason;
    try {
        TcDatabase database(path);
        const QVariant version = database.Scalar(QStringLiteral("Version"),
                                                 QStringLiteral("select [Version] from [Version]"));
        // A null field, or one holding only spaces, counts as no version.
        if (!version.isNull() && !version.toString().trimmed().isEmpty())
            return version.toString().trimmed();
        reason = QStringLiteral("в таблице Version нет версии");
    } catch (const TcDbError& e) {
        reason = e.Reason();
    } catch (const JetError& e) {
        reason = e.Reason();
    }
    throw Refused(path, QStringLiteral("не является справочником программы: %1").arg(reason));
}

void TcUpdateFileCheck::Executable(const QString& path)
{
#ifdef Q_OS_WIN
    // On Windows the PE check reads at several offsets. Elsewhere the first four bytes must equal
    // the ELF magic.
    const bool executable = IsPe(path);
#else
    const bool executable = IsElf(Head(path, 0, 4));
#endif
    if (!executable)
        throw Refused(path, QStringLiteral("не является исполняемым файлом"));
    // The isExecutable test confirms the bits really took effect, so a file system that cannot
    // hold them refuses the file.
    if (!QFile::setPermissions(path, kExecutable) || !QFileInfo(path).isExecutable())
        throw Refused(path, QStringLiteral("не удалось сделать исполняемым"));
}

void TcUpdateFileCheck::Manual(const QString& path)
{
    // A file shorter than five bytes, or one that cannot be read, yields a shorter array and is
    // therefore refused.
    if (Head(path, 0, 5) != QByteArrayLiteral("%PDF-"))
        throw Refused(path, QStringLiteral("не является документом PDF"));
}

bool TcUpdateFileCheck::IsElf(const QByteArray& head)
{
    return head
           == QByteArrayLiteral("\x7f"
                                "ELF");
}

bool TcUpdateFileCheck::IsPe(const QString& path)
{
    // Three reads: the MZ signature; the 4-byte little-endian offset stored at 0x3C; and "PE" plus
    // two zero bytes at that offset. For example, a field of bytes 80 00 00 00 gives offset 128.
    if (Head(path, 0, 2) != QByteArrayLiteral("MZ"))
        return false;
    const QByteArray field = Head(path, kPeOffsetField, kPeOffsetSize);
    if (field.size() != kPeOffsetSize)
        return false;
    const qint64 offset = qFromLittleEndian<quint32>(field.constData());
    // The explicit length keeps both zero bytes in the array; without it the literal would stop at
    // the first zero.
    return Head(path, offset, 4) == QByteArray("PE\0\0", 4);
}

// The size bytes at offset, fewer when the file ends before.
QByteArray TcUpdateFileCheck::Head(const QString& path, qint64 offset, qint64 size)
{
    QFile file(path);
    // A failed open or seek returns an empty array, which every caller treats as a mismatch.
    if (!file.open(QIODevice::ReadOnly) || !file.seek(offset))
        return QByteArray();
    return file.read(size);
}
