// The thumbnail grid on a folder of 500 mixed pictures (PNG, JPEG, TGA, GIF; 640 x 480 to
// 2000 x 1500): making every thumbnail on the worker threads, and a second visit served from
// the folder's cache (listing plus reading Thumbs.tdb).
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QEventLoop>
#include <filesystem>

#include "app/logic/folder_files.h"
#include "app/logic/thumb_cache.h"
#include "app/logic/thumb_maker.h"
#include "bench/bench_fixtures.h"
#include "tests/support/peer_tools.h"
#include "tests/support/temp_dir.h"

namespace {

// Each pass counts this many items; the copies cycle through the 16 sources, so with 500 names the
// first four sources get 32 copies and the other twelve get 31.
constexpr int kPictures = 500;

// Sixteen distinct pictures written by ImageMagick, copied under 500 names; empty when
// ImageMagick is missing.
const std::string& PictureFolder() {
    // Static, so the folder and the Thumbs.tdb that BM_MakeAllThumbnails leaves in it last for the
    // whole run and BM_VisitFromCache can find them.
    static TempDir dir;
    static const std::string folder = [] {
        const char* sizes[] = {"640x480", "1024x768", "1600x1200", "2000x1500"};
        const char* extensions[] = {"png", "jpg", "tga", "gif"};
        std::vector<std::string> sources;
        for (const char* size : sizes)
            for (const char* extension : extensions) {
                const std::string file = dir.File(std::string("source-") + size + "." + extension);
                // Any failed convert gives an empty path, which both benchmarks report as
                // ImageMagick missing; the static lambda runs only once, so it is not tried again.
                if (RunProgram({"convert", "-size", size, "gradient:navy-orange", "-swirl", "120",
                                file}) != 0)
                    return std::string();
                sources.push_back(file);
            }
        std::filesystem::create_directory(dir.File("folder"));
        for (int i = 0; i < kPictures; ++i) {
            // Sizes form the outer loop and extensions the inner one, so picture17 copies
            // sources[1], source-640x480.jpg, and keeps its .jpg extension.
            const std::string& source = sources[std::size_t(i) % sources.size()];
            const std::string name =
                "picture" + std::to_string(i) + std::filesystem::path(source).extension().string();
            std::filesystem::copy_file(source, dir.File("folder/" + name));
        }
        return dir.File("folder");
    }();
    return folder;
}

void BM_MakeAllThumbnails(benchmark::State& state) {
    Application();
    if (PictureFolder().empty()) {
        state.SkipWithError("ImageMagick is missing");
        return;
    }
    FolderFiles files;
    for (auto _ : state) {
        files.ListFiles(QString::fromStdString(PictureFolder()), QString());
        ThumbMaker maker(files);
        QEventLoop loop;
        // Connected before Start, so a Finished emitted early still ends the loop; exec() returns
        // only after every thumbnail is done.
        QObject::connect(&maker, &ThumbMaker::Finished, &loop, &QEventLoop::quit);
        maker.Start(0, 23);
        loop.exec();
    }
    // Written after the timed loop, so saving is not timed; this is the Thumbs.tdb that
    // BM_VisitFromCache requires.
    SaveThumbCache(files);
    state.SetItemsProcessed(state.iterations() * kPictures);
}

void BM_VisitFromCache(benchmark::State& state) {
    Application();
    if (PictureFolder().empty()) {
        state.SkipWithError("ImageMagick is missing");
        return;
    }
    const QString folder = QString::fromStdString(PictureFolder());
    // This relies on BM_MakeAllThumbnails running earlier in the same process, as the registration
    // order below arranges.
    if (!std::filesystem::exists(PictureFolder() + "/Thumbs.tdb")) {
        state.SkipWithError("run BM_MakeAllThumbnails first");
        return;
    }
    FolderFiles files;
    for (auto _ : state) {
        files.ListFiles(folder, QString());
        benchmark::DoNotOptimize(LoadThumbCache(files));
    }
    state.SetItemsProcessed(state.iterations() * kPictures);
}

}  // namespace

// One iteration only, because a single pass makes all 500 thumbnails and takes seconds.
BENCHMARK(BM_MakeAllThumbnails)->Unit(benchmark::kSecond)->Iterations(1)->UseRealTime();
BENCHMARK(BM_VisitFromCache)->Unit(benchmark::kMillisecond)->UseRealTime();
