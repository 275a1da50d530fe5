// Atari ST, STE and TT screens of interleaved bitplanes with a palette: the plain layouts are
// rows of the table below, read by one generic reader; "PS1" pictures, which carry a table of
// their own in front of the palette, and "MUR" screens, whose palette lies in a file beside
// them, have readers of their own.
#pragma once

#include <string_view>

#include "readers/atari_st/file_check.h"
#include "readers/atari_st/palette.h"
#include "readers/atari_st/planes.h"
#include "readers/common/layout_rows.h"
#include "readers/reader.h"

// What a layout checks or colours beyond its table fields.
enum class StBitplaneExtra : std::uint8_t {
    kNone,
    // The resolution word (big-endian, at 2): 0 is low resolution; 1 and 2, medium and high,
    // are not decoded (3); anything above is no such file (2).
    kNeoResolution,
    // "ICBI" or "ICB3", width and height (big-endian, at 8 and 10) both 32; the colours are
    // the fixed kStIconColours, not palette words.
    kIconHeader,
};

// The fixed colours of "IBI" and "IB3" icons, index 0 to 15.
inline constexpr StPalette kStIconColours = {
    0xFFFFFFFF, 0xFFFF0000, 0xFF00FF00, 0xFFFFFF00, 0xFF0000FF, 0xFFFF00FF, 0xFF00FFFF, 0xFFAAAAAA,
    0xFF555555, 0xFFAA0000, 0xFF00AA00, 0xFFAAAA00, 0xFF0000AA, 0xFFAA00AA, 0xFF00AAAA, 0xFF000000};

struct StBitplaneLayout {
    std::string_view keys;
    StFileCheck check;
    int width, height, planes;
    std::size_t palette;  // 16 palette words
    StLevel levels;
    std::size_t data, rowSkip;
    StBitplaneExtra extra = StBitplaneExtra::kNone;
};

inline constexpr StBitplaneLayout kStBitplaneLayouts[] = {
    // keys, check, width, height, planes, palette, levels, data, row skip, extra
    // 32066 bytes carry colour-cycling data after the screen.
    {"PI1", SizeIs(32034, 32066), 320, 200, 4, 2, StLevel::kRounded, 34, 0},
    {"PI2", SizeIs(32034, 32066), 640, 200, 2, 2, StLevel::kRounded, 34, 0},
    // A flag word 0 and the resolution word, the palette, then a name and animation data.
    {"NEO", SizeAndStart(32128, std::string_view("\0\0", 2)), 320, 200, 4, 4, StLevel::kRounded,
     128, 0, StBitplaneExtra::kNeoResolution},
    // TT low resolution; byte 1 gives the mode.
    {"PI5", StartsWith("\x04", 1), 640, 480, 4, 2, StLevel::kSteX16, 34, 0},
    {"KID", SizeAndStart(63054, "KD"), 448, 274, 4, 2, StLevel::kSteX16, 34, 6},
    {"IBI IB3", StartsWith("ICB"), 32, 32, 4, 0, StLevel::kRounded, 64, 0,
     StBitplaneExtra::kIconHeader},
    // The ST screens that "ART" files of 32512 bytes hold, palette after the screen.
    {"ART", SizeIs(32512), 320, 200, 4, 32000, StLevel::kSteX17, 0, 0},
};

// The generic reader: a file the row's check refuses gives 2.
ReadResult ReadStBitplaneLayout(const StBitplaneLayout& layout, TQFile& file, TQBitmap& image);

// One reader function per row, for the extension table.
template <LayoutRowKeys Keys>
ReadResult ReadStBitplaneScreen(const std::string&, TQFile& file, TQBitmap& image) {
    static constexpr const StBitplaneLayout& layout =
        FindLayoutRow(kStBitplaneLayouts, Keys.View());
    return ReadStBitplaneLayout(layout, file, image);
}

// An "ART" file of 32512 bytes, which the Commodore "ART" reader hands over by its size.
ReadResult ReadAtariStArt(const std::string& fileName, TQFile& file, TQBitmap& image);

// "PS1": a word n, then the words 0, 1, .., n - 1 (else 2), then 16 palette words (ST levels
// x 36) and a 320 x 200 screen of four planes.
ReadResult ReadStPs1(const std::string& fileName, TQFile& file, TQBitmap& image);

// "MUR": 32000 bytes, a 320 x 200 screen of four planes. The palette comes from the file of the
// same name with the extension "pal" (any case; 16 entries of three big-endian values each);
// without one the colours are the grey ramp index x 16.
ReadResult ReadStMur(const std::string& fileName, TQFile& file, TQBitmap& image);
