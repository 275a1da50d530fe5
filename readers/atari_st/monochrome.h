// Atari ST pictures of one bit per pixel: the 640 x 400 high-resolution screens that many
// paint programs save as they are (rows of the table below, read by one generic reader), the
// column-packed "PAC" screens, 8 x 8 "BRU" brushes and the word bitmap of "ICN" icons.
#pragma once

#include <string_view>

#include "readers/atari_st/file_check.h"
#include "readers/common/layout_rows.h"
#include "readers/reader.h"

struct StMonochromeLayout {
    std::string_view keys;
    StFileCheck check;
    int width, height;  // rows of width / 8 bytes, most significant bit leftmost
    std::size_t data;
    TPixel clear, set;  // the colours of bits 0 and 1
};

inline constexpr StMonochromeLayout kStMonochromeLayouts[] = {
    // keys, check, width, height, data, bit 0, bit 1
    // The palette ahead of the screen does not count: high resolution is black and white.
    {"PI3", SizeIs(32034, 32066), 640, 400, 34, kOpaqueWhite, kOpaqueBlack},
    {"DOO", SizeIs(32000), 640, 400, 0, kOpaqueWhite, kOpaqueBlack},
    {"SUH", SizeIs(32034), 640, 400, 34, kOpaqueWhite, kOpaqueBlack},
    {"SD2", SizeIs(32128), 640, 400, 48, kOpaqueWhite, kOpaqueBlack},
    // Two screens, one above the other.
    {"DA4", SizeIs(64000), 640, 800, 0, kOpaqueWhite, kOpaqueBlack},
    {"GFB", StartsWith("GF25"), 640, 400, 24, kOpaqueWhite, kOpaqueBlack},
    {"PA3", StartsWith("PABLO PACKED PICTURE"), 640, 400, 79, kOpaqueWhite, kOpaqueBlack},
    {"PSC", StartsWith("tm89PS"), 640, 400, 15, kOpaqueWhite, kOpaqueBlack},
};

// The generic reader: a file the row's check refuses gives 2. Rows the file no longer holds
// show bit 0.
ReadResult ReadStMonochromeLayout(const StMonochromeLayout& layout, TQFile& file, TQBitmap& image);

// One reader function per row, for the extension table.
template <LayoutRowKeys Keys>
ReadResult ReadStMonochrome(const std::string&, TQFile& file, TQBitmap& image) {
    static constexpr const StMonochromeLayout& layout =
        FindLayoutRow(kStMonochromeLayouts, Keys.View());
    return ReadStMonochromeLayout(layout, file, image);
}

// "PAC": "pM86", then the escape bytes and a run-length packed screen stored column by column;
// black on white.
ReadResult ReadStPac(const std::string& fileName, TQFile& file, TQBitmap& image);

// "BRU": 64 bytes, an 8 x 8 brush of one byte a pixel; bit 0 set is white, clear is black.
ReadResult ReadStBru(const std::string& fileName, TQFile& file, TQBitmap& image);

// "ICN": the word bitmap, which must start with its signature (else 2).
ReadResult ReadStIcn(const std::string& fileName, TQFile& file, TQBitmap& image);
