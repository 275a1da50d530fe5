#include "app/logic/web_download.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTemporaryFile>
#include <QUrl>
#include <filesystem>
#include <system_error>

#include "app/logic/image_addresses.h"

namespace {

// name, name_1, name_2, ... before the extension, until one more would be absurd.
constexpr int kMaxNameTries = 10000;

QString NumberedName(const QString& name, int number) {
    if (number == 0) return name;
    const qsizetype dot = name.lastIndexOf('.');
    const QString stem = dot < 0 ? name : name.left(dot);
    const QString extension = dot < 0 ? QString() : name.mid(dot);
    return stem + "_" + QString::number(number) + extension;
}

// Creates the first free numbered name in `folder` exclusively, so an existing file or a
// symbolic link (even one pointing nowhere) is never written through. Empty when none could be
// made.
QString ReserveTarget(const QString& folder, const QString& name) {
    for (int number = 0; number < kMaxNameTries; ++number) {
        const QString path = folder + "/" + NumberedName(name, number);
        QFile file(path);
        if (file.open(QIODevice::WriteOnly | QIODevice::NewOnly)) return path;
        const QFileInfo taken(path);
        if (!taken.exists() && !taken.isSymLink()) return {};  // not a clash: a real failure
    }
    return {};
}

std::filesystem::path NativePath(const QString& path) {
#ifdef _WIN32
    return std::filesystem::path(path.toStdWString());
#else
    return std::filesystem::path(QFile::encodeName(path).toStdString());
#endif
}

// Aborts from the event loop rather than from inside one of the reply's own signals, which
// the reply does not expect.
void AbortSoon(QNetworkReply* reply) {
    QMetaObject::invokeMethod(reply, &QNetworkReply::abort, Qt::QueuedConnection);
}

QString MiB(qint64 bytes) {
    return QString::number(bytes >> 20) + " MiB";
}

}  // namespace

WebDownloadOptions WebDownloadOptionsFrom(const ViewerSettings& settings) {
    WebDownloadOptions options;
    options.imageLimitBytes = qint64(settings.maxDownloadMB) << 20;
    options.timeoutMs = settings.networkTimeoutSeconds * 1000;
    return options;
}

WebDownload::WebDownload(QObject* parent)
    : QObject(parent), network_(new QNetworkAccessManager(this)) {}

WebDownload::~WebDownload() {
    // Leaves no partial file (it goes with partial_) nor an empty reserved one behind when the
    // owner goes in the middle of a run.
    if (reply_) {
        reply_->disconnect(this);
        reply_->abort();
    }
    if (!target_.isEmpty()) QFile::remove(target_);
}

bool WebDownload::AnyFailed() const {
    for (const ImageDownload& result : results_)
        if (!result.error.isEmpty()) return true;
    return false;
}

QString WebDownload::Start(const QString& pageAddress, const QString& folder) {
    if (running_) return {};
    if (folder.isEmpty() || (!QDir(folder).exists() && !QDir().mkdir(folder)))
        return "Could not create directory: " + folder;
    if (!IsWebPageAddress(pageAddress) || !QUrl(pageAddress).isValid())
        return "Invalid URL: " + pageAddress;
    pageAddress_ = pageAddress;
    folder_ = folder;
    page_.clear();
    addresses_.clear();
    results_.clear();
    current_ = -1;
    cancelled_ = false;
    running_ = true;
    replyProblem_.clear();
    reply_ = Get(pageAddress);
    connect(reply_, &QNetworkReply::readyRead, this, [this] {
        if (!replyProblem_.isEmpty()) return;
        page_ += reply_->readAll();
        if (page_.size() > options_.pageLimitBytes) {
            replyProblem_ = "The page is larger than " + MiB(options_.pageLimitBytes) + ".";
            AbortSoon(reply_);
        }
    });
    connect(reply_, &QNetworkReply::finished, this, &WebDownload::PageArrived);
    return {};
}

QNetworkReply* WebDownload::Get(const QString& address) {
    QNetworkRequest request{QUrl(address)};
    // A redirect would lead the transfer somewhere the page did not name.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                         QNetworkRequest::ManualRedirectPolicy);
    request.setTransferTimeout(options_.timeoutMs);
    QNetworkReply* reply = network_->get(request);
    // What is not read yet stays bounded, also while an abort is on its way.
    reply->setReadBufferSize(qint64(1) << 20);
    return reply;
}

QString WebDownload::StatusProblem(QNetworkReply* reply) {
    const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    if (!status.isValid()) return {};
    const int code = status.toInt();
    if (code >= 200 && code < 300) return {};
    return "The server answered " + QString::number(code) + " " +
           reply->attribute(QNetworkRequest::HttpReasonPhraseAttribute).toString().trimmed() + ".";
}

void WebDownload::PageArrived() {
    QNetworkReply* reply = reply_;
    reply_ = nullptr;
    reply->deleteLater();
    if (cancelled_) return EndRun(true);
    QString problem = replyProblem_;
    if (problem.isEmpty()) problem = StatusProblem(reply);
    if (problem.isEmpty() && reply->error() != QNetworkReply::NoError)
        problem = reply->errorString();
    if (!problem.isEmpty()) {
        running_ = false;
        emit PageFailed("Could not download " + pageAddress_ + ": " + problem);
        return;
    }
    page_ += reply->readAll();
    addresses_ = CollectImageAddresses(page_, pageAddress_);
    page_.clear();
    emit AddressesCollected(int(addresses_.size()));
    NextImage();
}

void WebDownload::NextImage() {
    // Addresses that cannot be fetched fail here without a request; the loop goes on to the
    // first one that can. A Cancel from a handler of ImageFinished has ended the run already.
    while (!cancelled_ && ++current_ < addresses_.size()) {
        const QString& address = addresses_[current_];
        results_.push_back({address, {}, {}});
        const QString name = TargetName(address);
        const QUrl url(address, QUrl::StrictMode);
        QString problem;
        if (name.isEmpty())
            problem = "The address names no file.";
        else if (!url.isValid() || (url.scheme() != "http" && url.scheme() != "https"))
            problem = "Invalid address.";
        else if ((target_ = ReserveTarget(folder_, name)).isEmpty())
            problem = "Could not create a file for " + name + " in " + folder_ + ".";
        if (!problem.isEmpty()) {
            results_.back().error = problem;
            emit ImageFinished(current_);
            continue;
        }
        partial_ = std::make_unique<QTemporaryFile>(folder_ + "/.download-XXXXXX.part");
        if (!partial_->open()) {
            EndImage("Could not create a file in " + folder_ + ".");
            continue;
        }
        received_ = 0;
        replyProblem_.clear();
        reply_ = Get(address);
        connect(reply_, &QNetworkReply::readyRead, this, &WebDownload::ImageDataArrived);
        connect(reply_, &QNetworkReply::finished, this, &WebDownload::ImageReplyFinished);
        return;
    }
    if (!cancelled_) EndRun(false);
}

void WebDownload::ImageDataArrived() {
    if (!replyProblem_.isEmpty()) return;
    replyProblem_ = TakeImageData(reply_);
    if (!replyProblem_.isEmpty()) AbortSoon(reply_);
}

QString WebDownload::TakeImageData(QNetworkReply* reply) {
    QString problem = StatusProblem(reply);
    if (!problem.isEmpty()) return problem;
    const QByteArray data = reply->readAll();
    received_ += data.size();
    if (received_ > options_.imageLimitBytes)
        return "The picture is larger than " + MiB(options_.imageLimitBytes) + ".";
    if (partial_->write(data) != data.size()) return "Could not write " + target_ + ".";
    return {};
}

void WebDownload::ImageReplyFinished() {
    QNetworkReply* reply = reply_;
    reply_ = nullptr;
    reply->deleteLater();
    if (cancelled_) {
        EndImage("Cancelled.");
        return EndRun(true);
    }
    QString problem = replyProblem_;
    if (problem.isEmpty()) problem = StatusProblem(reply);
    if (problem.isEmpty() && reply->error() != QNetworkReply::NoError)
        problem = reply->errorString();
    if (problem.isEmpty()) problem = TakeImageData(reply);  // what came with the end
    EndImage(problem);
    NextImage();
}

void WebDownload::EndImage(const QString& error) {
    ImageDownload& result = results_.back();
    result.error = error;
    if (error.isEmpty()) {
        // The temporary file is private to its owner; the picture gets the permissions a
        // new file of the folder has, as the reserved one does. Asking its name gives a name
        // to a file the system made without one; it is closed before the rename, which some
        // systems refuse for an open file.
        const QString partialName = partial_->fileName();
        partial_->setPermissions(QFile::permissions(target_));
        partial_->close();
        std::error_code failure;
        if (partial_->error() == QFileDevice::NoError)
            std::filesystem::rename(NativePath(partialName), NativePath(target_), failure);
        else
            failure = std::make_error_code(std::errc::io_error);
        if (failure) {
            result.error = "Could not write " + target_ + ".";
        } else {
            partial_->setAutoRemove(false);
            result.file = target_;
        }
    }
    if (!result.error.isEmpty()) QFile::remove(target_);
    partial_.reset();  // removes the unfinished file unless it became the target
    target_.clear();
    emit ImageFinished(current_);
}

void WebDownload::Cancel() {
    if (!running_) return;
    cancelled_ = true;
    if (reply_)
        reply_->abort();  // its finished handler ends the run
    else
        EndRun(true);
}

void WebDownload::EndRun(bool cancelled) {
    running_ = false;
    emit Finished(cancelled);
}
