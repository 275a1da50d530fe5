// The tests' own model of the black-and-white formats: how each one lays out a picture's bits,
// written from the formats' descriptions and independent of the writers under test, and the
// pictures the tests save.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/bitmap32.h"
#include "core/qbitmap.h"

using Bytes = std::vector<std::uint8_t>;

Bytes operator+(Bytes a, const Bytes& b);
Bytes Hex(std::string_view text);  // "00 18 0E"
Bytes Repeat(int count, std::uint8_t value);
Bytes Text(std::string_view text);

// A picture of black and white pixels.
struct BitPicture {
    int width = 0, height = 0;
    std::vector<bool> white;  // row by row

    bool White(int x, int y) const { return white[std::size_t(y) * width + x]; }
};

template <typename Rule>
BitPicture MakeBitPicture(int width, int height, Rule isWhite) {
    BitPicture picture{width, height, {}};
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) picture.white.push_back(isWhite(x, y));
    return picture;
}

// Opaque black and white.
TBitmap32 ToBitmap(const BitPicture& picture);
// White where a reduced raster's red byte has bit 0 set.
BitPicture FromReduced(const TQBitmap& raster);

enum class ModelLayout {
    Linear,
    Cells,
    LineGroups,
    TwoBitFields,
    BytePerPixel,
    Digits,
    Records,
    CText
};

struct ModelFormat {
    const char* key;
    int width, height;  // 0 x 0: the picture's own size
    bool blackIsOne;
    ModelLayout layout;
    Bytes (*header)(int width, int height);
    Bytes trailer;
    long fileSize;            // for the fixed sizes; 0 where it follows the picture
    bool thresholds = false;  // reduced by a plain threshold rather than by dithering
};

// Every member, 38 rows.
const std::vector<ModelFormat>& ModelFormats();
const ModelFormat& ModelFormatFor(std::string_view key);

// The pixel data a member holds for `picture` (already black and white, at the member's size).
Bytes ModelData(const ModelFormat& format, const BitPicture& picture);

// The whole file: header, data, trailer.
Bytes ModelFile(const ModelFormat& format, const BitPicture& picture);

// What our writer of `key` produces for `bitmap`, through the writer table.
Bytes WriteWithKey(const std::string& key, const TBitmap32& bitmap);
