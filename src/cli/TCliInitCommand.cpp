#include "cli/TCliInitCommand.h"

#include "base/TcError.h"
#include "base/TcFileReplace.h"
#include "cli/TCliArguments.h"
#include "model/schema/TcDataSchema.h"
#include "storage/TcDbHelper.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {
const QString kDir = QStringLiteral("--dir");
const QString kForce = QStringLiteral("--force");
}

QString TCliInitCommand::Usage() const
{
    return QStringLiteral("  init [--dir DIR] [--force]\n"
                          "      Creates a new object.dll in DIR and copies the built objects.dll there.\n"
                          "      Refuses to overwrite an existing file unless --force is given.");
}

int TCliInitCommand::Run(const QStringList& args, QTextStream& out, QTextStream&)
{
    const TCliArguments parsed(args, {kDir}, {kForce});
    parsed.RequireNoPositional();
    const bool force = parsed.Has(kForce);
    const QDir folder = TargetFolder(parsed.Value(kDir));
    const QString data = folder.filePath(TcDbHelper::DataFileName());
    const QString reference = folder.filePath(TcDbHelper::ReferenceFileName());
    const QString source = BuiltReference();
    // In the executable's own folder the built reference database is already
    // in its place.
    const bool copy = QFileInfo(source).canonicalFilePath() != QFileInfo(reference).canonicalFilePath();

    if (!force)
        RefuseExisting(copy ? QStringList{data, reference} : QStringList{data});
    TcDataSchema::CreateFile(data, force);
    out << "Created " << QDir::toNativeSeparators(data) << Qt::endl;
    if (copy) {
        CopyReference(source, reference);
        out << "Copied " << QDir::toNativeSeparators(reference) << Qt::endl;
    }
    return 0;
}

QDir TCliInitCommand::TargetFolder(const QString& dir)
{
    const QString path = dir.isEmpty() ? QCoreApplication::applicationDirPath() : dir;
    if (!QDir().mkpath(path))
        throw TcError(QStringLiteral("Cannot create the folder %1").arg(QDir::toNativeSeparators(path)));
    return QDir(path);
}

// The reference database the build generates beside the executable.
QString TCliInitCommand::BuiltReference()
{
    const QString path = QDir(QCoreApplication::applicationDirPath()).filePath(TcDbHelper::ReferenceFileName());
    if (!QFileInfo(path).isFile())
        throw TcError(QStringLiteral("The reference database %1 does not exist: it is generated when the project "
                                     "is built; build the project first")
                          .arg(QDir::toNativeSeparators(path)));
    return path;
}

void TCliInitCommand::RefuseExisting(const QStringList& paths)
{
    QStringList existing;
    for (const QString& path : paths) {
        if (QFileInfo::exists(path))
            existing << QDir::toNativeSeparators(path);
    }
    if (!existing.isEmpty())
        throw TcError(QStringLiteral("Not overwriting the existing file(s) %1; use --force to replace them")
                          .arg(existing.join(QStringLiteral(", "))));
}

// Copied under a temporary name first and renamed over the target, so an
// interrupted copy never leaves a truncated reference database in place.
void TCliInitCommand::CopyReference(const QString& source, const QString& target)
{
    TcFileReplace::Copy(source, target);
}
