/*
 * Moves, copies, swaps and removes files. A copy goes first to a ".part" file beside the target
 * and is then renamed over it, so the target only ever holds a whole file. Failures raise
 * TcIoError with the system's reason, translated by TcIoReason from an error code or an error
 * text. Exchange returns false where the system cannot swap the two entries, so that callers can
 * choose another way.
 */
#include "base/TcFileReplace.h"

#include "base/TcError.h"
#include "base/TcIoReason.h"

#include <QDir>
#include <QFile>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <system_error>

#if defined(__linux__)
#include <fcntl.h>
#endif

namespace {
std::filesystem::path NativePath(const QString& path)
{
    return std::filesystem::path(QFile::encodeName(path).toStdString());
}

QString Shown(const QString& path)
{
    return QDir::toNativeSeparators(path);
}
}

void TcFileReplace::Rename(const QString& from, const QString& to)
{
    std::error_code error;
    // A rename within one file system replaces an existing target in one step.
    std::filesystem::rename(NativePath(from), NativePath(to), error);
    if (error)
        throw TcIoError(Shown(to), TcIoReason::OfCode(error.value()));
}

void TcFileReplace::Copy(const QString& from, const QString& to)
{
    // Kept in the target's folder, so the final rename does not cross file systems.
    const QString partial = to + QStringLiteral(".part");
    // A leftover ".part" file is removed first, because QFile::copy will not overwrite an existing
    // file.
    Remove(partial);
    QFile source(from);
    if (!source.copy(partial)) {
        const QString reason = TcIoReason::OfText(source.errorString());
        QFile::remove(partial);
        throw TcIoError(Shown(partial), reason);
    }
    try {
        Rename(partial, to);
    } catch (...) {
        QFile::remove(partial);
        throw;
    }
}

bool TcFileReplace::Exchange(const QString& first, const QString& second)
{
#if defined(__linux__) && defined(RENAME_EXCHANGE)
    if (renameat2(AT_FDCWD, QFile::encodeName(first).constData(), AT_FDCWD, QFile::encodeName(second).constData(),
                  RENAME_EXCHANGE)
        == 0)
        return true;
    // These codes mean that the kernel or the file system offers no exchange, so nothing was
    // changed.
    if (errno == EINVAL || errno == ENOSYS || errno == ENOTSUP)
        return false;
    throw TcIoError(Shown(second), TcIoReason::OfCode(errno));
#else
    Q_UNUSED(first);
    Q_UNUSED(second);
    return false;
#endif
}

void TcFileReplace::Remove(const QString& path)
{
    QFile file(path);
    if (file.exists() && !file.remove())
        throw TcIoError(Shown(path), TcIoReason::OfText(file.errorString()));
}
