#include "cli/TCliDatabaseOptions.h"

#include "base/TcError.h"
#include "cli/TCliArguments.h"
#include "platform/jet/JetError.h"
#include "storage/TcDataLocation.h"
#include "storage/TcDbHelper.h"
#include "upgrade/TcUpdater.h"
#include "upgrade/mdb/TcDataFileKind.h"

#include <QDir>
#include <QFile>

void TCliDatabaseOptions::Apply(const TCliArguments& args)
{
    // Set even without --dir, so that the error log lies beside the databases.
    TcDataLocation::Apply(TcDataLocation::ForCommandLine(
        args.Has(QStringLiteral("--dir")) ? args.Value(QStringLiteral("--dir")) : QString()));
}

void TCliDatabaseOptions::RequireData()
{
    RequireDataFile();
    // The tables every command on the data starts from.
    bool layout = false;
    try {
        layout = TcDbHelper::TableExists(QStringLiteral("org")) && TcDbHelper::TableExists(QStringLiteral("quarter"));
    } catch (const JetError&) {
        TcDbHelper::Free();
    }
    if (!layout)
        throw TcError(QStringLiteral("%1 не является базой данных программы")
                          .arg(QDir::toNativeSeparators(
                              QDir(TcDbHelper::DatabaseFolder()).filePath(TcDbHelper::DataFileName()))));
}

void TCliDatabaseOptions::RequireDataFile()
{
    const QString folder = TcDbHelper::DatabaseFolder();
    Require(folder, TcDbHelper::DataFileName(), QStringLiteral("Файл данных"));
    // A file of a newer program, or of a version nobody can read, is not
    // touched (an Access file has no version yet: the statements refuse it).
    if (TcDataFileKind::Detect(QDir(folder).filePath(TcDbHelper::DataFileName())) == TcDataFileKind::SQLite)
        TcUpdater::RequireDataVersion();
}

void TCliDatabaseOptions::RequireReference()
{
    Require(TcDbHelper::ReferenceFolder(), TcDbHelper::ReferenceFileName(), QStringLiteral("Справочник"));
}

void TCliDatabaseOptions::Require(const QString& folder, const QString& fileName, const QString& what)
{
    const QString path = QDir(folder).filePath(fileName);
    if (!QFile::exists(path))
        throw TcError(QStringLiteral("%1 %2 не найден").arg(what, QDir::toNativeSeparators(path)));
}
