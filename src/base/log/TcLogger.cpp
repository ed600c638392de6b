#include "base/log/TcLogger.h"

#include "base/TcError.h"
#include "base/log/TcLogWriter.h"

#include <atomic>

namespace {
std::atomic<bool> g_enabled{false};
}

void TcLogger::SetEnabled(bool enabled)
{
    g_enabled = enabled;
}

bool TcLogger::Enabled()
{
    return g_enabled;
}

void TcLogger::Event(const QString& message)
{
    if (g_enabled)
        TcLogWriter::Append(QStringLiteral("events.log"), message);
}

void TcLogger::Error(const QString& message)
{
    try {
        TcLogWriter::Append(QStringLiteral("error.log"), message);
    } catch (const TcIoError&) {
        // The error being logged is the one to report, not this one.
    }
}
