#pragma once

#include "archive/TZLBFileRec.h"

#include <QByteArray>
#include <QIODevice>

#include <functional>
#include <optional>

// zlib streams (RFC 1950) of the archive: entries and the registry.
// Decompression never trusts the sizes it is given beyond reading at most
// `compressedSize` bytes from the source and producing exactly
// `expectedSize` bytes; it hands the output on in pieces of at most
// ChunkSize bytes, so a lying size costs no memory of its own.
class TZLBCodec
{
public:
    static constexpr int ChunkSize = 4096;

    // Receives each piece of output; may throw to stop.
    using Sink = std::function<void(const char* data, qint64 size)>;
    // Position within and total of the input being compressed.
    using Progress = std::function<void(qint64 position, qint64 total)>;

    static int ZlibLevel(TFileCompressionLevel level);

    // The whole input as one zlib stream; nothing when zlib fails.
    static std::optional<QByteArray> Deflate(const QByteArray& input, TFileCompressionLevel level,
                                             const Progress& progress = {});

    // True when the source held a complete zlib stream within
    // `compressedSize` bytes whose content is exactly `expectedSize` bytes.
    static bool Inflate(QIODevice& source, qint64 compressedSize, qint64 expectedSize, const Sink& sink);

    // Most bytes a zlib stream of `compressedSize` bytes can unpack to:
    // deflate cannot expand by more than 1032 to 1.
    static qint64 MaxInflatedSize(qint64 compressedSize);
};
