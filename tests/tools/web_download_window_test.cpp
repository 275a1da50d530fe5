// The "Download from Webpage" window from the main menu: a run fills the chosen folder and
// closes the window; refusals and a page that cannot be fetched are told and keep it open;
// Cancel stops a run under way, and closes the window when idle.
#include <QAction>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>

#include "app/main_window.h"
#include "tests/support/local_http_server.h"
#include "tests/support/temp_dir.h"
#include "tools/tool_windows.h"

namespace {

// server is declared after dir and before form, so the window is destroyed first and the server
// before the temporary folder.
struct DownloadFixture {
    TempDir dir;
    LocalHttpServer server;
    MainWindow form{{}};
    WebDownloadWindow* window = nullptr;
    QStringList messages;

    DownloadFixture() {
        CreateToolWindows(&form);
        window = form.findChild<WebDownloadWindow*>();
        auto* item = form.findChild<QAction*>("DownloadImagesItem");
        if (!window || !item) qFatal("no download window or menu item");
        // The folder provider hands back the temporary folder, and the message shower records each
        // message in messages for the tests to compare.
        window->SetFolderProvider([this] { return QString::fromStdString(dir.Path()); });
        window->SetMessageShower([this](const QString& message) { messages << message; });
        // The window opens through its menu item only after both hooks are set, so the first
        // browse and run already use them.
        item->trigger();
    }
    template <typename T>
    T* Part(const char* name) {
        T* part = window->findChild<T*>(name);
        if (!part) qFatal("no part named %s", name);
        return part;
    }
    void Click(const char* button) { QTest::mouseClick(Part<QPushButton>(button), Qt::LeftButton); }
    // Fill clears the address box before typing, so a second Fill replaces the address; clicking
    // Browse then puts the provider's folder into OutputFolderEdit.
    void Fill(const QString& address) {
        Part<QLineEdit>("PageAddressEdit")->clear();
        QTest::keyClicks(Part<QLineEdit>("PageAddressEdit"), address);
        Click("BrowseFolderButton");
    }
};

}  // namespace

class WebDownloadWindowTest : public QObject {
    Q_OBJECT

  private slots:
    void RunFillsTheFolderAndCloses() {
        DownloadFixture fixture;
        QVERIFY(fixture.window->isVisible());
        QVERIFY(fixture.window->isModal());
        QVERIFY(fixture.Part<QLineEdit>("OutputFolderEdit")->isReadOnly());
        fixture.server.Serve("/page.html", "<img src=\"a.png\"><img src=\"b.png\">");
        fixture.server.Serve("/a.png", "first");
        fixture.server.Serve("/b.png", "second");
        fixture.Fill(fixture.server.Url("/page.html").toString());
        QCOMPARE(fixture.Part<QLineEdit>("OutputFolderEdit")->text(),
                 QString::fromStdString(fixture.dir.Path()));
        fixture.Click("OkButton");
        QTRY_VERIFY(!fixture.window->isVisible());
        QVERIFY(fixture.messages.isEmpty());
        const auto progress = fixture.Part<QProgressBar>("DownloadProgress");
        // The served bodies are "first" and "second", so the saved files are 5 and 6 bytes long;
        // the bar must end at its maximum.
        QCOMPARE(progress->value(), progress->maximum());
        QCOMPARE(ReadWholeFile(fixture.dir.File("a.png")).size(), size_t(5));
        QCOMPARE(ReadWholeFile(fixture.dir.File("b.png")).size(), size_t(6));
    }

    void MessagesKeepTheWindowOpen() {
        DownloadFixture fixture;
        // example.com has no scheme and is refused with its own message; /gone.html is never
        // served, so its fetch fails with a message naming the path. Neither closes the window or
        // leaves OK disabled.
        fixture.Fill("example.com");
        fixture.Click("OkButton");
        fixture.Fill(fixture.server.Url("/gone.html").toString());
        fixture.Click("OkButton");
        QTRY_COMPARE(fixture.messages.size(), 2);
        QCOMPARE(fixture.messages[0], QString("Invalid URL: example.com"));
        QVERIFY2(fixture.messages[1].contains("/gone.html"), qPrintable(fixture.messages[1]));
        QVERIFY(fixture.window->isVisible());
        QVERIFY(fixture.Part<QPushButton>("OkButton")->isEnabled());
    }

    void CancelStopsARunThenCloses() {
        DownloadFixture fixture;
        LocalHttpServer::Reply silent;
        // The image reply hangs, so the run waits on it; two requests, page and image, show the
        // run reached the image before Cancel.
        silent.hang = true;
        fixture.server.Serve("/page.html", "<img src=\"slow.png\">");
        fixture.server.Serve("/slow.png", silent);
        fixture.Fill(fixture.server.Url("/page.html").toString());
        fixture.Click("OkButton");
        QTRY_COMPARE(fixture.server.Requests().size(), 2);
        fixture.Click("CancelButton");
        QTRY_VERIFY(!fixture.window->Run().Running());
        QVERIFY(fixture.window->isVisible());
        QVERIFY(!QFile::exists(QString::fromStdString(fixture.dir.File("slow.png"))));
        // The first Cancel only stops the run; with nothing running the second closes the window,
        // and neither yields a message.
        fixture.Click("CancelButton");
        QVERIFY(!fixture.window->isVisible());
        QVERIFY(fixture.messages.isEmpty());
    }
};

QTEST_MAIN(WebDownloadWindowTest)
#include "web_download_window_test.moc"
