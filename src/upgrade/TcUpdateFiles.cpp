/*
 * File work for the migration chain: one-time backup copies of database files, and unpacking of
 * the template archive from the resource ":/tpls". Failures are raised as exceptions, mostly
 * through Fail. UnpackTemplates catches TcError, logs it, shows a warning and returns false.
 * Backup's exceptions are left to its caller. Unpack writes the archive into the templates folder,
 * deletes old forms before and after extraction, and then removes the archive.
 */
#include "upgrade/TcUpdateFiles.h"

#include "base/TcError.h"
#include "base/TcFileWrite.h"
#include "base/log/TErMessage.h"
#include "base/log/TcLogger.h"
#include "storage/TcDbHelper.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <zip.h>

#include <cerrno>
#include <memory>

namespace {
// The archive is written into the templates folder itself and removed after extraction.
const QString kArchive = QStringLiteral("templates.zip");

// The printed forms of old versions, replaced by the unpacked templates.
const char* const kOldForms[] = {"Р1", "Р2", "Р3", "Р4", "Р4-1", "РП", "ТЛ"};

// Throws TcError carrying the message the caller logs.
[[noreturn]] void Fail(const QString& what)
{
    throw TcError(what);
}

struct ZipCloser
{
    // zip_discard closes the archive without writing any changes, which suits an archive opened
    // read-only.
    void operator()(zip_t* archive) const { zip_discard(archive); }
};
struct ZipFileCloser
{
    void operator()(zip_file_t* file) const { zip_fclose(file); }
};
}

void TcUpdateFiles::Backup(const QString& fileName, const QString& backupName)
{
    const QDir folder(TcDbHelper::DatabaseFolder());
    const QString target = folder.filePath(backupName);
    // An existing copy is kept, so the first backup survives later runs.
    if (QFileInfo::exists(target))
        return;
    TcDbHelper::Close();
    if (!QFile::copy(folder.filePath(fileName), target))
        Fail(QStringLiteral("Не удалось создать резервную копию %1").arg(target));
}

QString TcUpdateFiles::TemplatesFolder()
{
    return QDir(TcDbHelper::DatabaseFolder()).filePath(QStringLiteral("templates"));
}

bool TcUpdateFiles::UnpackTemplates(bool deleteKbk)
{
    try {
        Unpack(deleteKbk);
        return true;
    } catch (const TcError& error) {
        // The box says what failed; the log keeps why (a full disk ...).
        TcLogger::Error(error.Message());
        TErMessage::Warning(QStringLiteral("При обновлении шаблонов произошла ошибка."));
        return false;
    }
}

void TcUpdateFiles::Unpack(bool deleteKbk)
{
    const QString folder = TemplatesFolder();
    const QString archive = QDir(folder).filePath(kArchive);
    if (!QDir().mkpath(folder))
        Fail(QStringLiteral("Не удалось создать папку %1").arg(folder));
    // Any leftover archive is removed before the resource is written out.
    QFile::remove(archive);
    QFile resource(QStringLiteral(":/tpls"));
    if (!resource.open(QIODevice::ReadOnly))
        Fail(QStringLiteral("Не удалось прочитать шаблоны программы"));
    TcFileWrite::Save(archive, resource.readAll());
    // The old forms are deleted before extraction, with the КБК workbook when deleteKbk is set,
    // and deleted again afterwards without it. So a form with one of these names inside the
    // archive is removed too, while an extracted КБК stays.
    DeleteOldForms(folder, deleteKbk);
    Extract(archive, folder);
    DeleteOldForms(folder, false);
    QFile::remove(archive);
}

void TcUpdateFiles::DeleteOldForms(const QString& folder, bool deleteKbk)
{
    const QDir dir(folder);
    for (const char* name : kOldForms)
        QFile::remove(dir.filePath(QString::fromUtf8(name)));
    if (deleteKbk)
        QFile::remove(dir.filePath(QStringLiteral("КБК")));
}

void TcUpdateFiles::Extract(const QString& archivePath, const QString& folder)
{
    int error = 0;
    // The unique_ptr discards the archive on every exit from this function, including a throw.
    std::unique_ptr<zip_t, ZipCloser> archive(zip_open(QFile::encodeName(archivePath).constData(), ZIP_RDONLY, &error));
    if (!archive)
        Fail(QStringLiteral("Не удалось открыть архив %1").arg(archivePath));
    const QDir dir(folder);
    const zip_int64_t count = zip_get_num_entries(archive.get(), 0);
    for (zip_int64_t i = 0; i < count; ++i) {
        const QString name = QString::fromUtf8(zip_get_name(archive.get(), zip_uint64_t(i), 0));
        // Entries stay inside the folder.
        if (name.isEmpty() || name.endsWith(QLatin1Char('/')) || name.contains(QStringLiteral(".."))
            || QDir::isAbsolutePath(name))
            continue;
        // Each entry is closed by ZipFileCloser at the end of its iteration.
        std::unique_ptr<zip_file_t, ZipFileCloser> entry(zip_fopen_index(archive.get(), zip_uint64_t(i), 0));
        if (!entry)
            Fail(QStringLiteral("Не удалось прочитать %1").arg(name));
        const QString target = dir.filePath(name);
        QDir().mkpath(QFileInfo(target).path());
        // QSaveFile writes to a temporary file and replaces the target only on commit, so a
        // failing entry leaves the previous file in place.
        QSaveFile out(target);
        // errno is reset so any value it holds after the open comes from this attempt.
        errno = 0;
        if (!out.open(QIODevice::WriteOnly))
            throw TcIoError(QDir::toNativeSeparators(target), TcFileWrite::Reason(out));
        char buffer[65536];
        zip_int64_t read = 0;
        // zip_fread returns 0 at the end of the entry and a negative value on error. Each chunk of
        // up to 64 KiB is passed on without copying.
        while ((read = zip_fread(entry.get(), buffer, sizeof buffer)) > 0)
            TcFileWrite::Write(out, QByteArray::fromRawData(buffer, qsizetype(read)), target);
        if (read < 0)
            Fail(QStringLiteral("Не удалось распаковать %1").arg(name));
        TcFileWrite::Commit(out, target);
    }
}
