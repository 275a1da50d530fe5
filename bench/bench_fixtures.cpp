/*
 * Helpers shared by the benches: random bytes and bitmaps that come out the same for the same
 * seed, fixture pictures written by running ImageMagick's convert, and two timing loops, one
 * around ReadImage and one around a whole convert process. Fixture files go into one temporary
 * folder made on first use and kept for the run, while BenchImageMagickOnPpm writes into a folder
 * of its own on each call.
 */
#include "bench/bench_fixtures.h"

#include <QCoreApplication>
#include <algorithm>
#include <chrono>
#include <random>

#include "core/file_names.h"
#include "core/pixel.h"
#include "readers/read_image.h"
#include "tests/support/peer_tools.h"
#include "tests/support/temp_dir.h"

namespace {
const TempDir& Folder() {
    // Made on the first call and shared by every fixture of the run.
    static TempDir folder;
    return folder;
}
}  // namespace

TBitmap32 OpaqueNoiseBitmap(int width, int height, std::uint32_t seed) {
    TBitmap32 bitmap(width, height);
    std::uint32_t state = seed;
    for (std::size_t i = 0; i < bitmap.PixelCount(); ++i) {
        // A linear congruential step; the unsigned arithmetic wraps modulo 2^32.
        state = state * 1664525u + 1013904223u;
        // Forcing the top byte to FF keeps every pixel opaque whatever the step gives.
        bitmap.Bits()[i] = state | 0xFF000000u;
    }
    return bitmap;
}

std::string PlasmaFixture(const std::string& name, const std::vector<std::string>& options) {
    const std::string path = Folder().File(name);
    std::vector<std::string> command = {"convert",   "-seed",   "1",      "-size",
                                        "2000x2000", "plasma:", "-depth", "8"};
    command.insert(command.end(), options.begin(), options.end());
    command.push_back(path);
    // An empty path on any failure of convert; BenchReadImage takes that as its skip signal.
    return RunProgram(command) == 0 ? path : std::string();
}

void BenchReadImage(benchmark::State& state, const std::string& file) {
    if (file.empty()) {
        state.SkipWithError("ImageMagick is needed to write the fixture");
        return;
    }
    // The file size is read once, outside the timed loop.
    const std::int64_t fileBytes = ImageFileSize(file);
    std::int64_t pixels = 0;
    for (auto _ : state) {
        TQBitmap image;
        if (ReadImage(file, "", image) != kReadOk) state.SkipWithError("decode failed");
        // Pixels of the last decode; with the iteration count it gives the items processed.
        pixels = std::int64_t(image.PixelCount());
        benchmark::DoNotOptimize(image.Bits());
    }
    state.SetItemsProcessed(state.iterations() * pixels);
    state.SetBytesProcessed(state.iterations() * fileBytes);
}

QCoreApplication& Application() {
    static int argc = 1;
    // Static storage, because QCoreApplication keeps the argc reference and argv for as long as it
    // lives.
    static char name[] = "kez_bench";
    static char* argv[] = {name, nullptr};
    static QCoreApplication application(argc, argv);
    return application;
}

void BenchImageMagickOnPpm(benchmark::State& state, int width, int height, const TPixel* pixels,
                           const std::vector<std::string>& operation) {
    if (!HaveProgram("convert")) {
        state.SkipWithError("ImageMagick's convert is not installed");
        return;
    }
    TempDir folder;
    const std::size_t count = std::size_t(width) * std::size_t(height);
    // For a 2 x 1 picture the header is "P6\n2 1\n255\n", followed by 6 bytes of red, green and
    // blue.
    std::string bytes = "P6\n" + std::to_string(width) + " " + std::to_string(height) + "\n255\n";
    bytes.reserve(bytes.size() + count * 3);
    for (std::size_t i = 0; i < count; ++i) {
        const TPixel p = pixels[i];
        bytes += char(RedOf(p)), bytes += char(GreenOf(p)), bytes += char(BlueOf(p));
    }
    folder.Write("in.ppm", bytes);
    std::vector<std::string> command = {"convert", folder.File("in.ppm")};
    command.insert(command.end(), operation.begin(), operation.end());
    command.push_back(folder.File("out.ppm"));
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        if (RunProgram(command) != 0) {
            state.SkipWithError("convert failed");
            return;
        }
        // Each iteration reports the wall time of the whole convert run, process start included.
        state.SetIterationTime(
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
    state.SetItemsProcessed(state.iterations() * std::int64_t(count));
}

std::vector<std::uint8_t> RandomBytes(std::size_t count, std::uint32_t seed) {
    std::mt19937 random(seed);
    std::vector<std::uint8_t> bytes(count);
    for (std::uint8_t& byte : bytes) byte = std::uint8_t(random());
    return bytes;
}

std::vector<std::uint8_t> Headed(std::size_t size, const std::vector<std::uint8_t>& head,
                                 std::uint32_t seed) {
    std::vector<std::uint8_t> bytes = RandomBytes(size, seed);
    // A head longer than the file is cut: a size of 2 with a 4-byte head keeps its first 2 bytes.
    std::copy(head.begin(), head.begin() + std::ptrdiff_t(std::min(head.size(), size)),
              bytes.begin());
    return bytes;
}
