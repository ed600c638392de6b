/*
 * Runs the Access conversion as a bounded child process and turns its result into either the list
 * of left-out columns or a TcError. Convert refuses an existing target, then calls Run, which
 * starts the worker with the Access file and target appended, caps its resources on Unix, and
 * polls it until it ends or passes its time or output bound. On any failure Convert removes the
 * target and its journal, builds the user's message with Failure and logs it with the kept error
 * output. FileBytes gives the file-size bound both to the child's limit and to the message about
 * it.
 */
#include "upgrade/mdb/TcMdbWorker.h"

#include "base/TcError.h"
#include "base/log/TcLogger.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>

#include <algorithm>
#include <csignal>

#ifdef Q_OS_UNIX
#include <sys/resource.h>
#endif

// AddressSanitizer reserves far more address space than any limit allows.
#if defined(__SANITIZE_ADDRESS__)
#define TUNDRAVIS_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define TUNDRAVIS_ASAN 1
#endif
#endif

namespace {
// Prefix of each output line that names a column left out; Convert keeps the text after it,
// trimmed.
const QByteArray kSkipped("Column left out: ");
// What is kept of the error output: its end holds the worker's own error.
constexpr qsizetype kKeptError = 16 * 1024;
// Longest single wait between two checks of the time and output bounds.
constexpr int kPollMs = 100;
constexpr qint64 kMegabyte = 1024 * 1024;

// Appends, then drops the oldest bytes so at most kKeptError remain; e.g. 10 KB kept plus 10 KB
// more leaves the last 16 KB.
void KeepTail(QByteArray& kept, const QByteArray& more)
{
    kept.append(more);
    if (kept.size() > kKeptError)
        kept.remove(0, kept.size() - kKeptError);
}
}

TcMdbWorker::TcMdbWorker(const QString& program, const QStringList& arguments, const Limits& limits)
    : m_program(program), m_arguments(arguments), m_limits(limits)
{
}

TcMdbWorker TcMdbWorker::CommandLine(const QString& cliPath)
{
    // Only the subcommand is given: Run appends the Access file and the target, and the default
    // Limits apply.
    return TcMdbWorker(cliPath, {QStringLiteral("convert-mdb")}, Limits());
}

QStringList TcMdbWorker::Convert(const QString& access, const QString& target) const
{
    // Checked before starting, so an existing file is never touched by the worker or by
    // RemoveTarget after a failure.
    if (QFileInfo::exists(target))
        throw TcError(QStringLiteral("Файл %1 уже существует").arg(QDir::toNativeSeparators(target)));
    const Outcome outcome = Run(access, target);
    // A stop by a bound, a crash (including one by a resource limit's signal) and a nonzero exit
    // code all count as failure.
    if (outcome.stop != Stop::None || outcome.crashed || outcome.code != 0) {
        // Removed before the message is built, so a partial target is gone when the exception
        // leaves.
        RemoveTarget(target);
        const QString message = Failure(outcome, access, FileBytes(access));
        TcLogger::Error(message + QStringLiteral("\r\n") + QString::fromLocal8Bit(outcome.err));
        throw TcError(message);
    }
    QStringList skipped;
    // Lines are split on '\n' only; trimmed() below drops a trailing '\r' and spaces from the
    // column name.
    for (const QByteArray& line : outcome.out.split('\n')) {
        if (line.startsWith(kSkipped))
            skipped.append(QString::fromUtf8(line.mid(kSkipped.size())).trimmed());
    }
    return skipped;
}

TcMdbWorker::Outcome TcMdbWorker::Run(const QString& access, const QString& target) const
{
    QProcess process;
#ifdef Q_OS_UNIX
    // The bounds are computed before the child starts, so the modifier only copies plain numbers
    // into setrlimit. The CPU bound is five seconds past the wall-clock bound, so the wall-clock
    // check below normally stops the worker first.
    const auto memory = rlim_t(m_limits.memoryBytes);
    const auto file = rlim_t(FileBytes(access));
    const auto cpu = rlim_t(m_limits.seconds) + 5;
    process.setChildProcessModifier([memory, file, cpu] {
        const rlimit as{memory, memory};
        const rlimit fsize{file, file};
        const rlimit cpuTime{cpu, cpu};
        // A core size of 0 keeps a crashing worker from writing a core dump.
        const rlimit core{0, 0};
#ifndef TUNDRAVIS_ASAN
        setrlimit(RLIMIT_AS, &as);
#endif
        // Passing the file-size bound ends the worker by SIGXFSZ, which Failure looks for in the
        // outcome's code.
        setrlimit(RLIMIT_FSIZE, &fsize);
        setrlimit(RLIMIT_CPU, &cpuTime);
        setrlimit(RLIMIT_CORE, &core);
    });
#endif
    Outcome outcome;
    process.start(m_program, m_arguments + QStringList{access, target});
    // A program that cannot start leaves only Qt's error text, which Failure shows as the reason.
    if (!process.waitForStarted()) {
        outcome.stop = Stop::NotStarted;
        outcome.err = process.errorString().toLocal8Bit();
        return outcome;
    }
    QElapsedTimer clock;
    clock.start();
    // Every byte printed is counted even when not kept: out stops growing once it reaches
    // outputBytes and err keeps only its tail, but printed drives the output bound.
    const auto take = [&] {
        const QByteArray out = process.readAllStandardOutput();
        const QByteArray err = process.readAllStandardError();
        outcome.printed += out.size() + err.size();
        if (outcome.out.size() < m_limits.outputBytes)
            outcome.out.append(out);
        KeepTail(outcome.err, err);
    };
    while (process.state() != QProcess::NotRunning) {
        // Time left; e.g. a 900 s bound with 899950 ms elapsed leaves 50 ms, so the wait below
        // lasts 50 ms rather than kPollMs.
        const qint64 left = qint64(m_limits.seconds) * 1000 - clock.elapsed();
        if (left <= 0)
            outcome.stop = Stop::Time;
        else if (outcome.printed > m_limits.outputBytes)
            outcome.stop = Stop::Output;
        if (outcome.stop != Stop::None) {
            // Killed, then waited for without a timeout, so the exit status read below belongs to
            // the ended process. A kill shows as a crash, but stop is already set, and Failure
            // reports the bound first.
            process.kill();
            process.waitForFinished(-1);
            break;
        }
        // Waits at most the time left or kPollMs, then reads what was printed so the next round's
        // output check sees it.
        process.waitForFinished(int(std::min<qint64>(left, kPollMs)));
        take();
    }
    // A last read picks up what was printed between the loop's final read and the exit.
    take();
    outcome.crashed = process.exitStatus() == QProcess::CrashExit;
    outcome.code = process.exitCode();
    return outcome;
}

QString TcMdbWorker::Failure(const Outcome& outcome, const QString& access, qint64 fileBytes) const
{
    const QString file = QDir::toNativeSeparators(access);
    const QString kept = QStringLiteral(" Возможно, файл повреждён. Файл оставлен без изменений.");
    const QString stopped = QStringLiteral("Преобразование файла Access %1 прервано: ").arg(file);
    // Cases are tested in order: not started, time, output, file size, any other crash, then a
    // plain error exit.
    if (outcome.stop == Stop::NotStarted)
        return QStringLiteral("Не удалось запустить программу преобразования файла Access %1: %2")
            .arg(QDir::toNativeSeparators(m_program), QString::fromLocal8Bit(outcome.err));
    if (outcome.stop == Stop::Time)
        return stopped + QStringLiteral("оно длилось дольше %1 с.").arg(m_limits.seconds) + kept;
    if (outcome.stop == Stop::Output)
        return stopped
               + QStringLiteral("при чтении выдано более %1 МБ предупреждений.").arg(m_limits.outputBytes / kMegabyte)
               + kept;
#ifdef Q_OS_UNIX
    // A crash by SIGXFSZ means the target reached the file bound; the bound is shown in whole
    // megabytes, e.g. 256 for the default minimum.
    if (outcome.crashed && outcome.code == SIGXFSZ)
        return stopped + QStringLiteral("преобразованный файл превысил %1 МБ.").arg(fileBytes / kMegabyte) + kept;
#endif
    // Any other crash is reported together with the memory bound.
    if (outcome.crashed)
        return stopped
               + QStringLiteral("программа преобразования завершилась аварийно (предел памяти %1 МБ).")
                     .arg(m_limits.memoryBytes / kMegabyte)
               + kept;
    // The worker's own error is its last line.
    const QList<QByteArray> lines = outcome.err.trimmed().split('\n');
    // An empty error output leaves the reason empty.
    const QString reason = QString::fromUtf8(lines.isEmpty() ? QByteArray() : lines.last().trimmed());
    return QStringLiteral("Не удалось преобразовать файл Access %1: %2").arg(file, reason);
}

qint64 TcMdbWorker::FileBytes(const QString& access) const
{
    if (m_limits.fileBytes > 0)
        return m_limits.fileBytes;
    // Default bound: 16 times the Access file, 256 MB at least; e.g. a 40 MB file gives 640 MB, a
    // 10 MB file gives 256 MB.
    return std::max(QFileInfo(access).size() * 16, 256 * kMegabyte);
}

void TcMdbWorker::RemoveTarget(const QString& target)
{
    // Removes the target and the file named target + "-journal"; a file that is not there is
    // simply not removed.
    QFile::remove(target);
    QFile::remove(target + QStringLiteral("-journal"));
}
