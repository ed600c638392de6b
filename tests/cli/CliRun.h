#pragma once

#include <QProcess>
#include <QString>
#include <QStringList>

// Runs a command-line program to its end and keeps what it printed.
struct CliRun
{
    int exitCode = -1;
    QString out;
    QString err;
};

inline CliRun RunProgram(const QString& program, const QStringList& args, const QString& workDir)
{
    QProcess process;
    process.setWorkingDirectory(workDir);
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
inline CliRun RunCli(const QStringList& args, const QString& workDir)
{
    return RunProgram(QStringLiteral(TUNDRAVIS_BIN_DIR "/tundravis-cli"), args, workDir);
}
