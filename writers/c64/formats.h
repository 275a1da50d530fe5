// The Commodore 64 multicolour formats the program writes. Every one holds the same four
// areas of the machine's multicolour bitmap mode (bitmap, screen, colour memory, background)
// and differs only in their order and in the zeros between them, so each format is a row: its
// areas in file order. Adding such a format is adding a row here and a row in the writer
// table.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

enum class C64AreaKind : std::uint8_t {
    Zeros,        // filler
    LoadAddress,  // two bytes, left 00 00 rather than the paint program's own address
    Bitmap,       // the 8000 bytes of the encoded picture
    Screen,       // every byte kC64ScreenByte
    Colour,       // every byte kC64ColourByte
    Background,   // kC64BackgroundByte
};

// The pictures use four fixed colours, so every area but the bitmap is constant. A bit pair of
// the bitmap selects the background for 00, the screen byte's high nibble for 01, its low
// nibble for 10 and the colour memory for 11.
inline constexpr std::uint8_t kC64BackgroundByte = 0x01;  // white
inline constexpr std::uint8_t kC64ScreenByte = 0x3E;      // cyan (3) and light blue (14)
inline constexpr std::uint8_t kC64ColourByte = 0x04;      // purple

inline constexpr int kC64MulticolourWidth = 160;  // double-wide pixels
inline constexpr int kC64MulticolourHeight = 200;
inline constexpr int kC64MulticolourBitmapBytes = 8000;

struct C64Area {
    C64AreaKind kind = C64AreaKind::Zeros;
    int length = 0;
};

namespace c64_areas {
inline constexpr C64Area kLoadAddress{C64AreaKind::LoadAddress, 2};
inline constexpr C64Area kBitmap{C64AreaKind::Bitmap, kC64MulticolourBitmapBytes};
inline constexpr C64Area kScreen{C64AreaKind::Screen, 1000};
inline constexpr C64Area kColour{C64AreaKind::Colour, 1000};
inline constexpr C64Area kBackground{C64AreaKind::Background, 1};

constexpr C64Area Zeros(int count) {
    return {C64AreaKind::Zeros, count};
}
constexpr C64Area Screen(int count) {
    return {C64AreaKind::Screen, count};
}
constexpr C64Area Colour(int count) {
    return {C64AreaKind::Colour, count};
}
}  // namespace c64_areas

struct C64MulticolourFormat {
    std::string_view keys;          // the keys that write this very file, separated by spaces
    int fileSize;                   // what the areas must add up to
    std::array<C64Area, 12> areas;  // in file order; the unused ones at the end are empty
};

namespace c64_rows {
using namespace c64_areas;

inline constexpr C64MulticolourFormat kC64MulticolourFormats[] = {
    {"KOA GIG IPT RPM", 10003, {kLoadAddress, kBitmap, kScreen, kColour, kBackground}},
    // The background is the file's last byte, after a spare one; that is where it is read from.
    {"FPT", 10004, {kLoadAddress, kBitmap, kScreen, kColour, Zeros(1), kBackground}},
    {"CWG", 10007, {kLoadAddress, kBitmap, kScreen, kColour, Zeros(1), kBackground, Zeros(3)}},
    {"CDU", 10277, {kLoadAddress, Zeros(273), kBitmap, kScreen, kColour, kBackground, Zeros(1)}},
    // The background is the file's last byte, the end of the colour memory's spare bytes;
    // that is where it is read from.
    {"A64",
     10242,
     {kLoadAddress, kBitmap, Zeros(192), kScreen, Zeros(24), kColour, Zeros(23), kBackground}},
    // The background follows the colour memory and is repeated at 20479, inside the closing
    // zeros, which is where it is read from.
    {"CHE",
     20482,
     {kLoadAddress, kBitmap, Zeros(8896), kScreen, Zeros(536), kColour, kBackground, Zeros(1044),
      kBackground, Zeros(2)}},
    {"DOL",
     10242,
     {kLoadAddress, kColour, Zeros(24), kScreen, kBackground, Zeros(23), kBitmap, Zeros(192)}},
    {"DRZ", 10051, {kLoadAddress, kColour, Zeros(24), kScreen, Zeros(24), kBitmap, kBackground}},
    // Only 999 screen bytes: the background takes the place of the last one.
    {"ISM",
     10218,
     {kLoadAddress, kColour, Zeros(24), kBitmap, Zeros(192), Screen(999), kBackground}},
    // No background byte at all.
    {"MIL", 10022, {kLoadAddress, Zeros(20), kScreen, kColour, kBitmap}},
    {"OCP", 10018, {kLoadAddress, kBitmap, kScreen, Zeros(1), kBackground, Zeros(14), kColour}},
    {"P64", 10050, {kLoadAddress, kColour, Zeros(24), kScreen, Zeros(23), kBackground, kBitmap}},
    {"PI",
     10242,
     {kLoadAddress, kBitmap, Zeros(64), kBackground, Zeros(127), kScreen, Zeros(24), kColour,
      Zeros(24)}},
    // One colour-memory byte stands for every cell.
    {"PMG",
     9332,
     {kLoadAddress, Zeros(114), kBitmap, kBackground, Zeros(2), Colour(1), Zeros(188), kScreen,
      Zeros(24)}},
    {"RP",
     10242,
     {kLoadAddress, kScreen, Zeros(24), kBitmap, Zeros(191), kBackground, kColour, Zeros(24)}},
    {"SAR",
     10219,
     {kLoadAddress, kScreen, Zeros(8), kBackground, Zeros(15), kBitmap, Zeros(192), kColour,
      Zeros(1)}},
};
}  // namespace c64_rows

using c64_rows::kC64MulticolourFormats;

constexpr int C64FileSizeOfAreas(const C64MulticolourFormat& format) {
    int size = 0;
    for (const C64Area& area : format.areas) size += area.length;
    return size;
}

// Every row starts with the load address, holds the bitmap once and whole, and adds up to its
// file size.
constexpr bool C64MulticolourRowsAreSound() {
    for (const C64MulticolourFormat& format : kC64MulticolourFormats) {
        if (format.areas[0].kind != C64AreaKind::LoadAddress) return false;
        int bitmaps = 0;
        for (const C64Area& area : format.areas) {
            if (area.length < 0) return false;
            if (area.kind == C64AreaKind::Bitmap) {
                if (area.length != kC64MulticolourBitmapBytes) return false;
                ++bitmaps;
            }
        }
        if (bitmaps != 1) return false;
        if (C64FileSizeOfAreas(format) != format.fileSize) return false;
    }
    return true;
}
static_assert(C64MulticolourRowsAreSound());

inline std::span<const C64MulticolourFormat> C64MulticolourFormats() {
    return kC64MulticolourFormats;
}
