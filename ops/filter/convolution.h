// The 3 x 3 convolution filters: sharpening, the first step of Smart Blur, edge finding and
// emboss. Each writes a new picture whose one-pixel frame stays transparent black (0x00000000):
// the frame has no full neighbourhood. Pictures narrower or lower than 3 pixels therefore come
// out all transparent.
#pragma once

#include <array>

#include "core/qbitmap.h"

// Nine weights in row order: the row above (left, centre, right), the pixel's own row, the row
// below. The weights the kernel stands for are weights[i] / scale, which lets a fractional
// kernel (Sharpen's) be written in whole numbers and computed without rounding.
struct Kernel3x3 {
    std::array<int, 9> weights;
    int scale = 1;
};

// The largest weight magnitude (and scale) Convolve3x3 takes; beyond it sums could lose their
// exactness.
constexpr int kMaxKernelWeight = 2048;

// For every interior pixel and each of blue, green and red: the weighted sum of the channel
// over the 3 x 3 neighbourhood, divided by the sum of the weights (by 1 when they sum to 0),
// limited to 0..255 and truncated toward zero. The arithmetic is exact. Written pixels have
// alpha 255. Throws std::invalid_argument for a weight beyond kMaxKernelWeight or a scale
// outside 1..kMaxKernelWeight.
TQBitmap Convolve3x3(const TQBitmap& source, const Kernel3x3& kernel);

// 0, k, 0 / k, 1-4k, k / 0, k, 0 with k = -amount / 25; amount 0 copies the interior. Applied
// in 25ths, so a one-colour area keeps its colour exactly for every amount. Amounts beyond
// -1000..1000 act as the nearest end.
void Sharpen(TQBitmap& bitmap, int amount);
// The blur 1, 2, 1 / 2, 4, 2 / 1, 2, 1 (divided by 16), kept only where no channel moved by
// more than `threshold`; elsewhere the input pixel stays, alpha included. The frame is compared
// with the blur's transparent frame: a frame pixel whose red, green and blue are all at most
// `threshold` becomes 0x00000000.
void SmartBlur(TQBitmap& bitmap, int threshold);
// 0, 1, 0 / 1, -4, 1 / 0, 1, 0: a one-colour area becomes black.
void FindEdges(TQBitmap& bitmap);
// 0, 0, 0 / -1, 1, 0 / 0, 0, 0: the rise from the left neighbour.
void EnhanceEdges(TQBitmap& bitmap);
// -2, -1, 0 / -1, 1, 1 / 0, 1, 2: the weights sum to 1, so a one-colour area keeps its colour.
void Emboss(TQBitmap& bitmap);
