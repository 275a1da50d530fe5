// Pictures from the web: a screenshot of a web page (rendered by a local Chromium, or by a
// screenshot service when one is set) and the thumbnail of an online video found through the
// program's web site. Requests run asynchronously while the window keeps going; each has a
// time limit, a size limit on its answer, and can be cancelled.
#pragma once

#include <QByteArray>
#include <QNetworkAccessManager>
#include <QObject>
#include <QString>
#include <QUrl>

#include "core/bitmap32.h"

// The answer of an address that is not http:// or https:// with a host.
inline constexpr const char* kUnsupportedProtocol =
    "Unsupported protocol. Supported are https:// and http://";
// An answer that is not the picture it should be.
inline constexpr const char* kWebCaptureError = "Error";
// Answers larger than this are not taken.
inline constexpr qint64 kMaxWebAnswerBytes = qint64(64) << 20;

// The typed address as a URL when it is http or https with a host; else an invalid URL.
QUrl WebAddress(const QString& typed);

struct WebReply {
    enum Status { Ok, Failed, Cancelled } status = Failed;
    QByteArray body;
    QString message;  // for Failed
};

// One request at a time, waited for with the event loop running.
class WebFetcher : public QObject {
    Q_OBJECT

  public:
    explicit WebFetcher(int timeoutSeconds, QObject* parent = nullptr);
    WebReply Get(const QUrl& url);
    // A form POST ("application/x-www-form-urlencoded").
    WebReply Post(const QUrl& url, const QByteArray& form);

  public slots:
    void Cancel();

  signals:
    // A request starts (true) or ends (false): the window shows its busy bar meanwhile.
    void Busy(bool busy);

  private:
    WebReply Wait(class QNetworkReply* reply);

    QNetworkAccessManager manager_;
    int timeoutMs_;
    bool cancelled_ = false;
    class QNetworkReply* running_ = nullptr;
};

struct WebCapture {
    WebReply::Status status = WebReply::Failed;
    TBitmap32 picture;
    QString message;
};

// "Youtube Screenshot": asks `server` for the thumbnail address of the typed video address,
// then fetches that JPEG.
WebCapture VideoThumbnail(WebFetcher& fetcher, const QString& server, const QString& typed);
// "Website Screenshot" through a screenshot service: the page address posted as "url=",
// a PNG back.
WebCapture ServiceScreenshot(WebFetcher& fetcher, const QString& service, const QString& typed);
// "Website Screenshot" rendered by Chromium without a window, 1280 x 1024.
WebCapture ChromiumScreenshot(const QString& typed);
// The Chromium program that renders pages; empty when it is not installed.
QString FindChromium();

// A PNG or JPEG answer decoded by the program's own decoders, with their size limits; an
// empty bitmap when the bytes are not such a picture.
TBitmap32 DecodeWebPng(const QByteArray& body);
TBitmap32 DecodeWebJpeg(const QByteArray& body);
