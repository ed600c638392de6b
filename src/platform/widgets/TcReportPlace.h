#pragma once

#include <QString>

class QObject;

// Where a report went: the words that name its file or folder for the user,
// and opening it on the desktop (TcDesktop), with a warning naming the path
// and the cause when that is not possible.
class TcReportPlace
{
public:
    // "Файл: <path>" or "Папка: <path>", with the system's separators.
    static QString Where(const QString& path);

    // False, after the warning, when the folder is missing or nothing on
    // the desktop opens folders.
    static bool OpenFolder(const QString& folder, QObject* owner);
    // False, after the warning, when the file is missing or no application
    // on the desktop opens files of its type.
    static bool OpenFile(const QString& file, QObject* owner);
};
