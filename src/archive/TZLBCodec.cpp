/*
 * Wraps zlib for the archive. Deflate compresses a whole in-memory buffer into one zlib stream,
 * feeding it in 64 KiB pieces and reporting progress after each piece. Inflate reads a stream from
 * a device in ChunkSize pieces, passes the output to a sink, and rejects any stream whose content
 * is not exactly the expected size. StreamGuard runs deflateEnd or inflateEnd on every return
 * path, including the early failures.
 */
#include "archive/TZLBCodec.h"

#include <zlib.h>

namespace {

// Keeps each input piece well within zlib's uInt counter and gives progress a step per 64 KiB.
constexpr qint64 kDeflatePiece = 65536;

// Ends a zlib stream however the function that owns it leaves.
class StreamGuard
{
public:
    StreamGuard(z_stream& stream, int (*end)(z_streamp)) : m_stream(stream), m_end(end) {}
    ~StreamGuard() { m_end(&m_stream); }
    StreamGuard(const StreamGuard&) = delete;
    StreamGuard& operator=(const StreamGuard&) = delete;

private:
    z_stream& m_stream;
    int (*m_end)(z_streamp);
};

} // namespace

// fcDefault, and any value outside the four known levels, falls through to zlib's default level.
int TZLBCodec::ZlibLevel(TFileCompressionLevel level)
{
    switch (level) {
    case fcNone:
        return Z_NO_COMPRESSION;
    case fcFastest:
        return Z_BEST_SPEED;
    case fcMaximum:
        return Z_BEST_COMPRESSION;
    case fcDefault:
        break;
    }
    return Z_DEFAULT_COMPRESSION;
}

qint64 TZLBCodec::MaxInflatedSize(qint64 compressedSize)
{
    // Example: a 100-byte stream allows at most 100*1032+1024 = 104224 bytes; the constant 1024
    // gives a floor for empty or tiny streams.
    return compressedSize * 1032 + 1024;
}

std::optional<QByteArray> TZLBCodec::Deflate(const QByteArray& input, TFileCompressionLevel level,
                                             const Progress& progress)
{
    z_stream zs{};
    if (deflateInit(&zs, ZlibLevel(level)) != Z_OK)
        return std::nullopt;
    StreamGuard guard(zs, deflateEnd);
    QByteArray output;
    char buffer[ChunkSize];
    qint64 position = 0;
    int rc = Z_OK;
    while (rc != Z_STREAM_END) {
        // New input is taken only once zlib has consumed the previous piece; empty input skips
        // this and goes straight to Z_FINISH.
        if (zs.avail_in == 0 && position < input.size()) {
            const qint64 piece = qMin(kDeflatePiece, input.size() - position);
            zs.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(input.constData() + position));
            zs.avail_in = static_cast<uInt>(piece);
            position += piece;
            if (progress)
                progress(position, input.size());
        }
        zs.next_out = reinterpret_cast<Bytef*>(buffer);
        zs.avail_out = ChunkSize;
        // Z_FINISH is asked for once the last piece has been handed over, and the loop drains
        // ChunkSize bytes per round until zlib reports the stream's end.
        rc = deflate(&zs, position < input.size() ? Z_NO_FLUSH : Z_FINISH);
        // Z_BUF_ERROR only means no progress was possible this round and is not fatal.
        if (rc != Z_OK && rc != Z_STREAM_END && rc != Z_BUF_ERROR)
            return std::nullopt;
        output.append(buffer, ChunkSize - zs.avail_out);
    }
    return output;
}

bool TZLBCodec::Inflate(QIODevice& source, qint64 compressedSize, qint64 expectedSize, const Sink& sink)
{
    // A size larger than deflate could produce from compressedSize is refused before anything is
    // read.
    if (compressedSize < 0 || expectedSize < 0 || expectedSize > MaxInflatedSize(compressedSize))
        return false;
    z_stream zs{};
    if (inflateInit(&zs) != Z_OK)
        return false;
    StreamGuard guard(zs, inflateEnd);
    char input[ChunkSize];
    char output[ChunkSize];
    qint64 inputLeft = compressedSize;
    qint64 produced = 0;
    // zlib may hold output back when the last call filled the buffer; only
    // when it did not is more input needed.
    bool needInput = true;
    for (;;) {
        if (zs.avail_in == 0 && needInput) {
            // Once the compressed budget is spent, got is 0 and the stream counts as truncated, so
            // at most compressedSize bytes are ever read.
            const qint64 got = inputLeft > 0 ? source.read(input, qMin<qint64>(ChunkSize, inputLeft)) : 0;
            if (got <= 0)
                return false;
            inputLeft -= got;
            zs.next_in = reinterpret_cast<Bytef*>(input);
            zs.avail_in = static_cast<uInt>(got);
        }
        zs.next_out = reinterpret_cast<Bytef*>(output);
        zs.avail_out = ChunkSize;
        const int rc = inflate(&zs, Z_NO_FLUSH);
        // Z_BUF_ERROR is accepted only when zlib holds no input, meaning it needs more; the next
        // round then reads again.
        if (rc != Z_OK && rc != Z_STREAM_END && !(rc == Z_BUF_ERROR && zs.avail_in == 0))
            return false;
        const qint64 piece = ChunkSize - zs.avail_out;
        produced += piece;
        // Checked per piece, so an oversized stream stops before its excess reaches the sink.
        if (produced > expectedSize)
            return false;
        if (piece > 0)
            sink(output, piece);
        if (rc == Z_STREAM_END)
            return produced == expectedSize;
        // A full output buffer means zlib may still have output from input it already holds, so
        // the next round inflates again without reading.
        needInput = zs.avail_out != 0;
    }
}
