/*
 * Creates a fresh data database and puts the built reference database beside it. Run resolves the
 * data, reference and shared folders from --dir through TcDataLocation, creates the data folder,
 * and compares canonical paths to decide whether the reference needs copying. Without --force, any
 * target file that already exists stops the command before anything is written; with --force the
 * data file is recreated and the reference replaced. The data file is written first, then the
 * reference, and each is reported on out as it is done.
 */
#include "cli/TCliInitCommand.h"

#include "base/TcError.h"
#include "base/TcFileReplace.h"
#include "cli/TCliArguments.h"
#include "model/schema/TcDataSchema.h"
#include "storage/TcDataLocation.h"
#include "storage/TcDbHelper.h"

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
                          "      Without --dir: beside the executable, or for an installed program in the\n"
                          "      user's data folder, reading the installed objects.dll.\n"
                          "      Refuses to overwrite an existing file unless --force is given.");
}

int TCliInitCommand::Run(const QStringList& args, QTextStream& out, QTextStream&)
{
    // TCliDatabaseOptions is not applied and no Require check runs, since no database has to exist
    // yet.
    const TCliArguments parsed(args, {kDir}, {kForce});
    parsed.RequireNoPositional();
    const bool force = parsed.Has(kForce);
    const TcDataLocation::Folders folders = TcDataLocation::ForCommandLine(parsed.Value(kDir));
    const QDir folder = TargetFolder(folders.data);
    const QString data = folder.filePath(TcDbHelper::DataFileName());
    const QString reference = QDir(folders.reference).filePath(TcDbHelper::ReferenceFileName());
    // Throws if the build has not produced the reference, before the data file is created.
    const QString source = BuiltReference(folders.shared);
    // In the executable's own folder, and for an installed program without
    // --dir, the built reference database is already in its place.
    const bool copy = QFileInfo(source).canonicalFilePath() != QFileInfo(reference).canonicalFilePath();

    // The reference path is checked only when it will be copied; a target that is the source
    // itself never blocks the command.
    if (!force)
        RefuseExisting(copy ? QStringList{data, reference} : QStringList{data});
    // force is passed on so that CreateFile may replace an existing data file.
    TcDataSchema::CreateFile(data, force);
    out << "Created " << QDir::toNativeSeparators(data) << Qt::endl;
    if (copy) {
        CopyReference(source, reference);
        out << "Copied " << QDir::toNativeSeparators(reference) << Qt::endl;
    }
    return 0;
}

QDir TCliInitCommand::TargetFolder(const QString& path)
{
    // mkpath also succeeds for a folder that already exists, so only a folder that cannot be made
    // throws.
    if (!QDir().mkpath(path))
        throw TcError(QStringLiteral("Не удалось создать папку %1").arg(QDir::toNativeSeparators(path)));
    return QDir(path);
}

// The reference database the build generates beside the executable, or the
// installed one.
QString TCliInitCommand::BuiltReference(const QString& shared)
{
    const QString path = QDir(shared).filePath(TcDbHelper::ReferenceFileName());
    // isFile rejects a folder with that name as well as a missing path.
    if (!QFileInfo(path).isFile())
        throw TcError(QStringLiteral("Справочник %1 не найден: он создается при сборке проекта; сначала соберите "
                                     "проект")
                          .arg(QDir::toNativeSeparators(path)));
    return path;
}

void TCliInitCommand::RefuseExisting(const QStringList& paths)
{
    QStringList existing;
    // Every existing path is collected before throwing, so a single message can name both the data
    // file and the reference.
    for (const QString& path : paths) {
        if (QFileInfo::exists(path))
            existing << QDir::toNativeSeparators(path);
    }
    if (!existing.isEmpty())
        throw TcError(QStringLiteral("Существующие файлы не перезаписаны: %1; чтобы заменить их, укажите --force")
                          .arg(existing.join(QStringLiteral(", "))));
}

// Copied under a temporary name first and renamed over the target, so an
// interrupted copy never leaves a truncated reference database in place.
void TCliInitCommand::CopyReference(const QString& source, const QString& target)
{
    TcFileReplace::Copy(source, target);
}
