#pragma once

#include "cli/TCliCommand.h"

#include <QList>

class TCliArguments;

// recount [--dir DIR] (--level L --id N | --quarter N): recomputes the
// substance rows below a node of the hierarchy, then the totals of every
// OKTMO section below it (for an NV section or a site, the section it belongs
// to). --quarter N is the same as --level 2 --id N. Prints nothing.
class TCliRecountCommand : public TCliCommand
{
public:
    QString Name() const override { return QStringLiteral("recount"); }
    QString Usage() const override;
    int Run(const QStringList& args, QTextStream& out, QTextStream& err) override;

    // The [id_object] keys of the OKTMO sections at or below the node, or
    // above it for levels 4 and 5.
    static QList<int> Sections(int id, int level);

    // Raises TcError unless the node exists.
    static void RequireNode(int id, int level);
};
