#pragma once

#include "cli/TCliCommand.h"

class TcUpdateManager;

// update [--dir DIR] [--check]: asks the update server named by the setting
// "update_srv_1" what is newer and prints one line per component. Without
// --check it installs a newer reference database and manual, and leaves a
// newer program in the working folder for the companion updater.
class TCliUpdateCommand : public TCliCommand
{
public:
    QString Name() const override { return QStringLiteral("update"); }
    QString Usage() const override;
    int Run(const QStringList& args, QTextStream& out, QTextStream& err) override;

private:
    static void Print(const TcUpdateManager& manager, QTextStream& out);
    static int Failure(const QString& text, const QString& reason, QTextStream& err);
};
