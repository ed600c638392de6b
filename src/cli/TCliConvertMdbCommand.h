#pragma once

#include "cli/TCliCommand.h"

// convert-mdb ACCESS TARGET: the conversion of an Access file into a new
// SQLite file in this process, as the worker that the program and import-mdb
// run under bounds of time, memory and output (TcMdbWorker).
class TCliConvertMdbCommand : public TCliCommand
{
public:
    QString Name() const override { return QStringLiteral("convert-mdb"); }
    QString Usage() const override;
    int Run(const QStringList& args, QTextStream& out, QTextStream& err) override;
};
