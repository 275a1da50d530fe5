// Kez's Viewer: start-up. The main window first, then every tool window, then the event loop.
//   kezview [PICTURE] [--exit-after-paint]
// --exit-after-paint prints the time from start to the first paint of the view and quits (used
// to measure start-up).
#include <QApplication>
#include <QElapsedTimer>
#include <QTimer>
#include <cstdio>

#include "app/image_view.h"
#include "app/main_window.h"
#include "tools/tool_windows.h"

int main(int argc, char** argv) {
    QElapsedTimer sinceStart;
    sinceStart.start();
    QApplication application(argc, argv);
    QApplication::setApplicationName("Kez's Viewer");

    QStringList files = QApplication::arguments().mid(1);
    const bool exitAfterPaint = files.removeAll("--exit-after-paint") > 0;

    MainWindow form(files);
    // The picture named on the command line is decoded while the windows are being built.
    if (!files.isEmpty()) form.Pipeline().Prefetch(files.front());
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
