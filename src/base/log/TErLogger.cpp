/*
 * Keeps the single logger in a file-level unique_ptr that Initialize replaces and Finalize
 * empties. Each logger holds the on/off switch and the stamp that names its two files. Event
 * writes only when the switch is on. Error always tries to write and swallows TcIoError, so the
 * caller's own error handling goes on.
 */
#include "base/log/TErLogger.h"

#include "base/TcError.h"
#include "base/log/TcLogWriter.h"

#include <memory>

namespace {
std::unique_ptr<TErLogger> g_instance;
}

TErLogger::TErLogger(bool enabled, const QString& stamp) : m_enabled(enabled), m_stamp(stamp)
{
}

void TErLogger::Initialize(bool enabled)
{
    // A second call destroys the earlier instance; a pointer that GetLogger returned before then
    // no longer points to a live logger.
    g_instance.reset(new TErLogger(enabled, MakeFileStamp(QDateTime::currentDateTime())));
}

TErLogger* TErLogger::GetLogger()
{
    return g_instance.get();
}

void TErLogger::Finalize()
{
    g_instance.reset();
}

QString TErLogger::MakeFileStamp(const QDateTime& at)
{
    static const QString forbidden = QStringLiteral(".:/\\*?\"<>|");
    QString stamp = TcLogWriter::DateText(at) + QLatin1Char('-') + TcLogWriter::TimeText(at);
    for (QChar& c : stamp) {
        // Dots, colons and the other listed characters become "-", as in the name
        // "events-10-12-2026-23-05-41.log", so the stamp can go into a file name.
        if (forbidden.contains(c) || c.unicode() < 0x20)
            c = QLatin1Char('-');
    }
    return stamp;
}

void TErLogger::SetEnabled(bool enabled)
{
    m_enabled = enabled;
}

void TErLogger::SetFileStamp(const QString& stamp)
{
    m_stamp = stamp;
}

bool TErLogger::Enabled() const
{
    return m_enabled;
}

QString TErLogger::FileStamp() const
{
    return m_stamp;
}

void TErLogger::Event(const QString& message)
{
    if (m_enabled)
        TcLogWriter::Append(QStringLiteral("events-") + m_stamp + QStringLiteral(".log"), message);
}

void TErLogger::Error(const QString& message)
{
    try {
        TcLogWriter::Append(QStringLiteral("error-") + m_stamp + QStringLiteral(".log"), message);
    } catch (const TcIoError&) {
        // The error being logged is the one to report, not this one.
    }
}
