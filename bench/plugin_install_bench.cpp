// Installing the plug-ins from a 7.6 MB archive: downloaded from a web server on the loopback
// address, verified and unpacked; and again from the archive kept in the plug-in folder.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QEventLoop>
#include <QFile>

#include "app/logic/plugin_installer.h"
#include "tests/support/local_http_server.h"
#include "tests/support/temp_dir.h"

namespace {

// Qt's event loop and networking need a QCoreApplication, and an existing one is reused. argc and
// argv are static because Qt requires them to stay valid for the application's whole lifetime.
void EnsureApplication() {
    if (QCoreApplication::instance()) return;
    static int argc = 1;
    static char name[] = "kez_bench";
    static char* argv[] = {name, nullptr};
    static QCoreApplication application(argc, argv);
}

// 11 programs of about 690 KiB each, 7.6 MB in all, of bytes that do not repeat.
const QByteArray& SizedArchive() {
    // Built once. It is a 20-byte tag followed by 11 entries. Each entry has a name padded with
    // zeros to 50 bytes, a 4-byte size and 7600000 / 11 = 690909 bytes of content. The total is 20
    // + 11 × 690963 = 7600613 bytes.
    static const QByteArray archive = [] {
        QByteArray bytes = "KEZSVIEWER_ARCHIVE_1";
        quint32 state = 12345;
        for (int i = 0; i < 11; ++i) {
            QByteArray name = "program" + QByteArray::number(i);
            name.append(50 - name.size(), '\0');
            const qint32 size = 7600000 / 11;
            bytes += name;
            // Writes the size lowest byte first.
            for (int shift = 0; shift < 32; shift += 8) bytes += char((size >> shift) & 0xFF);
            QByteArray content(size, '\0');
            // Each byte is the top 8 bits of a linear congruential step.
            for (char& byte : content) {
                state = state * 1103515245u + 12345u;
                byte = char(state >> 24);
            }
            bytes += content;
        }
        return bytes;
    }();
    return archive;
}

// The hex SHA-256 of the archive, given to the installer as the expected digest.
QString Digest() {
    return QString::fromLatin1(
        QCryptographicHash::hash(SizedArchive(), QCryptographicHash::Sha256).toHex());
}

// Connecting before Start ensures Finished is caught. exec blocks until the handler quits the
// loop, and only the Installed outcome counts as success.
bool RunInstaller(PluginInstaller& installer) {
    QEventLoop loop;
    bool installed = false;
    QObject::connect(&installer, &PluginInstaller::Finished, &loop,
                     [&](PluginInstaller::Outcome outcome) {
                         installed = outcome == PluginInstaller::Outcome::Installed;
                         loop.quit();
                     });
    installer.Start();
    loop.exec();
    return installed;
}

// The archive is served in 16 chunks. Each iteration's fresh folder and installer are set up
// untimed, so the timed part is download, verification and unpacking.
void BM_DownloadAndInstallPlugins(benchmark::State& state) {
    EnsureApplication();
    LocalHttpServer server;
    LocalHttpServer::Reply reply;
    reply.body = SizedArchive();
    reply.chunks = 16;
    server.Serve("/blog/Plugins.arr", reply);
    for (auto _ : state) {
        state.PauseTiming();
        TempDir dir;
        PluginInstaller installer;
        installer.SetSource(
            {{QString::fromStdString(dir.File("KezsViewer"))}, server.Url().toString(), Digest()});
        state.ResumeTiming();
        if (!RunInstaller(installer)) state.SkipWithError("the installation failed");
    }
    // One archive per iteration, so the rate reads as archive bytes per second.
    state.SetBytesProcessed(state.iterations() * SizedArchive().size());
}

// The archive is written into the plug-in folder once, and the same installer runs again each
// iteration with no download URL.
void BM_InstallKeptArchive(benchmark::State& state) {
    EnsureApplication();
    TempDir dir;
    const QString folder = QString::fromStdString(dir.File("KezsViewer"));
    QDir().mkpath(folder);
    QFile file(folder + "/Plugins.arr");
    if (!file.open(QIODevice::WriteOnly) || file.write(SizedArchive()) != SizedArchive().size()) {
        state.SkipWithError("cannot write the archive");
        return;
    }
    file.close();
    PluginInstaller installer;
    installer.SetSource({{folder}, QString(), Digest()});
    for (auto _ : state)
        if (!RunInstaller(installer)) state.SkipWithError("the installation failed");
    state.SetBytesProcessed(state.iterations() * SizedArchive().size());
}

}  // namespace

// Real time is used because the work waits on the event loop and the network.
BENCHMARK(BM_DownloadAndInstallPlugins)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_InstallKeptArchive)->Unit(benchmark::kMillisecond)->UseRealTime();
