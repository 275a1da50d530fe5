/*
 * Makes pictures black and white by error diffusion, with one entry point per kernel. Each entry
 * converts the picture to gray and runs one DiffusionPass on the red byte over the kernel's
 * visited area. It then thresholds the frame that pass skipped. AllBinaryDithers pairs each kernel
 * with its operation.
 */
#include "ops/dither/error_diffusion.h"

#include "ops/common/to_gray.h"

namespace {

// Byte offsets of the colour channels within a pixel in memory for the native byte order, so the
// settle step writes bytes directly.
constexpr int kRed = ByteOf(Channel::Red), kGreen = ByteOf(Channel::Green),
              kBlue = ByteOf(Channel::Blue);

// Writes black or white to red, green and blue and returns it; alpha is left alone.
int SettleBlackOrWhite(std::uint8_t* pixel, int gray) {
    // Uses the same 128 threshold as BlackOrWhite, so the visited area and the frame agree. A gray
    // of 200 settles on 255 and leaves an error of -55 to spread.
    const std::uint8_t out = gray >= 128 ? 255 : 0;
    pixel[kRed] = pixel[kGreen] = pixel[kBlue] = out;
    return out;
}

// Thresholds, without spreading anything, every pixel outside `area`.
void ThresholdOutside(TQBitmap& bitmap, const EdgeMargins& area) {
    const int width = bitmap.Width(), height = bitmap.Height();
    // innerFrom to innerTo are the visited columns. When the margins exceed the width, innerFrom >
    // innerTo and every row is thresholded whole.
    const int innerFrom = area.left, innerTo = width - 1 - area.right;
    for (int y = 0; y < height; ++y) {
        TPixel* row = bitmap.ScanLine(y);
        const bool rowVisited =
            y >= area.top && y <= height - 1 - area.bottom && innerFrom <= innerTo;
        for (int x = 0; x < width; ++x) {
            // Jumps over the visited run: with width 10 and margins of 2, innerFrom is 2 and
            // innerTo is 7, so x takes 0, 1, 8 and 9.
            if (rowVisited && x == innerFrom) x = innerTo + 1;
            // With a right margin of 0 the jump lands at width, past the last column.
            if (x < width) row[x] = BlackOrWhite(row[x]);
        }
    }
}

template <const DiffusionKernel& Kernel>
void DiffuseToBinary(TQBitmap& bitmap) {
    // Order matters here. The pass reads the gray that ToGray leaves in red, and the frame comes
    // last so that it is thresholded with the error spread into it.
    ToGray(bitmap);
    DiffusionPass<Kernel>(bitmap, Channel::Red, Kernel.visited, SettleBlackOrWhite);
    ThresholdOutside(bitmap, Kernel.visited);
}

}  // namespace

void DitherFloydSteinberg(TQBitmap& bitmap) {
    DiffuseToBinary<kFloydSteinbergKernel>(bitmap);
}
void DitherBurkes(TQBitmap& bitmap) {
    DiffuseToBinary<kBurkesKernel>(bitmap);
}
void DitherFan(TQBitmap& bitmap) {
    DiffuseToBinary<kFanKernel>(bitmap);
}
void DitherJarvis(TQBitmap& bitmap) {
    DiffuseToBinary<kJarvisKernel>(bitmap);
}
void DitherStucki(TQBitmap& bitmap) {
    DiffuseToBinary<kStuckiKernel>(bitmap);
}
void DitherAtkinson(TQBitmap& bitmap) {
    DiffuseToBinary<kAtkinsonKernel>(bitmap);
}
void DitherSierra2(TQBitmap& bitmap) {
    DiffuseToBinary<kSierra2Kernel>(bitmap);
}
void DitherSierra2_4a(TQBitmap& bitmap) {
    DiffuseToBinary<kSierra2_4aKernel>(bitmap);
}
void DitherSierra3(TQBitmap& bitmap) {
    DiffuseToBinary<kSierra3Kernel>(bitmap);
}
void DitherShiauFan4(TQBitmap& bitmap) {
    DiffuseToBinary<kShiauFan4Kernel>(bitmap);
}
void DitherShiauFan5(TQBitmap& bitmap) {
    DiffuseToBinary<kShiauFan5Kernel>(bitmap);
}

// Each entry's kernel is the one its operation diffuses with.
std::span<const BinaryDither> AllBinaryDithers() {
    static constexpr BinaryDither kDithers[] = {{&kFloydSteinbergKernel, DitherFloydSteinberg},
                                                {&kBurkesKernel, DitherBurkes},
                                                {&kFanKernel, DitherFan},
                                                {&kJarvisKernel, DitherJarvis},
                                                {&kStuckiKernel, DitherStucki},
                                                {&kAtkinsonKernel, DitherAtkinson},
                                                {&kSierra2Kernel, DitherSierra2},
                                                {&kSierra2_4aKernel, DitherSierra2_4a},
                                                {&kSierra3Kernel, DitherSierra3},
                                                {&kShiauFan4Kernel, DitherShiauFan4},
                                                {&kShiauFan5Kernel, DitherShiauFan5}};
    return kDithers;
}
