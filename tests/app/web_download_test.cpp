// A download run against a local server: the page's pictures saved byte for byte in the list's
// order, one request at a time; every kind of failure (bad address, 404, a redirect, a cap, a
// server that never answers, a name that would leave the folder or overwrite a file) costs
// that picture alone and leaves no file; the refusals that start nothing; Cancel.
#include "app/logic/web_download.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTest>
#include <map>

#include "app/logic/ini_file.h"
#include "tests/support/local_http_server.h"
#include "tests/support/temp_dir.h"

namespace {

QString Q(const std::string& text) {
    return QString::fromStdString(text);
}

// Every entry of a folder, hidden ones and links included, with its bytes ("->" and the
// target for a link).
std::map<QString, QByteArray> Contents(const QString& folder) {
    std::map<QString, QByteArray> contents;
    const QDir dir(folder);
    for (const QFileInfo& entry :
         dir.entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot)) {
        if (entry.isSymLink()) {
            contents[entry.fileName()] = "->" + entry.symLinkTarget().toUtf8();
            continue;
        }
        QFile file(entry.filePath());
        contents[entry.fileName()] = file.open(QIODevice::ReadOnly) ? file.readAll() : "?";
    }
    return contents;
}

QByteArray Tag(const QString& source) {
    return "<p><img alt=\"\" src=\"" + source.toUtf8() + "\"></p>\n";
}

QByteArray Picture(const char* name) {
    return QByteArray("picture bytes of ") + name + QByteArray(300, char(0x89));
}

// Starts a run and waits for its end; false when it did not end in time.
bool RunToEnd(WebDownload& run, const QString& page, const QString& folder) {
    if (!run.Start(page, folder).isEmpty()) return false;
    QDeadlineTimer deadline(10000);
    while (run.Running() && !deadline.hasExpired()) QTest::qWait(5);
    return !run.Running();
}

}  // namespace

class WebDownloadTest : public QObject {
    Q_OBJECT

  private slots:
    // Every way of naming a picture, duplicates once, equal names numbered; the requests come
    // one at a time in the sorted order of the addresses.
    void SavesEveryPictureInOrderOneAtATime() {
        LocalHttpServer server;
        const QString host = server.Url().toString();
        const QString authority = host.mid(5);  // "//127.0.0.1:PORT"
        QByteArray page;
        for (const QString& source :
             {QString("a.png"), QString("/img/b.png"), authority + "/c.png", host + "/d.png",
              QString("a.png"), QString("/x/p.png"), QString("/y/p.png")})
            page += Tag(source);
        page += "<img src='e.png'>";
        server.Serve("/dir/page.html", page);
        const std::map<QByteArray, QByteArray> served = {
            {"/dir/a.png", Picture("a")}, {"/img/b.png", Picture("b")}, {"/c.png", Picture("c")},
            {"/d.png", Picture("d")},     {"/dir/e.png", Picture("e")}, {"/x/p.png", Picture("p1")},
            {"/y/p.png", Picture("p2")}};
        for (const auto& [path, body] : served) server.Serve(path, body);

        TempDir dir;
        WebDownload run;
        QList<int> requestsAtEachEnd;
        connect(&run, &WebDownload::ImageFinished, this,
                [&] { requestsAtEachEnd << int(server.Requests().size()); });
        QSignalSpy finished(&run, &WebDownload::Finished);
        QVERIFY(RunToEnd(run, server.Url("/dir/page.html").toString(), Q(dir.Path())));

        QCOMPARE(finished.size(), 1);
        QCOMPARE(finished[0][0].toBool(), false);
        QVERIFY(!run.AnyFailed());
        const std::map<QString, QByteArray> expected = {
            {"a.png", Picture("a")},   {"b.png", Picture("b")}, {"c.png", Picture("c")},
            {"d.png", Picture("d")},   {"e.png", Picture("e")}, {"p.png", Picture("p1")},
            {"p_1.png", Picture("p2")}};
        QCOMPARE(Contents(Q(dir.Path())), expected);
        // Saved pictures are readable as any new file of the folder, not private to the run.
        QFile fresh(Q(dir.File("fresh")));
        QVERIFY(fresh.open(QIODevice::WriteOnly));
        QCOMPARE(QFile::permissions(Q(dir.File("a.png"))), fresh.permissions());
        QList<QByteArray> requested;
        for (const auto& request : server.Requests()) requested << request.target;
        QCOMPARE(requested,
                 (QList<QByteArray>{"/dir/page.html", "/c.png", "/d.png", "/dir/a.png",
                                    "/dir/e.png", "/img/b.png", "/x/p.png", "/y/p.png"}));
        QCOMPARE(requestsAtEachEnd, (QList<int>{2, 3, 4, 5, 6, 7, 8}));
    }

    // Each bad address fails alone: the others are still saved, and no failure leaves a file,
    // writes through an existing file or link, or lands outside the folder.
    void FailuresCostOnlyTheirOwnPicture() {
        LocalHttpServer server;
        QByteArray page;
        for (const char* source :
             {"http://[::1/x.png", "a b.png", "missing.png", "moved.png", "", "..", "../../up.png",
              "..\\..\\back.png", "p.png", "q.png", "ok.png"})
            page += Tag(source);
        server.Serve("/dir/page.html", page);
        server.Serve("/dir/a b.png", Picture("space"));
        server.Serve("/dir/a%20b.png", Picture("space"));
        LocalHttpServer::Reply moved;
        moved.status = 302;
        moved.headers = {{"Location", "/elsewhere.png"}};
        server.Serve("/dir/moved.png", moved);
        server.Serve("/elsewhere.png", Picture("elsewhere"));
        server.Serve("/up.png", Picture("up"));
        server.Serve("/dir/../../up.png", Picture("up"));
        server.Serve("/dir/..%5C..%5Cback.png", Picture("back"));
        server.Serve("/back.png", Picture("back"));
        server.Serve("/dir/p.png", Picture("p"));
        server.Serve("/dir/q.png", Picture("q"));
        server.Serve("/dir/ok.png", Picture("ok"));

        TempDir outer;
        const QString folder = Q(outer.File("pictures"));
        QVERIFY(QDir().mkdir(folder));
        QFile existing(folder + "/p.png");
        QVERIFY(existing.open(QIODevice::WriteOnly) && existing.write("mine") == 4);
        existing.close();
        QVERIFY(QFile::link(Q(outer.File("planted")), folder + "/q.png"));

        WebDownload run;
        QVERIFY(RunToEnd(run, server.Url("/dir/page.html").toString(), folder));

        const std::map<QString, QByteArray> expected = {
            {"ok.png", Picture("ok")}, {"p.png", "mine"},
            {"p_1.png", Picture("p")}, {"q.png", QByteArray("->") + outer.File("planted").c_str()},
            {"q_1.png", Picture("q")}, {"up.png", Picture("up")}};
        QCOMPARE(Contents(folder), expected);
        QVERIFY(!QFile::exists(Q(outer.File("planted"))));
        QCOMPARE(Contents(Q(outer.Path())).size(), size_t(1));  // the folder alone
        QStringList failed;
        for (const ImageDownload& result : run.Results()) {
            QCOMPARE(result.error.isEmpty(), !result.file.isEmpty());
            if (!result.error.isEmpty()) failed << result.address;
        }
        // The tags without a usable name resolve to the folder itself, once.
        const QString base = server.Url("/dir/").toString();
        QCOMPARE(failed,
                 (QStringList{base, base + "..", base + "..\\..\\back.png", base + "a b.png",
                              base + "missing.png", base + "moved.png", "http://[::1/x.png"}));
        QVERIFY(run.AnyFailed());
        for (const auto& request : server.Requests()) QVERIFY(request.target != "/elsewhere.png");
    }

    // A picture past its cap, a server that never answers and an https address against a
    // plain server: given up, no file; the next picture still comes.
    void CapsTimeoutsAndTlsLeaveNoFile() {
        LocalHttpServer server;
        LocalHttpServer::Reply big;
        big.body = QByteArray(5000, 'x');
        big.chunks = 5;
        LocalHttpServer::Reply silent;
        silent.hang = true;
        server.Serve("/big.png", big);
        server.Serve("/silent.png", silent);
        server.Serve("/small.png", Picture("small"));
        const QString secure = "https://127.0.0.1:" + QString::number(server.Url().port());
        server.Serve("/page.html", Tag("big.png") + Tag("silent.png") + Tag("small.png") +
                                       Tag(secure + "/tls.png"));
        TempDir dir;
        WebDownload run;
        run.SetOptions({1 << 20, 1000, 400});
        QVERIFY(RunToEnd(run, server.Url("/page.html").toString(), Q(dir.Path())));
        QCOMPARE(Contents(Q(dir.Path())),
                 (std::map<QString, QByteArray>{{"small.png", Picture("small")}}));
        QCOMPARE(run.Results().size(), size_t(4));
        for (const ImageDownload& result : run.Results())
            QCOMPARE(result.error.isEmpty(), result.address.endsWith("small.png"));
        // The https address was not fetched over plain http instead.
        for (const auto& request : server.Requests()) QVERIFY(request.target != "/tls.png");
    }

    // A page that cannot be fetched whole ends the run with a message and no picture request.
    void PageFailures_data() {
        QTest::addColumn<int>("status");
        QTest::addColumn<bool>("hang");
        QTest::addColumn<int>("size");
        QTest::addColumn<QString>("says");
        QTest::newRow("404") << 404 << false << 10 << "404";
        QTest::newRow("redirect") << 301 << false << 10 << "301";
        QTest::newRow("too large") << 200 << false << 3000 << "larger than";
        QTest::newRow("silent") << 200 << true << 10 << "";
    }
    void PageFailures() {
        QFETCH(int, status);
        QFETCH(bool, hang);
        QFETCH(int, size);
        QFETCH(QString, says);
        LocalHttpServer server;
        LocalHttpServer::Reply reply;
        reply.status = status;
        reply.hang = hang;
        reply.body = QByteArray(size - 1, ' ') + Tag("a.png");
        reply.headers = {{"Location", "/other.html"}};
        server.Serve("/page.html", reply);
        server.Serve("/a.png", Picture("a"));
        TempDir dir;
        WebDownload run;
        run.SetOptions({2048, 1 << 20, 400});
        QSignalSpy failed(&run, &WebDownload::PageFailed);
        QSignalSpy finished(&run, &WebDownload::Finished);
        QVERIFY(RunToEnd(run, server.Url("/page.html").toString(), Q(dir.Path())));
        QCOMPARE(failed.size(), 1);
        QCOMPARE(finished.size(), 0);
        const QString message = failed[0][0].toString();
        QVERIFY2(message.startsWith("Could not download " + server.Url("/page.html").toString()),
                 qPrintable(message));
        QVERIFY2(message.contains(says), qPrintable(message));
        QCOMPARE(server.Requests().size(), 1);
        QVERIFY(Contents(Q(dir.Path())).empty());
    }

    // Refusals come before any request; a missing folder is made, one level only.
    void RefusalsStartNothing() {
        LocalHttpServer server;
        server.Serve("/page.html", QByteArray());
        TempDir dir;
        WebDownload run;
        QCOMPARE(run.Start("ftp://x", Q(dir.Path())), QString("Invalid URL: ftp://x"));
        QCOMPARE(run.Start("example.com", Q(dir.Path())), QString("Invalid URL: example.com"));
        const QString deep = Q(dir.File("a/b/c"));
        QCOMPARE(run.Start(server.Url("/page.html").toString(), deep),
                 "Could not create directory: " + deep);
        QCOMPARE(run.Start(server.Url("/page.html").toString(), ""),
                 QString("Could not create directory: "));
        QVERIFY(!run.Running());
        QVERIFY(!QDir(Q(dir.File("a"))).exists());
        QVERIFY(server.Requests().isEmpty());

        QVERIFY(RunToEnd(run, server.Url("/page.html").toString(), Q(dir.File("new"))));
        QVERIFY(QDir(Q(dir.File("new"))).exists());
        QCOMPARE(server.Requests().size(), 1);
    }

    // The settings file's timeout and picture cap; values that are not positive numbers give
    // the defaults.
    void OptionsFromTheSettings() {
        IniFile file;
        file.Parse("[Services]\nNetworkTimeout=3\nMaxDownloadMB=2\n");
        WebDownloadOptions options = WebDownloadOptionsFrom(ReadSettings(file));
        QCOMPARE(options.timeoutMs, 3000);
        QCOMPARE(options.imageLimitBytes, qint64(2) << 20);
        QCOMPARE(options.pageLimitBytes, qint64(32) << 20);
        file.Parse("[Services]\nNetworkTimeout=0\nMaxDownloadMB=lots\n");
        options = WebDownloadOptionsFrom(ReadSettings(file));
        QCOMPARE(options.timeoutMs, 15000);
        QCOMPARE(options.imageLimitBytes, qint64(256) << 20);
    }

    // Cancel stops the transfer under way and removes its partial file; what was saved stays.
    void CancelKeepsFinishedPictures() {
        LocalHttpServer server;
        LocalHttpServer::Reply silent;
        silent.hang = true;
        server.Serve("/page.html", Tag("a.png") + Tag("slow.png") + Tag("z.png"));
        server.Serve("/a.png", Picture("a"));
        server.Serve("/slow.png", silent);
        server.Serve("/z.png", Picture("z"));
        TempDir dir;
        WebDownload run;
        QSignalSpy finished(&run, &WebDownload::Finished);
        QCOMPARE(run.Start(server.Url("/page.html").toString(), Q(dir.Path())), QString());
        QTRY_COMPARE(server.Requests().size(), 3);
        run.Cancel();
        QTRY_COMPARE(finished.size(), 1);
        QCOMPARE(finished[0][0].toBool(), true);
        QVERIFY(!run.Running());
        QCOMPARE(Contents(Q(dir.Path())), (std::map<QString, QByteArray>{{"a.png", Picture("a")}}));
        QTest::qWait(50);
        QCOMPARE(server.Requests().size(), 3);
    }

    // A Cancel while addresses fail without a request (here from the first one's report) ends
    // the run there, once.
    void CancelBetweenFailuresWithoutRequests() {
        LocalHttpServer server;
        server.Serve("/page.html", Tag("") + Tag("..") + Tag("z.png"));
        server.Serve("/z.png", Picture("z"));
        TempDir dir;
        WebDownload run;
        QSignalSpy finished(&run, &WebDownload::Finished);
        connect(&run, &WebDownload::ImageFinished, &run, &WebDownload::Cancel);
        QVERIFY(RunToEnd(run, server.Url("/page.html").toString(), Q(dir.Path())));
        QTest::qWait(50);
        QCOMPARE(finished.size(), 1);
        QCOMPARE(finished[0][0].toBool(), true);
        QCOMPARE(run.Results().size(), size_t(1));
        QCOMPARE(server.Requests().size(), 1);
    }
};

QTEST_GUILESS_MAIN(WebDownloadTest)
#include "web_download_test.moc"
