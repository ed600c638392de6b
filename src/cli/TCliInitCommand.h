#pragma once

#include "cli/TCliCommand.h"

// init [--dir DIR]: creates the data and the reference database files when
// they are missing.
class TCliInitCommand : public TCliCommand
{
public:
    QString Name() const override { return QStringLiteral("init"); }
    QString Usage() const override;
    int Run(const QStringList& args, QTextStream& out, QTextStream& err) override;
};
