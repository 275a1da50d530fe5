#include "ops/dither/high_colour.h"

#include "ops/dither/error_diffusion.h"

namespace {

struct BitLayout {
    int layout;
    int red, green, blue;  // bits kept
};

constexpr BitLayout kLayouts[] = {
    {232, 2, 3, 2}, {233, 2, 3, 3}, {444, 4, 4, 4}, {555, 5, 5, 5}, {565, 5, 6, 5}};

const BitLayout& FindLayout(int layout) {
    for (const BitLayout& row : kLayouts)
        if (row.layout == layout) return row;
    return kLayouts[4];
}

// The pixels one in from every edge: the Floyd-Steinberg guard lets each of them spread.
constexpr EdgeMargins kInner{1, 1, 1, 1};

}  // namespace

void HighColor(TQBitmap& bitmap, int layout, bool diffuse) {
    const BitLayout& bits = FindLayout(layout);
    const struct {
        Channel channel;
        int kept;
    } channels[] = {
        {Channel::Red, bits.red}, {Channel::Green, bits.green}, {Channel::Blue, bits.blue}};
    // A channel's error only ever reaches the same channel, so the channels can be reduced one
    // pass after another with the same result as all three together.
    for (const auto& [channel, kept] : channels) {
        const int mask = (0xFF << (8 - kept)) & 0xFF;
        const int byte = ByteOf(channel);
        const auto settle = [=](std::uint8_t* pixel, int value) {
            pixel[byte] = static_cast<std::uint8_t>(value & mask);
            return diffuse ? value & mask : value;
        };
        DiffusionPass<kFloydSteinbergKernel>(bitmap, channel, kInner, settle);
    }
    // The frame, with whatever error it received, is reduced without passing anything on.
    const TPixel keep = 0xFF000000u | (TPixel((0xFF << (8 - bits.red)) & 0xFF) << 16) |
                        (TPixel((0xFF << (8 - bits.green)) & 0xFF) << 8) |
                        TPixel((0xFF << (8 - bits.blue)) & 0xFF);
    const int width = bitmap.Width(), height = bitmap.Height();
    for (int y = 0; y < height; ++y) {
        TPixel* row = bitmap.ScanLine(y);
        const bool innerRow = y >= 1 && y <= height - 2;
        for (int x = 0; x < width; ++x) {
            if (innerRow && x == 1 && width > 2) x = width - 1;
            row[x] &= keep;
        }
    }
}
