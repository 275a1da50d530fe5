// The black-and-white formats the program writes, one row each: the picture's size in the
// file, which bit value stands for white, how the bits are laid out, and the bytes before and
// after them. Adding such a format is adding a row here and a row in the writer table.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

#include "writers/common/header_notation.h"

// Which stored bit value is white. The bit of a pixel is bit 0 of its red byte after the
// picture has been reduced to black (red 0) and white (red 255).
enum class OneBitPolarity { WhiteIsOne, BlackIsOne };

enum class OneBitPacking {
    Linear,         // rows from the top, 8 pixels a byte, the leftmost in bit 7
    Cells,          // 8 x 8 cells, a row of cells at a time from the top, left to right; each
                    // cell as its 8 lines from the top, packed as Linear
    LineGroups,     // line i of every row of cells (i = 0..7), rows of cells from the top
    TwoBitFields,   // 4 pixels a byte, each a 2-bit field whose upper bit is 0, leftmost first
    BytePerPixel,   // one byte per pixel: 01 when its red byte is 128 or more, else 00
    DigitPerPixel,  // one character per pixel, "0" or "1" for its bit
    RowRecords,     // per row: 01 all black, 02 all white, else 00 and the row packed as Linear
    CSourceText,    // hexadecimal C initialisers, 8 pixels a byte, the leftmost in bit 0
};

enum class OneBitReduction { FloydSteinberg, Threshold };

struct OneBitFormat {
    const char* key;
    int width, height;  // 0 x 0: the picture keeps its own size
    OneBitPolarity polarity;
    OneBitPacking packing;
    const char* header;   // bytes before the pixel data, in the notation of header_notation.h
    const char* trailer;  // bytes after it
    OneBitReduction reduction = OneBitReduction::FloydSteinberg;
    // A byte value the pixel data never holds: it is written as `replacement` instead.
    std::uint8_t avoidedByte = 0, replacement = 0;

    constexpr bool KeepsSourceSize() const { return width == 0; }
};

namespace one_bit_rows {
using enum OneBitPolarity;
using enum OneBitPacking;

inline constexpr OneBitFormat kOneBitFormats[] = {
    // Rows from the top, 8 pixels a byte.
    {"PBM", 0, 0, BlackIsOne, Linear, "'P4' 0D wdec ' ' hdec 0D", ""},
    {"DRG", 320, 160, WhiteIsOne, Linear, "", ""},
    {"DOO", 640, 400, BlackIsOne, Linear, "", ""},
    {"CUT", 96, 99, WhiteIsOne, Linear, "", ""},
    {"GP", 320, 192, BlackIsOne, Linear, "08 9*00", ""},
    {"DA4", 640, 800, BlackIsOne, Linear, "", ""},
    // A big-endian resolution word (2, high resolution) and a 16-word palette left empty.
    {"PI3", 640, 400, BlackIsOne, Linear, "00 02 32*00", ""},
    {"KFX", 56, 60, WhiteIsOne, Linear, "", ""},
    {"GFB", 640, 400, BlackIsOne, Linear, "'GF25' 20*00", ""},
    {"MAX", 256, 192, WhiteIsOne, Linear, "00 18 00 0E 00", "5*00"},
    {"P41", 256, 192, WhiteIsOne, Linear, "00 18 01 0E 00", "00 FF 00 00 AD FB"},
    {"PSC", 640, 400, BlackIsOne, Linear, "'tm89PS' 00 CB 02 01 02 7F 01 8F 63", "FF"},
    {"VBM", 0, 0, BlackIsOne, Linear, "'BM' CB 01 w16be h16be", ""},
    // The width less two as a word (318), then the height as a byte.
    {"GHG", 320, 200, BlackIsOne, Linear, "3E 01 C8", ""},
    {"MBG", 512, 256, WhiteIsOne, Linear, "", ""},
    // A leading word: 160 for the larger graphic, 88 for the smaller one.
    {"PSA", 88, 52, BlackIsOne, Linear, "A0 00", ""},
    {"PSB", 48, 45, BlackIsOne, Linear, "58 00", ""},
    {"NLM", 248, 248, BlackIsOne, Linear, "'NLM ' 00 00 00 w8 h8 00", ""},
    {"OTB", 248, 248, BlackIsOne, Linear, "00 w8 h8 01", ""},

    // Commodore 64 hires pictures: 40 x 25 cells after a two-byte load address, which this
    // program leaves zero. Where a colour area follows, every byte 01 gives black set bits on a
    // white ground.
    {"MON", 320, 200, BlackIsOne, Cells, "00 00", ""},
    {"FGS", 320, 200, WhiteIsOne, Cells, "00 00", ""},
    {"GCD", 320, 200, BlackIsOne, Cells, "00 00", ""},
    {"GIH", 320, 200, BlackIsOne, Cells, "00 00", ""},
    {"HBM", 320, 200, BlackIsOne, Cells, "00 00", ""},
    {"HIR", 320, 200, BlackIsOne, Cells, "00 00", ""},
    {"IPH", 320, 200, BlackIsOne, Cells, "00 00", "1000*01"},
    {"ISH", 320, 200, BlackIsOne, Cells, "00 00", "192*00 1000*01"},
    {"HED", 320, 200, BlackIsOne, Cells, "00 00", "192*00 1000*01 24*00"},
    {"DD", 320, 200, BlackIsOne, Cells, "00 00 1000*01 24*00", "192*00"},
    // Pagefox: 80 x 50 cells after the type letter. Its reader takes 9B as the start of a
    // repeated run, so the data never holds that byte; 9A, one pixel off, stands in for it.
    {"PG", 640, 400, BlackIsOne, Cells, "'G'", "", OneBitReduction::FloydSteinberg, 0x9B, 0x9A},
    {"BB4", 320, 256, WhiteIsOne, Cells, "", ""},

    // 8 groups of 32 rows of cells, 64 bytes a line.
    {"HGB", 512, 256, WhiteIsOne, LineGroups, "", ""},

    {"SKP", 160, 192, WhiteIsOne, TwoBitFields, "", ""},
    {"BRU", 8, 8, WhiteIsOne, BytePerPixel, "", ""},
    // Phone logos as text digits: "1" is black in NGG and white in NOL.
    {"NGG", 648, 480, BlackIsOne, DigitPerPixel, "'NGG' 00 01 00 w16 h16 01 00 01 00 00 00", ""},
    {"NOL", 648, 480, WhiteIsOne, DigitPerPixel,
     "'NOL' 00 00 00 00 00 00 00 w16 h16 00 00 00 00 00 00", ""},
    {"SIF", 0, 0, WhiteIsOne, RowRecords, "'***Scanned*Image*Format***' w16 h16", "",
     OneBitReduction::Threshold},
    // X bitmap: C source text with CR LF line ends (the X library and netpbm need the LF).
    {"XBM", 0, 0, BlackIsOne, CSourceText,
     "'#define kez_width ' wdec 0D 0A '#define kez_height ' hdec 0D 0A "
     "'static char kez_bits[] = {' 0D 0A",
     "0D 0A '};'"},
};
}  // namespace one_bit_rows

using one_bit_rows::kOneBitFormats;

// The row of `key`; a key without a row stops the compilation where this is evaluated at
// compile time, and throws otherwise.
constexpr const OneBitFormat& OneBitFormatFor(std::string_view key) {
    for (const OneBitFormat& format : kOneBitFormats)
        if (key == format.key) return format;
    throw "no one-bit format has this key";
}

// Every row must spell its bytes correctly, have a key of its own, and, at a fixed size, fill
// whole bytes with the pixels of a row (whole cells for the cell layouts).
constexpr bool OneBitRowsAreSound() {
    for (const OneBitFormat& format : kOneBitFormats) {
        if (NotationLength(format.header, 1, 1) < 0) return false;
        if (NotationLength(format.trailer, 1, 1) < 0) return false;
        if (&OneBitFormatFor(format.key) != &format) return false;
        if (format.KeepsSourceSize()) continue;
        if (format.width % 8 != 0) return false;
        const bool cells =
            format.packing == OneBitPacking::Cells || format.packing == OneBitPacking::LineGroups;
        if (cells && format.height % 8 != 0) return false;
    }
    return true;
}
static_assert(OneBitRowsAreSound());

inline std::span<const OneBitFormat> OneBitFormats() {
    return kOneBitFormats;
}
