// kezconv --download-images: the viewer's web page download without its window. Each picture
// address gets one line on standard error as it is done.
#include <QCoreApplication>
#include <QEventLoop>
#include <cstdio>

#include "app/logic/ini_file.h"
#include "app/logic/viewer_settings.h"
#include "app/logic/web_download.h"
#include "cli/commands.h"

namespace {

void Say(const QString& line) {
    std::fprintf(stderr, "%s\n", line.toLocal8Bit().constData());
}

}  // namespace

int RunDownloadImages(const CliOptions& options) {
    // The timeout and the picture cap come from the viewer's settings file.
    IniFile settingsFile;
    settingsFile.Load(SettingsFilePath());
    WebDownload run;
    run.SetOptions(WebDownloadOptionsFrom(ReadSettings(settingsFile)));
    bool pageFailed = false;
    QEventLoop loop;
    QObject::connect(&run, &WebDownload::PageFailed, &loop, [&](const QString& message) {
        Say(message);
        pageFailed = true;
        loop.quit();
    });
    QObject::connect(&run, &WebDownload::ImageFinished, &loop, [&](int index) {
        const ImageDownload& result = run.Results()[size_t(index)];
        if (result.error.isEmpty())
            Say(result.address + " -> " + result.file);
        else
            Say(result.address + ": " + result.error);
    });
    QObject::connect(&run, &WebDownload::Finished, &loop, &QEventLoop::quit);
    const QString refusal = run.Start(QString::fromLocal8Bit(options.inputs.front().c_str()),
                                      QString::fromLocal8Bit(options.output.c_str()));
    if (!refusal.isEmpty()) {
        Say(refusal);
        return 1;
    }
    loop.exec();
    return pageFailed || run.AnyFailed() ? 1 : 0;
}
