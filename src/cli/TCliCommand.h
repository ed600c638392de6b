#pragma once

#include <QString>
#include <QStringList>
#include <QTextStream>

// One command of the command line ("sql", "init", ...). Run gets the
// arguments after the command's name and returns the process exit code.
class TCliCommand
{
public:
    virtual ~TCliCommand() = default;

    virtual QString Name() const = 0;
    // Lines for --help: the synopsis first, then what the command does.
    virtual QString Usage() const = 0;
    virtual int Run(const QStringList& args, QTextStream& out, QTextStream& err) = 0;
};
