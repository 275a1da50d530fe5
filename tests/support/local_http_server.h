// A small HTTP/1.1 server on 127.0.0.1 for tests of the program's downloads. It answers from
// a table of paths set by the test, on the test's own event loop, and records every request,
// so a test sees exactly what the program asked for without any outside network.
#pragma once

#include <QByteArray>
#include <QList>
#include <QMap>
#include <QObject>
#include <QString>
#include <QTcpServer>
#include <QUrl>

class QTcpSocket;

class LocalHttpServer : public QObject {
    Q_OBJECT

  public:
    struct Reply {
        int status = 200;
        QByteArray body;
        QList<QPair<QByteArray, QByteArray>> headers;  // besides Content-Length
        bool hang = false;  // accept the request and never answer (timeouts)
        int chunks = 1;     // the body sent in this many pieces, one event-loop turn apart
    };
    struct Request {
        QByteArray method;
        QByteArray target;  // path and query as sent
        QByteArray body;
    };

    LocalHttpServer();
    // http://127.0.0.1:PORT + path
    QUrl Url(const QString& path = QString()) const;
    // Answers `path` (without the query) with `reply`; unknown paths get 404.
    void Serve(const QByteArray& path, const Reply& reply);
    void Serve(const QByteArray& path, const QByteArray& body, int status = 200);
    const QList<Request>& Requests() const { return requests_; }

  private:
    void ReadFrom(QTcpSocket* socket);
    void Answer(QTcpSocket* socket, const Request& request);

    QTcpServer server_;
    QMap<QByteArray, Reply> replies_;
    QList<Request> requests_;
};
