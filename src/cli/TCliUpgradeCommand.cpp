#include "cli/TCliUpgradeCommand.h"

#include "cli/TCliArguments.h"
#include "cli/TCliDatabaseOptions.h"
#include "storage/TcDbHelper.h"
#include "storage/TcStorage.h"
#include "upgrade/TcUpdateMarkers.h"
#include "upgrade/TcUpdateStep.h"
#include "upgrade/TcUpdater.h"

QString TCliUpgradeCommand::Usage() const
{
    return QStringLiteral("  upgrade [--dir DIR]\n"
                          "      Checks the version of objects.dll and brings object.dll from any earlier layout\n"
                          "      to the current one, as the program does at its start. Prints the version before\n"
                          "      and after, and each repair the program's wizards still have to make (codes\n"
                          "      without conversion).");
}

int TCliUpgradeCommand::Run(const QStringList& args, QTextStream& out, QTextStream&)
{
    const TCliArguments parsed(args, TCliDatabaseOptions::ValueOptions(), {});
    parsed.RequireNoPositional();
    TCliDatabaseOptions::Apply(parsed);
    TCliDatabaseOptions::RequireDataFile();
    TCliDatabaseOptions::RequireReference();

    out << "Version before: " << VersionText() << Qt::endl;
    TcStorage::Init();
    const bool checked = TcUpdater::Check();
    TcStorage::Free();
    if (!checked)
        return 1; // the console has told why
    out << "Version after: " << VersionText() << Qt::endl;
    for (const QString& marker : TcUpdateMarkers::Pending())
        out << "Repair needed: " << marker << Qt::endl;
    return 0;
}

QString TCliUpgradeCommand::VersionText()
{
    const QString version = TcUpdateStep::Version();
    return version.isEmpty() ? QStringLiteral("older than 3.0") : version;
}
