/*
 * Runs one plug-in installation as a chain of event-loop callbacks. Start defers Begin, which
 * either reinstalls an archive already kept in the chosen folder or opens a QSaveFile and a
 * SHA-256 hash and sends a GET request. ReadChunk streams each chunk into both and aborts past the
 * size cap or on a short write. DownloadDone commits the file only when the reply succeeded and
 * the digest matches, then unpacks it. The flags busy_, cancelled_ and tooLarge_ are shared across
 * these callbacks, and outcomes are reported through Finish.
 */
#include "app/logic/plugin_installer.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QSaveFile>
#include <QTimer>
#include <QUrl>

#include "app/logic/open_with.h"
#include "app/logic/plugin_archive.h"

// Folders are tried in order; a missing one is created first, and one that exists but is a file or
// is read-only is passed over.
QString UsablePluginFolder(const QStringList& folders) {
    for (const QString& folder : folders) {
        if (folder.isEmpty() || (!QFileInfo::exists(folder) && !QDir().mkpath(folder))) continue;
        const QFileInfo made(folder);
        if (made.isDir() && made.isWritable()) return folder;
    }
    return QString();
}

PluginInstaller::PluginInstaller(QObject* parent) : QObject(parent) {}

// Disconnecting first keeps the abort's finished signal from reaching DownloadDone on an object
// being destroyed.
PluginInstaller::~PluginInstaller() {
    if (reply_) {
        reply_->disconnect(this);
        reply_->abort();
    }
}

void PluginInstaller::Start() {
    if (busy_) return;
    busy_ = true;
    cancelled_ = false;
    // Finished never comes from inside Start, so callers may connect and show state first.
    QTimer::singleShot(0, this, &PluginInstaller::Begin);
}

void PluginInstaller::Cancel() {
    if (!busy_) return;
    cancelled_ = true;
    // When Cancel comes before Begin has run there is no reply yet; Begin sees cancelled_ and
    // finishes with Cancelled.
    if (reply_) reply_->abort();  // DownloadDone follows and drops the unfinished file
}

void PluginInstaller::Begin() {
    if (cancelled_) return Finish(Outcome::Cancelled);
    folder_ = UsablePluginFolder(source_.folders);
    if (folder_.isEmpty()) return Finish(Outcome::NoFolder);
    const QString archive = QDir(folder_).filePath(kPluginArchiveName);
    // The kept archive is reported as fully received, and any result other than Installed counts
    // as Corrupted.
    if (QFileInfo(archive).isFile()) {
        // Kept from an earlier download: installs again without the network, verified again.
        emit Progress(100, 100);
        return Finish(InstallPluginArchive(archive, folder_, source_.sha256) ==
                              ArchiveOutcome::Installed
                          ? Outcome::Installed
                          : Outcome::Corrupted);
    }
    const QUrl url(ServerPage(source_.server, "/blog/Plugins.arr"));
    // Only http and https are requested; any other URL finishes as CouldNotConnect without
    // touching the network.
    if (!url.isValid() || (url.scheme() != "https" && url.scheme() != "http"))
        return Finish(Outcome::CouldNotConnect);

    // A dangling link under the archive's name would have the download written where it points.
    if (QFileInfo(archive).isSymLink()) QFile::remove(archive);
    download_ = std::make_unique<QSaveFile>(archive);
    // Without the direct-write fallback, a folder where no temporary file can be made fails open()
    // and ends as NoFolder, instead of writing into the archive itself.
    download_->setDirectWriteFallback(false);
    if (!download_->open(QIODevice::WriteOnly)) {
        download_.reset();
        return Finish(Outcome::NoFolder);
    }
    digest_ = std::make_unique<QCryptographicHash>(QCryptographicHash::Sha256);
    received_ = 0;
    tooLarge_ = false;
    QNetworkRequest request(url);
    request.setTransferTimeout(source_.timeoutMs);
    reply_ = network_.get(request);
    connect(reply_, &QNetworkReply::readyRead, this, &PluginInstaller::ReadChunk);
    connect(reply_, &QNetworkReply::downloadProgress, this, [this](qint64, qint64 total) {
        // This checks the size the server announced, so an oversized archive stops before its body
        // arrives; an unknown total (-1) never exceeds the cap.
        if (total > source_.maxArchiveBytes) {
            tooLarge_ = true;
            if (reply_) reply_->abort();
            return;
        }
        // Reports received_, the bytes ReadChunk actually took, and -1 when the total is zero or
        // unknown.
        emit Progress(received_, total > 0 ? total : -1);
    });
    connect(reply_, &QNetworkReply::finished, this, &PluginInstaller::DownloadDone);
}

void PluginInstaller::ReadChunk() {
    if (!reply_ || !download_ || tooLarge_) return;
    const QByteArray chunk = reply_->readAll();
    received_ += chunk.size();
    // The cap also applies to bytes really received, which covers servers that announce no size;
    // the chunk that crosses it is neither hashed nor written.
    if (received_ > source_.maxArchiveBytes) {
        tooLarge_ = true;
        reply_->abort();
        return;
    }
    digest_->addData(chunk);
    if (download_->write(chunk) != chunk.size()) {
        tooLarge_ = true;  // the disk is full or gone: the download cannot be kept either way
        reply_->abort();
    }
}

void PluginInstaller::DownloadDone() {
    // reply_ is cleared before anything else, so a second call returns at once.
    QNetworkReply* reply = reply_;
    reply_ = nullptr;
    if (!reply) return;
    reply->deleteLater();
    if (cancelled_) {
        DropDownload();
        return Finish(Outcome::Cancelled);
    }
    ReadChunk();  // whatever arrived after the last readyRead
    if (reply->error() != QNetworkReply::NoError || tooLarge_) {
        DropDownload();
        return Finish(Outcome::CouldNotConnect);
    }
    const QByteArray expected = Sha256FromHex(source_.sha256);
    // A pinned digest that yields no bytes never matches, so nothing unverified is kept.
    if (expected.isEmpty() || digest_->result() != expected) {
        DropDownload();
        return Finish(Outcome::Corrupted);
    }
    // commit() renames the temporary file to the archive name; if that fails, the folder is
    // treated as unusable.
    const bool kept = download_->commit();
    download_.reset();
    if (!kept) return Finish(Outcome::NoFolder);
    const QString archive = QDir(folder_).filePath(kPluginArchiveName);
    // The committed archive is handed to InstallPluginArchive with the same pinned digest, which
    // checks it once more.
    Finish(InstallPluginArchive(archive, folder_, source_.sha256) == ArchiveOutcome::Installed
               ? Outcome::Installed
               : Outcome::Corrupted);
}

// cancelWriting makes the later reset discard the temporary file rather than commit it.
void PluginInstaller::DropDownload() {
    if (download_) download_->cancelWriting();
    download_.reset();  // the temporary file goes with it
    digest_.reset();
}

void PluginInstaller::Finish(Outcome outcome) {
    // busy_ is cleared before the signal, so a Finished handler may call Start again.
    busy_ = false;
    emit Finished(outcome);
}
