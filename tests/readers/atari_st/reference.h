// The tests' own model of Atari ST pictures: the colour levels written out once more, an index
// picture, writers that put it into interleaved and line planes, and a reader of netpbm's
// 3-bit output. Readers are checked against pixels worked out here, not by their own helpers.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "core/qbitmap.h"
#include "tests/support/temp_dir.h"

namespace st_reference {

using Bytes = std::vector<std::uint8_t>;
using IndexPicture = std::function<int(int x, int y)>;

// The 8-bit value of each 3-bit level: x 36.25 rounded (ties to even), and x 36.
inline constexpr int kRounded[8] = {0, 36, 72, 109, 145, 181, 218, 254};
inline constexpr int kPlain[8] = {0, 36, 72, 108, 144, 180, 216, 252};

constexpr TPixel kBlack = 0xFF000000, kWhite = 0xFFFFFFFF;

inline TPixel Rgb(int r, int g, int b) {
    return 0xFF000000u | std::uint32_t(r) << 16 | std::uint32_t(g) << 8 | std::uint32_t(b);
}

// The colour of a palette word at 3 bits a channel.
inline TPixel StWordColour(std::uint16_t word, const int (&levels)[8]) {
    return Rgb(levels[word >> 8 & 7], levels[word >> 4 & 7], levels[word & 7]);
}

// At 4 STE bits a channel (the nibble's bit 3 is the lowest bit of the level), x 16 or x 17.
inline TPixel SteWordColour(std::uint16_t word, int step) {
    const auto level = [&](int nibble) { return ((nibble & 7) << 1 | nibble >> 3) * step; };
    return Rgb(level(word >> 8 & 15), level(word >> 4 & 15), level(word & 15));
}

// Sixteen palette words whose colours differ at 3 bits a channel; bit 3 of the red and green
// nibbles varies too, for the STE levels.
inline std::vector<std::uint16_t> SomePaletteWords(int seed) {
    std::vector<std::uint16_t> words;
    for (int i = 0; i < 16; ++i) {
        const int red = ((i >> 3) * 4 + seed) & 7, green = (i * 3 + seed) & 7, blue = i & 7;
        words.push_back(
            std::uint16_t((red | (i & 1) << 3) << 8 | (green | (i & 2) << 2) << 4 | blue));
    }
    return words;
}

// The index picture: a ramp that climbs to the right and down with a diagonal stripe, values
// 0 .. count - 1, so that a shifted bit, plane, group or row shows.
inline int Pattern(int x, int y, int count) {
    return (x * 5 / 3 + y + (x == y ? 1 : 0) + x / 16) % count;
}

inline Bytes RandomBytes(std::size_t count, std::uint32_t seed) {
    std::mt19937 random(seed);
    Bytes bytes(count);
    for (std::uint8_t& byte : bytes) byte = std::uint8_t(random());
    return bytes;
}

inline void Put(Bytes& file, std::size_t at, const Bytes& part) {
    std::copy(part.begin(), part.end(), file.begin() + std::ptrdiff_t(at));
}

inline void PutWordBE(Bytes& file, std::size_t at, unsigned word) {
    file[at] = std::uint8_t(word >> 8);
    file[at + 1] = std::uint8_t(word);
}

inline Bytes WordsBE(const std::vector<std::uint16_t>& words) {
    Bytes bytes(2 * words.size());
    for (std::size_t i = 0; i < words.size(); ++i) PutWordBE(bytes, 2 * i, words[i]);
    return bytes;
}

// Interleaved planes: per row, groups of 16 pixels, each one big-endian word per plane with the
// leftmost pixel in bit 15; `rowSkip` bytes of `skipByte` after every row.
inline Bytes Interleaved(const IndexPicture& index, int width, int height, int planes,
                         std::size_t rowSkip = 0, std::uint8_t skipByte = 0) {
    Bytes bytes;
    for (int y = 0; y < height; ++y) {
        for (int group = 0; group < width / 16; ++group) {
            for (int plane = 0; plane < planes; ++plane) {
                unsigned word = 0;
                for (int i = 0; i < 16; ++i)
                    word |= unsigned(index(group * 16 + i, y) >> plane & 1) << (15 - i);
                bytes.push_back(std::uint8_t(word >> 8));
                bytes.push_back(std::uint8_t(word));
            }
        }
        bytes.insert(bytes.end(), rowSkip, skipByte);
    }
    return bytes;
}

// Line planes: per row, one line of width / 8 bytes per plane, bit 7 leftmost.
inline Bytes LinePlanes(const IndexPicture& index, int width, int height, int planes) {
    Bytes bytes;
    for (int y = 0; y < height; ++y) {
        for (int plane = 0; plane < planes; ++plane) {
            for (int column = 0; column < width / 8; ++column) {
                unsigned byte = 0;
                for (int i = 0; i < 8; ++i)
                    byte |= unsigned(index(column * 8 + i, y) >> plane & 1) << (7 - i);
                bytes.push_back(std::uint8_t(byte));
            }
        }
    }
    return bytes;
}

inline TQBitmap Raster(int width, int height, const std::function<TPixel(int, int)>& pixel) {
    TQBitmap image(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) image.SetPixel(x, y, pixel(x, y));
    return image;
}

// The index picture in the colours of `palette`.
inline TQBitmap Coloured(const IndexPicture& index, int width, int height,
                         const std::vector<TPixel>& palette) {
    return Raster(width, height, [&](int x, int y) { return palette[std::size_t(index(x, y))]; });
}

// The index picture (values 0 and 1) as a binary PBM, 1 black.
inline Bytes Pbm(const IndexPicture& index, int width, int height) {
    const std::string header = "P4\n" + std::to_string(width) + " " + std::to_string(height) + "\n";
    Bytes bytes(header.begin(), header.end());
    const Bytes rows = LinePlanes(index, width, height, 1);
    bytes.insert(bytes.end(), rows.begin(), rows.end());
    return bytes;
}

// The index picture as a binary PPM of maxval 255 in the colours of `palette`.
inline Bytes Ppm(const IndexPicture& index, int width, int height,
                 const std::vector<TPixel>& palette) {
    const std::string header =
        "P6\n" + std::to_string(width) + " " + std::to_string(height) + "\n255\n";
    Bytes bytes(header.begin(), header.end());
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const TPixel colour = palette[std::size_t(index(x, y))];
            bytes.insert(bytes.end(), {std::uint8_t(colour >> 16), std::uint8_t(colour >> 8),
                                       std::uint8_t(colour)});
        }
    }
    return bytes;
}

// A binary PPM of maxval 7, as netpbm writes Atari pictures, with each level shown as
// `levels` gives it. False when the file is not one.
inline bool ReadLevelPpm(const std::string& file, const int (&levels)[8], TQBitmap& image) {
    const Bytes bytes = ReadWholeFile(file);
    std::size_t at = 0;
    const auto token = [&] {
        std::string text;
        while (at < bytes.size() && std::isspace(bytes[at])) ++at;
        while (at < bytes.size() && !std::isspace(bytes[at])) text += char(bytes[at++]);
        return text;
    };
    if (token() != "P6") return false;
    const int width = std::stoi(token()), height = std::stoi(token());
    if (token() != "7" || bytes.size() - at - 1 != std::size_t(width * height * 3)) return false;
    ++at;
    image = Raster(width, height, [&](int x, int y) {
        const std::size_t p = at + 3 * std::size_t(y * width + x);
        return Rgb(levels[bytes[p] & 7], levels[bytes[p + 1] & 7], levels[bytes[p + 2] & 7]);
    });
    return true;
}

}  // namespace st_reference
