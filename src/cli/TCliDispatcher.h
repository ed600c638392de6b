#pragma once

#include "cli/TCliCommand.h"

#include <memory>
#include <vector>

// Picks the command named by the first argument and runs it. Errors of the
// program reach the user on the error stream with exit code 1; a command line
// that cannot be understood gives exit code 2 and the usage text.
class TCliDispatcher
{
public:
    void Add(std::unique_ptr<TCliCommand> command);
    int Run(const QStringList& args, QTextStream& out, QTextStream& err);

private:
    TCliCommand* Find(const QString& name) const;
    void PrintUsage(QTextStream& stream) const;

    std::vector<std::unique_ptr<TCliCommand>> m_commands;
};
