#pragma once

#include "cli/TCliCommand.h"

// import-mdb [--dir DIR] FILE: an old installation's Access data file (Jet 3
// or Jet 4) converted into the folder's data database, then brought to the
// current layout as upgrade does. The Access file is copied beside it as
// object_access.bak and never written.
class TCliImportMdbCommand : public TCliCommand
{
public:
    QString Name() const override { return QStringLiteral("import-mdb"); }
    QString Usage() const override;
    int Run(const QStringList& args, QTextStream& out, QTextStream& err) override;
};
