#pragma once

#include <QByteArray>
#include <QIODevice>

// A write-only device in front of another that gathers the many small
// writes of a stream writer (QXmlStreamWriter writes element by element)
// and passes them on in pieces of about `piece` bytes. A piece the target
// does not take whole fails the write that passed it on, with the target's
// reason as the error text, as does every later write. Flush passes on what
// is left; call it before the target is closed.
class TcWriteBuffer : public QIODevice
{
public:
    explicit TcWriteBuffer(QIODevice& target, qint64 piece = 64 * 1024);

    // False when the target failed, now or before.
    bool Flush();

protected:
    qint64 readData(char* data, qint64 maxSize) override;
    qint64 writeData(const char* data, qint64 size) override;

private:
    QIODevice& m_target;
    qint64 m_piece;
    QByteArray m_pending;
    bool m_failed = false;
};
