// kezconv --download-images against a local server: the same run as the window's, a line per
// picture address on standard error, and an exit status that tells whether anything failed.
#include <QDeadlineTimer>
#include <QDir>
#include <QProcess>
#include <QTest>

#include "tests/support/local_http_server.h"
#include "tests/support/temp_dir.h"

namespace {

struct Outcome {
    int status = -1;
    QStringList lines;  // standard error
};

// Runs kezconv while this test's event loop keeps the server answering. Qt's own log lines
// (a busy machine can bring out a network warning) are switched off, so standard error holds
// only kezconv's report.
Outcome Kezconv(const QStringList& arguments) {
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("QT_LOGGING_RULES", "*=false");
    process.setProcessEnvironment(environment);
    process.start(KEZCONV_PATH, arguments);
    QDeadlineTimer deadline(10000);
    while (process.state() != QProcess::NotRunning && !deadline.hasExpired()) QTest::qWait(5);
    return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
            QString::fromLocal8Bit(process.readAllStandardError()).split('\n', Qt::SkipEmptyParts)};
}

}  // namespace

class KezconvDownloadTest : public QObject {
    Q_OBJECT

  private slots:
    void SavesThePicturesAndReportsEachAddress() {
        LocalHttpServer server;
        server.Serve("/page.html", "<img src=\"ok.png\"><img src=\"gone.png\">");
        server.Serve("/ok.png", "fine");
        TempDir dir;
        const QString folder = QString::fromStdString(dir.File("out"));
        const QString page = server.Url("/page.html").toString();

        const Outcome mixed = Kezconv({"--download-images", page, folder});
        QCOMPARE(mixed.status, 1);
        QVERIFY2(mixed.lines.size() == 2, qPrintable(mixed.lines.join(" | ")));
        QVERIFY2(mixed.lines[0].startsWith(server.Url("/gone.png").toString() + ": "),
                 qPrintable(mixed.lines[0]));
        QCOMPARE(mixed.lines[1], server.Url("/ok.png").toString() + " -> " + folder + "/ok.png");
        QCOMPARE(ReadWholeFile(dir.File("out/ok.png")).size(), size_t(4));

        server.Serve("/gone.png", "here");
        const Outcome whole = Kezconv({"--download-images", page, folder});
        QCOMPARE(whole.status, 0);
        QCOMPARE(QDir(folder).entryList(QDir::Files),
                 (QStringList{"gone.png", "ok.png", "ok_1.png"}));

        const Outcome refused = Kezconv({"--download-images", "ftp://x", folder});
        QCOMPARE(refused.status, 1);
        QCOMPARE(refused.lines, QStringList{"Invalid URL: ftp://x"});
        QCOMPARE(Kezconv({"--download-images", page}).status, 2);
    }
};

QTEST_GUILESS_MAIN(KezconvDownloadTest)
#include "kezconv_download_test.moc"
