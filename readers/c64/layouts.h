// The Commodore 64 formats that are the machine's video memory saved as it was, each paint
// program with its own offsets and file size. Every format is one row of a table below, and
// one generic reader per table decodes them all; a new format is a new row plus its line in
// the extension table (e.g. {"KOA KLA", ReadC64Multicolour<"KOA KLA">}).
#pragma once

#include <algorithm>
#include <cstddef>
#include <string_view>

#include "readers/c64/bitmaps.h"
#include "readers/common/layout_rows.h"
#include "readers/reader.h"

// Where a multicolour file keeps its colour memory.
enum class C64ColourSource : std::uint8_t {
    kBlock,    // the 1000 bytes at the colour offset
    kOneByte,  // one byte at the colour offset, taken for every cell
    kNone,     // no colour memory: every cell 0
};

struct C64MulticolourLayout {
    std::string_view keys;
    std::size_t minSize, maxSize;  // accepted file sizes, both ends included
    std::size_t bitmap, screen;
    C64ColourSource colourSource;
    std::size_t colour;
    std::size_t background;
};

// Most files start with a two-byte load address, hence the offsets of 2 and 1026 (a load
// address and 1024 bytes of screen with its spare bytes).
inline constexpr C64MulticolourLayout kC64MulticolourLayouts[] = {
    // keys      min size max size bitmap screen colour source     colour background
    {"KOA KLA", 10003, 10003, 2, 8002, C64ColourSource::kBlock, 9002, 10002},
    {"A64", 10242, 10242, 2, 8194, C64ColourSource::kBlock, 9218, 10241},
    {"CDU", 10277, 10277, 275, 8275, C64ColourSource::kBlock, 9275, 10275},
    // Files shorter than 20480 bytes have no background byte; they get black.
    {"CHE", 19432, 50000, 2, 16898, C64ColourSource::kBlock, 18434, 20479},
    {"CWG", 10007, 10007, 2, 8002, C64ColourSource::kBlock, 9002, 10003},
    {"DOL", 10242, 10242, 2050, 1026, C64ColourSource::kBlock, 2, 2026},
    {"DRZ", 10051, 10051, 2050, 1026, C64ColourSource::kBlock, 2, 10050},
    // The background is the last byte of the file.
    {"FPT", 10004, 10004, 2, 8002, C64ColourSource::kBlock, 9002, 10003},
    {"GIG", 10003, 10003, 2, 8002, C64ColourSource::kBlock, 9002, 10002},
    {"IPT", 10003, 10003, 2, 8002, C64ColourSource::kBlock, 9002, 10002},
    {"ISM", 10218, 10218, 1026, 9218, C64ColourSource::kBlock, 2, 10217},
    // The background is the byte after the colour memory, which is also the first bitmap byte.
    {"MIL", 10022, 10022, 2022, 22, C64ColourSource::kBlock, 1022, 2022},
    {"OCP", 10018, 10018, 2, 8002, C64ColourSource::kBlock, 9018, 9003},
    {"P64", 10050, 10050, 2050, 1026, C64ColourSource::kBlock, 2, 2049},
    {"PI", 10242, 10242, 2, 8194, C64ColourSource::kBlock, 9218, 8066},
    {"PMG", 9000, 12000, 116, 8308, C64ColourSource::kOneByte, 8119, 8116},
    {"RP", 9000, 12000, 1026, 2, C64ColourSource::kBlock, 9218, 9217},
    {"RPM", 10003, 10003, 2, 8002, C64ColourSource::kBlock, 9002, 10002},
    {"SAR", 10000, 12000, 1026, 2, C64ColourSource::kNone, 0, 1010},
};

struct C64HiresLayout {
    std::string_view keys;
    std::size_t minSize, maxSize;  // accepted file sizes, both ends included
    std::size_t bitmap;
    std::size_t screen;  // kC64NoScreen: black on white
    bool inverted;       // red, green and blue complemented after decoding
};

inline constexpr C64HiresLayout kC64HiresLayouts[] = {
    // keys      min size max size bitmap screen      inverted
    {"DD", 9218, 9218, 1026, 2, false},
    {"HED", 9218, 9218, 2, 8194, false},
    {"IPH", 9002, 9002, 2, 8002, false},
    {"ISH", 9194, 9194, 2, 8194, false},
    {"GCD", 8002, 10000, 2, kC64NoScreen, false},
    {"HIR HBM", 8002, 8002, 2, kC64NoScreen, false},
    {"GIH", 8002, 8002, 2, kC64NoScreen, false},
    {"FGS", 8002, 8002, 2, kC64NoScreen, false},
    {"HPI", 8002, 8002, 2, kC64NoScreen, true},
    // The hires layout of the "ART" key, which chooses among several formats by the file size
    // and hands this row only files of 9002, 9003 or 9009 bytes.
    {"ART", 9002, 9009, 2, 8002, false},
};

// The generic readers: the file size must lie inside the row's range, else 2.
ReadResult ReadC64MulticolourLayout(const C64MulticolourLayout& layout, TQFile& file,
                                    TQBitmap& image);
ReadResult ReadC64HiresLayout(const C64HiresLayout& layout, TQFile& file, TQBitmap& image);

// One reader function per row, for the extension table.
template <LayoutRowKeys Keys>
ReadResult ReadC64Multicolour(const std::string&, TQFile& file, TQBitmap& image) {
    static constexpr const C64MulticolourLayout& layout =
        FindLayoutRow(kC64MulticolourLayouts, Keys.View());
    return ReadC64MulticolourLayout(layout, file, image);
}

template <LayoutRowKeys Keys>
ReadResult ReadC64Hires(const std::string&, TQFile& file, TQBitmap& image) {
    static constexpr const C64HiresLayout& layout = FindLayoutRow(kC64HiresLayouts, Keys.View());
    return ReadC64HiresLayout(layout, file, image);
}
