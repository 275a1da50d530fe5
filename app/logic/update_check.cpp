/*
 * Sends one HTTP GET to the site's update page and turns the reply into an Outcome. Start builds
 * the address with UpdateCheckAddress and connects the reply's readyRead to ReadAnswer and its
 * finished to Done. ReadAnswer gathers at most kMaxAnswerBytes + 1 bytes and aborts once more
 * arrive. Done reads what is left, chooses the outcome and calls Finish, which clears busy_ and
 * emits Finished. busy_ stops a second Start while a reply is pending.
 */
#include "app/logic/update_check.h"

#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>
#include <QUrl>

#include "app/logic/open_with.h"

QString UpdateCheckAddress(const QString& server, const QString& version) {
    const QString page = ServerPage(server, "/blog/viewer_update.php");
    if (page.isEmpty()) return QString();
    return page + "?v=" + QString::fromLatin1(QUrl::toPercentEncoding(version));
}

UpdateCheck::UpdateCheck(QObject* parent) : QObject(parent) {}

// The reply is disconnected first, so the finished signal that abort causes cannot reach Done on
// an object being destroyed.
UpdateCheck::~UpdateCheck() {
    if (reply_) {
        reply_->disconnect(this);
        reply_->abort();
    }
}

void UpdateCheck::Start(const QString& server, const QString& version, int timeoutMs) {
    if (busy_) return;
    busy_ = true;
    answer_.clear();
    tooLong_ = false;
    const QUrl url(UpdateCheckAddress(server, version), QUrl::StrictMode);
    if (!url.isValid() || (url.scheme() != "https" && url.scheme() != "http")) {
        // A zero-delay timer defers the failure, so Finished never fires inside Start.
        QTimer::singleShot(0, this, [this] { Finish(Outcome::CouldNotConnect); });
        return;
    }
    QNetworkRequest request(url);
    request.setTransferTimeout(timeoutMs);
    reply_ = network_.get(request);
    // The buffer is one byte over the limit, so an answer that is too long shows up as data left
    // over.
    reply_->setReadBufferSize(kMaxAnswerBytes + 1);
    connect(reply_, &QNetworkReply::readyRead, this, &UpdateCheck::ReadAnswer);
    connect(reply_, &QNetworkReply::finished, this, &UpdateCheck::Done);
}

void UpdateCheck::ReadAnswer() {
    if (!reply_ || tooLong_) return;
    // The budget is the limit plus one, minus what is already held. Example: with 65,536 bytes
    // held, at most 1 more byte is read; if it arrives, the size reaches 65,537 and the answer
    // counts as too long.
    answer_ += reply_->read(kMaxAnswerBytes + 1 - answer_.size());
    if (answer_.size() > kMaxAnswerBytes || reply_->bytesAvailable() > 0) {
        tooLong_ = true;
        reply_->abort();
    }
}

void UpdateCheck::Done() {
    // reply_ is cleared before anything else, so a late ReadAnswer sees null. deleteLater is used
    // because this runs inside the reply's own signal.
    QNetworkReply* reply = reply_;
    reply_ = nullptr;
    if (!reply) return;
    reply->deleteLater();
    if (!tooLong_ && reply->error() == QNetworkReply::NoError) {
        answer_ += reply->read(kMaxAnswerBytes + 1 - answer_.size());
        if (answer_.size() > kMaxAnswerBytes || reply->bytesAvailable() > 0) tooLong_ = true;
    }
    // An empty answer counts as a failure, not as a new version.
    if (tooLong_ || reply->error() != QNetworkReply::NoError || answer_.isEmpty())
        return Finish(Outcome::CouldNotConnect);
    // Byte for byte: "UpToDate" with a line break after it is another answer.
    Finish(answer_ == "UpToDate" ? Outcome::UpToDate : Outcome::NewVersion);
}

void UpdateCheck::Finish(Outcome outcome) {
    busy_ = false;
    emit Finished(outcome);
}
