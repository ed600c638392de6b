/*
 * Converts the archive trailer to and from its 36-byte little-endian form: five 32-bit fields,
 * then the registry flag byte at offset 20, with the reserved bytes after it zero.
 */
#include "archive/TZLBArchiveRec.h"

#include "archive/TZLBLittleEndian.h"

QByteArray TZLBArchiveRec::ToBytes() const
{
    // Zero-filled, so the fifteen reserved bytes at offsets 21 to 35 stay zero without being
    // written.
    QByteArray bytes(Size, '\0');
    TZLBLittleEndian::Write32(bytes, 0, CRC);
    TZLBLittleEndian::Write32(bytes, 4, FileCount);
    TZLBLittleEndian::Write32(bytes, 8, Version);
    TZLBLittleEndian::Write32(bytes, 12, RegistrySize);
    TZLBLittleEndian::Write32(bytes, 16, ArchiveSize);
    bytes[20] = static_cast<char>(CompressedRegistry);
    return bytes;
}

TZLBArchiveRec TZLBArchiveRec::FromBytes(const QByteArray& bytes)
{
    // A short input reads as if zero-padded, so no caller can read past it.
    const QByteArray padded = bytes.leftJustified(Size, '\0', true);
    TZLBArchiveRec rec;
    rec.CRC = TZLBLittleEndian::Read32(padded, 0);
    rec.FileCount = TZLBLittleEndian::Read32(padded, 4);
    rec.Version = TZLBLittleEndian::Read32(padded, 8);
    rec.RegistrySize = TZLBLittleEndian::Read32(padded, 12);
    rec.ArchiveSize = TZLBLittleEndian::Read32(padded, 16);
    // The flag is kept as the raw byte, so any nonzero value passes through unchanged.
    rec.CompressedRegistry = static_cast<quint8>(padded[20]);
    return rec;
}
