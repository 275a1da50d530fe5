// Workstation, scientific and application pictures through ReadImage (file checks, load,
// dispatch, decode): a 2000 x 2000 Photoshop picture packed with PackBits, a 2048 x 2048 DXT1
// surface, and small fixed-layout files, for which the rate that matters is files per second.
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

const TempDir& Folder() {
    static TempDir folder;
    return folder;
}

Bytes Join(Bytes a, const Bytes& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

Bytes Little32(std::uint32_t value) {
    return {std::uint8_t(value), std::uint8_t(value >> 8), std::uint8_t(value >> 16),
            std::uint8_t(value >> 24)};
}

Bytes Big32(std::uint32_t value) {
    return {std::uint8_t(value >> 24), std::uint8_t(value >> 16), std::uint8_t(value >> 8),
            std::uint8_t(value)};
}

void BenchFile(benchmark::State& state, const std::string& file) {
    for (auto _ : state) {
        TQBitmap image;
        if (ReadImage(file, "", image) != kReadOk) {
            state.SkipWithError("decode failed");
            break;
        }
        benchmark::DoNotOptimize(image.Bits());
    }
    state.counters["files/s"] =
        benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
}

Bytes Big16(unsigned value) {
    return {std::uint8_t(value >> 8), std::uint8_t(value)};
}

// 2000 x 2000 RGB packed with PackBits, as drawn pictures are: each row of each channel holds
// half its pixels in runs of 100 and half as copied bytes. About 6 MB.
Bytes PackedPsd() {
    constexpr int kSide = 2000;
    Bytes row;
    const Bytes noise = RandomBytes(kSide / 2, 6);
    for (int part = 0; part < 10; ++part) {
        row = Join(row, {std::uint8_t(257 - 100), std::uint8_t(part * 20)});
        row.push_back(99);
        row = Join(row, Bytes(noise.begin() + part * 100, noise.begin() + part * 100 + 100));
    }
    Bytes file = Join({'8', 'B', 'P', 'S', 0, 1, 0, 0, 0, 0, 0, 0, 0, 3}, Big32(kSide));
    file = Join(Join(Join(file, Big32(kSide)), Big16(8)), Big16(3));
    file = Join(Join(Join(Join(file, Big32(0)), Big32(0)), Big32(0)), Big16(1));
    for (int i = 0; i < 3 * kSide; ++i) file = Join(file, Big16(unsigned(row.size())));
    file.reserve(file.size() + row.size() * 3 * kSide);
    for (int i = 0; i < 3 * kSide; ++i) file.insert(file.end(), row.begin(), row.end());
    return file;
}

void BM_ReadPsdRgbPacked(benchmark::State& state) {
    static const std::string file = Folder().Write("picture.psd", PackedPsd());
    BenchReadImage(state, file);
}

// 2048 x 2048 of random blocks: 2 MB.
void BM_ReadDdsDxt1(benchmark::State& state) {
    static const std::string file = [] {
        Bytes header = Join(Join(Join({'D', 'D', 'S', ' '}, Little32(124)), Little32(0x1007)),
                            Join(Little32(2048), Little32(2048)));
        header.resize(80, 0);
        header = Join(Join(header, Little32(4)), {'D', 'X', 'T', '1'});
        header.resize(128, 0);
        return Folder().Write("surface.dds", Join(header, RandomBytes(2048 * 2048 / 2, 1)));
    }();
    BenchReadImage(state, file);
}

// 64 x 48 pictures of 256 colours, 3.8 KB.
void BM_ReadBob(benchmark::State& state) {
    static const std::string file =
        Folder().Write("picture.bob", Join({64, 0, 48, 0}, RandomBytes(768 + 64 * 48, 2)));
    BenchFile(state, file);
}
// 48 x 32 pictures of four bytes a pixel, 6 KB.
void BM_ReadAvs(benchmark::State& state) {
    static const std::string file = Folder().Write(
        "picture.avs", Join(Join(Big32(48), Big32(32)), RandomBytes(48 * 32 * 4, 3)));
    BenchFile(state, file);
}
// 64 x 32 colour planes after the 1 KB header.
void BM_ReadViff(benchmark::State& state) {
    static const std::string file = [] {
        Bytes header = {0xAB, 0x01, 1, 3, 2};
        header.resize(520, 0);
        header = Join(Join(header, Big32(64)), Big32(32));
        header.resize(560, 0);
        header = Join(header, Big32(3));  // bands
        header.resize(1024, 0);
        return Folder().Write("picture.viff", Join(header, RandomBytes(64 * 32 * 3, 4)));
    }();
    BenchFile(state, file);
}
// 320 x 200 of one bit a pixel after the 32-byte header.
void BM_ReadMsp(benchmark::State& state) {
    static const std::string file = [] {
        Bytes header = {'D', 'a', 'n', 'M', 0x40, 0x01, 200, 0};
        header.resize(32, 0);
        return Folder().Write("picture.msp", Join(header, RandomBytes(40 * 200, 5)));
    }();
    BenchFile(state, file);
}

}  // namespace

BENCHMARK(BM_ReadPsdRgbPacked)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadDdsDxt1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadBob);
BENCHMARK(BM_ReadAvs);
BENCHMARK(BM_ReadViff);
BENCHMARK(BM_ReadMsp);
