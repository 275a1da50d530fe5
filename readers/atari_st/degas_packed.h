// Packed Degas pictures ("PC1", "PC2", "PC3"): a resolution word, 16 palette words, then the
// screen packed with PackBits as line planes, and 32 bytes of colour-cycling data at the end.
// The three resolutions are rows of the table below, read by one generic reader.
#pragma once

#include <string_view>

#include "readers/atari_st/file_check.h"
#include "readers/atari_st/palette.h"
#include "readers/common/layout_rows.h"
#include "readers/reader.h"

struct StPackedDegasLayout {
    std::string_view keys;
    StFileCheck check;
    int width, height, planes;
    StLevel levels;
};

inline constexpr StPackedDegasLayout kStPackedDegasLayouts[] = {
    // keys, check, width, height, planes, levels
    // Low resolution starts 80 00; the others are taken as they come.
    {"PC1", StartsWith(std::string_view("\x80\0", 2)), 320, 200, 4, StLevel::kPlain},
    {"PC2", StFileCheck{}, 640, 200, 2, StLevel::kPlain},
    // Palette entries 0 and 1 colour the two values of high resolution.
    {"PC3", StFileCheck{}, 640, 400, 1, StLevel::kRounded},
};

// The generic reader. The packed data runs from byte 34 to 30 bytes before the end; it unpacks
// into at most the 32000 bytes of a screen, and a file too short to hold any gives a screen of
// index 0.
ReadResult ReadStPackedDegasLayout(const StPackedDegasLayout& layout, TQFile& file,
                                   TQBitmap& image);

// One reader function per row, for the extension table.
template <LayoutRowKeys Keys>
ReadResult ReadStPackedDegas(const std::string&, TQFile& file, TQBitmap& image) {
    static constexpr const StPackedDegasLayout& layout =
        FindLayoutRow(kStPackedDegasLayouts, Keys.View());
    return ReadStPackedDegasLayout(layout, file, image);
}
