#pragma once

#include "cli/TCliCommand.h"

class QDir;

// init [--dir DIR] [--force]: creates the data database "object.dll" at the
// current layout in DIR and puts the reference database "objects.dll", which
// the build generates beside the executable, there too. Existing files are
// replaced only with --force.
class TCliInitCommand : public TCliCommand
{
public:
    QString Name() const override { return QStringLiteral("init"); }
    QString Usage() const override;
    int Run(const QStringList& args, QTextStream& out, QTextStream& err) override;

private:
    static QDir TargetFolder(const QString& path);
    static QString BuiltReference(const QString& shared);
    static void RefuseExisting(const QStringList& paths);
    static void CopyReference(const QString& source, const QString& target);
};
