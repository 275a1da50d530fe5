// What the tests of the portable-map, text and simple-header readers build their files from and
// compare against: bytes put together piece by piece, rasters worked out pixel by pixel, and
// pictures written by the peers from one small 8-bit source.
#pragma once

#include <cstdint>
#include <functional>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "core/qbitmap.h"
#include "core/qfile.h"
#include "tests/support/peer_tools.h"
#include "tests/support/raster_peers.h"
#include "tests/support/temp_dir.h"
#include "writers/writer_table.h"

namespace portable_reference {

using Bytes = std::vector<std::uint8_t>;

constexpr TPixel kBlack = 0xFF000000, kWhite = 0xFFFFFFFF;

inline Bytes Text(std::string_view text) {
    return Bytes(text.begin(), text.end());
}

inline Bytes operator+(Bytes a, const Bytes& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

inline Bytes RandomBytes(std::size_t count, std::uint32_t seed) {
    std::mt19937 random(seed);
    Bytes bytes(count);
    for (std::uint8_t& byte : bytes) byte = std::uint8_t(random());
    return bytes;
}

inline TQBitmap Raster(int width, int height, const std::function<TPixel(int, int)>& pixel) {
    TQBitmap image(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) image.SetPixel(x, y, pixel(x, y));
    return image;
}

// A picture of one row.
inline TQBitmap Row(const std::vector<TPixel>& pixels) {
    return Raster(int(pixels.size()), 1, [&](int x, int) { return pixels[std::size_t(x)]; });
}

inline TPixel Grey(int level) {
    return PackARGB(std::uint8_t(level), std::uint8_t(level), std::uint8_t(level), 255);
}

inline TPixel Rgb(int red, int green, int blue) {
    return PackARGB(std::uint8_t(red), std::uint8_t(green), std::uint8_t(blue), 255);
}

// An 8-bit plasma PPM of the given size (odd sizes catch row padding), the source the peers
// convert from; its decode is what every lossless peer file must give back.
inline std::string WriteSource(const TempDir& dir, const std::string& name, int width, int height) {
    return WriteWithConvert(dir, name, Plasma(width, height, {"-depth", "8"}), "ppm:");
}

// The source as a raster (read by the tests' own netpbm reader, not by the reader under test).
inline TQBitmap SourceRaster(const std::string& file) {
    TQBitmap image;
    ReadNetpbm(file, image);
    return image;
}

// The file our writer for `key` makes of `picture`.
inline Bytes WriteWithKey(const std::string& key, const TQBitmap& picture) {
    TBitmap32 bitmap(picture.Width(), picture.Height());
    for (int y = 0; y < picture.Height(); ++y)
        for (int x = 0; x < picture.Width(); ++x) bitmap.ScanLine(y)[x] = picture.GetPixel(x, y);
    TQBitmap work;
    TQFile out(TQFile::kMemoryName, "w");
    FindWriter(key)(bitmap, work, out);
    return Bytes(out.Bytes().begin(), out.Bytes().end());
}

}  // namespace portable_reference
