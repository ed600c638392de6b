#pragma once

#include <QString>

// The older logger with fixed file names in the current directory. Switched
// off at start; nothing in the program switches it on, but the calls stay so
// that enabling it is enough to trace a problem.
class TcLogger
{
public:
    static void SetEnabled(bool enabled);
    static bool Enabled();

    static void Event(const QString& message);  // "events.log"
    static void Error(const QString& message);  // "error.log"
};
