#include "reports/TcReportTarget.h"

#include "base/TcError.h"
#include "base/TcIoReason.h"

#include <QDir>
#include <QFileInfo>
#include <QLockFile>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <cerrno>

namespace {
const QString kTemporary = QStringLiteral(".tmp-");
// Long enough for a small report of another run to finish.
constexpr int kDefaultLockWaitMs = 10000;
int g_lockWaitMs = kDefaultLockWaitMs;

QString Shown(const QString& path)
{
    return QDir::toNativeSeparators(path);
}
}

TcReportTarget::TcReportTarget(const QString& path)
    : m_path(QDir::cleanPath(QFileInfo(path).absoluteFilePath())),
      m_lock(std::make_unique<QLockFile>(m_path + QStringLiteral(".lock")))
{
    // An export may run for minutes: only a lock whose process is gone is
    // stale, never one that is merely old.
    m_lock->setStaleLockTime(0);
    if (!m_lock->tryLock(g_lockWaitMs)) {
        if (m_lock->error() == QLockFile::LockFailedError)
            throw TcError(QStringLiteral("Отчет %1 сейчас записывает другая копия программы. Повторите выгрузку, "
                                         "когда она закончит.")
                              .arg(Shown(m_path)));
        throw TcIoError(Shown(m_path + QStringLiteral(".lock")), TcIoReason::OfCode(errno));
    }
    RemoveStale();
}

TcReportTarget::~TcReportTarget()
{
    for (const QString& folder : m_folders)
        QDir(folder).removeRecursively();
}

QString TcReportTarget::NewFolder()
{
    QTemporaryDir folder(m_path + kTemporary + QStringLiteral("XXXXXX"));
    if (!folder.isValid())
        throw TcIoError(Shown(m_path), TcIoReason::OfText(folder.errorString()));
    folder.setAutoRemove(false);
    m_folders << folder.path();
    // A temporary folder is private to its owner; a report folder is not.
    QFile::setPermissions(folder.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner
                                             | QFileDevice::ReadGroup | QFileDevice::ExeGroup | QFileDevice::ReadOther
                                             | QFileDevice::ExeOther);
    return folder.path();
}

bool TcReportTarget::IsTemporaryOf(const QString& fileName, const QString& candidate)
{
    const QRegularExpression pattern(QRegularExpression::anchoredPattern(
        QRegularExpression::escape(fileName + kTemporary) + QStringLiteral("[A-Za-z0-9]{6}")));
    return pattern.match(candidate).hasMatch();
}

int TcReportTarget::LockWait()
{
    return g_lockWaitMs;
}

void TcReportTarget::SetLockWait(int ms)
{
    g_lockWaitMs = ms;
}

// Only the report's own temporary names are touched; the lock keeps other
// runs on the same report out meanwhile.
void TcReportTarget::RemoveStale() const
{
    const QFileInfo target(m_path);
    QDir folder = target.absoluteDir();
    const QStringList names = folder.entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    for (const QString& name : names) {
        if (!IsTemporaryOf(target.fileName(), name))
            continue;
        const QString path = folder.filePath(name);
        const QFileInfo entry(path);
        // A link is removed itself, never what it points to.
        const bool removed = entry.isDir() && !entry.isSymLink() ? QDir(path).removeRecursively() : QFile::remove(path);
        if (!removed)
            throw TcIoError(Shown(path), QStringLiteral("не удалось удалить временную копию отчета"));
    }
}
