#include "base/TcFileWrite.h"

#include "base/TcError.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>

#include <cerrno>
#include <cstring>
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
    const QString text = device.errorString();
    // QIODevice says "Unknown error" when the failing call set no text of its own.
    if (!text.isEmpty() && text != QLatin1String("Unknown error"))
        return text;
    return errno != 0 ? QString::fromLocal8Bit(std::strerror(errno)) : QStringLiteral("ошибка записи");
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
    if (!file.flush() || file.error() != QFileDevice::NoError) {
        const QString reason = Reason(file);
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
    std::filesystem::rename(QFile::encodeName(from).toStdString(), QFile::encodeName(to).toStdString(), error);
    if (error)
        throw TcIoError(Native(to), QString::fromLocal8Bit(error.message()));
}
