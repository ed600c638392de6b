#pragma once

#include <QByteArray>
#include <QtEndian>

// Little-endian 32-bit fields at fixed offsets of the archive's records.
class TZLBLittleEndian
{
public:
    static quint32 Read32(const QByteArray& bytes, int offset)
    {
        return qFromLittleEndian<quint32>(bytes.constData() + offset);
    }

    static void Write32(QByteArray& bytes, int offset, quint32 value)
    {
        qToLittleEndian<quint32>(value, bytes.data() + offset);
    }
};
