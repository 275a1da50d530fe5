// Error diffusion: each kernel is a row of data (its taps, its divisor, the pixels it visits and
// the pixels allowed to spread error), and one step, DiffuseError, spreads a pixel's error for
// a kernel. The binary dithers below, the gray-level dithers and the high-colour reduction all
// go through that step. The kernels are compile-time data so that the step is built once per
// kernel with its offsets and weights as constants.
#pragma once

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <span>
#include <utility>

#include "core/qbitmap.h"

struct DiffusionTap {
    int dx, dy;  // from the pixel whose error is spread; dy >= 0, and dx > 0 when dy == 0
    int weight;
};

// A rectangle given by its distance from each edge of the picture: left <= x <= width-1-right,
// top <= y <= height-1-bottom.
struct EdgeMargins {
    int left, top, right, bottom;

    constexpr bool Contains(int x, int y, int width, int height) const {
        return x >= left && x <= width - 1 - right && y >= top && y <= height - 1 - bottom;
    }
};

struct DiffusionKernel {
    const char* name;
    int divisor;
    std::span<const DiffusionTap> taps;
    // The pixels the binary operation thresholds in its diffusing pass.
    EdgeMargins visited;
    // Only pixels inside this rectangle spread their error (the others are still thresholded);
    // it keeps every tap inside the picture. Its top is never limited.
    EdgeMargins spreading;
};

namespace diffusion_taps {
inline constexpr DiffusionTap kFloydSteinberg[] = {{1, 0, 7}, {-1, 1, 3}, {0, 1, 5}, {1, 1, 1}};
inline constexpr DiffusionTap kBurkes[] = {{1, 0, 8}, {2, 0, 4}, {-2, 1, 2}, {-1, 1, 4},
                                           {0, 1, 8}, {1, 1, 4}, {2, 1, 2}};
inline constexpr DiffusionTap kFan[] = {{1, 0, 7}, {-2, 1, 1}, {-1, 1, 3}, {0, 1, 5}};
inline constexpr DiffusionTap kJarvis[] = {{1, 0, 7},  {2, 0, 5}, {-2, 1, 3}, {-1, 1, 5},
                                           {0, 1, 7},  {1, 1, 5}, {2, 1, 3},  {-2, 2, 1},
                                           {-1, 2, 3}, {0, 2, 5}, {1, 2, 3},  {2, 2, 1}};
inline constexpr DiffusionTap kStucki[] = {{1, 0, 8},  {2, 0, 4}, {-2, 1, 2}, {-1, 1, 4},
                                           {0, 1, 8},  {1, 1, 4}, {2, 1, 2},  {-2, 2, 1},
                                           {-1, 2, 2}, {0, 2, 4}, {1, 2, 2},  {2, 2, 1}};
// Six eighths: a quarter of the error is dropped on purpose, which keeps highlights and
// shadows clean.
inline constexpr DiffusionTap kAtkinson[] = {{1, 0, 1}, {2, 0, 1}, {-1, 1, 1},
                                             {0, 1, 1}, {1, 1, 1}, {0, 2, 1}};
inline constexpr DiffusionTap kSierra2[] = {{1, 0, 4}, {2, 0, 3}, {-2, 1, 1}, {-1, 1, 2},
                                            {0, 1, 3}, {1, 1, 2}, {2, 1, 1}};
inline constexpr DiffusionTap kSierra2_4a[] = {{1, 0, 2}, {-1, 1, 1}, {0, 1, 1}};
inline constexpr DiffusionTap kSierra3[] = {{1, 0, 5}, {2, 0, 3}, {-2, 1, 2}, {-1, 1, 4},
                                            {0, 1, 5}, {1, 1, 4}, {2, 1, 2},  {-1, 2, 2},
                                            {0, 2, 3}, {1, 2, 2}};
inline constexpr DiffusionTap kShiauFan4[] = {{1, 0, 4}, {-2, 1, 1}, {-1, 1, 1}, {0, 1, 2}};
inline constexpr DiffusionTap kShiauFan5[] = {
    {1, 0, 8}, {-3, 1, 1}, {-2, 1, 1}, {-1, 1, 2}, {0, 1, 4}};

// Most kernels visit all but two columns on each side and one row at the top and the bottom.
inline constexpr EdgeMargins kInnerArea{2, 1, 2, 1};
}  // namespace diffusion_taps

// Name, divisor, taps, visited area, spreading area.
inline constexpr DiffusionKernel kFloydSteinbergKernel{
    "FloydSteinberg", 16, diffusion_taps::kFloydSteinberg, {1, 1, 1, 1}, {1, 0, 1, 1}};
inline constexpr DiffusionKernel kBurkesKernel{
    "Burkes", 32, diffusion_taps::kBurkes, diffusion_taps::kInnerArea, {2, 0, 2, 1}};
// Fan reaches one column to the right, yet stops spreading two columns from the right edge.
inline constexpr DiffusionKernel kFanKernel{
    "Fan", 16, diffusion_taps::kFan, diffusion_taps::kInnerArea, {2, 0, 2, 1}};
inline constexpr DiffusionKernel kJarvisKernel{
    "Jarvis", 48, diffusion_taps::kJarvis, {0, 0, 0, 0}, {2, 0, 2, 2}};
inline constexpr DiffusionKernel kStuckiKernel{
    "Stucki", 42, diffusion_taps::kStucki, {0, 0, 0, 0}, {2, 0, 2, 2}};
inline constexpr DiffusionKernel kAtkinsonKernel{
    "Atkinson", 8, diffusion_taps::kAtkinson, diffusion_taps::kInnerArea, {1, 0, 2, 2}};
inline constexpr DiffusionKernel kSierra2Kernel{
    "Sierra2", 16, diffusion_taps::kSierra2, diffusion_taps::kInnerArea, {2, 0, 2, 1}};
inline constexpr DiffusionKernel kSierra2_4aKernel{
    "Sierra2_4a", 4, diffusion_taps::kSierra2_4a, diffusion_taps::kInnerArea, {1, 0, 1, 1}};
inline constexpr DiffusionKernel kSierra3Kernel{
    "Sierra3", 32, diffusion_taps::kSierra3, diffusion_taps::kInnerArea, {2, 0, 2, 2}};
inline constexpr DiffusionKernel kShiauFan4Kernel{
    "ShiauFan4", 8, diffusion_taps::kShiauFan4, diffusion_taps::kInnerArea, {2, 0, 1, 1}};
inline constexpr DiffusionKernel kShiauFan5Kernel{
    "ShiauFan5", 16, diffusion_taps::kShiauFan5, diffusion_taps::kInnerArea, {3, 0, 1, 1}};

// Which byte of a pixel a step works on, as its bit position in the pixel value.
enum class Channel : int { Blue = 0, Green = 8, Red = 16 };

// The position of a channel's byte within a pixel in memory. The diffusing loops address the
// working channel byte by byte: a byte written by one pixel's spread is then read back by the
// next pixel as a byte, which the processor forwards at once, where a whole-pixel read of a
// freshly written byte would wait for the store to complete.
constexpr int ByteOf(Channel channel) {
    return std::endian::native == std::endian::little ? static_cast<int>(channel) / 8
                                                      : 3 - static_cast<int>(channel) / 8;
}

// floor(numerator / divisor) for the numerators a byte error times a weight can give
// (|numerator| <= 255 * 8): shifted to be non-negative first, so the division by the constant
// divisor compiles to a multiplication and rounds toward minus infinity.
template <int Divisor>
constexpr int FloorDivide(int numerator) {
    constexpr int bias = 2048;
    return (numerator + bias * Divisor) / Divisor - bias;
}

// The rules the step relies on: taps only reach pixels not yet visited, the spreading area
// keeps every tap inside the picture, and FloorDivide covers every share.
constexpr bool KeepsTapsInside(const DiffusionKernel& kernel) {
    for (const DiffusionTap& tap : kernel.taps) {
        if (tap.dy < 0 || (tap.dy == 0 && tap.dx <= 0)) return false;
        if (-tap.dx > kernel.spreading.left || tap.dx > kernel.spreading.right ||
            tap.dy > kernel.spreading.bottom)
            return false;
        if (tap.weight * 255 > 2048 * kernel.divisor) return false;
    }
    return kernel.spreading.top == 0;
}

// The step: adds floor(error * weight / divisor) to the channel byte of every tap, each add
// saturating to 0..255. That equals the saturating truncation of byte + error * weight /
// divisor computed exactly (no rounding anywhere). `channelByte` is the spreading pixel's byte
// of the channel and `rowBytes` the distance between rows; the caller has checked the guard.
template <const DiffusionKernel& Kernel>
inline void DiffuseError(std::uint8_t* channelByte, std::ptrdiff_t rowBytes, int error) {
    static_assert(KeepsTapsInside(Kernel));
    [&]<std::size_t... T>(std::index_sequence<T...>) {
        (
            [&] {
                constexpr DiffusionTap tap = Kernel.taps[T];
                std::uint8_t& target =
                    channelByte[tap.dy * rowBytes + tap.dx * std::ptrdiff_t(sizeof(TPixel))];
                const int share = FloorDivide<Kernel.divisor>(error * tap.weight);
                target = static_cast<std::uint8_t>(std::clamp(target + share, 0, 255));
            }(),
            ...);
    }
    (std::make_index_sequence<Kernel.taps.size()>());
}

// One diffusing pass over `area` of a picture, row by row and left to right, on one channel:
// at each pixel settle(pixelBytes, value) writes the pixel's final bytes for the working
// `value` (0..255) of the channel and returns the level the channel settled on; value - level
// is then spread with the kernel when the pixel passes the kernel's guard.
template <const DiffusionKernel& Kernel, typename Settle>
void DiffusionPass(TQBitmap& bitmap, Channel channel, const EdgeMargins& area, Settle settle) {
    const int width = bitmap.Width(), height = bitmap.Height();
    const std::ptrdiff_t rowBytes = std::ptrdiff_t(width) * std::ptrdiff_t(sizeof(TPixel));
    const int byte = ByteOf(channel);
    constexpr EdgeMargins spreading = Kernel.spreading;
    for (int y = area.top; y <= height - 1 - area.bottom; ++y) {
        std::uint8_t* const row = reinterpret_cast<std::uint8_t*>(bitmap.ScanLine(y));
        const bool rowSpreads = y <= height - 1 - spreading.bottom;
        for (int x = area.left; x <= width - 1 - area.right; ++x) {
            std::uint8_t* const pixel = row + std::ptrdiff_t(x) * std::ptrdiff_t(sizeof(TPixel));
            const int value = pixel[byte];
            const int error = value - settle(pixel, value);
            if (error != 0 && rowSpreads && x >= spreading.left && x <= width - 1 - spreading.right)
                DiffuseError<Kernel>(pixel + byte, rowBytes, error);
        }
    }
}

// Black and white by error diffusion: ToGray, then every pixel of the kernel's visited area,
// row by row and left to right, becomes white when its working gray is 128 or more, else
// black, and spreads the difference with the kernel. The pixels outside the visited area are
// then thresholded the same way (with the error they received) but spread nothing, so that the
// whole picture is black and white. Alpha is kept.
void DitherFloydSteinberg(TQBitmap& bitmap);
void DitherBurkes(TQBitmap& bitmap);
void DitherFan(TQBitmap& bitmap);
void DitherJarvis(TQBitmap& bitmap);
void DitherStucki(TQBitmap& bitmap);
void DitherAtkinson(TQBitmap& bitmap);
void DitherSierra2(TQBitmap& bitmap);
void DitherSierra2_4a(TQBitmap& bitmap);
void DitherSierra3(TQBitmap& bitmap);
void DitherShiauFan4(TQBitmap& bitmap);
void DitherShiauFan5(TQBitmap& bitmap);

// Every binary error-diffusion operation with its kernel, for code and tests that treat them
// alike.
struct BinaryDither {
    const DiffusionKernel* kernel;
    void (*operation)(TQBitmap&);
};
std::span<const BinaryDither> AllBinaryDithers();
