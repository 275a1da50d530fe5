// The desktop screenshot and the clipboard against a real X server: a private Xvfb with two
// screens of different sizes and a white root window, and xclip on the other side of the
// clipboard. Without Xvfb the suite is skipped.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QApplication>
#include <QClipboard>
#include <QImage>
#include <QLabel>
#include <QProcess>
#include <QTest>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "app/bitmap_image.h"
#include "app/main_window.h"
#include "tests/support/peer_tools.h"
#include "tests/support/temp_dir.h"

namespace {

// An Xvfb of our own on the first free display; DISPLAY names it while it runs.
class XServer {
  public:
    // Uses -displayfd so that Xvfb picks a free display itself and writes its number, followed by
    // a newline, to the pipe; "-wr" makes the root window white.
    XServer() {
        int fds[2];
        if (pipe(fds) != 0) return;
        pid_ = fork();
        if (pid_ == 0) {
            close(fds[0]);
            const std::string fd = std::to_string(fds[1]);
            execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "320x200x24",
                   "-screen", "1", "640x480x24", "-wr", "-nolisten", "tcp", nullptr);
            // Reached only if exec failed; _exit leaves the forked copy's buffers and handlers
            // untouched.
            _exit(127);
        }
        // Closing the parent's write end lets read see end of file if Xvfb dies before writing.
        close(fds[1]);
        std::string display;
        pollfd wait = {fds[0], POLLIN, 0};
        char c = 0;
        // Stops at the newline, a 10 second wait for the next byte with nothing arriving, end of
        // file, or a failed fork; an empty number leaves Started() false, though the destructor
        // still stops the child.
        while (pid_ > 0 && poll(&wait, 1, 10000) > 0 && read(fds[0], &c, 1) == 1 && c != '\n')
            display += c;
        close(fds[0]);
        if (display.empty()) return;
        setenv("DISPLAY", (":" + display).c_str(), 1);
        // The environment is set before main creates the QApplication, and xcb is forced so that
        // Qt does not pick a Wayland session instead of this server.
        unsetenv("WAYLAND_DISPLAY");
        setenv("QT_QPA_PLATFORM", "xcb", 1);
        started_ = true;
    }
    // Sends SIGTERM, then reaps the child so that no zombie stays behind.
    ~XServer() {
        if (pid_ <= 0) return;
        kill(pid_, SIGTERM);
        waitpid(pid_, nullptr, 0);
    }
    bool Started() const { return started_; }

  private:
    pid_t pid_ = -1;
    bool started_ = false;
};

QString Label(QWidget& form, const char* name) {
    auto* label = form.findChild<QLabel*>(name);
    if (!label) qFatal("no label %s", name);
    return label->text();
}

TBitmap32 Gradient(int width, int height) {
    TBitmap32 bitmap(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            bitmap.ScanLine(y)[x] = 0xFF000000u | TPixel(x * 40) << 16 | TPixel(y * 30) << 8 | 7;
    return bitmap;
}

bool SamePixels(const TBitmap32& a, const QImage& image) {
    // ARGB32 makes pixel() return the same 0xAARRGGBB layout that TPixel holds, whatever format
    // the loaded image had.
    const QImage b = image.convertToFormat(QImage::Format_ARGB32);
    if (a.Width() != b.width() || a.Height() != b.height()) return false;
    for (int y = 0; y < a.Height(); ++y)
        for (int x = 0; x < a.Width(); ++x)
            if (a.Pixel(x, y) != TPixel(b.pixel(x, y))) return false;
    return true;
}

// Runs xclip while the event loop keeps serving the clipboard.
bool RunXclip(const QStringList& arguments) {
    QProcess xclip;
    xclip.start("xclip", arguments);
    if (!xclip.waitForStarted()) return false;
    // qWaitFor keeps the event loop turning, so this process can answer xclip's selection requests
    // while it waits.
    if (!QTest::qWaitFor([&] { return xclip.state() == QProcess::NotRunning; }, 10000))
        return false;
    return xclip.exitStatus() == QProcess::NormalExit && xclip.exitCode() == 0;
}

}  // namespace

class DesktopCaptureTest : public QObject {
    Q_OBJECT

  private slots:
    // Only the primary screen, 320 x 200 from the origin; the window is not in the picture
    // and comes back afterwards.
    void DesktopScreenshotTakesThePrimaryScreenWithoutTheWindow() {
        MainWindow form({});
        // The window lies inside the 320x200 primary screen, so a picture taken with it showing
        // would not be all white.
        form.setGeometry(10, 10, 200, 150);
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        form.DesktopScreenshot();
        QVERIFY(form.isVisible());
        const TBitmap32& shot = form.Pipeline().Bitmap();
        QCOMPARE(shot.Width(), 320);
        QCOMPARE(shot.Height(), 200);
        for (std::size_t i = 0; i < shot.PixelCount(); ++i)
            if (shot.Bits()[i] != 0xFFFFFFFFu) QFAIL("a pixel that is not white");
        QVERIFY(form.Pipeline().Modified());
        // A screenshot has no file of its own: the current name is the program's folder with a
        // trailing slash.
        QCOMPARE(form.Pipeline().CurrentFile(), QCoreApplication::applicationDirPath() + "/");
        QCOMPARE(Label(form, "FormatLabel"), QString("BMP Image"));
    }

    void ClipboardExchangesPicturesWithOtherPrograms() {
        if (!HaveProgram("xclip")) QSKIP("xclip is not installed");
        TempDir dir;
        MainWindow form({});
        const TBitmap32 picture = Gradient(6, 5);
        form.Pipeline().ShowCapturedPicture(picture.Clone(), true);
        form.CopyToClipboard();
        QProcess reader;
        reader.start("xclip", {"-o", "-selection", "clipboard", "-t", "image/png"});
        QVERIFY(reader.waitForStarted());
        QVERIFY(QTest::qWaitFor([&] { return reader.state() == QProcess::NotRunning; }, 10000));
        // Reads the copied picture back as PNG through xclip, as another program would.
        QVERIFY(SamePixels(picture, QImage::fromData(reader.readAllStandardOutput(), "PNG")));

        const TBitmap32 other = Gradient(3, 4);
        const QString png = QString::fromStdString(dir.File("other.png"));
        QVERIFY(WrapBitmap(other).save(png));
        QVERIFY(RunXclip({"-i", "-selection", "clipboard", "-t", "image/png", png}));
        // Pasting waits until another program has taken the clipboard from this process.
        QVERIFY(QTest::qWaitFor([] { return !QApplication::clipboard()->ownsClipboard(); }));
        form.PasteFromClipboard();
        QVERIFY(SamePixels(form.Pipeline().Bitmap(), WrapBitmap(other)));
    }
};

int main(int argc, char** argv) {
    // A missing Xvfb counts as a skip and exits 0; an Xvfb that does not start is a failure.
    if (!HaveProgram("Xvfb")) {
        std::puts("Xvfb is not installed: the desktop capture tests are skipped");
        return 0;
    }
    // The server must start before the QApplication, which connects to the display named by
    // DISPLAY.
    XServer server;
    if (!server.Started()) {
        std::puts("Xvfb did not start");
        return 1;
    }
    QApplication app(argc, argv);
    DesktopCaptureTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "desktop_capture_test.moc"
