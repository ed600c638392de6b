#pragma once

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#ifdef Q_OS_LINUX
#include <sys/mount.h>
#endif

// A file system of a few kilobytes of its own (tmpfs) in a temporary folder,
// to fill a disk for real. Mounting needs root: Mounted() is false without it,
// and the test skips.
class SmallDisk
{
public:
    explicit SmallDisk(const char* size)
    {
#ifdef Q_OS_LINUX
        const QByteArray options = QByteArray("size=") + size;
        m_mounted = m_folder.isValid()
                    && mount("tmpfs", QFile::encodeName(m_folder.path()).constData(), "tmpfs", 0, options.constData())
                           == 0;
#else
        Q_UNUSED(size);
#endif
    }
    ~SmallDisk()
    {
#ifdef Q_OS_LINUX
        if (m_mounted)
            umount2(QFile::encodeName(m_folder.path()).constData(), MNT_DETACH);
#endif
    }
    SmallDisk(const SmallDisk&) = delete;
    SmallDisk& operator=(const SmallDisk&) = delete;

    bool Mounted() const
    {
        return m_mounted;
    }
    QString Path() const
    {
        return m_folder.path();
    }

    // Takes `bytes` of the room with a file of its own.
    bool Take(qint64 bytes) const
    {
        QFile filler(QDir(Path()).filePath(QStringLiteral("filler")));
        return filler.open(QIODevice::WriteOnly) && filler.write(QByteArray(bytes, 'x')) == bytes && filler.flush();
    }

private:
    QTemporaryDir m_folder;
    bool m_mounted = false;
};
