#pragma once

#include "cli/TCliCommand.h"

// remove [--dir DIR] --level L --id N: removes node N of level L with
// everything below it, in one transaction; permits, fixed sites and
// settings stay. Prints nothing.
class TCliRemoveCommand : public TCliCommand
{
public:
    QString Name() const override { return QStringLiteral("remove"); }
    QString Usage() const override;
    int Run(const QStringList& args, QTextStream& out, QTextStream& err) override;
};
