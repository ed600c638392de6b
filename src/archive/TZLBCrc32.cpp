#include "archive/TZLBCrc32.h"

TZLBCrc32::TZLBCrc32()
{
    for (quint32 n = 0; n < m_table.size(); ++n) {
        quint32 c = n;
        for (int bit = 0; bit < 8; ++bit)
            c = (c & 1u) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
        m_table[n] = c;
    }
}

quint32 TZLBCrc32::Update(quint32 running, const char* data, qsizetype size) const
{
    for (qsizetype i = 0; i < size; ++i)
        running = m_table[(running ^ static_cast<quint8>(data[i])) & 0xFFu] ^ (running >> 8);
    return running;
}

quint32 TZLBCrc32::Of(const QByteArray& data) const
{
    return Final(Update(Initial(), data.constData(), data.size()));
}
