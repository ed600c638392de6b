#pragma once

#include "base/TcFileWrite.h"

#include <QByteArray>
#include <QString>

#include <memory>

class QIODevice;
class QSaveFile;

// A file written piece by piece beside its final name and published over it
// in one rename by Commit, so that a large report never has to be held in
// memory whole. Every write is checked (TcIoError with the device's reason);
// destroyed without Commit, it leaves the previous file as it was and no
// temporary file behind.
class TcFileStream
{
public:
    // Opens the temporary file; the writes go through the filter's device
    // when one is given.
    explicit TcFileStream(const QString& path, const TcFileWrite::Filter& filter = {});
    ~TcFileStream();
    TcFileStream(const TcFileStream&) = delete;
    TcFileStream& operator=(const TcFileStream&) = delete;

    // The device the content goes to, for writers that take one; whoever
    // writes through it checks its errors (or calls Write).
    QIODevice& Device();
    void Write(const QByteArray& data);
    void Write(const char* data, qint64 size);
    // Flushes and moves the file over the target.
    void Commit();

    const QString& Path() const { return m_path; }

private:
    QString m_path;
    std::unique_ptr<QSaveFile> m_file;
    std::unique_ptr<QIODevice> m_through;
};
