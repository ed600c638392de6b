#include "cli/TCliInitCommand.h"

#include "cli/TCliArguments.h"
#include "cli/TCliDatabaseOptions.h"
#include "cli/TCliUsageError.h"
#include "storage/TcDbHelper.h"

QString TCliInitCommand::Usage() const
{
    return QStringLiteral(
        "  init [--dir DIR]\n"
        "      Creates object.dll and objects.dll in DIR when they are missing.");
}

int TCliInitCommand::Run(const QStringList& args, QTextStream&, QTextStream&)
{
    const TCliArguments parsed(args, TCliDatabaseOptions::ValueOptions(), {});
    if (!parsed.Positional().isEmpty())
        throw TCliUsageError(QStringLiteral("Unexpected argument %1").arg(parsed.Positional().first()));
    TCliDatabaseOptions::Apply(parsed);
    // Opening a database file creates it.
    TcDbHelper::GetConnection();
    TcDbHelper::GetSprConnection();
    TcDbHelper::Free();
    return 0;
}
