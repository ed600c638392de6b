/*
 * Writes each block to the target device, then folds the same bytes into the running CRC and into
 * the length the trailer reports.
 */
#include "archive/TZLBWriter.h"

#include "base/TcError.h"
#include "base/TcFileWrite.h"

#include <cerrno>

TZLBWriter::TZLBWriter(QIODevice& target, const QString& name, const TZLBCrc32& crc)
    : m_target(target), m_name(name), m_table(crc)
{
}

void TZLBWriter::Write(const char* data, qint64 size)
{
    // Cleared so that Reason reports the code set by this write and not one left over from an
    // earlier call.
    errno = 0;
    if (m_target.write(data, size) != size)
        throw TcIoError(m_name, TcFileWrite::Reason(m_target));
    m_crc = m_table.Update(m_crc, data, size);
    m_length += size;
}

void TZLBWriter::Write(const QByteArray& data)
{
    Write(data.constData(), data.size());
}
