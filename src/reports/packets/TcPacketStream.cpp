#include "reports/packets/TcPacketStream.h"

#include "base/TcAnsiCodePage.h"

namespace {
// Characters held before they are encoded and handed on.
constexpr qsizetype kPiece = 64 * 1024;
}

TcPacketStream::TcPacketStream(ByteSink sink) : m_sink(std::move(sink))
{
}

// The code page maps every character on its own, so encoding piece by piece
// (always after a line end) gives the same bytes as encoding the whole.
void TcPacketStream::Line(const QString& line)
{
    m_text += line;
    m_text += QStringLiteral("\r\n");
    if (m_text.size() >= kPiece)
        Flush();
}

void TcPacketStream::Lines(const QStringList& lines)
{
    for (const QString& line : lines)
        Line(line);
}

void TcPacketStream::Flush()
{
    if (m_text.isEmpty())
        return;
    m_sink(TcAnsiCodePage::Encode(m_text));
    m_text.truncate(0);
}

QByteArray TcPacketStream::Encode(const QStringList& lines)
{
    QByteArray bytes;
    TcPacketStream stream([&bytes](const QByteArray& piece) { bytes += piece; });
    stream.Lines(lines);
    stream.Flush();
    return bytes;
}
