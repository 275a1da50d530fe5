// The bitmap screens saved from video memory with their palette: SCREEN 5 (256 x 212, four
// bits a pixel), 6 (512 x 212, two bits) and 7 (512 x 212, four bits). The wide screens are
// shown at 512 x 424, each line on two rows, so that their pixels keep their shape; an
// interlaced picture saves its second field in a partner file whose lines fill the odd rows.
// Each format is a row of the table below, read by one decoder.
#pragma once

#include <cstddef>
#include <string_view>

#include "readers/msx/video_memory.h"
#include "readers/reader.h"

struct MsxBitmapScreen {
    std::string_view keys;
    int bitsPerPixel;
    int width, height;  // of the raster
    int bytesPerLine;
    int rowsPerLine;
    std::size_t paletteOffset;          // kMsxNoPalette: the palette is not in the file
    std::string_view paletteCompanion;  // extension of a palette file beside it, or empty
    // Extension of the second field's file, or empty. That file keeps its own palette at
    // the same offset, so only rows with a palette offset have one.
    std::string_view interlacePartner;
};

constexpr std::size_t kMsxNoPalette = ~std::size_t(0);

inline constexpr MsxBitmapScreen kMsxBitmapScreens[] = {
    // keys, bits a pixel, raster, bytes a line, rows a line, palette offset, palette file,
    // interlace partner
    {"SC5 GE5", 4, 256, 212, 128, 1, kMsxLowPaletteOffset, "", ""},
    {"SR5", 4, 256, 212, 128, 1, kMsxNoPalette, "pl5", ""},
    {"SC6", 2, 512, 424, 128, 2, kMsxLowPaletteOffset, "", "S16"},
    {"SC7", 4, 512, 424, 256, 2, kMsxHighPaletteOffset, "", "S17"},
};

// The generic reader: the file must start with FE 00, else 2.
ReadResult ReadMsxBitmapScreen(const MsxBitmapScreen& screen, const std::string& fileName,
                               TQFile& file, TQBitmap& image);

ReadResult ReadMsxScreen5(const std::string& fileName, TQFile& file, TQBitmap& image);
ReadResult ReadMsxScreen5WithPaletteFile(const std::string& fileName, TQFile& file,
                                         TQBitmap& image);
ReadResult ReadMsxScreen6(const std::string& fileName, TQFile& file, TQBitmap& image);
ReadResult ReadMsxScreen7(const std::string& fileName, TQFile& file, TQBitmap& image);
