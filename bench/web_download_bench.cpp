// The web page download: collecting the picture addresses of a 5 MB page with 10,000 tags,
// and a whole run of 200 pictures of 20 KB each from a server on the loopback address.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QDir>
#include <QEventLoop>

#include "app/logic/image_addresses.h"
#include "app/logic/web_download.h"
#include "tests/support/local_http_server.h"
#include "tests/support/temp_dir.h"

namespace {

// The event loops below need a QCoreApplication; argc and argv are static because the application
// holds on to them for as long as it lives.
void NeedApplication() {
    if (QCoreApplication::instance()) return;
    static int argc = 1;
    static char name[] = "kez_bench";
    static char* argv[] = {name, nullptr};
    static QCoreApplication application(argc, argv);
}

void BM_CollectImageAddresses(benchmark::State& state) {
    const QByteArray filler(480, 'x');
    QByteArray page;
    // Each tag is preceded by a 480-byte filler paragraph, and multiplying by 7919 modulo
    // kMaxImageTags scatters the picture numbers instead of running them in order.
    for (int i = 0; i < kMaxImageTags; ++i)
        page += "<p>" + filler + "</p><img class=\"photo\" src=\"/pictures/" +
                QByteArray::number(i * 7919 % kMaxImageTags) + ".jpg\" alt=\"\">\n";
    for (auto _ : state) {
        const QStringList addresses = CollectImageAddresses(page, "http://example.org/a/b.html");
        benchmark::DoNotOptimize(addresses.size());
    }
    // The rate is counted in bytes of the page.
    state.SetBytesProcessed(state.iterations() * page.size());
}
BENCHMARK(BM_CollectImageAddresses)->Unit(benchmark::kMillisecond);

void BM_DownloadTwoHundredPictures(benchmark::State& state) {
    NeedApplication();
    LocalHttpServer server;
    QByteArray page;
    for (int i = 0; i < 200; ++i) {
        const QByteArray path = "/p" + QByteArray::number(i) + ".png";
        // Each body is 20 KB filled with one byte, char(i), so every response has the same size
        // and the bodies differ from one another.
        server.Serve(path, QByteArray(20 * 1024, char(i)));
        page += "<img src=\"" + path + "\">";
    }
    server.Serve("/page.html", page);
    for (auto _ : state) {
        // A new folder on each pass, so every run writes into an empty folder.
        TempDir dir;
        WebDownload run;
        QEventLoop loop;
        QObject::connect(&run, &WebDownload::Finished, &loop, &QEventLoop::quit);
        // Quitting on PageFailed as well keeps the loop from waiting forever when the page cannot
        // be fetched.
        QObject::connect(&run, &WebDownload::PageFailed, &loop, &QEventLoop::quit);
        // A non-empty string from Start is taken to mean the run never began, so there is nothing
        // to wait for.
        if (!run.Start(server.Url("/page.html").toString(), QString::fromStdString(dir.Path()))
                 .isEmpty())
            return state.SkipWithError("the run did not start");
        loop.exec();
        // A run only counts when all 200 pictures arrive and none failed.
        if (run.AnyFailed() || run.Results().size() != 200)
            return state.SkipWithError("a picture failed");
    }
}
BENCHMARK(BM_DownloadTwoHundredPictures)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
