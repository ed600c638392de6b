#pragma once

#include <QByteArray>
#include <QtGlobal>

// The 36-byte trailer that closes every archive file, little-endian:
// CRC (4), FileCount (4), Version (4), RegistrySize (4), ArchiveSize (4),
// CompressedRegistry (1), Reserved (15, zero). CRC covers every byte of the
// file before the trailer; ArchiveSize is both the size of the data area and
// the offset of the registry.
struct TZLBArchiveRec
{
    static constexpr int Size = 36;
    static constexpr quint32 CurrentVersion = 1;

    quint32 CRC = 0;
    quint32 FileCount = 0;
    quint32 Version = 0;
    quint32 RegistrySize = 0;
    quint32 ArchiveSize = 0;
    quint8 CompressedRegistry = 0;

    QByteArray ToBytes() const;
    // Reads the first Size bytes; the reserved bytes are ignored.
    static TZLBArchiveRec FromBytes(const QByteArray& bytes);
};
