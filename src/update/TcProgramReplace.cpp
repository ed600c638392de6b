/*
 * Moves the executables found in the working folder into the program folder, renaming each
 * existing one to its ".old" name first and recording it in m_replaced. Replace goes through Files
 * in order, program first, and on any TcError calls Restore, which deletes the copies and renames
 * the kept files back. Commit instead deletes the kept files and the working copies. Both clear
 * m_replaced, so after one of them the other does nothing.
 */
#include "update/TcProgramReplace.h"

#include "base/TcError.h"
#include "update/TcUpdateManager.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {
QString CliFileName()
{
#ifdef Q_OS_WIN
    return QStringLiteral("tundravis-cli.exe");
#else
    return QStringLiteral("tundravis-cli");
#endif
}

constexpr QFile::Permissions kExecutable = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadGroup
                                           | QFile::ExeGroup | QFile::ReadOther | QFile::ExeOther;
} // namespace

TcProgramReplace::TcProgramReplace(const QString& workFolder, const QString& programFolder)
    : m_work(workFolder), m_program(programFolder)
{
}

QString TcProgramReplace::OldName(const QString& name)
{
    return name + QStringLiteral(".old");
}

QString TcProgramReplace::WorkPath(const QString& name) const
{
    return QDir(m_work).filePath(name);
}

QString TcProgramReplace::ProgramPath(const QString& name) const
{
    return QDir(m_program).filePath(name);
}

QStringList TcProgramReplace::Files() const
{
    QStringList files;
    for (const QString& name : {TcUpdateManager::ProgramFileName(), CliFileName()}) {
        if (QFileInfo(WorkPath(name)).isFile())
            files << name;
    }
    return files;
}

void TcProgramReplace::Replace()
{
    const QStringList files = Files();
    // The command line alone is not enough: without the program, nothing is replaced.
    if (!files.contains(TcUpdateManager::ProgramFileName()))
        throw TcError(QStringLiteral("В каталоге %1 нет новой версии программы").arg(QDir::toNativeSeparators(m_work)));
    try {
        for (const QString& name : files)
            ReplaceOne(name);
    } catch (const TcError&) {
        Restore();
        throw;
    }
}

void TcProgramReplace::ReplaceOne(const QString& name)
{
    const QString target = ProgramPath(name);
    const QString kept = ProgramPath(OldName(name));
    // A kept copy left from an earlier run is removed first, because rename does not overwrite an
    // existing file.
    if (QFileInfo::exists(kept) && !QFile::remove(kept))
        throw TcError(QStringLiteral("Не удалось удалить %1").arg(QDir::toNativeSeparators(kept)));
    // Renaming a running or just-closed executable works where deleting it
    // would not, on Windows too.
    if (QFileInfo::exists(target) && !QFile::rename(target, kept))
        throw TcError(QStringLiteral("Не удалось переименовать %1").arg(QDir::toNativeSeparators(target)));
    // Recorded before the copy, so Restore also undoes a copy that failed halfway. QFile::copy
    // does not overwrite, which is why the target was moved away first.
    m_replaced << name;
    if (!QFile::copy(WorkPath(name), target))
        throw TcError(QStringLiteral("Не удалось скопировать %1").arg(QDir::toNativeSeparators(target)));
    // The owner gets read, write and execute; group and others get read and execute, so the copied
    // file can be started.
    QFile::setPermissions(target, kExecutable);
}

void TcProgramReplace::Restore()
{
    for (const QString& name : std::as_const(m_replaced)) {
        // Without a previous one the program had no such file before.
        const QString old = ProgramPath(OldName(name));
        QFile::remove(ProgramPath(name));
        if (QFileInfo::exists(old))
            QFile::rename(old, ProgramPath(name));
    }
    m_replaced.clear();
}

void TcProgramReplace::Commit()
{
    for (const QString& name : std::as_const(m_replaced)) {
        QFile::remove(ProgramPath(OldName(name)));
        QFile::remove(WorkPath(name));
    }
    m_replaced.clear();
}
