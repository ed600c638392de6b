#pragma once

#include <QProcess>
#include <QString>
#include <QStringList>

#include <csignal>
#include <sys/resource.h>

// Runs a command-line program to its end and keeps what it printed.
struct CliRun
{
    int exitCode = -1;
    QString out;
    QString err;
};

// A file size limit (bytes, as "ulimit -f" sets it) makes a write that would
// grow a file past it fail, as a full disk does.
inline CliRun RunProgram(const QString& program, const QStringList& args, const QString& workDir,
                         rlim_t fileSizeLimit = RLIM_INFINITY)
{
    QProcess process;
    process.setWorkingDirectory(workDir);
    if (fileSizeLimit != RLIM_INFINITY) {
        process.setChildProcessModifier([fileSizeLimit] {
            const rlimit limit{fileSizeLimit, fileSizeLimit};
            setrlimit(RLIMIT_FSIZE, &limit);
            std::signal(SIGXFSZ, SIG_IGN);
        });
    }
    process.start(program, args);
    CliRun run;
    if (!process.waitForFinished(60000))
        return run;
    run.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    run.out = QString::fromUtf8(process.readAllStandardOutput());
    run.err = QString::fromUtf8(process.readAllStandardError());
    return run;
}

// The command line as the build made it.
inline CliRun RunCli(const QStringList& args, const QString& workDir, rlim_t fileSizeLimit = RLIM_INFINITY)
{
    return RunProgram(QStringLiteral(TUNDRAVIS_BIN_DIR "/tundravis-cli"), args, workDir, fileSizeLimit);
}
