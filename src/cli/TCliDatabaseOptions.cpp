#include "cli/TCliDatabaseOptions.h"

#include "cli/TCliArguments.h"
#include "storage/TcDbHelper.h"
#include "base/TcError.h"

#include <QDir>
#include <QFile>

void TCliDatabaseOptions::Apply(const TCliArguments& args)
{
    if (args.Has(QStringLiteral("--dir")))
        TcDbHelper::SetDatabaseFolder(args.Value(QStringLiteral("--dir")));
}

void TCliDatabaseOptions::RequireData()
{
    Require(TcDbHelper::DataFileName(), QStringLiteral("data"));
}

void TCliDatabaseOptions::RequireReference()
{
    Require(TcDbHelper::ReferenceFileName(), QStringLiteral("reference"));
}

void TCliDatabaseOptions::Require(const QString& fileName, const QString& what)
{
    const QString path = QDir(TcDbHelper::DatabaseFolder()).filePath(fileName);
    if (!QFile::exists(path))
        throw TcError(QStringLiteral("No %1 database %2").arg(what, QDir::toNativeSeparators(path)));
}
