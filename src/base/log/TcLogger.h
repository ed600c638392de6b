#pragma once

#include <QString>

// The older logger with fixed file names in the log folder (TcLogWriter).
// Errors are always written, so that the cause of an error the user saw can
// be found; the event trace is switched off at start and only enabling it
// traces a problem.
class TcLogger
{
public:
    static void SetEnabled(bool enabled);
    static bool Enabled();

    static void Event(const QString& message); // "events.log"
    // Never raises: a log that cannot be written must not hide the error.
    static void Error(const QString& message); // "error.log"
};
