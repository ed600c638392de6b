#pragma once

#include "archive/TZLBCrc32.h"

#include <QByteArray>
#include <QIODevice>
#include <QString>

// Writes the bytes of a new archive file in order, keeping its length and
// the running CRC-32 of everything written, which the trailer needs.
// A failed write raises TcIoError.
class TZLBWriter
{
public:
    TZLBWriter(QIODevice& target, const QString& name, const TZLBCrc32& crc);

    void Write(const char* data, qint64 size);
    void Write(const QByteArray& data);

    qint64 Length() const { return m_length; }
    quint32 CRC() const { return TZLBCrc32::Final(m_crc); }

private:
    QIODevice& m_target;
    QString m_name;
    const TZLBCrc32& m_table;
    quint32 m_crc = TZLBCrc32::Initial();
    qint64 m_length = 0;
};
