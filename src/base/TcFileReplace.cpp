#include "base/TcFileReplace.h"

#include "base/TcError.h"

#include <QDir>
#include <QFile>

#include <filesystem>
#include <system_error>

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
    std::filesystem::rename(NativePath(from), NativePath(to), error);
    if (error)
        throw TcIoError(Shown(to), QString::fromLocal8Bit(error.message().c_str()));
}

void TcFileReplace::Copy(const QString& from, const QString& to)
{
    const QString partial = to + QStringLiteral(".part");
    Remove(partial);
    QFile source(from);
    if (!source.copy(partial)) {
        const QString reason = source.errorString();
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

void TcFileReplace::Remove(const QString& path)
{
    QFile file(path);
    if (file.exists() && !file.remove())
        throw TcIoError(Shown(path), file.errorString());
}
