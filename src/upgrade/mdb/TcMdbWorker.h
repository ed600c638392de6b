#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

// The conversion of an Access file (TcMdbImport::Convert) run by another
// process under bounds. A damaged file can make the reader loop, grow without
// end or print warnings without end; in a child process it costs at most the
// time, memory, file size and output allowed, and the program lives on to
// say so. The worker is a command given the Access file and the target as
// its last two arguments ("tundravis-cli convert-mdb"); it prints each
// column left out as "Column left out: table.column" on its output and its
// error as the last line of its error output.
class TcMdbWorker
{
public:
    struct Limits
    {
        int seconds = 900;
        qint64 memoryBytes = qint64(4) << 30; // address space of the worker
        // The converted file: 0 is 16 times the Access file, 256 MB at least.
        qint64 fileBytes = 0;
        // Everything it prints; warnings beyond it mean a damaged file.
        qint64 outputBytes = qint64(64) << 20;
    };

    TcMdbWorker(const QString& program, const QStringList& arguments, const Limits& limits);

    // The worker of the command line at `cliPath`.
    static TcMdbWorker CommandLine(const QString& cliPath);

    // As TcMdbImport::Convert: `target` must not exist, and after a failure
    // neither it nor its journal is left. Raises TcError in the user's words;
    // the worker's output is logged.
    QStringList Convert(const QString& access, const QString& target) const;

private:
    enum class Stop { None, NotStarted, Time, Output };
    struct Outcome
    {
        Stop stop = Stop::None;
        bool crashed = false;
        int code = 0; // exit code, or the signal of a crash
        QByteArray out;
        QByteArray err; // the last part of the error output
        qint64 printed = 0;
    };

    Outcome Run(const QString& access, const QString& target) const;
    QString Failure(const Outcome& outcome, const QString& access, qint64 fileBytes) const;
    qint64 FileBytes(const QString& access) const;
    static void RemoveTarget(const QString& target);

    QString m_program;
    QStringList m_arguments;
    Limits m_limits;
};
