/*
 * Builds the words that name a report's path for the user and opens a file or folder through
 * TcDesktop. When opening fails, the path is checked again with QFileInfo to pick one of two
 * warnings: the path is missing, or nothing on the computer can open it. Every label and warning
 * passes the path through Native first.
 */
#include "platform/widgets/TcReportPlace.h"

#include "base/log/TErMessage.h"
#include "platform/widgets/TcDesktop.h"

#include <QDir>
#include <QFileInfo>

namespace {
// Cleans before converting, so a path such as "C:/out/../rep/a.txt" shows as "C:\rep\a.txt" on
// Windows.
QString Native(const QString& path)
{
    return QDir::toNativeSeparators(QDir::cleanPath(path));
}
}

QString TcReportPlace::Where(const QString& path)
{
    // A path that does not exist, or that is not a directory, is labelled as a file.
    return (QFileInfo(path).isDir() ? QStringLiteral("Папка: ") : QStringLiteral("Файл: ")) + Native(path);
}

bool TcReportPlace::OpenFolder(const QString& folder, QObject* owner)
{
    if (TcDesktop::OpenFolder(folder))
        return true;
    // The existence test runs only after the desktop has failed, so an existing folder that still
    // could not be opened gets the second message.
    if (!QFileInfo(folder).isDir())
        TErMessage::Warning(QStringLiteral("Папка «%1» не найдена.").arg(Native(folder)), owner);
    else
        TErMessage::Warning(QStringLiteral("Не удалось открыть папку «%1»: на компьютере не найдена программа для "
                                           "просмотра папок. Откройте папку вручную.")
                                .arg(Native(folder)),
                            owner);
    return false;
}

bool TcReportPlace::OpenFile(const QString& file, QObject* owner)
{
    if (TcDesktop::OpenFile(file))
        return true;
    // As for folders, a path that exists but is not a regular file counts as not found.
    if (!QFileInfo(file).isFile())
        TErMessage::Warning(QStringLiteral("Файл «%1» не найден.").arg(Native(file)), owner);
    else
        TErMessage::Warning(QStringLiteral("Отчет сохранен в файле «%1», но открыть его не удалось: на компьютере не "
                                           "найдена программа для файлов этого типа. Откройте файл вручную.")
                                .arg(Native(file)),
                            owner);
    return false;
}
