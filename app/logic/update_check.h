// "UPDATE?" without its window: asks the program's web site whether this version is the
// latest. The site answers "UpToDate" when it is; anything else means a newer one exists.
#pragma once

#include <QByteArray>
#include <QNetworkAccessManager>
#include <QObject>
#include <QPointer>
#include <QString>

class QNetworkReply;

// The version the About window shows and the update check sends.
inline constexpr char kProgramVersion[] = "3.6";

class UpdateCheck : public QObject {
    Q_OBJECT

  public:
    enum class Outcome {
        UpToDate,         // "Your version is up-to-date"
        NewVersion,       // "New version is available. Do you want to download?"
        CouldNotConnect,  // "Could not connect to the server"
    };
    // A longer answer is not the site's and counts as a failure.
    static constexpr qint64 kMaxAnswerBytes = 64 * 1024;

    explicit UpdateCheck(QObject* parent = nullptr);
    ~UpdateCheck() override;

    // Asks `server` about `version`; Finished comes later, always from the event loop. An empty
    // or unusable server makes no request and finishes with CouldNotConnect. Ignored while a
    // check is running.
    void Start(const QString& server, const QString& version, int timeoutMs);
    bool Busy() const { return busy_; }

  signals:
    void Finished(UpdateCheck::Outcome outcome);

  private:
    void ReadAnswer();
    void Done();
    void Finish(Outcome outcome);

    bool busy_ = false;
    bool tooLong_ = false;
    QByteArray answer_;
    QNetworkAccessManager network_;
    QPointer<QNetworkReply> reply_;
};

// The address the check asks: server + "/blog/viewer_update.php?v=" + the version,
// percent-encoded; empty when the server is.
QString UpdateCheckAddress(const QString& server, const QString& version);
