// The tests' own model of Commodore 64 screens: the sixteen colours written out once more, and
// the colour of every pixel worked out from the blocks one pixel at a time, so that a fault
// in the readers' cell-by-cell decoders cannot hide in a shared helper.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <random>
#include <vector>

#include "core/qbitmap.h"

namespace c64_reference {

using Bytes = std::vector<std::uint8_t>;

inline TPixel Colour(int index) {
    static const std::uint32_t kRgb[16] = {
        0x000000, 0xFFFFFF, 0x894040, 0x7ABFC7, 0x8A46AE, 0x68A941, 0x3E31A2, 0xD0DC71,
        0x905F25, 0x5C4700, 0xBB766D, 0x555555, 0x808080, 0xACEA88, 0x7C70DA, 0xABABAB};
    return 0xFF000000u | kRgb[index & 15];
}

inline Bytes RandomBytes(std::size_t count, std::uint32_t seed) {
    std::mt19937 random(seed);
    Bytes bytes(count);
    for (std::uint8_t& byte : bytes) byte = std::uint8_t(random());
    return bytes;
}

// `count` bytes of `bytes` from `at`; zeros past the end.
inline Bytes Slice(const Bytes& bytes, std::size_t at, std::size_t count) {
    Bytes slice(count);
    for (std::size_t i = 0; i < count; ++i)
        if (at + i < bytes.size()) slice[i] = bytes[at + i];
    return slice;
}

struct Hires {
    Bytes bitmap;  // 8000 bytes
    Bytes screen;  // 1000 bytes
};

struct Multicolour {
    std::uint8_t background = 0;
    Bytes bitmap;  // 8000 bytes
    Bytes screen;  // 1000 bytes
    Bytes colour;  // 1000 bytes
};

inline std::size_t BitmapByte(int x, int y) {
    return std::size_t((y / 8) * 320 + (x / 8) * 8 + y % 8);
}
inline std::size_t Cell(int x, int y) {
    return std::size_t((y / 8) * 40 + x / 8);
}

inline TPixel HiresPixel(const Hires& block, int x, int y) {
    const bool set = (block.bitmap[BitmapByte(x, y)] >> (7 - x % 8)) & 1;
    const std::uint8_t screen = block.screen[Cell(x, y)];
    return Colour(set ? screen >> 4 : screen & 15);
}

inline TPixel MulticolourPixel(const Multicolour& block, int x, int y) {
    const int pair = (block.bitmap[BitmapByte(x, y)] >> (6 - 2 * (x % 8 / 2))) & 3;
    const std::size_t cell = Cell(x, y);
    switch (pair) {
        case 0:
            return Colour(block.background);
        case 1:
            return Colour(block.screen[cell] >> 4);
        case 2:
            return Colour(block.screen[cell]);
        default:
            return Colour(block.colour[cell]);
    }
}

inline TQBitmap Raster(int width, int height, const std::function<TPixel(int, int)>& pixel) {
    TQBitmap image(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) image.SetPixel(x, y, pixel(x, y));
    return image;
}

inline TQBitmap HiresRaster(const Hires& block) {
    return Raster(320, 200, [&](int x, int y) { return HiresPixel(block, x, y); });
}
inline TQBitmap MulticolourRaster(const Multicolour& block) {
    return Raster(320, 200, [&](int x, int y) { return MulticolourPixel(block, x, y); });
}
// Even columns from the first frame, odd columns from the second.
inline TQBitmap InterlacedRaster(const Multicolour& first, const Multicolour& second) {
    return Raster(320, 200, [&](int x, int y) {
        return MulticolourPixel(x % 2 == 0 ? first : second, x, y);
    });
}

inline Multicolour MulticolourAt(const Bytes& file, std::size_t bitmap, std::size_t screen,
                                 std::size_t colour, std::size_t background) {
    return {Slice(file, background, 1)[0], Slice(file, bitmap, 8000), Slice(file, screen, 1000),
            Slice(file, colour, 1000)};
}

// A packer for the escape formats: runs of four or more, and every escape byte, become
// escape sequences; `valueFirst` puts the value before the count.
inline Bytes Pack(const Bytes& plain, std::uint8_t escape, bool valueFirst) {
    Bytes packed;
    for (std::size_t i = 0; i < plain.size();) {
        std::size_t run = 1;
        while (i + run < plain.size() && plain[i + run] == plain[i] && run < 255) ++run;
        if (run >= 4 || plain[i] == escape) {
            packed.push_back(escape);
            packed.push_back(valueFirst ? plain[i] : std::uint8_t(run));
            packed.push_back(valueFirst ? std::uint8_t(run) : plain[i]);
            i += run;
        } else {
            packed.push_back(plain[i++]);
        }
    }
    return packed;
}

}  // namespace c64_reference
