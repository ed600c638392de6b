/*
 * Runs the "upgrade" command and provides Upgrade, the shared routine behind it. Run parses the
 * folder options and requires the data file and the reference database before calling Upgrade.
 * Upgrade prints the version, wraps TcUpdater::Check in TcStorage::Init and Free, then prints the
 * version again and one line per repair marker still pending.
 */
#include "cli/TCliUpgradeCommand.h"

#include "base/TcError.h"
#include "cli/TCliArguments.h"
#include "cli/TCliDatabaseOptions.h"
#include "storage/TcDbHelper.h"
#include "storage/TcStorage.h"
#include "upgrade/TcUpdateMarkers.h"
#include "upgrade/TcUpdateStep.h"
#include "upgrade/TcUpdater.h"
#include "upgrade/mdb/TcDataFileKind.h"
#include "upgrade/mdb/TcMdbImport.h"

#include <QDir>

QString TCliUpgradeCommand::Usage() const
{
    return QStringLiteral("  upgrade [--dir DIR]\n"
                          "      Checks the version of objects.dll and brings object.dll from any earlier layout\n"
                          "      to the current one, as the program does at its start (an Access object.dll of an\n"
                          "      old installation is converted first, see import-mdb). Prints the version before\n"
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
    return Upgrade(out);
}

int TCliUpgradeCommand::Upgrade(QTextStream& out)
{
    out << "Version before: " << VersionText() << Qt::endl;
    TcStorage::Init();
    // Free runs before the result is tested, so storage is released whether or not the check
    // passed.
    const bool checked = TcUpdater::Check();
    TcStorage::Free();
    if (!checked)
        return 1; // the console has told why
    out << "Version after: " << VersionText() << Qt::endl;
    // Each pending marker is a repair left for the program's wizards, printed one per line.
    for (const QString& marker : TcUpdateMarkers::Pending())
        out << "Repair needed: " << marker << Qt::endl;
    return 0;
}

QString TCliUpgradeCommand::VersionText()
{
    // An Access file is converted by the check; another file is refused.
    const QString data = QDir(TcDbHelper::DatabaseFolder()).filePath(TcDbHelper::DataFileName());
    // A Jet 3 or Jet 4 file is reported by its kind and an unrecognised file throws the import's
    // message; any other kind falls through to the stored layout version.
    switch (TcDataFileKind::Detect(data)) {
    case TcDataFileKind::Jet3:
        return QStringLiteral("Access database (Jet 3)");
    case TcDataFileKind::Jet4:
        return QStringLiteral("Access database (Jet 4)");
    case TcDataFileKind::Other:
        throw TcError(TcMdbImport::UnknownFileMessage(data));
    default:
        break;
    }
    const QString version = TcUpdateStep::Version();
    // An empty stored version is reported as "older than 3.0".
    return version.isEmpty() ? QStringLiteral("older than 3.0") : version;
}
