#pragma once

#include "archive/TZLBCrc32.h"
#include "archive/TZLBFileRec.h"

#include <QByteArray>

#include <memory>

class QBuffer;
class QIODevice;
class QTemporaryFile;
class TZLBWriter;

// The content of one archive entry, taken piece by piece and compressed as
// it comes, so that an entry of any size costs bounded memory. The zlib
// stream is the same as compressing the whole content at once; it is held
// in memory up to a limit and beyond it in a temporary file until Finish
// knows whether it is smaller than the content. Finish then writes the
// entry's bytes as AddStream would have (compressed when smaller, else the
// content as is, restored from the stream) and fills in its record.
class TZLBEntryPacker
{
public:
    TZLBEntryPacker(TFileCompressionLevel level, const TZLBCrc32& crc);
    ~TZLBEntryPacker();
    TZLBEntryPacker(const TZLBEntryPacker&) = delete;
    TZLBEntryPacker& operator=(const TZLBEntryPacker&) = delete;

    void Write(const char* data, qint64 size);
    // Sets osize, csize, CRC, Status and CompressionLevel of the record and
    // writes the entry's bytes; start is the caller's.
    void Finish(TZLBFileRec& rec, TZLBWriter& writer);

    // Compressed bytes kept in memory before they go to a temporary file.
    static constexpr qint64 MemoryLimit = qint64{4} * 1024 * 1024;

private:
    struct Stream;

    void Deflate(const char* data, qint64 size, bool finish);
    void Keep(const char* data, qint64 size);
    void SpillWrite(const char* data, qint64 size);
    // The kept zlib stream, read from its start.
    QIODevice& Kept();
    void CopyKept(QIODevice& kept, TZLBWriter& writer);
    void WriteStored(QIODevice& kept, TZLBWriter& writer);

    TFileCompressionLevel m_level;
    const TZLBCrc32& m_table;
    std::unique_ptr<Stream> m_stream;
    quint32 m_crc = TZLBCrc32::Initial();
    qint64 m_size = 0;
    qint64 m_packedSize = 0;
    QByteArray m_packed;
    std::unique_ptr<QTemporaryFile> m_spill;
    std::unique_ptr<QBuffer> m_keptBuffer;
};
