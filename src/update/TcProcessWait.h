#pragma once

#include <QtGlobal>

// Waiting for another process, which the program did not start, to end.
class TcProcessWait
{
public:
    static bool IsRunning(qint64 pid);
    // True once the process has ended; false when it still runs after
    // timeout milliseconds.
    static bool WaitForExit(qint64 pid, int timeoutMs);
};
