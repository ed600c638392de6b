/*
 * Gathers writes in m_pending and passes them to the target once they reach m_piece bytes, or when
 * Flush is called. After one target write falls short, m_failed makes every later Flush and write
 * fail.
 */
#include "base/TcWriteBuffer.h"

#include "base/TcFileWrite.h"

#include <cerrno>

TcWriteBuffer::TcWriteBuffer(QIODevice& target, qint64 piece) : m_target(target), m_piece(piece)
{
    m_pending.reserve(piece);
    open(QIODevice::WriteOnly | QIODevice::Unbuffered);
}

bool TcWriteBuffer::Flush()
{
    if (m_failed)
        return false;
    if (m_pending.isEmpty())
        return true;
    // errno is cleared first, so any value it holds afterwards comes from this write.
    errno = 0;
    if (m_target.write(m_pending) != m_pending.size()) {
        m_failed = true;
        setErrorString(TcFileWrite::Reason(m_target));
        return false;
    }
    m_pending.resize(0);
    return true;
}

qint64 TcWriteBuffer::readData(char*, qint64)
{
    return -1;
}

qint64 TcWriteBuffer::writeData(const char* data, qint64 size)
{
    if (m_failed)
        return -1;
    m_pending.append(data, size);
    // The whole pending buffer goes out in one write, so a piece can be larger than m_piece when a
    // single write passes the limit.
    if (m_pending.size() >= m_piece && !Flush())
        return -1;
    return size;
}
