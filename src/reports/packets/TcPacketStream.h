#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <functional>

// The text of one file of the DATAPACKET set on its way out: lines in
// Windows-1251, each ended by CR LF, handed to the sink in pieces of a
// bounded size, so a packet of any length never sits in memory whole.
class TcPacketStream
{
public:
    using ByteSink = std::function<void(const QByteArray& bytes)>;

    explicit TcPacketStream(ByteSink sink);

    void Line(const QString& line);
    void Lines(const QStringList& lines);
    // Hands on what is still held; call once the last line is in.
    void Flush();

    // The whole text of the lines at once, as the stream writes it.
    static QByteArray Encode(const QStringList& lines);

private:
    ByteSink m_sink;
    QString m_text;
};
