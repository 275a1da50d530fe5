/*
 * Accepts loopback connections, gathers each socket's bytes until a full request has arrived,
 * records it, and answers it from the path table filled by Serve. Partial input is kept on the
 * socket itself as a dynamic property, so several sockets can be mid-request at once. Replies
 * follow the head in timed pieces, and the connection is closed after the last piece, so each
 * connection carries one answered request.
 */
#include "tests/support/local_http_server.h"

#include <QHostAddress>
#include <QTcpSocket>
#include <QTimer>

LocalHttpServer::LocalHttpServer() {
    // Port 0 lets the system pick a free port, which Url reads back.
    server_.listen(QHostAddress::LocalHost, 0);
    connect(&server_, &QTcpServer::newConnection, this, [this] {
        while (QTcpSocket* socket = server_.nextPendingConnection()) {
            // Parenting to the server frees sockets still open when the server is destroyed.
            socket->setParent(this);
            connect(socket, &QTcpSocket::readyRead, this, [this, socket] { ReadFrom(socket); });
            connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
        }
    });
}

QUrl LocalHttpServer::Url(const QString& path) const {
    return QUrl(QString("http://127.0.0.1:%1%2").arg(server_.serverPort()).arg(path));
}

void LocalHttpServer::Serve(const QByteArray& path, const Reply& reply) {
    replies_[path] = reply;
}

void LocalHttpServer::Serve(const QByteArray& path, const QByteArray& body, int status) {
    Reply reply;
    reply.status = status;
    reply.body = body;
    Serve(path, reply);
}

// Reads until a whole request (head and Content-Length body) has arrived, then answers it.
void LocalHttpServer::ReadFrom(QTcpSocket* socket) {
    QByteArray buffer = socket->property("buffer").toByteArray() + socket->readAll();
    const qsizetype headEnd = buffer.indexOf("\r\n\r\n");
    if (headEnd < 0) {
        socket->setProperty("buffer", buffer);
        return;
    }
    const QList<QByteArray> lines = buffer.left(headEnd).split('\n');
    const QList<QByteArray> first = lines.value(0).trimmed().split(' ');
    qsizetype length = 0;
    for (const QByteArray& line : lines)
        if (line.toLower().startsWith("content-length:"))
            length = line.mid(15).trimmed().toLongLong();
    if (buffer.size() < headEnd + 4 + length) {
        socket->setProperty("buffer", buffer);
        return;
    }
    socket->setProperty("buffer", QByteArray());
    const Request request{first.value(0), first.value(1), buffer.mid(headEnd + 4, length)};
    requests_ << request;
    Answer(socket, request);
}

void LocalHttpServer::Answer(QTcpSocket* socket, const Request& request) {
    // The query is dropped before lookup: "/a?x=1" is served as "/a".
    const QByteArray path = request.target.split('?').value(0);
    Reply reply;
    if (replies_.contains(path))
        reply = replies_[path];
    else
        reply.status = 404, reply.body = "not found";
    if (reply.hang) return;
    QByteArray head = "HTTP/1.1 " + QByteArray::number(reply.status) + " Answer\r\n";
    for (const auto& [name, value] : reply.headers) head += name + ": " + value + "\r\n";
    head += "Content-Length: " + QByteArray::number(reply.body.size()) + "\r\n";
    head += "Connection: close\r\n\r\n";
    socket->write(head);
    const int chunks = std::max(reply.chunks, 1);
    // Rounds up so the pieces cover the body: 10 bytes in 3 chunks gives pieces of 4, 4 and 2,
    // sent at 0, 5 and 10 ms, and only the last closes the connection.
    const qsizetype piece = (reply.body.size() + chunks - 1) / chunks;
    for (int i = 0; i < chunks; ++i) {
        const QByteArray part = reply.body.mid(i * piece, piece);
        QTimer::singleShot(i * 5, socket, [socket, part, last = i == chunks - 1] {
            socket->write(part);
            if (last) socket->disconnectFromHost();
        });
    }
}
