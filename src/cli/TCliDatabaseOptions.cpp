#include "cli/TCliDatabaseOptions.h"

#include "cli/TCliArguments.h"
#include "storage/TcDbHelper.h"

void TCliDatabaseOptions::Apply(const TCliArguments& args)
{
    if (args.Has(QStringLiteral("--dir")))
        TcDbHelper::SetDatabaseFolder(args.Value(QStringLiteral("--dir")));
}
