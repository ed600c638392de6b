#pragma once

#include <QByteArray>
#include <QHash>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QTcpServer>

class QTcpSocket;

// A small HTTP/1.1 server on 127.0.0.1 for the update tests. It answers GET
// requests from a table of paths (the query is ignored) and records the
// request target of each, in the absolute form when it serves as a proxy.
// It runs in the test's thread: the download's own event loop drives it.
class TestHttpServer : public QObject
{
    Q_OBJECT

public:
    enum class Mode {
        Length,   // Content-Length announced
        Chunked,  // Transfer-Encoding: chunked
        NoLength, // neither: the body ends when the connection closes
        Stall,    // the length announced, a part of the body sent, then silence
    };

    TestHttpServer();

    // "http://127.0.0.1:<port>/"
    QString Base() const;
    quint16 Port() const { return m_server.serverPort(); }
    void Serve(const QString& path, const QByteArray& body, Mode mode = Mode::Length);
    void ServeFile(const QString& path, const QString& file);
    const QStringList& Requests() const { return m_requests; }

private:
    struct Response
    {
        QByteArray body;
        Mode mode = Mode::Length;
    };

    void Accept();
    void Read(QTcpSocket* socket);
    void Respond(QTcpSocket* socket, const QByteArray& target);
    static void Send(QTcpSocket* socket, const Response& response);

    QTcpServer m_server;
    QHash<QString, Response> m_routes;
    QHash<QTcpSocket*, QByteArray> m_buffers;
    QStringList m_requests;
};
