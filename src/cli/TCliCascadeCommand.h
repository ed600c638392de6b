#pragma once

#include "cli/TCliCommand.h"

class TWasteCascadeResult;

// cascade [--dir DIR] --site N: runs the waste cascade for the waste site N
// (columns 7 and 8 of its rows from the earlier quarters, then the recount of
// its quarter) and prints every message of the run: the header (or the error
// line of a site without a fixed object), each quarter's messages and each
// waste kind's, then the problems flag. Problems are no failure: exit code 0.
class TCliCascadeCommand : public TCliCommand
{
public:
    QString Name() const override { return QStringLiteral("cascade"); }
    QString Usage() const override;
    int Run(const QStringList& args, QTextStream& out, QTextStream& err) override;

    static void Print(const TWasteCascadeResult& result, QTextStream& out);

private:
    static void RequireWasteSite(int id);
};
