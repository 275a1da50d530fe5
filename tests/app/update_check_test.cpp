// The update check against a local web server: the answers that mean up to date, a newer
// version or no answer at all, the address asked, and no request without a server.
#include "app/logic/update_check.h"

#include <QSignalSpy>
#include <QTest>

#include "tests/support/local_http_server.h"

// Registering Outcome lets QSignalSpy keep it in a QVariant and lets value<>() read it back.
Q_DECLARE_METATYPE(UpdateCheck::Outcome)

namespace {

// The spy is attached before Start, so a signal sent from inside Start would be recorded, and
// qFatal aborts the run if that happens. timeoutMs is passed to Start. The result is the first
// argument of the first Finished.
UpdateCheck::Outcome Run(UpdateCheck& check, const QString& server, int timeoutMs = 1000) {
    QSignalSpy finished(&check, &UpdateCheck::Finished);
    check.Start(server, kProgramVersion, timeoutMs);
    if (!finished.isEmpty()) qFatal("the check finished inside Start");
    if (!finished.wait(10000)) qFatal("the check never finished");
    return finished.first().first().value<UpdateCheck::Outcome>();
}

}  // namespace

class UpdateCheckTest : public QObject {
    Q_OBJECT

  private slots:
    // The outcome is UpToDate only when the body is exactly "UpToDate", in one piece or several.
    // Any other body with status 200, if non-empty and within kMaxAnswerBytes, means NewVersion.
    // Everything else gives CouldNotConnect.
    void AnswersGiveTheirOutcomes() {
        using Outcome = UpdateCheck::Outcome;
        const auto reply = [](int status, const QByteArray& body, bool hang = false,
                              int chunks = 1) {
            LocalHttpServer::Reply answer;
            answer.status = status;
            answer.body = body;
            answer.hang = hang;
            answer.chunks = chunks;
            return answer;
        };
        // A body of exactly kMaxAnswerBytes is still accepted, and one byte more is refused.
        const QByteArray limit(UpdateCheck::kMaxAnswerBytes, 'x');
        const struct {
            const char* what;
            LocalHttpServer::Reply reply;
            Outcome outcome;
        } cases[] = {
            {"UpToDate", reply(200, "UpToDate"), Outcome::UpToDate},
            {"UpToDate in pieces", reply(200, "UpToDate", false, 3), Outcome::UpToDate},
            {"UpToDate and a line break", reply(200, "UpToDate\n"), Outcome::NewVersion},
            {"lower case", reply(200, "uptodate"), Outcome::NewVersion},
            {"a version", reply(200, "3.7"), Outcome::NewVersion},
            {"answer at the cap", reply(200, limit, false, 4), Outcome::NewVersion},
            {"answer past the cap", reply(200, limit + "x", false, 4), Outcome::CouldNotConnect},
            {"empty answer", reply(200, ""), Outcome::CouldNotConnect},
            {"500", reply(500, "UpToDate"), Outcome::CouldNotConnect},
            {"404", reply(404, "UpToDate"), Outcome::CouldNotConnect},
            {"silent server", reply(200, "UpToDate", true), Outcome::CouldNotConnect},
        };
        // A new server and check for each case, so the request count starts at zero.
        for (const auto& test : cases) {
            LocalHttpServer server;
            server.Serve("/blog/viewer_update.php", test.reply);
            UpdateCheck check;
            // The server URL plus "/" is the base. The target checked below shows that
            // kProgramVersion puts v=3.6 in the query.
            QVERIFY2(Run(check, server.Url().toString() + "/") == test.outcome, test.what);
            QVERIFY(!check.Busy());
            // Each case, including the silent server, makes exactly one GET.
            QCOMPARE(server.Requests().size(), 1);
            QCOMPARE(server.Requests()[0].method, QByteArray("GET"));
            QCOMPARE(server.Requests()[0].target, QByteArray("/blog/viewer_update.php?v=3.6"));
        }
    }

    void VersionIsPercentEncoded() {
        // A space becomes %20 and "&" becomes %26, so the version cannot add another query field.
        QCOMPARE(UpdateCheckAddress("https://example.org", "3.6 beta&x"),
                 QString("https://example.org/blog/viewer_update.php?v=3.6%20beta%26x"));
        // An empty server gives an empty address.
        QCOMPARE(UpdateCheckAddress("", "3.6"), QString());
    }

    // The same check is reused for three runs. An empty server, a file: URL and unparsable text
    // each make no request, yet Finished must still arrive after Start returns.
    void NoServerMeansNoRequest() {
        UpdateCheck check;
        for (const char* server : {"", "file:///etc/passwd", "not a url"})
            QVERIFY2(Run(check, server) == UpdateCheck::Outcome::CouldNotConnect, server);
    }
};

// QTEST_GUILESS_MAIN runs the tests under QCoreApplication.
QTEST_GUILESS_MAIN(UpdateCheckTest)
#include "update_check_test.moc"
