// "Download images from Webpage" without the window: fetches a page, collects its picture
// addresses and saves each picture into a folder, one request at a time in the list's order.
// Requests never follow a redirect (a 3xx answer is a failed download), have a transfer
// timeout and a size cap, and a picture reaches its file name only when it arrived whole.
#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>
#include <QStringList>
#include <memory>
#include <vector>

#include "app/logic/viewer_settings.h"

class QNetworkAccessManager;
class QNetworkReply;
class QTemporaryFile;

struct WebDownloadOptions {
    qint64 pageLimitBytes = qint64(32) << 20;
    qint64 imageLimitBytes = qint64(256) << 20;
    int timeoutMs = 15000;  // a transfer with no data for this long is given up
};

// The timeout and the picture cap the settings ask for.
WebDownloadOptions WebDownloadOptionsFrom(const ViewerSettings& settings);

// What became of one picture address.
struct ImageDownload {
    QString address;
    QString file;   // the file it was saved as; empty when it failed
    QString error;  // why it failed
};

class WebDownload : public QObject {
    Q_OBJECT

  public:
    explicit WebDownload(QObject* parent = nullptr);
    ~WebDownload() override;

    void SetOptions(const WebDownloadOptions& options) { options_ = options; }

    // Makes the folder when it is missing (one level) and checks the page address. Either
    // failing gives the message for the user and starts nothing; otherwise the page request
    // is on its way and an empty text comes back.
    QString Start(const QString& pageAddress, const QString& folder);
    // Stops the transfer under way; its partial file goes, the pictures already saved stay.
    void Cancel();

    bool Running() const { return running_; }
    // The picture addresses of the page, in the order they are fetched.
    const QStringList& Addresses() const { return addresses_; }
    const std::vector<ImageDownload>& Results() const { return results_; }
    // True when any picture address failed.
    bool AnyFailed() const;

  signals:
    // The page could not be fetched; the run is over.
    void PageFailed(const QString& message);
    void AddressesCollected(int count);
    // Results()[index] is known.
    void ImageFinished(int index);
    // Every address was tried, or the run was cancelled.
    void Finished(bool cancelled);

  private:
    QNetworkReply* Get(const QString& address);
    void PageArrived();
    void NextImage();
    void ImageDataArrived();
    // Writes what the reply holds to the unfinished file; the problem when it cannot go on.
    QString TakeImageData(QNetworkReply* reply);
    void ImageReplyFinished();
    // Ends the current picture: kept under its name when `error` is empty, else removed.
    void EndImage(const QString& error);
    void EndRun(bool cancelled);
    // Status of a reply that has its head; an empty text when it is a 2xx.
    static QString StatusProblem(QNetworkReply* reply);

    WebDownloadOptions options_;
    QNetworkAccessManager* network_;
    QNetworkReply* reply_ = nullptr;
    QString pageAddress_;
    QString folder_;
    QByteArray page_;
    QString replyProblem_;  // set before a reply is aborted for its status or its size
    QStringList addresses_;
    std::vector<ImageDownload> results_;
    int current_ = -1;
    QString target_;  // the reserved file of the current picture
    std::unique_ptr<QTemporaryFile> partial_;
    qint64 received_ = 0;
    bool running_ = false;
    bool cancelled_ = false;
};
