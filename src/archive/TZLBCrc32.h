#pragma once

#include <QByteArray>
#include <QtGlobal>

// The reflected CRC-32 of the archive (polynomial 0xEDB88320, initial value
// all ones, final complement), zlib's checksum. A running value is kept in its complemented form: start with
// Initial(), feed pieces with Update() and close with Final().
class TZLBCrc32
{
public:
    static constexpr quint32 Initial() { return 0xFFFFFFFFu; }
    static constexpr quint32 Final(quint32 running) { return ~running; }

    quint32 Update(quint32 running, const char* data, qsizetype size) const;
    quint32 Of(const QByteArray& data) const;
};
