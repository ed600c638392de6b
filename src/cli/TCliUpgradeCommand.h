#pragma once

#include "cli/TCliCommand.h"

// upgrade [--dir DIR]: the start-up's version check and migration chain
// without a window. Prints the data database's version before and after and
// the repair wizards the data still needs; a reference database of another
// version is an error.
class TCliUpgradeCommand : public TCliCommand
{
public:
    QString Name() const override { return QStringLiteral("upgrade"); }
    QString Usage() const override;
    int Run(const QStringList& args, QTextStream& out, QTextStream& err) override;

    // The check and chain on the folder the options named, with the report
    // the command prints; shared with import-mdb. Returns the exit code.
    static int Upgrade(QTextStream& out);

private:
    static QString VersionText();
};
