// Amiga interchange pictures through ReadImage (file checks, load, dispatch, decode): a
// five-plane 320 x 256 screen, where files per second matter, and a 4000 x 3000 24-plane
// picture, where pixels per second do. Both ByteRun1-packed, row by row, as paint programs
// write them.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "readers/read_image.h"
#include "tests/readers/amiga/iff_fixtures.h"
#include "tests/support/temp_dir.h"

namespace {

using namespace iff_fixtures;

const TempDir& Folder() {
    static TempDir folder;
    return folder;
}

// An ILBM whose pixel values come from `value`, each plane row packed on its own.
Bytes PackedIlbm(int width, int height, int planes,
                 const std::function<std::uint32_t(int x, int y)>& value) {
    const std::size_t rowBytes = PlaneRowBytes(width);
    Bytes body, planeRow(rowBytes);
    for (int y = 0; y < height; ++y) {
        for (int p = 0; p < planes; ++p) {
            std::fill(planeRow.begin(), planeRow.end(), 0);
            for (int x = 0; x < width; ++x)
                if ((value(x, y) >> p) & 1) planeRow[std::size_t(x / 8)] |= 0x80 >> (x % 8);
            const Bytes packed = PackByteRun1(planeRow);
            body.insert(body.end(), packed.begin(), packed.end());
        }
    }
    Bytes map;
    for (int i = 0; i < 3 * (1 << std::min(planes, 8)); ++i) map.push_back(std::uint8_t(i * 5));
    return Form("ILBM", {Bmhd(width, height, planes, 1), Chunk("CMAP", map), Chunk("BODY", body)});
}

// A drawn screen: bands and blocks of the 32 colours, with a speckled area.
Bytes Screen() {
    std::mt19937 random(3);
    return PackedIlbm(320, 256, 5, [&](int x, int y) -> std::uint32_t {
        if (y > 160 && x < 120) return random() & 31;
        return std::uint32_t((x / 24 + y / 16) & 31);
    });
}

// Smooth true colour: red across, green down, blue along the diagonal.
Bytes TrueColourPicture() {
    return PackedIlbm(4000, 3000, 24, [](int x, int y) {
        return std::uint32_t(x * 255 / 3999) | std::uint32_t(y * 255 / 2999) << 8 |
               std::uint32_t((x + y) * 255 / 6998) << 16;
    });
}

void BenchFile(benchmark::State& state, const std::string& file) {
    std::int64_t pixels = 0;
    for (auto _ : state) {
        TQBitmap image;
        if (ReadImage(file, "", image) != kReadOk) {
            state.SkipWithError("decode failed");
            break;
        }
        pixels = std::int64_t(image.PixelCount());
        benchmark::DoNotOptimize(image.Bits());
    }
    state.SetItemsProcessed(state.iterations() * pixels);
    state.counters["files/s"] =
        benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
}

void BM_ReadIlbmScreenPacked(benchmark::State& state) {
    static const std::string file = Folder().Write("screen.iff", Screen());
    BenchFile(state, file);
}
void BM_ReadIlbm24PlanesPacked(benchmark::State& state) {
    static const std::string file = Folder().Write("picture.ilbm", TrueColourPicture());
    BenchFile(state, file);
}

}  // namespace

BENCHMARK(BM_ReadIlbmScreenPacked)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ReadIlbm24PlanesPacked)->Unit(benchmark::kMillisecond);
