#pragma once

#include <QByteArray>
#include <QFile>
#include <QHash>
#include <QHostAddress>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>
#include <QUrl>

// A small HTTP/1.1 server on 127.0.0.1 for the update tests. It answers GET
// requests from a table of paths (the query is ignored) and records the
// request target of each, in the absolute form when it serves as a proxy.
// It runs in the test's thread: the download's own event loop drives it, so
// a test that runs a program waits for it in an event loop too.
class TestHttpServer
{
public:
    enum class Mode {
        Length,   // Content-Length announced
        Chunked,  // Transfer-Encoding: chunked
        NoLength, // neither: the body ends when the connection closes
        Stall,    // the length announced, a part of the body sent, then silence
        Silent,   // no answer at all
        Paced,    // the length announced, the body sent in pieces a while apart
    };

    TestHttpServer()
    {
        m_server.listen(QHostAddress::LocalHost);
        QObject::connect(&m_server, &QTcpServer::newConnection, &m_server, [this] { Accept(); });
    }

    TestHttpServer(const TestHttpServer&) = delete;
    TestHttpServer& operator=(const TestHttpServer&) = delete;

    // "http://127.0.0.1:<port>/"
    QString Base() const { return QStringLiteral("http://127.0.0.1:%1/").arg(Port()); }
    quint16 Port() const { return m_server.serverPort(); }
    void Serve(const QString& path, const QByteArray& body, Mode mode = Mode::Length)
    {
        m_routes.insert(path, Response{body, mode});
    }
    void ServeFile(const QString& path, const QString& file, Mode mode = Mode::Length)
    {
        QFile source(file);
        if (source.open(QIODevice::ReadOnly))
            Serve(path, source.readAll(), mode);
    }
    const QStringList& Requests() const { return m_requests; }

private:
    struct Response
    {
        QByteArray body;
        Mode mode = Mode::Length;
    };

    void Accept()
    {
        while (QTcpSocket* socket = m_server.nextPendingConnection()) {
            QObject::connect(socket, &QTcpSocket::readyRead, socket, [this, socket] { Read(socket); });
            QObject::connect(socket, &QTcpSocket::disconnected, socket, [this, socket] {
                m_buffers.remove(socket);
                socket->deleteLater();
            });
        }
    }

    void Read(QTcpSocket* socket)
    {
        QByteArray& buffer = m_buffers[socket];
        buffer += socket->readAll();
        const qsizetype end = buffer.indexOf("\r\n\r\n");
        if (end < 0)
            return;
        const QList<QByteArray> requestLine = buffer.left(buffer.indexOf("\r\n")).split(' ');
        buffer.remove(0, end + 4);
        Respond(socket, requestLine.value(1));
    }

    void Respond(QTcpSocket* socket, const QByteArray& target)
    {
        m_requests << QString::fromUtf8(target);
        const auto found = m_routes.constFind(QUrl(QString::fromUtf8(target)).path());
        if (found == m_routes.constEnd()) {
            socket->write("HTTP/1.1 404 Not Found\r\nContent-Length: 0\r\n\r\n");
            return;
        }
        Send(socket, *found);
    }

    static void Send(QTcpSocket* socket, const Response& response)
    {
        const QByteArray head = "HTTP/1.1 200 OK\r\nContent-Type: application/octet-stream\r\n";
        const QByteArray length = "Content-Length: " + QByteArray::number(response.body.size());
        switch (response.mode) {
        case Mode::Length:
            socket->write(head + length + "\r\n\r\n" + response.body);
            return;
        case Mode::Chunked: {
            socket->write(head + "Transfer-Encoding: chunked\r\n\r\n");
            const qsizetype half = response.body.size() / 2;
            for (const QByteArray& part : {response.body.left(half), response.body.mid(half)}) {
                if (!part.isEmpty())
                    socket->write(QByteArray::number(part.size(), 16) + "\r\n" + part + "\r\n");
            }
            socket->write("0\r\n\r\n");
            return;
        }
        case Mode::NoLength:
            socket->write(head + "Connection: close\r\n\r\n" + response.body);
            socket->disconnectFromHost();
            return;
        case Mode::Silent:
            return;
        case Mode::Paced: {
            // Slower than the download's progress notifications, which come
            // at most every tenth of a second.
            socket->write(head + length + "\r\n\r\n");
            const qsizetype piece = (response.body.size() + kPacedPieces - 1) / kPacedPieces;
            for (int i = 0; i < kPacedPieces; ++i) {
                const QByteArray part = response.body.mid(i * piece, piece);
                QTimer::singleShot((i + 1) * kPacedIntervalMs, socket, [socket, part] { socket->write(part); });
            }
            return;
        }
        case Mode::Stall:
            socket->write(head + "Content-Length: " + QByteArray::number(response.body.size() + 1000) + "\r\n\r\n"
                          + response.body);
            return;
        }
    }

    static constexpr int kPacedPieces = 8;
    static constexpr int kPacedIntervalMs = 40;

    QHash<QString, Response> m_routes;
    QHash<QTcpSocket*, QByteArray> m_buffers;
    QStringList m_requests;
    // Last, so that it and its sockets go first.
    QTcpServer m_server;
};
