#pragma once

#include "cli/TCliCommand.h"

// mappings [--dir DIR] --site N: recomputes the day counts of the permits
// bound to site N and prints the bindings, newest permit first, as
// tab-separated values after a header line.
class TCliMappingsCommand : public TCliCommand
{
public:
    QString Name() const override { return QStringLiteral("mappings"); }
    QString Usage() const override;
    int Run(const QStringList& args, QTextStream& out, QTextStream& err) override;
};
