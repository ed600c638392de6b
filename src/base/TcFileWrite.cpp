/*
 * Wraps QIODevice writes and QSaveFile publishing with checks. Every failure becomes a TcIoError
 * that names the file and gives a reason. Reason prefers the device's own error text, then the
 * saved errno, then a fixed fallback, which is why each step clears errno before it starts. Save
 * chains an open, an optional filter device, Write and Commit.
 */
#include "base/TcFileWrite.h"

#include "base/TcError.h"
#include "base/TcIoReason.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>

#include <cerrno>
#include <filesystem>
#include <system_error>

namespace {
QString Native(const QString& path)
{
    return QDir::toNativeSeparators(path);
}
}

QString TcFileWrite::Reason(const QIODevice& device)
{
    // Taken first: any call below may set it anew.
    const int code = errno;
    const QString text = device.errorString();
    // QIODevice says "Unknown error" when the failing call set no text of its
    // own, as a write the disk took only part of does.
    if (!text.isEmpty() && text != QLatin1String("Unknown error"))
        return TcIoReason::OfText(text);
    // When neither the device nor errno names a cause, a generic write failure is reported.
    return code != 0 ? TcIoReason::OfCode(code) : QStringLiteral("ошибка записи");
}

void TcFileWrite::Write(QIODevice& device, const QByteArray& data, const QString& name)
{
    errno = 0;
    if (device.write(data) != data.size())
        throw TcIoError(Native(name), Reason(device));
}

void TcFileWrite::Commit(QSaveFile& file, const QString& name)
{
    errno = 0;
    // The flush is checked on its own, because a short buffered write can leave commit reporting
    // success.
    if (!file.flush() || file.error() != QFileDevice::NoError) {
        const QString reason = Reason(file);
        // The reason is taken before the cancel, because the cancel may change the device's error.
        // The cancel then discards the temporary file.
        file.cancelWriting();
        throw TcIoError(Native(name), reason);
    }
    if (!file.commit())
        throw TcIoError(Native(name), Reason(file));
}

void TcFileWrite::Save(const QString& path, const QByteArray& data, const Filter& filter)
{
    QSaveFile file(path);
    errno = 0;
    if (!file.open(QIODevice::WriteOnly))
        throw TcIoError(Native(path), Reason(file));
    const std::unique_ptr<QIODevice> through = filter ? filter(file) : nullptr;
    Write(through ? *through : file, data, path);
    Commit(file, path);
}

void TcFileWrite::Replace(const QString& from, const QString& to)
{
    std::error_code error;
    // The same one-step rename as TcFileReplace::Rename, replacing an existing target.
    std::filesystem::rename(QFile::encodeName(from).toStdString(), QFile::encodeName(to).toStdString(), error);
    if (error)
        throw TcIoError(Native(to), TcIoReason::OfCode(error.value()));
}
