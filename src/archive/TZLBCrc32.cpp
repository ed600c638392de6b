#include "archive/TZLBCrc32.h"

#include <zlib.h>

#include <algorithm>

// zlib computes the same checksum several bytes at a time; it takes and
// gives the value without the complement this class keeps.
quint32 TZLBCrc32::Update(quint32 running, const char* data, qsizetype size) const
{
    uLong crc = ~running;
    while (size > 0) {
        const uInt piece = static_cast<uInt>(std::min<qsizetype>(size, 1 << 30));
        crc = crc32(crc, reinterpret_cast<const Bytef*>(data), piece);
        data += piece;
        size -= piece;
    }
    return ~static_cast<quint32>(crc);
}

quint32 TZLBCrc32::Of(const QByteArray& data) const
{
    return Final(Update(Initial(), data.constData(), data.size()));
}
