// Kez's Viewer: start-up. The main window first, then every tool window, then the event loop.
//   kezview [PICTURE | FOLDER]
//   kezview --register-file-types | --unregister-file-types
// --exit-after-paint prints the time from start to the first paint of the view and quits (used
// to measure start-up).
#include <QApplication>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QIcon>
#include <QTimer>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "app/image_view.h"
#include "app/logic/file_type_registration.h"
#include "app/main_window.h"
#include "core/library_versions.h"
#include "tools/tool_windows.h"

namespace {

constexpr const char* kUsage =
    "Usage: kezview [PICTURE | FOLDER]\n"
    "Shows PICTURE, or the first picture of FOLDER with its thumbnails.\n"
    "  --help      show this text\n"
    "  --version   show the versions of kezview and its libraries\n"
    "  --register-file-types    make kezview the desktop's program for the extensions it\n"
    "                           ticks by default in \"Register formats\", without a window\n"
    "  --unregister-file-types  take back what registering added\n"
    "Pictures are converted on the command line with kezconv (kezconv --help).\n";

// Without a display Qt cannot start and would abort; say so in one line instead. What Qt says
// on the way there is left out: the line below tells the user what to do.
void ReportStartFailure(QtMsgType type, const QMessageLogContext&, const QString&) {
    if (type != QtFatalMsg) return;
    std::fputs(
        "kezview: there is no display to show the window on; run it on a desktop or "
        "under xvfb-run (kezconv converts pictures without one)\n",
        stderr);
    std::_Exit(1);
}

// --register-file-types and --unregister-file-types, for install scripts: no window, no
// display. Each file that could not be written is named on standard error.
int ChangeFileTypes(int argc, char** argv, bool registering) {
    QCoreApplication application(argc, argv);
    FileTypeRegistration registration(QCoreApplication::applicationFilePath());
    const QStringList failures =
        registering ? registration.Register(FileTypeRegistration::DefaultExtensions())
                    : registration.Unregister();
    for (const QString& failure : failures)
        std::fprintf(stderr, "kezview: %s\n", failure.toLocal8Bit().constData());
    return failures.isEmpty() ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    QElapsedTimer sinceStart;
    sinceStart.start();
    // The command line is read before Qt starts, so that --help and --version need no display.
    QStringList files;
    bool exitAfterPaint = false;
    for (int i = 1; i < argc; ++i) {
        const char* argument = argv[i];
        if (!std::strcmp(argument, "--help") || !std::strcmp(argument, "-h")) {
            std::printf("%s", kUsage);
            return 0;
        }
        if (!std::strcmp(argument, "--version")) {
            std::printf("kezview %s\n%s, Qt %s\n", KEZ_VERSION, CodecLibraryVersions().c_str(),
                        qVersion());
            return 0;
        }
        if (!std::strcmp(argument, "--register-file-types"))
            return ChangeFileTypes(argc, argv, true);
        if (!std::strcmp(argument, "--unregister-file-types"))
            return ChangeFileTypes(argc, argv, false);
        if (!std::strcmp(argument, "--exit-after-paint")) {
            exitAfterPaint = true;
        } else if (argument[0] == '-' && argument[1] != '\0' && std::strcmp(argument, "--")) {
            std::fprintf(stderr,
                         "kezview: unknown option %s\nTry \"kezview --help\" for the usage.\n",
                         argument);
            return 2;
        } else if (std::strcmp(argument, "--")) {
            files << QString::fromLocal8Bit(argument);
        }
    }

    qInstallMessageHandler(ReportStartFailure);
    QApplication application(argc, argv);
    qInstallMessageHandler(nullptr);
    QApplication::setApplicationName("Kez's Viewer");
    QGuiApplication::setDesktopFileName("kezsviewer");
    QApplication::setWindowIcon(QIcon::fromTheme("kezsviewer"));

    MainWindow form(files);
    // The picture named on the command line is decoded while the windows are being built.
    if (!files.isEmpty() && !QFileInfo(files.front()).isDir())
        form.Pipeline().Prefetch(files.front());
    CreateToolWindows(&form);
    if (exitAfterPaint) {
        QObject::connect(form.View(), &ImageView::Painted, &application, [&] {
            std::printf("first paint after %lld ms, %s\n",
                        static_cast<long long>(sinceStart.elapsed()),
                        form.View()->PicturePaints() > 0 ? "picture shown" : "no picture");
            QTimer::singleShot(0, &application, &QApplication::quit);
        });
    }
    form.show();
    return application.exec();
}
