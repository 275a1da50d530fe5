// Atari 8-bit pictures of one bit per pixel: graphics mode 8 screens, drawing-program pages,
// character sets and the two-colour "HR" layout. Each plain layout is a row of the table below
// read by one generic reader; "GR8" files with a colour byte, "SXS" character sets, "SKP"
// pages and packed "CPR" screens put a small step in front of a row.
#pragma once

#include <cstddef>
#include <span>
#include <string_view>

#include "readers/common/layout_rows.h"
#include "readers/reader.h"

// How the bytes of a two-colour picture follow each other.
enum class AtariBitArrangement : std::uint8_t {
    kRows,        // pixel rows of `rowBytes` bytes, top to bottom
    kCharacters,  // 8 x 8 characters of eight bytes (one per pixel line), `rowBytes` to a row
};

inline constexpr std::size_t kAtariAnySize = std::size_t(-1);

struct AtariTwoColourLayout {
    std::string_view keys;
    std::size_t minSize, maxSize;  // accepted file sizes, both ends included
    int width, height;
    std::size_t data;
    std::size_t rowBytes;
    AtariBitArrangement arrangement;
    int rowRepeat;      // raster rows drawn from each stored row
    TPixel clear, set;  // the colours of bits 0 and 1
};

inline constexpr AtariTwoColourLayout kAtariTwoColourLayouts[] = {
    // keys min size max size  width height data row bytes arrangement  repeat  bit 0  bit 1
    {"GR8", 7680, 7680, 320, 192, 0, 40, AtariBitArrangement::kRows, 1, kOpaqueBlack, kOpaqueWhite},
    {"DRG", 6400, 6400, 320, 160, 0, 40, AtariBitArrangement::kRows, 1, kOpaqueBlack, kOpaqueWhite},
    // 128 characters in four rows of 32.
    {"FNT", 1024, 1030, 256, 32, 0, 32, AtariBitArrangement::kCharacters, 1, kOpaqueBlack,
     kOpaqueWhite},
    // After its 6-byte header the character set is reordered into pixel rows (see ReadAtariSxs).
    {"SXS", 1030, 1030, 256, 32, 6, 32, AtariBitArrangement::kRows, 1, kOpaqueBlack, kOpaqueWhite},
    {"KFX", 420, 420, 56, 60, 0, 7, AtariBitArrangement::kRows, 1, kOpaqueBlack, kOpaqueWhite},
    {"MAX", 6154, 6154, 256, 192, 5, 32, AtariBitArrangement::kRows, 1, kOpaqueBlack, kOpaqueWhite},
    {"P41", 6155, 6155, 256, 192, 5, 32, AtariBitArrangement::kRows, 1, kOpaqueBlack, kOpaqueWhite},
    // 240 rows of 80 bytes shown with every row doubled; "HR" files of other sizes are not
    // two-colour (see ReadAtariHr).
    {"HR", 19200, 19999, 640, 480, 0, 80, AtariBitArrangement::kRows, 2, kOpaqueBlack,
     kOpaqueWhite},
    // The size is that of the unpacked screen, after the signature byte (see ReadAtariCpr).
    {"CPR", 7680, 7680, 320, 192, 0, 40, AtariBitArrangement::kRows, 1, kOpaqueWhite, kOpaqueBlack},
    // Mode 8 of the "AGP" key, whose reader checks the mode byte but not the size (see
    // ReadAtariAgp).
    {"AGP", 0, kAtariAnySize, 320, 192, 10, 40, AtariBitArrangement::kRows, 1, kOpaqueWhite,
     kOpaqueBlack},
};

// Draws the picture the layout describes from `bytes`, with the given colours; no size check.
void DecodeAtariTwoColour(const AtariTwoColourLayout& layout, std::span<const std::uint8_t> bytes,
                          TPixel clear, TPixel set, TQBitmap& image);

// The generic reader: the file size must lie inside the row's range, else 2.
ReadResult ReadAtariTwoColourLayout(const AtariTwoColourLayout& layout, TQFile& file,
                                    TQBitmap& image);

// One reader function per row, for the extension table.
template <LayoutRowKeys Keys>
ReadResult ReadAtariTwoColour(const std::string&, TQFile& file, TQBitmap& image) {
    static constexpr const AtariTwoColourLayout& layout =
        FindLayoutRow(kAtariTwoColourLayouts, Keys.View());
    return ReadAtariTwoColourLayout(layout, file, image);
}

// "GR8": 7680 bytes white on black; 7682 bytes carry a colour byte after the screen that
// gives both colours.
ReadResult ReadAtariGr8(const std::string& fileName, TQFile& file, TQBitmap& image);

// "SXS": a character set of 1030 bytes whose 1024 bytes of glyphs are stored in an order of
// their own.
ReadResult ReadAtariSxs(const std::string& fileName, TQFile& file, TQBitmap& image);

// "SKP": 7680 bytes, 320 x 192, each set of two pixels sharing the value of one bit.
ReadResult ReadAtariSkp(const std::string& fileName, TQFile& file, TQBitmap& image);

// "CPR": signature byte 2, then a screen packed to exactly 7680 bytes; black on white.
ReadResult ReadAtariCpr(const std::string& fileName, TQFile& file, TQBitmap& image);
