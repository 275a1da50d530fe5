// The video converters: "AVI to GIF" of a 320 x 240 test video of 1000 frames (500 GIF frames)
// in GIF frames a second, with ffmpeg's own GIF conversion of the same file timed beside it;
// the codec list of "GIF to AVI" for a 320 x 240 GIF; and how soon "AVI to GIF" reports its
// first frame.
#include <benchmark/benchmark.h>

#include <chrono>

#include "app/logic/video/avi_codecs.h"
#include "app/logic/video/avi_to_gif.h"
#include "tests/support/peer_tools.h"
#include "tests/support/temp_dir.h"

namespace {

// ffmpeg's test pattern, 320 x 240 at 25 frames a second, 1000 frames, MJPEG.
const std::string& TestVideo() {
    static const TempDir folder;
    static const std::string video = [] {
        const std::string file = folder.File("testsrc.avi");
        const int status = RunProgram({"ffmpeg", "-v", "error", "-y", "-f", "lavfi", "-i",
                                       "testsrc=size=320x240:rate=25", "-frames:v", "1000", "-c:v",
                                       "mjpeg", "-q:v", "3", file});
        return status == 0 ? file : std::string();
    }();
    return video;
}

void BM_AviToGif(benchmark::State& state) {
    if (TestVideo().empty()) return state.SkipWithError("ffmpeg missing");
    TempDir out;
    for (auto _ : state) {
        ConversionControl control;
        if (!ConvertAviToGif(TestVideo(), out.File("out.gif"), control).Succeeded())
            return state.SkipWithError("conversion failed");
    }
    state.counters["gif_frames_per_s"] =
        benchmark::Counter(500.0 * double(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_AviToGif)->Unit(benchmark::kMillisecond)->Iterations(2)->UseRealTime();

// ffmpeg -i in.avi out.gif, the whole process: every frame, its default palette.
void BM_AviToGifFfmpeg(benchmark::State& state) {
    if (TestVideo().empty()) return state.SkipWithError("ffmpeg missing");
    TempDir out;
    for (auto _ : state)
        if (RunProgram({"ffmpeg", "-v", "error", "-y", "-i", TestVideo(), out.File("out.gif")}) !=
            0)
            return state.SkipWithError("ffmpeg failed");
}
BENCHMARK(BM_AviToGifFfmpeg)->Unit(benchmark::kMillisecond)->Iterations(2)->UseRealTime();

void BM_AviCodecList(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(ListAviCodecs(320, 240));
}
BENCHMARK(BM_AviCodecList)->Unit(benchmark::kMillisecond)->UseRealTime();

// From the start of "AVI to GIF" to its report of the first GIF frame; cancelled there.
void BM_AviToGifFirstProgress(benchmark::State& state) {
    if (TestVideo().empty()) return state.SkipWithError("ffmpeg missing");
    TempDir out;
    for (auto _ : state) {
        ConversionControl* self = nullptr;
        ConversionControl control([&](int done, int) {
            if (done >= 1) self->Cancel();
        });
        self = &control;
        ConvertAviToGif(TestVideo(), out.File("out.gif"), control);
    }
}
BENCHMARK(BM_AviToGifFirstProgress)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
