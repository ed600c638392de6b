/*
 * Writes timestamped lines to log files in a folder held in a mutex-guarded global. Append builds
 * the line with FormatLine, resolves the file name against Folder(), opens the file for appending,
 * writes and flushes it, and turns each failure into TcIoError. The date and time texts come from
 * the current locale, and the time format has its zone fields removed.
 */
#include "base/log/TcLogWriter.h"

#include "base/TcError.h"
#include "base/TcFileWrite.h"
#include "base/TcIoReason.h"

#include <QDir>
#include <QFile>
#include <QMutex>
#include <QMutexLocker>

#include <cerrno>

namespace {
QMutex g_folderMutex;
QString g_folder;
}

void TcLogWriter::SetFolder(const QString& folder)
{
    const QMutexLocker lock(&g_folderMutex);
    g_folder = folder;
}

QString TcLogWriter::Folder()
{
    const QMutexLocker lock(&g_folderMutex);
    return g_folder;
}

void TcLogWriter::Append(const QString& fileName, const QString& message)
{
    const QByteArray line = FormatLine(message, QDateTime::currentDateTime()).toUtf8();
    const QString folder = Folder();
    // An empty folder leaves the name as given, so it resolves against the current directory;
    // QDir::filePath returns an absolute name unchanged.
    QFile file(folder.isEmpty() ? fileName : QDir(folder).filePath(fileName));
    if (!file.open(QIODevice::WriteOnly | QIODevice::Append))
        throw TcIoError(fileName, TcIoReason::OfText(file.errorString()));
    // Cleared before writing, so any errno seen afterwards comes from this write or flush.
    errno = 0;
    // A short write fails like a failed flush; both report the reason taken from the file.
    if (file.write(line) != line.size() || !file.flush())
        throw TcIoError(fileName, TcFileWrite::Reason(file));
    file.close();
}

QString TcLogWriter::FormatLine(const QString& message, const QDateTime& at)
{
    QString body = message;
    // Example: "a\r\nb" becomes "a\r\n\t\tb"; a lone "\n" is left as it is.
    body.replace(QStringLiteral("\r\n"), QStringLiteral("\r\n\t\t"));
    return QStringLiteral("[") + DateText(at) + QLatin1Char(' ') + TimeText(at) + QStringLiteral("] ") + body
           + QStringLiteral("\r\n");
}

QString TcLogWriter::DateText(const QDateTime& at)
{
    const QLocale locale;
    return locale.toString(at.date(), locale.dateFormat(QLocale::ShortFormat));
}

QString TcLogWriter::TimeText(const QDateTime& at)
{
    const QLocale locale;
    return locale.toString(at.time(), LongTimeFormat(locale));
}

// Qt's long time format carries the time zone ("HH:mm:ss t" for Russian),
// which the regional long time format of a desktop system does not: drop the
// "t" fields outside quoted literals together with the blanks before them.
QString TcLogWriter::LongTimeFormat(const QLocale& locale)
{
    const QString format = locale.timeFormat(QLocale::LongFormat);
    QString result;
    bool quoted = false;
    for (const QChar c : format) {
        if (c == QLatin1Char('\''))
            quoted = !quoted;
        // Example: "HH:mm:ss t" becomes "HH:mm:ss". A t inside quotes is kept, and the quote
        // characters themselves are copied.
        if (!quoted && c == QLatin1Char('t')) {
            while (result.endsWith(QLatin1Char(' ')))
                result.chop(1);
            continue;
        }
        result += c;
    }
    return result.trimmed();
}
