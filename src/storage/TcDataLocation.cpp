/*
 * Decides the folder set from plain inputs, which ForProgram and ForCommandLine gather. Apply
 * hands the folders to TcDbHelper and stores them in a function-local static that Current reads
 * back.
 */
#include "storage/TcDataLocation.h"

#include "storage/TcDbHelper.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace {
// Relative to the bin folder: <prefix>/bin/../share/tundravis.
const QString kShareSubfolder = QStringLiteral("../share/tundravis");
}

TcDataLocation::Folders TcDataLocation::Decide(const Inputs& inputs)
{
    Folders folders;
    const QString share = InstalledShare(inputs.executableDir);
    folders.installed = !share.isEmpty();
    folders.shared = folders.installed ? share : inputs.executableDir;
    folders.reports = folders.installed ? inputs.userData : inputs.executableDir;
    // An explicit folder overrides only data and reference; shared and reports still follow the
    // installed check.
    if (!inputs.explicitDir.isEmpty()) {
        folders.data = inputs.explicitDir;
        folders.reference = inputs.explicitDir;
        return folders;
    }
    if (!folders.installed) {
        folders.data = inputs.portableData;
        folders.reference = inputs.portableData;
        return folders;
    }
    folders.data = inputs.userData;
    // A reference database an update wrote into the user's folder is newer
    // than the installed one.
    const bool updated = QFileInfo::exists(QDir(inputs.userData).filePath(TcDbHelper::ReferenceFileName()));
    folders.reference = updated ? inputs.userData : share;
    return folders;
}

QString TcDataLocation::InstalledShare(const QString& executableDir)
{
    // Only a folder named exactly "bin" counts, and only if the reference database exists in the
    // share folder beside it; "/opt/x/bin" checks "/opt/x/share/tundravis".
    if (executableDir.isEmpty() || QFileInfo(executableDir).fileName() != QLatin1String("bin"))
        return {};
    const QString share = QDir::cleanPath(QDir(executableDir).filePath(kShareSubfolder));
    return QFileInfo::exists(QDir(share).filePath(TcDbHelper::ReferenceFileName())) ? share : QString();
}

TcDataLocation::Folders TcDataLocation::ForProgram()
{
    // The program's portable data is the current directory, which need not be the executable's
    // folder.
    return Decide({QCoreApplication::applicationDirPath(), QString(), QDir::currentPath(), UserDataFolder()});
}

TcDataLocation::Folders TcDataLocation::ForCommandLine(const QString& explicitDir)
{
    const QString executable = QCoreApplication::applicationDirPath();
    return Decide({executable, explicitDir, executable, UserDataFolder()});
}

void TcDataLocation::Apply(const Folders& folders)
{
    TcDbHelper::SetDatabaseFolder(folders.data);
    TcDbHelper::SetReferenceFolder(folders.reference);
    Applied() = folders;
}

const TcDataLocation::Folders& TcDataLocation::Current()
{
    Folders& folders = Applied();
    // An empty data folder means nothing was applied yet. All four folders then fall back to the
    // executable's folder with installed false, and the fallback is stored.
    if (folders.data.isEmpty()) {
        const QString executable = QCoreApplication::applicationDirPath();
        folders = {executable, executable, executable, executable, false};
    }
    return folders;
}

TcDataLocation::Folders& TcDataLocation::Applied()
{
    static Folders folders;
    return folders;
}

// The program and the command line share one folder whatever the name the
// running executable gives its application.
QString TcDataLocation::UserDataFolder()
{
    const QString base = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    return QDir(base).filePath(QStringLiteral("tundravis"));
}
