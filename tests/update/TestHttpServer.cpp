/*
 * Implements the test server. Serve and ServeFile fill a table from URL path to body and mode.
 * Accept wires each new connection to Read, which buffers bytes until the request's headers end.
 * Respond then records the request target, looks up its path and either answers 404 or passes the
 * entry to Send, which writes the response in the chosen mode.
 */
#include "update/TestHttpServer.h"

#include <QFile>
#include <QHostAddress>
#include <QTcpSocket>
#include <QUrl>

TestHttpServer::TestHttpServer()
{
    // No port is given, so the system picks a free one, which Base and Port report.
    m_server.listen(QHostAddress::LocalHost);
    connect(&m_server, &QTcpServer::newConnection, this, &TestHttpServer::Accept);
}

QString TestHttpServer::Base() const
{
    return QStringLiteral("http://127.0.0.1:%1/").arg(Port());
}

void TestHttpServer::Serve(const QString& path, const QByteArray& body, Mode mode)
{
    m_routes.insert(path, Response{body, mode});
}

void TestHttpServer::ServeFile(const QString& path, const QString& file)
{
    QFile source(file);
    // If the file cannot be opened, no route is added, and requests for that path get 404.
    if (source.open(QIODevice::ReadOnly))
        Serve(path, source.readAll());
}

void TestHttpServer::Accept()
{
    while (QTcpSocket* socket = m_server.nextPendingConnection()) {
        // Parenting the socket to the server ties it to the server's lifetime. A disconnect frees
        // it earlier and drops its buffer.
        socket->setParent(this);
        connect(socket, &QTcpSocket::readyRead, this, [this, socket] { Read(socket); });
        connect(socket, &QTcpSocket::disconnected, this, [this, socket] {
            m_buffers.remove(socket);
            socket->deleteLater();
        });
    }
}

void TestHttpServer::Read(QTcpSocket* socket)
{
    QByteArray& buffer = m_buffers[socket];
    buffer += socket->readAll();
    // Only the request line is used. The rest of the header is skipped, and any request body is
    // not read.
    const qsizetype end = buffer.indexOf("\r\n\r\n");
    if (end < 0)
        return;
    // A request line such as "GET /help.zip HTTP/1.1" splits on spaces into three parts, the
    // target being the second. value(1) gives an empty target if the line is shorter.
    const QList<QByteArray> requestLine = buffer.left(buffer.indexOf("\r\n")).split(' ');
    buffer.remove(0, end + 4);
    Respond(socket, requestLine.value(1));
}

void TestHttpServer::Respond(QTcpSocket* socket, const QByteArray& target)
{
    m_requests << QString::fromUtf8(target);
    const QString path = QUrl(QString::fromUtf8(target)).path();
    const auto found = m_routes.constFind(path);
    if (found == m_routes.constEnd()) {
        // The 404 has a zero length, so the connection stays open.
        socket->write("HTTP/1.1 404 Not Found\r\nContent-Length: 0\r\n\r\n");
        return;
    }
    Send(socket, *found);
}

void TestHttpServer::Send(QTcpSocket* socket, const Response& response)
{
    QByteArray head = "HTTP/1.1 200 OK\r\nContent-Type: application/octet-stream\r\n";
    switch (response.mode) {
    case Mode::Length:
        socket->write(head + "Content-Length: " + QByteArray::number(response.body.size()) + "\r\n\r\n"
                      + response.body);
        return;
    case Mode::Chunked: {
        socket->write(head + "Transfer-Encoding: chunked\r\n\r\n");
        // The body goes out as two chunks, with sizes in hex: 1000 bytes become two chunks
        // announced as "1f4". An empty half is skipped, because a zero-size chunk would end the
        // body early.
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
        // With no length announced, closing the connection is what ends the body for the client.
        socket->disconnectFromHost();
        return;
    case Mode::Stall:
        // Announcing 1000 bytes more than are sent leaves the client waiting for data that never
        // comes.
        socket->write(head + "Content-Length: " + QByteArray::number(response.body.size() + 1000) + "\r\n\r\n"
                      + response.body);
        return;
    }
}
