/*
 * Removes one node of the hierarchy with everything below it. Run needs --level and --id and
 * refuses a level outside the valid range as a usage error. It then checks the data file and,
 * through TCliRecountCommand::RequireNode, that the node exists, and leaves the removal to
 * TcRemove::Remove. It prints nothing and returns 0 when nothing is thrown.
 */
#include "cli/TCliRemoveCommand.h"

#include "calc/hierarchy/TcNodeLevel.h"
#include "calc/hierarchy/TcRemove.h"
#include "cli/TCliArguments.h"
#include "cli/TCliDatabaseOptions.h"
#include "cli/TCliRecountCommand.h"
#include "cli/TCliUsageError.h"

namespace {
const QString kLevel = QStringLiteral("--level");
const QString kId = QStringLiteral("--id");
}

QString TCliRemoveCommand::Usage() const
{
    return QStringLiteral("  remove [--dir DIR] --level L --id N\n"
                          "      Removes node N of level L (0 organisation, 1 year, 2 quarter, 3 OKTMO section,\n"
                          "      4 NV section, 5 site) with everything below it, all or nothing. Permits, their\n"
                          "      bindings, fixed sites and settings stay.");
}

int TCliRemoveCommand::Run(const QStringList& args, QTextStream&, QTextStream&)
{
    const TCliArguments parsed(args, TCliDatabaseOptions::ValueOptions() << kLevel << kId, {});
    parsed.RequireNoPositional();
    const int level = parsed.Integer(kLevel);
    const int id = parsed.Integer(kId);
    // Checked before the data is opened, which also keeps the level-name lookup in RequireNode in
    // range.
    if (!TcNodeLevel::IsValid(level))
        throw TCliUsageError(QStringLiteral("Уровень должен быть от 0 до 5"));

    TCliDatabaseOptions::Apply(parsed);
    TCliDatabaseOptions::RequireData();
    TCliRecountCommand::RequireNode(id, level);
    TcRemove::Remove(id, level);
    return 0;
}
