// "Download plugins" and "About" from the main window's menu: their texts, the messages each
// outcome shows, and the page "Yes" and the link open, all against a local web server.
#include <QApplication>
#include <QCryptographicHash>
#include <QDesktopServices>
#include <QDir>
#include <QEnterEvent>
#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include "app/logic/plugin_runner.h"
#include "app/main_window.h"
#include "tests/support/local_http_server.h"
#include "tests/support/temp_dir.h"
#include "tools/tool_windows.h"

namespace {

// Answers every message box as it appears, keeping its text.
class MessageCatcher : public QObject {
  public:
    // Polls every 5 ms for the active modal widget rather than waiting for a signal. This catches
    // a box however it was opened, as long as events are being processed, as they are inside the
    // QTRY_ macros and inside a box's own event loop.
    explicit MessageCatcher(QMessageBox::StandardButton answer = QMessageBox::Ok)
        : answer_(answer) {
        timer_.setInterval(5);
        connect(&timer_, &QTimer::timeout, this, [this] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box) return;
            texts << box->text();
            // If the box lacks the requested button it is rejected instead, so a wrong answer
            // shows up as a text mismatch rather than a hang.
            QAbstractButton* button = box->button(answer_);
            if (button)
                button->click();
            else
                box->reject();
        });
        timer_.start();
    }
    // Texts of all the boxes answered, in the order they appeared.
    QStringList texts;

  private:
    QMessageBox::StandardButton answer_;
    QTimer timer_;
};

// Catches the pages the program asks the desktop to open.
class PageCatcher : public QObject {
    Q_OBJECT

  public:
    // Routes QDesktopServices::openUrl for http and https to the Opened slot instead of a browser.
    // The slot is looked up by its name, which is why the class carries Q_OBJECT and public slots.
    PageCatcher() {
        QDesktopServices::setUrlHandler("http", this, "Opened");
        QDesktopServices::setUrlHandler("https", this, "Opened");
    }
    // The handlers are removed on destruction, so none is left pointing at a destroyed object.
    ~PageCatcher() override {
        QDesktopServices::unsetUrlHandler("http");
        QDesktopServices::unsetUrlHandler("https");
    }
    QList<QUrl> pages;

  public slots:
    void Opened(const QUrl& url) { pages << url; }
};

// Builds the archive that the local server hands out. It is a header followed by 11 records, each
// made of a name padded with NUL bytes to 50, the four bytes 02 00 00 00, the digit i % 10 and a
// newline. For i = 10 that is program10, then 41 NULs, then 0 and a newline.
QByteArray Archive() {
    QByteArray bytes = "KEZSVIEWER_ARCHIVE_1";
    for (int i = 0; i < 11; ++i) {
        QByteArray name = "program" + QByteArray::number(i);
        name.append(50 - name.size(), '\0');
        bytes += name + QByteArray("\x02\0\0\0", 4) + QByteArray::number(i % 10) + "\n";
    }
    return bytes;
}

// The main window with its tool windows, its settings pointing at a local server, and a
// plug-in folder of its own.
struct Fixture {
    TempDir dir;
    LocalHttpServer server;
    // Initialised after dir because members are built in declaration order, and this path comes
    // from dir.
    QString plugins = QString::fromStdString(dir.File("KezsViewer"));
    // Held through a pointer so the window is built only at the end of the constructor, once the
    // environment and the settings file are in place.
    std::unique_ptr<MainWindow> form;

    explicit Fixture(bool withServer = true) {
        const QString config = QString::fromStdString(dir.File("config"));
        // Points the settings lookup at this fixture's folder. It is set before the window exists,
        // so the ini written below is already in place when the window starts.
        qputenv("XDG_CONFIG_HOME", config.toLocal8Bit());
        QDir().mkpath(config + "/KezsViewer");
        QFile ini(config + "/KezsViewer/KezsViewer.ini");
        if (!ini.open(QIODevice::WriteOnly)) qFatal("no settings file");
        // The SHA-256 of Archive() is pinned in the settings. An archive that differs by even one
        // byte, like the one written in DownloadFailuresShowTheirMessage, fails the check.
        const QByteArray digest =
            QCryptographicHash::hash(Archive(), QCryptographicHash::Sha256).toHex();
        // With withServer false the Server key is written empty, and AboutWithoutServerAsksNothing
        // relies on that.
        ini.write(
            "[Services]\nServer=" + (withServer ? server.Url().toString().toUtf8() : QByteArray()) +
            "\nNetworkTimeout=1\nPluginsSha256=" + digest + "\n");
        ini.close();
        // Set before MainWindow is made, so every install in these tests lands in the fixture's
        // own folder.
        PluginRunner::Instance().SetPluginFolders({plugins});
        form = std::make_unique<MainWindow>(QStringList{});
        CreateToolWindows(form.get());
    }
    // Triggers the main-menu action that has this object name; qFatal stops the run when no action
    // matches.
    void Choose(const char* item) {
        for (QAction* action : form->MainMenu()->actions())
            if (action->objectName() == item) return action->trigger();
        qFatal("no menu item %s", item);
    }
    template <typename T>
    T* Part(QWidget* window, const char* name) {
        T* part = window->findChild<T*>(name);
        if (!part) qFatal("no part named %s", name);
        return part;
    }
};

}  // namespace

class PluginWindowsTest : public QObject {
    Q_OBJECT

  private slots:
    void DownloadPluginsCreditsAndInstalls() {
        Fixture fixture;
        fixture.server.Serve("/blog/Plugins.arr", Archive());
        fixture.Choose("DownloadPluginsItem");
        auto* window = fixture.form->findChild<PluginsWindow*>();
        QVERIFY(window && window->isVisible());
        QVERIFY(window->windowFlags() & Qt::FramelessWindowHint);
        QCOMPARE(window->windowTitle(), QString("Download plugins"));
        QCOMPARE(fixture.Part<QLabel>(window, "TotalSizeLabel")->text(),
                 QString("Total size: 7,6 MB"));
        const auto credits = window->findChildren<QLabel*>("CreditLabel");
        QCOMPARE(credits.size(), 10);
        const char* const licences[] = {
            "GNU/GPL",  "LGPLv3+",    "GNU/GPL",       "GNU/GPL",  "ImageMagick License",
            "BSD-like", "Apache 2.0", "NonCommercial", "Freeware", "MIT"};
        // Label i must equal CreditText of Credits()[i], so the labels follow the order of
        // Credits(). Its licence text must also match the entry at the same index in the list
        // above.
        for (int i = 0; i < 10; ++i) {
            const auto& credit = PluginsWindow::Credits()[i];
            QCOMPARE(credits[i]->text(), PluginsWindow::CreditText(credit));
            QVERIFY(credits[i]->text().startsWith(QString(credit.name) + " by "));
            QVERIFY(credits[i]->text().contains(QString(", License: ") + licences[i] + "\n"));
        }
        QCOMPARE(credits[0]->text().section(' ', 0, 0), QString("Recoil"));
        QCOMPARE(credits[9]->text().section(' ', 0, 0), QString("deark"));

        MessageCatcher messages;
        QTest::mouseClick(fixture.Part<QPushButton>(window, "DownloadButton"), Qt::LeftButton);
        // Waits up to 10000 ms while processing events. Comparing the whole list also proves that
        // exactly one box appeared.
        QTRY_COMPARE_WITH_TIMEOUT(messages.texts, QStringList{"Plugins installed"}, 10000);
        QTRY_VERIFY(!window->isVisible());
        auto* bar = fixture.Part<QProgressBar>(window, "DownloadProgress");
        QCOMPARE(bar->value(), bar->maximum());
        QCOMPARE(QDir(fixture.plugins).entryList(QDir::Files).size(), 12);
        // Reopening the window does not build the credits again.
        fixture.Choose("DownloadPluginsItem");
        // Still 10 labels after the second opening, not 20.
        QCOMPARE(window->findChildren<QLabel*>("CreditLabel").size(), 10);
        window->reject();
    }

    void DownloadFailuresShowTheirMessage() {
        Fixture fixture;
        // A 404 reply is reported with the same message as a failed connection, and the window
        // stays open.
        fixture.server.Serve("/blog/Plugins.arr", "gone", 404);
        fixture.Choose("DownloadPluginsItem");
        auto* window = fixture.form->findChild<PluginsWindow*>();
        MessageCatcher messages;
        QTest::mouseClick(fixture.Part<QPushButton>(window, "DownloadButton"), Qt::LeftButton);
        QTRY_COMPARE_WITH_TIMEOUT(
            messages.texts, QStringList{"Could not connect to the server. Try again later"}, 10000);
        QVERIFY(window->isVisible());
        QVERIFY(!QFile::exists(fixture.plugins + "/Plugins.arr"));

        // A kept archive that is not the pinned one.
        QFile kept(fixture.plugins + "/Plugins.arr");
        QVERIFY(kept.open(QIODevice::WriteOnly));
        // One extra byte makes the kept archive differ from the pinned digest. Afterwards the
        // folder must hold that file alone, so nothing was installed from it.
        kept.write(Archive() + "x");
        kept.close();
        QTest::mouseClick(fixture.Part<QPushButton>(window, "DownloadButton"), Qt::LeftButton);
        // The same catcher still holds the first message, so the new box becomes the second entry.
        QTRY_COMPARE(messages.texts.size(), 2);
        QCOMPARE(messages.texts[1], QString("Archive is corrupted"));
        QCOMPARE(QDir(fixture.plugins).entryList(QDir::Files), QStringList{"Plugins.arr"});
    }

    void CancelStopsTheDownloadAndCloses() {
        Fixture fixture;
        // With hang set, the request reaches the server, as Requests shows, yet the bar still has
        // no maximum. The download is therefore cancelled while it is still in flight.
        LocalHttpServer::Reply silent;
        silent.hang = true;
        fixture.server.Serve("/blog/Plugins.arr", silent);
        fixture.Choose("DownloadPluginsItem");
        auto* window = fixture.form->findChild<PluginsWindow*>();
        MessageCatcher messages;
        QTest::mouseClick(fixture.Part<QPushButton>(window, "DownloadButton"), Qt::LeftButton);
        QTRY_COMPARE(fixture.server.Requests().size(), 1);
        auto* bar = fixture.Part<QProgressBar>(window, "DownloadProgress");
        // A QProgressBar with maximum 0 shows a busy indicator instead of a percentage.
        QCOMPARE(bar->maximum(), 0);  // busy: no size announced yet
        QTest::mouseClick(fixture.Part<QPushButton>(window, "CancelButton"), Qt::LeftButton);
        QVERIFY(!window->isVisible());
        QTRY_VERIFY(!window->Installer().Busy());
        // The extra 50 ms gives any late message box time to appear before the list is checked to
        // be empty. QDir::Hidden widens the listing so that no hidden leftover file escapes the
        // empty check.
        QTest::qWait(50);
        QVERIFY(messages.texts.isEmpty());
        QCOMPARE(QDir(fixture.plugins).entryList(QDir::Files | QDir::Hidden), QStringList());
    }

    void AboutShowsTheProgramAndChecksForUpdates() {
        Fixture fixture;
        const QString page = fixture.server.Url().toString() + "/blog/viewer";
        fixture.form->move(100, 100);
        fixture.Choose("AboutItem");
        auto* window = fixture.form->findChild<AboutWindow*>();
        QVERIFY(window && window->isVisible());
        QCOMPARE(fixture.Part<QLabel>(window, "ProgramNameLabel")->text(), QString("Kez's Viewer"));
        QCOMPARE(fixture.Part<QLabel>(window, "VersionLabel")->text(), QString("version 3.6"));
        auto* link = fixture.Part<QLabel>(window, "WebsiteLink");
        QCOMPARE(link->text(), page);

        // The link: red under the mouse, black again when it leaves; a click opens the page.
        PageCatcher pages;
        // Enter and leave events are sent straight to the link, so the real cursor never moves;
        // the style sheet is checked after each event.
        QEnterEvent enter(QPointF(1, 1), QPointF(1, 1), QPointF(1, 1));
        QApplication::sendEvent(link, &enter);
        QVERIFY(link->styleSheet().contains("red"));
        QEvent leave(QEvent::Leave);
        QApplication::sendEvent(link, &leave);
        QVERIFY(link->styleSheet().contains("black"));
        QTest::mouseClick(link, Qt::LeftButton);
        QCOMPARE(pages.pages, QList<QUrl>{QUrl(page)});

        // UPDATE?: each answer gives its message; Yes on a new version opens the page.
        const struct {
            QByteArray answer;
            int status;
            QMessageBox::StandardButton button;
            const char* message;
            int pagesOpened;
        } cases[] = {
            {"UpToDate", 200, QMessageBox::Ok, "Your version is up-to-date", 0},
            {"UpToDate\n", 200, QMessageBox::No,
             "New version is available. Do you want to download?", 0},
            {"3.7", 200, QMessageBox::Yes, "New version is available. Do you want to download?", 1},
            {"", 200, QMessageBox::Ok, "Could not connect to the server", 0},
            {"UpToDate", 500, QMessageBox::Ok, "Could not connect to the server", 0},
        };
        // Each case gives the body and status served, the button the catcher presses, the single
        // message expected and how many pages may open. UpToDate followed by a newline counts as a
        // new version, so the body is compared exactly. An empty body with status 200 and a 500
        // status both give the connection message.
        for (const auto& test : cases) {
            fixture.server.Serve("/blog/viewer_update.php", test.answer, test.status);
            pages.pages.clear();
            // A fresh catcher per case holds only that case's box. The previous catcher is
            // destroyed at the end of its loop turn, which stops its timer.
            MessageCatcher messages(test.button);
            QTest::mouseClick(fixture.Part<QPushButton>(window, "UpdateButton"), Qt::LeftButton);
            QTRY_COMPARE_WITH_TIMEOUT(messages.texts, QStringList{test.message}, 10000);
            QCOMPARE(pages.pages.size(), test.pagesOpened);
            if (test.pagesOpened) QCOMPARE(pages.pages[0], QUrl(page));
        }
        // The update request carries the program's version as the v parameter.
        QCOMPARE(fixture.server.Requests().last().target,
                 QByteArray("/blog/viewer_update.php?v=3.6"));

        // OK closes; the window waits in the middle of the main window for its next showing.
        QTest::mouseClick(fixture.Part<QPushButton>(window, "OkButton"), Qt::LeftButton);
        QVERIFY(!window->isVisible());
        QCOMPARE(window->geometry().center(), fixture.form->frameGeometry().center());
    }

    void AboutWithoutServerAsksNothing() {
        Fixture fixture(false);
        fixture.Choose("AboutItem");
        auto* window = fixture.form->findChild<AboutWindow*>();
        // With an empty Server setting the website link is hidden, and the update check fails
        // without any request reaching the server.
        QVERIFY(!fixture.Part<QLabel>(window, "WebsiteLink")->isVisible());
        MessageCatcher messages;
        QTest::mouseClick(fixture.Part<QPushButton>(window, "UpdateButton"), Qt::LeftButton);
        QTRY_COMPARE(messages.texts, QStringList{"Could not connect to the server"});
        QVERIFY(fixture.server.Requests().isEmpty());
        window->accept();
    }
};

QTEST_MAIN(PluginWindowsTest)
#include "plugin_windows_test.moc"
