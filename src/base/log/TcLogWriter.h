#pragma once

#include <QDateTime>
#include <QLocale>
#include <QString>

// The line format and file access shared by both loggers. A line is
// "[<short date> <long time>] <message>\r\n", where every line break of the
// message is followed by two tabs, so continuation lines stand out. Dates and
// times follow the user's regional settings (QLocale()). Every call opens and
// closes the file; nothing is buffered, so a crash loses no line.
class TcLogWriter
{
public:
    // Appends one line to the file (relative names land in the log folder);
    // raises TcIoError when the file cannot be opened or written.
    static void Append(const QString& fileName, const QString& message);

    // The folder of the log files; empty (the default) is the current
    // directory. The storage sets it to the databases' folder.
    static void SetFolder(const QString& folder);
    static QString Folder();

    static QString FormatLine(const QString& message, const QDateTime& at);
    static QString DateText(const QDateTime& at);
    static QString TimeText(const QDateTime& at);

    // The locale's long time format without its time-zone field.
    static QString LongTimeFormat(const QLocale& locale);
};
