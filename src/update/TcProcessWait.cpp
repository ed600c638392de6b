/*
 * Tells whether a process given by its id still runs, and polls every 100 ms until it ends or a
 * deadline passes.
 */
#include "update/TcProcessWait.h"

#include <QDeadlineTimer>
#include <QThread>

#ifdef Q_OS_WIN
#include <windows.h>
#else
#include <cerrno>
#include <csignal>
#endif

namespace {
constexpr int kPollMs = 100;
}

bool TcProcessWait::IsRunning(qint64 pid)
{
    if (pid <= 0)
        return false;
#ifdef Q_OS_WIN
    HANDLE process = OpenProcess(SYNCHRONIZE, FALSE, DWORD(pid));
    if (!process)
        return false;
    // A zero-length wait returns WAIT_TIMEOUT only while the process has not yet signalled its
    // end; a process that cannot be opened counts as not running.
    const bool running = WaitForSingleObject(process, 0) == WAIT_TIMEOUT;
    CloseHandle(process);
    return running;
#else
    // A process of another user answers EPERM, and still runs.
    return kill(pid_t(pid), 0) == 0 || errno == EPERM;
#endif
}

bool TcProcessWait::WaitForExit(qint64 pid, int timeoutMs)
{
    const QDeadlineTimer deadline(timeoutMs);
    while (IsRunning(pid)) {
        if (deadline.hasExpired())
            return false;
        QThread::msleep(kPollMs);
    }
    return true;
}
