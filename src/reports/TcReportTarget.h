#pragma once

#include <QString>
#include <QStringList>

#include <memory>

class QLockFile;

// The place of one report (a file or a folder) while an export writes it.
// Exports of the same report take turns: a lock file beside it (path +
// ".lock"; one a killed run left is taken over). Under the lock, what killed
// runs left under the report's temporary names (path + ".tmp-" and six
// letters or digits) is removed first. The temporary folders lie beside the
// report, on its file system, so they move over it in one rename; those
// still there when the target is destroyed are removed with it.
class TcReportTarget
{
public:
    // Waits for the lock for at most LockWait; raises TcError when another
    // run keeps it, TcIoError when it cannot be made.
    explicit TcReportTarget(const QString& path);
    ~TcReportTarget();
    TcReportTarget(const TcReportTarget&) = delete;
    TcReportTarget& operator=(const TcReportTarget&) = delete;

    // A new empty folder under a temporary name of the report, open to the
    // same readers as a folder the export would make.
    QString NewFolder();

    // Whether candidate (a file name) is a temporary name of the report file
    // or folder named fileName.
    static bool IsTemporaryOf(const QString& fileName, const QString& candidate);
    // How long a run waits for another one on the same report, in ms.
    static int LockWait();
    static void SetLockWait(int ms);

private:
    void RemoveStale() const;

    QString m_path;
    std::unique_ptr<QLockFile> m_lock;
    QStringList m_folders;
};
