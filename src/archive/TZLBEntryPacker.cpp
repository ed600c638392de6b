/*
 * Compresses one entry incrementally. Write updates a running CRC-32 and size and feeds the bytes
 * to a deflate stream that stays open across calls. Keep collects the output in memory up to
 * MemoryLimit, then moves all of it to a temporary file. Finish, called once after the last Write,
 * closes the stream, reads the kept output back from its start, and either copies it to the writer
 * or inflates it again when compression did not make it smaller.
 */
#include "archive/TZLBEntryPacker.h"

#include "archive/TZLBCodec.h"
#include "archive/TZLBError.h"
#include "archive/TZLBWriter.h"
#include "base/TcError.h"
#include "base/TcFileWrite.h"
#include "base/TcIoReason.h"

#include <QBuffer>
#include <QDir>
#include <QTemporaryFile>

#include <zlib.h>

#include <cerrno>

namespace {
const QString kFailed = QStringLiteral("Unable to compress the archive entry");
}

// Owns the zlib state; open records whether deflateInit succeeded, so the destructor ends only a
// stream that was started.
struct TZLBEntryPacker::Stream
{
    z_stream zs{};
    bool open = false;

    ~Stream()
    {
        if (open)
            deflateEnd(&zs);
    }
};

TZLBEntryPacker::TZLBEntryPacker(TFileCompressionLevel level, const TZLBCrc32& crc)
    : m_level(level), m_table(crc), m_stream(std::make_unique<Stream>())
{
    // When this throws, m_stream's destructor sees open still false and skips deflateEnd.
    if (deflateInit(&m_stream->zs, TZLBCodec::ZlibLevel(level)) != Z_OK)
        throw TZLBError(kFailed);
    m_stream->open = true;
}

TZLBEntryPacker::~TZLBEntryPacker() = default;

void TZLBEntryPacker::Write(const char* data, qint64 size)
{
    // Empty writes are dropped, so the CRC, the size and deflate see only real bytes.
    if (size <= 0)
        return;
    m_crc = m_table.Update(m_crc, data, size);
    m_size += size;
    Deflate(data, size, false);
}

// The input in pieces zlib's counters hold; without Z_FINISH deflate keeps
// back what it cannot decide yet, so the stream does not depend on how the
// content is cut into pieces.
void TZLBEntryPacker::Deflate(const char* data, qint64 size, bool finish)
{
    // 1 MiB pieces keep avail_in within zlib's uInt range for large writes.
    constexpr qint64 kPiece = 1 << 20;
    z_stream& zs = m_stream->zs;
    char buffer[TZLBCodec::ChunkSize];
    qint64 offset = 0;
    // The outer loop runs at least once, so Finish's call with size 0 still sends Z_FINISH.
    do {
        const qint64 piece = qMin(kPiece, size - offset);
        zs.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data + offset));
        zs.avail_in = static_cast<uInt>(piece);
        offset += piece;
        // Only the last piece of the finishing call carries Z_FINISH.
        const int flush = finish && offset == size ? Z_FINISH : Z_NO_FLUSH;
        int rc = Z_OK;
        // Output is drained for as long as zlib fills the whole buffer, and when finishing, until
        // it reports the stream's end.
        do {
            zs.next_out = reinterpret_cast<Bytef*>(buffer);
            zs.avail_out = TZLBCodec::ChunkSize;
            rc = deflate(&zs, flush);
            if (rc != Z_OK && rc != Z_STREAM_END && rc != Z_BUF_ERROR)
                throw TZLBError(kFailed);
            Keep(buffer, TZLBCodec::ChunkSize - zs.avail_out);
        } while (zs.avail_out == 0 || (flush == Z_FINISH && rc != Z_STREAM_END));
    } while (offset < size);
}

void TZLBEntryPacker::Keep(const char* data, qint64 size)
{
    if (size <= 0)
        return;
    m_packedSize += size;
    // Example: with 4 MiB minus 10 bytes already held, a 20-byte piece no longer fits and starts
    // the spill.
    if (!m_spill && m_packed.size() + size <= MemoryLimit) {
        m_packed.append(data, size);
        return;
    }
    if (!m_spill) {
        // From here on the whole stream lives in the file.
        m_spill = std::make_unique<QTemporaryFile>(QDir::temp().filePath(QStringLiteral("ZLBXXXXXX")));
        if (!m_spill->open())
            throw TcIoError(QDir::toNativeSeparators(m_spill->fileTemplate()), TcFileWrite::Reason(*m_spill));
        SpillWrite(m_packed.constData(), m_packed.size());
        // The memory copy is released once it is on disk; from here on a non-null m_spill marks
        // where every kept byte lives.
        m_packed = QByteArray();
    }
    SpillWrite(data, size);
}

void TZLBEntryPacker::SpillWrite(const char* data, qint64 size)
{
    // errno is cleared before the write so that any value it holds afterwards comes from this
    // write.
    errno = 0;
    if (m_spill->write(data, size) != size)
        throw TcIoError(QDir::toNativeSeparators(m_spill->fileName()), TcFileWrite::Reason(*m_spill));
}

QIODevice& TZLBEntryPacker::Kept()
{
    if (!m_spill) {
        // The QBuffer is held as a member so the device returned outlives this call.
        m_keptBuffer = std::make_unique<QBuffer>(&m_packed);
        m_keptBuffer->open(QIODevice::ReadOnly);
        return *m_keptBuffer;
    }
    errno = 0;
    // Flushing first makes the buffered tail readable from the file, and seeking to 0 lets it be
    // read from the start.
    if (!m_spill->flush() || !m_spill->seek(0))
        throw TcIoError(QDir::toNativeSeparators(m_spill->fileName()), TcFileWrite::Reason(*m_spill));
    return *m_spill;
}

void TZLBEntryPacker::Finish(TZLBFileRec& rec, TZLBWriter& writer)
{
    // Record sizes are 32-bit, so content beyond 4 GiB minus one byte is refused before the stream
    // is finished.
    if (m_size > 0xFFFFFFFFll)
        throw TZLBError(QStringLiteral("Archive too large"));
    Deflate(nullptr, 0, true);
    rec.CRC = TZLBCrc32::Final(m_crc);
    rec.osize = static_cast<quint32>(m_size);
    // Equal counts as not smaller: 100 bytes that pack to 100 are stored as is, and so is empty
    // content, whose stream is never empty.
    const bool compress = m_packedSize < m_size;
    rec.Status = compress ? fsCompressed : fsStored;
    // A stored entry records level 0.
    rec.CompressionLevel = compress ? m_level : 0;
    rec.csize = static_cast<quint32>(compress ? m_packedSize : m_size);
    QIODevice& kept = Kept();
    if (compress)
        CopyKept(kept, writer);
    else
        WriteStored(kept, writer);
}

void TZLBEntryPacker::CopyKept(QIODevice& kept, TZLBWriter& writer)
{
    char piece[TZLBCodec::ChunkSize];
    // Exactly m_packedSize bytes are copied; a short read of the kept stream raises an I/O error.
    for (qint64 left = m_packedSize; left > 0;) {
        const qint64 got = kept.read(piece, qMin<qint64>(sizeof piece, left));
        if (got <= 0)
            throw TcIoError(QDir::toNativeSeparators(m_spill ? m_spill->fileName() : QString()),
                            TcIoReason::OfText(kept.errorString()));
        writer.Write(piece, got);
        left -= got;
    }
}

// The content did not shrink: it goes in as it is, unpacked again from the
// stream kept.
void TZLBEntryPacker::WriteStored(QIODevice& kept, TZLBWriter& writer)
{
    // Empty content writes nothing; otherwise the kept stream is inflated within its own sizes, so
    // the writer receives the original content.
    if (m_size > 0 && !TZLBCodec::Inflate(kept, m_packedSize, m_size, [&](const char* data, qint64 size) {
            writer.Write(data, size);
        }))
        throw TZLBError(kFailed);
}
