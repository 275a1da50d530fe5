// Atari 8-bit pictures through ReadImage (file checks, load, dispatch, decode), one bench per
// reader. The files are 0.2 to 17 KB, so the rate that matters is files per second.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "bench/bench_fixtures.h"
#include "readers/read_image.h"
#include "tests/support/temp_dir.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

// One temporary folder for the whole run, made on the first call.
const TempDir& Folder() {
    static TempDir folder;
    return folder;
}

// A "CPR" screen: half of it runs, half copies.
Bytes PackedCpr() {
    // Going by the total below, the 30 passes make up 7620 of the 7680 bytes, 254 per pass.
    Bytes file = {0x02};
    // A fixed seed, so the file is the same each run.
    const Bytes literal = RandomBytes(127, 7);
    for (int i = 0; i < 30; ++i) {
        file.push_back(0xFF);
        file.insert(file.end(), literal.begin(), literal.end());
        // The last byte is the pass number, so each pass's entry differs from the one before.
        file.insert(file.end(), {0x7F, std::uint8_t(i)});
    }
    file.insert(file.end(), {0x00, 0x00, 0x3C, 0x00});  // 60 more bytes: 7680 in all
    return file;
}

void BenchFile(benchmark::State& state, const std::string& file) {
    for (auto _ : state) {
        TQBitmap image;
        // SkipWithError does not end the loop by itself; the break does.
        if (ReadImage(file, "", image) != kReadOk) {
            state.SkipWithError("decode failed");
            break;
        }
        // Keeps the decoded pixels in use so the decode is not optimised away.
        benchmark::DoNotOptimize(image.Bits());
    }
    // kIsRate divides the iteration count by the elapsed time, giving files per second; no item or
    // byte counts are kept for files this small.
    state.counters["files/s"] =
        benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
}

void BM_ReadAtari8(benchmark::State& state, const std::string& name, const Bytes& bytes) {
    // The file is written before the timed loop, so writing it is never measured; each call of
    // this function writes it again under the same name.
    const std::string file = Folder().Write(name, bytes);
    BenchFile(state, file);
}

}  // namespace

// Each case has its own extension, byte count and seed; the bytes are built before the timing
// starts.
BENCHMARK_CAPTURE(BM_ReadAtari8, PLA, "x.pla", RandomBytes(241, 1))->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_ReadAtari8, MIS, "x.mis", RandomBytes(61, 2))->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_ReadAtari8, 4PL, "x.4pl", RandomBytes(964, 3))->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_ReadAtari8, 4MI, "x.4mi", RandomBytes(244, 4))->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_ReadAtari8, GR8, "x.gr8", RandomBytes(7682, 5))->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_ReadAtari8, DRG, "x.drg", RandomBytes(6400, 6))->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_ReadAtari8, FNT, "x.fnt", RandomBytes(1024, 7))->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_ReadAtari8, SXS, "x.sxs", RandomBytes(1030, 8))->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_ReadAtari8, KFX, "x.kfx", RandomBytes(420, 9))->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_ReadAtari8, MAX, "x.max", RandomBytes(6154, 10))
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_ReadAtari8, P41, "x.p41", RandomBytes(6155, 11))
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_ReadAtari8, SKP, "x.skp", RandomBytes(7680, 12))
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_ReadAtari8, CPR, "x.cpr", PackedCpr())->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_ReadAtari8, GR7, "x.gr7", RandomBytes(7684, 13))
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_ReadAtari8, MIC, "x.mic", RandomBytes(7684, 14))
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_ReadAtari8, BKG, "x.bkg", RandomBytes(3856, 15))
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_ReadAtari8, SHP, "x.shp", RandomBytes(4384, 16))
    ->Unit(benchmark::kMicrosecond);
// Headed sets the first bytes and keeps the rest random: here 157 and 96 lead 3072 bytes.
BENCHMARK_CAPTURE(BM_ReadAtari8, WND, "x.wnd", Headed(3072, {157, 96}, 17))
    ->Unit(benchmark::kMicrosecond);
// Six fixed leading bytes, then random ones up to 3845.
BENCHMARK_CAPTURE(BM_ReadAtari8, MGP, "x.mgp", Headed(3845, {0, 0, 0, 0, 0, 2}, 18))
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_ReadAtari8, GR9, "x.gr9", RandomBytes(7680, 19))
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_ReadAtari8, LUM, "x.lum", Headed(4766, {4}, 20))
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_ReadAtari8, G10, "x.g10", RandomBytes(7689, 21))
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_ReadAtari8, JGP, "x.jgp", RandomBytes(2054, 22))
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_ReadAtari8, INP, "x.inp", RandomBytes(16004, 23))
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_ReadAtari8, SHC, "x.shc", RandomBytes(17920, 24))
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_ReadAtari8, ALL, "x.all", RandomBytes(3037, 25))
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_ReadAtari8, MCH, "x.mch", RandomBytes(12000, 26))
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_ReadAtari8, AGP, "x.agp", Headed(7690, {10}, 27))
    ->Unit(benchmark::kMicrosecond);
// The two .hr cases differ in size, 16384 against 19200 bytes, and in case name, so each is
// reported on its own.
BENCHMARK_CAPTURE(BM_ReadAtari8, HRGrey, "x.hr", RandomBytes(16384, 28))
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_ReadAtari8, HRTwoColour, "x.hr", RandomBytes(19200, 29))
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_ReadAtari8, ART, "x.art", Headed(3206, {7}, 30))
    ->Unit(benchmark::kMicrosecond);
