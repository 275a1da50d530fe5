// Image core: the byte stream's small reads that every reader does byte by byte, the raster to
// display bitmap conversions (expected at memory-copy speed), and the per-pixel accessors.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "core/bitmap32.h"
#include "core/pixel_buffer.h"
#include "core/qbitmap.h"
#include "core/qfile.h"

namespace {

// 16 << 20 is 16,777,216 bytes, which divides by 2 and by 4, so the word and doubleword loops
// below read the whole stream with nothing left over. SetBytesProcessed relies on that.
constexpr std::int64_t kStreamBytes = std::int64_t(16) << 20;
// 4000 x 3000 is 12,000,000 pixels, and the byte counts below take 4 bytes per pixel: 48,000,000
// bytes per copy or conversion.
constexpr int kPictureWidth = 4000, kPictureHeight = 3000;
// The accessor loops touch 2000 x 2000 = 4,000,000 pixels per iteration, which is the item count
// they report.
constexpr int kAccessorSide = 2000;

// A linear congruential generator with a fixed seed, so every run gets the same bytes. Only the
// top byte of each state is kept, because the low bits of a power-of-two modulus generator repeat
// with short periods.
ByteArr NoiseBytes(std::int64_t count) {
    ByteArr bytes(static_cast<std::size_t>(count));
    std::uint32_t state = 0x12345678u;
    for (std::uint8_t& byte : bytes) {
        state = state * 1664525u + 1013904223u;
        byte = static_cast<std::uint8_t>(state >> 24);
    }
    return bytes;
}

// Lines of the length and shape of a text picture header or a CSV pixel row.
ByteArr TextLines(std::int64_t count) {
    ByteArr bytes;
    // Whole lines are appended until the size reaches count, so the result overshoots by up to one
    // line of about fifty bytes. The extra 64 leaves room for that last line.
    bytes.reserve(static_cast<std::size_t>(count) + 64);
    for (int line = 0; std::int64_t(bytes.size()) < count; ++line) {
        const std::string text =
            std::to_string(line) + ",128,64,255,17,3,200,99,1024,768,end of line\r\n";
        bytes.insert(bytes.end(), text.begin(), text.end());
    }
    return bytes;
}

TQBitmap NoisePicture(int width, int height) {
    TQBitmap raster(width, height);
    // Pixel count times 4 bytes fills every byte of the raster with noise, alpha included.
    const ByteArr bytes = NoiseBytes(std::int64_t(raster.PixelCount()) * 4);
    std::memcpy(raster.Bits(), bytes.data(), bytes.size());
    return raster;
}

void BM_QFileReadByte(benchmark::State& state) {
    TQFile stream(NoiseBytes(kStreamBytes));
    for (auto _ : state) {
        // Rewinding each iteration makes every pass read the same 16 MiB. The sum goes to
        // DoNotOptimize so the reads cannot be dropped.
        stream.Seek(0);
        std::uint32_t sum = 0;
        for (std::int64_t i = 0; i < kStreamBytes; ++i) sum += stream.ReadByte();
        benchmark::DoNotOptimize(sum);
    }
    state.SetBytesProcessed(state.iterations() * kStreamBytes);
}
BENCHMARK(BM_QFileReadByte)->Unit(benchmark::kMillisecond);

void BM_QFileReadWord(benchmark::State& state) {
    TQFile stream(NoiseBytes(kStreamBytes));
    for (auto _ : state) {
        stream.Seek(0);
        std::uint32_t sum = 0;
        // Each ReadWord consumes two bytes, so 8,388,608 calls cover the stream once.
        for (std::int64_t i = 0; i < kStreamBytes / 2; ++i) sum += stream.ReadWord();
        benchmark::DoNotOptimize(sum);
    }
    state.SetBytesProcessed(state.iterations() * kStreamBytes);
}
BENCHMARK(BM_QFileReadWord)->Unit(benchmark::kMillisecond);

void BM_QFileReadDWordBE(benchmark::State& state) {
    TQFile stream(NoiseBytes(kStreamBytes));
    for (auto _ : state) {
        stream.Seek(0);
        std::uint32_t sum = 0;
        // Four bytes per call: 4,194,304 calls.
        for (std::int64_t i = 0; i < kStreamBytes / 4; ++i) sum += stream.ReadDWordBE();
        benchmark::DoNotOptimize(sum);
    }
    state.SetBytesProcessed(state.iterations() * kStreamBytes);
}
BENCHMARK(BM_QFileReadDWordBE)->Unit(benchmark::kMillisecond);

void BM_QFileReadLine(benchmark::State& state) {
    const ByteArr text = TextLines(kStreamBytes);
    // The real size of the text, not kStreamBytes, because TextLines overshoots the count it is
    // given.
    const std::int64_t size = std::int64_t(text.size());
    TQFile stream(text);
    for (auto _ : state) {
        stream.Seek(0);
        std::size_t length = 0;
        while (!stream.Eof()) length += stream.ReadLine(4096).size();
        benchmark::DoNotOptimize(length);
    }
    state.SetBytesProcessed(state.iterations() * size);
}
BENCHMARK(BM_QFileReadLine)->Unit(benchmark::kMillisecond);

// The yardstick for the conversions: one block copy of a 4000 x 3000 picture into memory
// that is already mapped.
void BM_PictureMemcpy(benchmark::State& state) {
    const TQBitmap raster = NoisePicture(kPictureWidth, kPictureHeight);
    // The target is allocated once outside the loop, so after the first pass its pages are already
    // mapped and only the copy is timed.
    std::vector<TPixel> target(raster.PixelCount());
    const std::size_t bytes = raster.PixelCount() * sizeof(TPixel);
    for (auto _ : state) {
        std::memcpy(target.data(), raster.Bits(), bytes);
        benchmark::DoNotOptimize(target.data());
        // ClobberMemory makes the compiler treat the copied memory as observed, so the memcpy
        // cannot be removed.
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * std::int64_t(bytes));
}
BENCHMARK(BM_PictureMemcpy)->Unit(benchmark::kMillisecond);

// The same copy into a freshly allocated buffer, as a conversion that returns a new bitmap must
// do: the difference to the copy above is what the system charges for handing out new pages.
void BM_PictureMemcpyFreshBuffer(benchmark::State& state) {
    const TQBitmap raster = NoisePicture(kPictureWidth, kPictureHeight);
    const std::size_t bytes = raster.PixelCount() * sizeof(TPixel);
    for (auto _ : state) {
        // A new buffer per iteration, released at the end of it, so each pass pays for fresh
        // pages.
        PixelBuffer target(kPictureWidth, kPictureHeight);
        std::memcpy(target.Bits(), raster.Bits(), bytes);
        benchmark::DoNotOptimize(target.Bits());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * std::int64_t(bytes));
}
BENCHMARK(BM_PictureMemcpyFreshBuffer)->Unit(benchmark::kMillisecond);

void BM_QBitmapToBitmap32(benchmark::State& state) {
    const TQBitmap raster = NoisePicture(kPictureWidth, kPictureHeight);
    for (auto _ : state) {
        // Returns a new bitmap each pass, so this compares against the fresh-buffer copy rather
        // than the plain one.
        TBitmap32 bitmap = QBitmapToBitmap32(raster);
        benchmark::DoNotOptimize(bitmap.Bits());
    }
    state.SetBytesProcessed(state.iterations() * std::int64_t(raster.PixelCount() * 4));
}
BENCHMARK(BM_QBitmapToBitmap32)->Unit(benchmark::kMillisecond);

void BM_Bitmap32ToQBitmap(benchmark::State& state) {
    // The source is converted once before timing; only the conversion back is measured.
    const TBitmap32 bitmap = QBitmapToBitmap32(NoisePicture(kPictureWidth, kPictureHeight));
    for (auto _ : state) {
        TQBitmap raster = Bitmap32ToQBitmap(bitmap);
        benchmark::DoNotOptimize(raster.Bits());
    }
    state.SetBytesProcessed(state.iterations() * std::int64_t(bitmap.PixelCount() * 4));
}
BENCHMARK(BM_Bitmap32ToQBitmap)->Unit(benchmark::kMillisecond);

void BM_CopyBitmap32ToQBitmap(benchmark::State& state) {
    const TBitmap32 bitmap = QBitmapToBitmap32(NoisePicture(kPictureWidth, kPictureHeight));
    // Unlike Bitmap32ToQBitmap above, the target outlives the iterations and is written into by
    // CopyBitmap32ToQBitmap.
    TQBitmap raster;
    for (auto _ : state) {
        CopyBitmap32ToQBitmap(bitmap, raster);
        benchmark::DoNotOptimize(raster.Bits());
    }
    state.SetBytesProcessed(state.iterations() * std::int64_t(bitmap.PixelCount() * 4));
}
BENCHMARK(BM_CopyBitmap32ToQBitmap)->Unit(benchmark::kMillisecond);

void BM_QBitmapSetPixelFast(benchmark::State& state) {
    TQBitmap raster(kAccessorSide, kAccessorSide);
    for (auto _ : state) {
        for (int y = 0; y < kAccessorSide; ++y)
            for (int x = 0; x < kAccessorSide; ++x)
                raster.SetPixelFast(x, y, TPixel(x ^ y) | kOpaqueBlack);
        benchmark::DoNotOptimize(raster.Bits());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * kAccessorSide * kAccessorSide);
}
BENCHMARK(BM_QBitmapSetPixelFast)->Unit(benchmark::kMillisecond);

void BM_QBitmapGetPixel(benchmark::State& state) {
    const TQBitmap raster = NoisePicture(kAccessorSide, kAccessorSide);
    for (auto _ : state) {
        std::uint32_t sum = 0;
        for (int y = 0; y < kAccessorSide; ++y)
            for (int x = 0; x < kAccessorSide; ++x) sum += raster.GetPixel(x, y);
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * kAccessorSide * kAccessorSide);
}
BENCHMARK(BM_QBitmapGetPixel)->Unit(benchmark::kMillisecond);

// Scalers read with clamping around every source pixel.
void BM_QBitmapGetPixelClamped(benchmark::State& state) {
    const TQBitmap raster = NoisePicture(kAccessorSide, kAccessorSide);
    for (auto _ : state) {
        std::uint32_t sum = 0;
        // Starting at -1 puts the first row and column outside the picture so clamping is
        // exercised. Stopping at side - 1 keeps exactly 2000 x 2000 reads, matching the item
        // count.
        for (int y = -1; y < kAccessorSide - 1; ++y)
            for (int x = -1; x < kAccessorSide - 1; ++x) sum += raster.GetPixelClamped(x, y);
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * kAccessorSide * kAccessorSide);
}
BENCHMARK(BM_QBitmapGetPixelClamped)->Unit(benchmark::kMillisecond);

}  // namespace
