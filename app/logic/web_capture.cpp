/*
 * Turns a typed web address into a picture. WebAddress first accepts only http or https with a
 * host. Then WebFetcher either asks the site for a video thumbnail address and fetches its JPEG,
 * or posts the address to a screenshot service for a PNG; otherwise a headless Chromium renders
 * the page into a private temporary folder. WebFetcher waits for one reply at a time inside a
 * local event loop, so a Cancel from the window during that loop aborts the running reply. Every
 * path ends in a WebCapture, and Picture turns an answer that does not decode into a Failed one.
 */
#include "app/logic/web_capture.h"

#include <unistd.h>

#include <QEventLoop>
#include <QFile>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>

#include "app/logic/plugin_runner.h"
#include "app/logic/temporary_folder.h"
#include "readers/common/jpeg_decoder.h"
#include "readers/common/png_decoder.h"

namespace {

// A capture without a picture, passing on whether the request failed or was cancelled, and why.
WebCapture Failure(WebReply::Status status, const QString& message) {
    WebCapture capture;
    capture.status = status;
    capture.message = message;
    return capture;
}

WebCapture Picture(TBitmap32 picture) {
    if (picture.Empty()) return Failure(WebReply::Failed, kWebCaptureError);
    WebCapture capture;
    capture.status = WebReply::Ok;
    capture.picture = std::move(picture);
    return capture;
}

}  // namespace

QUrl WebAddress(const QString& typed) {
    const QUrl url(typed.trimmed(), QUrl::StrictMode);
    const QString scheme = url.scheme().toLower();
    if (!url.isValid() || (scheme != "http" && scheme != "https") || url.host().isEmpty())
        return QUrl();
    return url;
}

WebFetcher::WebFetcher(int timeoutSeconds, QObject* parent)
    : QObject(parent), timeoutMs_(std::max(1, timeoutSeconds) * 1000) {}

WebReply WebFetcher::Get(const QUrl& url) {
    return Wait(manager_.get(QNetworkRequest(url)));
}

WebReply WebFetcher::Post(const QUrl& url, const QByteArray& form) {
    QNetworkRequest request(url);
    request.setHeader(QNetworkRequest::ContentTypeHeader, "application/x-www-form-urlencoded");
    return Wait(manager_.post(request, form));
}

// Runs while Wait's loop is going. The abort makes the reply finish, which quits the loop, and the
// flag turns the result into Cancelled instead of a network error.
void WebFetcher::Cancel() {
    cancelled_ = true;
    if (running_) running_->abort();
}

WebReply WebFetcher::Wait(QNetworkReply* reply) {
    WebReply result;
    // Each request starts uncancelled, and running_ lets Cancel reach this reply.
    cancelled_ = false;
    running_ = reply;
    bool timedOut = false;
    bool tooBig = false;
    QEventLoop loop;
    QTimer timer;
    timer.setSingleShot(true);
    // Aborting makes the reply emit finished, which ends the loop; timedOut then picks the
    // message.
    connect(&timer, &QTimer::timeout, reply, [&] {
        timedOut = true;
        reply->abort();
    });
    connect(reply, &QNetworkReply::readyRead, reply, [&] {
        // The answer is gathered as it comes, so a size limit holds however long it runs.
        if (result.body.size() + reply->bytesAvailable() > kMaxWebAnswerBytes) {
            tooBig = true;
            reply->abort();
            return;
        }
        result.body += reply->readAll();
    });
    connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    emit Busy(true);
    timer.start(timeoutMs_);
    // A reply that has already finished would never emit finished again, so the loop would never
    // quit; it is skipped instead.
    if (!reply->isFinished()) loop.exec();
    timer.stop();
    // Whatever arrived after the last readyRead is taken here, under the same 64 MiB limit.
    if (!tooBig && reply->error() == QNetworkReply::NoError) {
        if (result.body.size() + reply->bytesAvailable() > kMaxWebAnswerBytes)
            tooBig = true;
        else
            result.body += reply->readAll();
    }
    running_ = nullptr;
    emit Busy(false);
    // Cancellation wins over the abort error it causes and leaves no message. Too big and timed
    // out keep the default Failed status.
    if (cancelled_) {
        result.status = WebReply::Cancelled;
    } else if (tooBig) {
        result.message = "The answer is too big";
    } else if (timedOut) {
        result.message = "The server did not answer in time";
    } else if (reply->error() != QNetworkReply::NoError) {
        result.message = reply->errorString();
    } else {
        result.status = WebReply::Ok;
    }
    if (result.status != WebReply::Ok) result.body.clear();
    // The reply was made by the manager and is deleted later from the event loop, not here.
    reply->deleteLater();
    return result;
}

TBitmap32 DecodeWebPng(const QByteArray& body) {
    TQBitmap raster;
    if (!DecodePng(reinterpret_cast<const std::uint8_t*>(body.constData()),
                   std::size_t(body.size()), raster))
        return TBitmap32();
    return QBitmapToBitmap32(std::move(raster));
}

TBitmap32 DecodeWebJpeg(const QByteArray& body) {
    TQBitmap raster;
    if (!DecodeJpeg(reinterpret_cast<const std::uint8_t*>(body.constData()),
                    std::size_t(body.size()), raster))
        return TBitmap32();
    return QBitmapToBitmap32(std::move(raster));
}

WebCapture VideoThumbnail(WebFetcher& fetcher, const QString& server, const QString& typed) {
    if (!WebAddress(typed).isValid()) return Failure(WebReply::Failed, kUnsupportedProtocol);
    // The address goes in whole as one query value: "&" or "#" in it do not change the request.
    const QUrl ask(server + "/blog/youtube_thumb.php?url=" +
                       QString::fromLatin1(QUrl::toPercentEncoding(typed.trimmed())),
                   QUrl::StrictMode);
    WebReply answer = fetcher.Get(ask);
    if (answer.status != WebReply::Ok) return Failure(answer.status, answer.message);
    // The server answers with the thumbnail's address as text, which must itself be http or https
    // with a host before it is fetched.
    const QUrl thumbnail = WebAddress(QString::fromUtf8(answer.body));
    if (!thumbnail.isValid()) return Failure(WebReply::Failed, kWebCaptureError);
    WebReply picture = fetcher.Get(thumbnail);
    if (picture.status != WebReply::Ok) return Failure(picture.status, picture.message);
    return Picture(DecodeWebJpeg(picture.body));
}

WebCapture ServiceScreenshot(WebFetcher& fetcher, const QString& service, const QString& typed) {
    if (!WebAddress(typed).isValid()) return Failure(WebReply::Failed, kUnsupportedProtocol);
    // Percent-encoding keeps "&" and "=" of the page address inside the one form value.
    const QByteArray form = "url=" + QUrl::toPercentEncoding(typed.trimmed());
    WebReply answer = fetcher.Post(QUrl(service + "/kezseditor/index.php"), form);
    if (answer.status != WebReply::Ok) return Failure(answer.status, answer.message);
    return Picture(DecodeWebPng(answer.body));
}

QString FindChromium() {
    return PluginRunner::Instance().FindProgram("chromium", "chromium");
}

WebCapture ChromiumScreenshot(const QString& typed) {
    const QUrl url = WebAddress(typed);
    if (!url.isValid()) return Failure(WebReply::Failed, kUnsupportedProtocol);
    const QString chromium = FindChromium();
    if (chromium.isEmpty()) return Failure(WebReply::Failed, "Chromium is not installed");
    // The profile and the screenshot live in a private folder of this run, removed after.
    TemporaryFolder work;
    if (!work.folder.isValid()) return Failure(WebReply::Failed, kWebCaptureError);
    const QString shot = work.TempName() + ".png";
    QStringList arguments{"--headless",
                          "--disable-gpu",
                          "--hide-scrollbars",
                          "--screenshot=" + shot,
                          "--window-size=1280,1024",
                          "--user-data-dir=" + work.folder.filePath("profile")};
    // Chromium refuses to run as root inside its sandbox.
    if (geteuid() == 0) arguments << "--no-sandbox";
    // Chromium gets the checked URL fully encoded as one argument, not the typed text.
    arguments << url.toString(QUrl::FullyEncoded);
    if (!PluginRunner::Instance().RunAndWait(chromium, arguments))
        return Failure(WebReply::Failed, kWebCaptureError);
    QFile file(shot);
    // The rendered file is capped like a network answer before it is read into memory.
    if (!file.open(QIODevice::ReadOnly) || file.size() > kMaxWebAnswerBytes)
        return Failure(WebReply::Failed, kWebCaptureError);
    return Picture(DecodeWebPng(file.readAll()));
}
