// "Download plugins" without its window: fetches the plug-in archive from the program's web
// site into the plug-in folder (or takes the one kept there from an earlier download) and
// unpacks it. The download goes to a temporary file beside the archive and becomes
// "Plugins.arr" only when it arrived whole, within its size cap, with the pinned digest; a
// failed or cancelled download leaves nothing behind.
#pragma once

#include <QNetworkAccessManager>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <memory>

class QNetworkReply;
class QSaveFile;
class QCryptographicHash;

class PluginInstaller : public QObject {
    Q_OBJECT

  public:
    enum class Outcome {
        Installed,        // "Plugins installed"
        Corrupted,        // "Archive is corrupted"
        CouldNotConnect,  // "Could not connect to the server. Try again later"
        NoFolder,         // no plug-in folder could be made
        Cancelled,
    };
    static constexpr qint64 kDefaultMaxArchiveBytes = qint64(64) << 20;

    struct Source {
        QStringList folders;  // candidate plug-in folders, the first usable one is taken
        QString server;       // the web site; empty: no request is made
        QString sha256;       // the pinned digest of the archive; empty: nothing verifies
        int timeoutMs = 15000;
        qint64 maxArchiveBytes = kDefaultMaxArchiveBytes;
    };

    explicit PluginInstaller(QObject* parent = nullptr);
    ~PluginInstaller() override;

    void SetSource(const Source& source) { source_ = source; }
    const Source& GetSource() const { return source_; }

    // Starts an installation; Finished comes later, always from the event loop. Ignored while
    // one is running.
    void Start();
    // Stops a running download; nothing of it is kept and Finished(Cancelled) follows.
    void Cancel();
    bool Busy() const { return busy_; }
    // The folder the last installation used.
    const QString& Folder() const { return folder_; }

  signals:
    // Bytes received so far and the announced size (-1 when the server did not say).
    void Progress(qint64 received, qint64 total);
    void Finished(PluginInstaller::Outcome outcome);

  private:
    void Begin();
    void ReadChunk();
    void DownloadDone();
    void Finish(Outcome outcome);
    void DropDownload();

    Source source_;
    QString folder_;
    bool busy_ = false;
    bool cancelled_ = false;
    bool tooLarge_ = false;
    qint64 received_ = 0;
    QNetworkAccessManager network_;
    QPointer<QNetworkReply> reply_;
    std::unique_ptr<QSaveFile> download_;
    std::unique_ptr<QCryptographicHash> digest_;
};

// The first of `folders` that exists as a writable folder or can be made; empty when none.
QString UsablePluginFolder(const QStringList& folders);
