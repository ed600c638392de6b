/*
 * Brings an old installation's Access data file into the folder's data database and then upgrades
 * it. Run needs exactly one positional file and checks that the reference database exists before
 * converting anything. When FILE is the folder's own data file, ConvertDataFile converts it in
 * place; otherwise ImportFile converts it into the data file and returns the dropped columns. Both
 * paths end with TCliUpgradeCommand::Upgrade, whose result becomes the exit code.
 */
#include "cli/TCliImportMdbCommand.h"

#include "cli/TCliArguments.h"
#include "cli/TCliDatabaseOptions.h"
#include "cli/TCliUpgradeCommand.h"
#include "cli/TCliUsageError.h"
#include "storage/TcDbHelper.h"
#include "upgrade/mdb/TcMdbImport.h"

#include <QDir>
#include <QFileInfo>

QString TCliImportMdbCommand::Usage() const
{
    return QStringLiteral("  import-mdb [--dir DIR] FILE\n"
                          "      Converts FILE, the Access data file (object.dll) of an old installation, into\n"
                          "      object.dll of the folder, which must not hold data yet (FILE may be that\n"
                          "      object.dll itself), keeps FILE beside it as object_access.bak, then upgrades\n"
                          "      the data as the upgrade command does. Columns of types the program never\n"
                          "      used (OLE objects, binary) are left out and listed.");
}

int TCliImportMdbCommand::Run(const QStringList& args, QTextStream& out, QTextStream&)
{
    const TCliArguments parsed(args, TCliDatabaseOptions::ValueOptions(), {});
    if (parsed.Positional().size() != 1)
        throw TCliUsageError(QStringLiteral("Команде import-mdb нужен один файл Access"));
    TCliDatabaseOptions::Apply(parsed);
    TCliDatabaseOptions::RequireReference();

    // Made absolute so that the comparison below does not depend on the working folder.
    const QString file = QFileInfo(parsed.Positional().first()).absoluteFilePath();
    const QString data = QDir(TcDbHelper::DatabaseFolder()).filePath(TcDbHelper::DataFileName());
    QStringList skipped;
    // QFileInfo compares the resolved paths, so a relative or differently written path to the
    // folder's data file still takes the in-place branch.
    if (QFileInfo(file) == QFileInfo(data)) {
        // A data file that is not in Access format is only reported; the upgrade below still runs.
        if (!TcMdbImport::ConvertDataFile())
            out << "object.dll is not an Access file: nothing to convert" << Qt::endl;
    } else {
        skipped = TcMdbImport::ImportFile(file);
    }
    // On the in-place branch skipped stays empty and nothing is listed.
    for (const QString& column : skipped)
        out << "Column left out: " << column << Qt::endl;
    return TCliUpgradeCommand::Upgrade(out);
}
