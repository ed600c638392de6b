/*
 * Writes and reads password-protected zip archives through libzip, and hashes files with SHA-256.
 * Pack adds each entry with traditional PKWARE encryption and closes the archive explicitly.
 * Unpack first checks every entry name through Target and against duplicates, and only then
 * extracts each file through Extract into a QSaveFile. The handles close themselves on every exit
 * path; because ZipCloser discards, an archive is written only by the explicit zip_close in Pack.
 */
#include "update/TcUpdateArchive.h"

#include "base/TcError.h"
#include "base/TcFileWrite.h"
#include "base/TcIoReason.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QSet>

#include <zip.h>

#include <cerrno>
#include <memory>

namespace {

struct ZipCloser
{
    // zip_discard drops pending changes, which is what an exception path needs.
    void operator()(zip_t* archive) const { zip_discard(archive); }
};
using ZipHandle = std::unique_ptr<zip_t, ZipCloser>;

struct ZipFileCloser
{
    void operator()(zip_file_t* file) const { zip_fclose(file); }
};
using ZipFileHandle = std::unique_ptr<zip_file_t, ZipFileCloser>;

constexpr zip_uint64_t kChunk = zip_uint64_t{64} * 1024;

TcError ArchiveError(const QString& archive, const QString& reason)
{
    return TcError(QStringLiteral("Ошибка архива %1: %2").arg(archive, reason));
}

QString ZipReason(zip_t* archive)
{
    return QString::fromUtf8(zip_strerror(archive));
}

ZipHandle Open(const QString& path, int flags)
{
    int code = 0;
    // libzip reports an open failure only through code, since there is no archive to ask; the code
    // is turned into text through a temporary zip_error_t.
    zip_t* archive = zip_open(QFile::encodeName(path).constData(), flags, &code);
    if (!archive) {
        zip_error_t error;
        zip_error_init_with_code(&error, code);
        const QString reason = QString::fromUtf8(zip_error_strerror(&error));
        zip_error_fini(&error);
        throw ArchiveError(path, reason);
    }
    return ZipHandle(archive);
}

void Extract(zip_t* archive, zip_uint64_t index, const QString& target, const QString& path)
{
    ZipFileHandle entry(zip_fopen_index(archive, index, 0));
    if (!entry)
        throw ArchiveError(path, ZipReason(archive));
    QSaveFile file(target);
    errno = 0;
    if (!file.open(QIODevice::WriteOnly))
        throw ArchiveError(path, TcFileWrite::Reason(file));
    // Reads 64 KiB at a time, so an entry is never held in memory whole. zip_fread returns 0 at
    // the end and a negative value on a read or decompression error.
    QByteArray buffer(kChunk, Qt::Uninitialized);
    for (;;) {
        const zip_int64_t read = zip_fread(entry.get(), buffer.data(), kChunk);
        if (read < 0)
            throw ArchiveError(path, QString::fromUtf8(zip_error_strerror(zip_file_get_error(entry.get()))));
        if (read == 0)
            break;
        errno = 0;
        if (file.write(buffer.constData(), read) != read)
            throw ArchiveError(path, TcFileWrite::Reason(file));
    }
    try {
        TcFileWrite::Commit(file, target);
    } catch (const TcIoError& error) {
        throw ArchiveError(path, error.Message());
    }
}

} // namespace

void TcUpdateArchive::Pack(const QString& archive, const Entries& entries, const QByteArray& password)
{
    ZipHandle zip = Open(archive, ZIP_CREATE | ZIP_TRUNCATE);
    for (const auto& [name, source] : entries) {
        zip_source_t* data = zip_source_file(zip.get(), QFile::encodeName(source).constData(), 0, -1);
        if (!data)
            throw ArchiveError(archive, ZipReason(zip.get()));
        const zip_int64_t index = zip_file_add(zip.get(), name.toUtf8().constData(), data, ZIP_FL_ENC_UTF_8);
        if (index < 0) {
            // When zip_file_add fails, the source still belongs to the caller and is freed here;
            // after a success the archive owns it.
            zip_source_free(data);
            throw ArchiveError(archive, ZipReason(zip.get()));
        }
        if (zip_file_set_encryption(zip.get(), zip_uint64_t(index), ZIP_EM_TRAD_PKWARE, password.constData()) < 0)
            throw ArchiveError(archive, ZipReason(zip.get()));
    }
    // Released because zip_close frees the handle only on success. On failure the handle stays
    // open, so the reason is read before discarding it.
    zip_t* raw = zip.release();
    if (zip_close(raw) < 0) {
        const QString reason = ZipReason(raw);
        zip_discard(raw);
        throw ArchiveError(archive, reason);
    }
}

QStringList TcUpdateArchive::Unpack(const QString& archive, const QString& folder, const QByteArray& password)
{
    ZipHandle zip = Open(archive, ZIP_RDONLY);
    // The default password applies to every entry opened afterwards.
    if (zip_set_default_password(zip.get(), password.constData()) < 0)
        throw ArchiveError(archive, ZipReason(zip.get()));
    const zip_int64_t count = zip_get_num_entries(zip.get(), 0);
    // Every name is checked before the first file is written. Two entries
    // that land on one file would leave whichever came last; names are
    // compared case-folded, as a Windows installation would see them.
    QList<QPair<zip_uint64_t, QString>> files;
    QSet<QString> targets;
    for (zip_int64_t i = 0; i < count; ++i) {
        const char* raw = zip_get_name(zip.get(), zip_uint64_t(i), ZIP_FL_ENC_GUESS);
        if (!raw)
            throw ArchiveError(archive, ZipReason(zip.get()));
        const QString name = QString::fromUtf8(raw);
        const QString target = Target(folder, name);
        if (target.isEmpty())
            throw ArchiveError(archive, QStringLiteral("элемент «%1» выходит за пределы каталога").arg(name));
        const QString folded = target.toCaseFolded();
        if (targets.contains(folded))
            throw ArchiveError(archive, QStringLiteral("элемент «%1» встречается в архиве дважды").arg(name));
        targets.insert(folded);
        // Directory entries, whose names end in '/', are checked like files but not written; their
        // folders appear through mkpath when a file inside needs them.
        if (!name.endsWith(QLatin1Char('/')))
            files << qMakePair(zip_uint64_t(i), target);
    }
    QStringList written;
    for (const auto& [index, target] : files) {
        if (!QDir().mkpath(QFileInfo(target).absolutePath()))
            throw ArchiveError(archive, QStringLiteral("не удалось создать каталог для %1").arg(target));
        Extract(zip.get(), index, target, archive);
        written << target;
    }
    return written;
}

// The path the entry would take inside folder, or the empty text when the
// name is absolute or climbs out of it.
QString TcUpdateArchive::Target(const QString& folder, const QString& name)
{
    const QString relative = QString(name).replace(QLatin1Char('\\'), QLatin1Char('/'));
    // Backslashes count as separators, so "a\b.txt" becomes "a/b.txt". A leading '/' or any ':'
    // refuses names such as "/etc/x" or "C:/x".
    if (relative.isEmpty() || relative.startsWith(QLatin1Char('/')) || relative.contains(QLatin1Char(':')))
        return QString();
    const QStringList parts = relative.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    // Empty segments, as in "a//b", are dropped. Any ".." segment refuses the name, so "../x" and
    // "a/../../x" are both refused.
    if (parts.isEmpty() || parts.contains(QStringLiteral("..")))
        return QString();
    const QString base = QDir::cleanPath(QDir(folder).absolutePath());
    const QString target = QDir::cleanPath(base + QLatin1Char('/') + relative);
    // This last test also catches names that clean to the folder itself. With folder /tmp/u,
    // "bin/app" gives "/tmp/u/bin/app", while "./" cleans to "/tmp/u" and is refused.
    return target.startsWith(base + QLatin1Char('/')) ? target : QString();
}

QString TcUpdateArchive::Sha256(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw TcError(
            QStringLiteral("Не удалось прочитать файл %1: %2").arg(path, TcIoReason::OfText(file.errorString())));
    QCryptographicHash hash(QCryptographicHash::Sha256);
    // addData reads the file to its end and returns false on a read error.
    if (!hash.addData(&file))
        throw TcError(
            QStringLiteral("Не удалось прочитать файл %1: %2").arg(path, TcIoReason::OfText(file.errorString())));
    // toHex yields lower-case digits, which HashMatches compares ignoring case.
    return QString::fromLatin1(hash.result().toHex());
}

bool TcUpdateArchive::HashMatches(const QString& path, const QString& expected)
{
    const QString wanted = expected.trimmed();
    // An empty expected value returns true without opening the file, so no read error can be
    // raised in that case.
    return wanted.isEmpty() || Sha256(path).compare(wanted, Qt::CaseInsensitive) == 0;
}
