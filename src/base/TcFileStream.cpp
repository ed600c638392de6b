/*
 * Opens a QSaveFile at construction and, when a filter is given, keeps the filter's device in
 * front of it. Writes go to that device, and Commit publishes the file. Without Commit, the
 * destructor cancels the file.
 */
#include "base/TcFileStream.h"

#include "base/TcError.h"

#include <QDir>
#include <QSaveFile>

#include <cerrno>

TcFileStream::TcFileStream(const QString& path, const TcFileWrite::Filter& filter)
    : m_path(path), m_file(std::make_unique<QSaveFile>(path))
{
    errno = 0;
    if (!m_file->open(QIODevice::WriteOnly))
        throw TcIoError(QDir::toNativeSeparators(path), TcFileWrite::Reason(*m_file));
    // The filter's device writes into the file, so it must be destroyed before the file is.
    if (filter)
        m_through = filter(*m_file);
}

// An uncommitted QSaveFile removes its temporary file when destroyed.
TcFileStream::~TcFileStream()
{
    // The filter's device is released before the file it writes into is cancelled.
    m_through.reset();
    if (m_file)
        m_file->cancelWriting();
}

QIODevice& TcFileStream::Device()
{
    return m_through ? *m_through : *m_file;
}

void TcFileStream::Write(const QByteArray& data)
{
    TcFileWrite::Write(Device(), data, m_path);
}

void TcFileStream::Write(const char* data, qint64 size)
{
    errno = 0;
    if (Device().write(data, size) != size)
        throw TcIoError(QDir::toNativeSeparators(m_path), TcFileWrite::Reason(Device()));
}

void TcFileStream::Commit()
{
    // Dropped before the flush so that the file is no longer in use when it is committed.
    m_through.reset();
    TcFileWrite::Commit(*m_file, m_path);
    // Reset so that the destructor does not cancel a committed file.
    m_file.reset();
}
