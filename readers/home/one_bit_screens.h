// Monochrome screens of fixed size from several home computers, and clip art: the memory
// dumps and plain bit layouts are rows of the table below read by one generic reader; Apple II
// hi-res screens ("HGR") and newspaper clip art ("NSR") have readers of their own.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "readers/common/layout_rows.h"
#include "readers/reader.h"

// How the stored lines of a one-bit screen follow each other.
enum class HomeBitOrder : std::uint8_t {
    kRows,        // lines of `rowBytes` bytes from the top
    kCells,       // 8 x 8 cells of eight bytes (one per pixel line), `rowBytes` cells to a row
    kLineGroups,  // eight groups: group i holds line i of every row of cells, from the top
};

struct HomeOneBitLayout {
    std::string_view keys;
    std::size_t size;  // the file's exact size
    std::size_t data;  // where the bits start
    int width, height;
    std::size_t rowBytes;  // bytes of one stored line
    HomeBitOrder order;
    int rowRepeat;      // raster rows drawn from each stored line
    TPixel clear, set;  // the colours of bits 0 and 1
};

// A key may have several rows, one per file size it comes in.
inline constexpr HomeOneBitLayout kHomeOneBitLayouts[] = {
    // keys    size   data width height row bytes order      repeat bit 0        bit 1
    {"MBG", 16384, 0, 512, 256, 64, HomeBitOrder::kRows, 1, kOpaqueBlack, kOpaqueWhite},
    {"HS2", 94815, 0, 840, 903, 105, HomeBitOrder::kRows, 1, kOpaqueBlack, kOpaqueWhite},
    // Greeting-card graphics in two sizes, each after a word the picture does not need.
    {"PSA PSB", 272, 2, 48, 45, 6, HomeBitOrder::kRows, 1, kOpaqueWhite, kOpaqueBlack},
    {"PSA PSB", 574, 2, 88, 52, 11, HomeBitOrder::kRows, 1, kOpaqueWhite, kOpaqueBlack},
    // The BBC Micro's mode 4 screen memory: 32 rows of 40 cells.
    {"BB4", 10240, 0, 320, 256, 40, HomeBitOrder::kCells, 1, kOpaqueBlack, kOpaqueWhite},
    // Amstrad CPC wallpapers: 8 groups of 32 rows of cells, 64 bytes a line, each line shown
    // twice; some files carry a 128-byte header first.
    {"HGB", 16384, 0, 512, 512, 64, HomeBitOrder::kLineGroups, 2, kOpaqueBlack, kOpaqueWhite},
    {"HGB", 16512, 128, 512, 512, 64, HomeBitOrder::kLineGroups, 2, kOpaqueBlack, kOpaqueWhite},
};

// Every row's stored lines fill its file from `data` to the end and its raster's width, and
// the cell layouts hold whole cells.
constexpr bool HomeOneBitRowsAreSound() {
    for (const HomeOneBitLayout& layout : kHomeOneBitLayouts) {
        if (layout.rowRepeat < 1 || layout.height % layout.rowRepeat != 0) return false;
        const std::size_t lines = std::size_t(layout.height / layout.rowRepeat);
        if (layout.data + lines * layout.rowBytes != layout.size) return false;
        if (std::size_t(layout.width) != layout.rowBytes * 8) return false;
        if (layout.order != HomeBitOrder::kRows && lines % 8 != 0) return false;
    }
    return true;
}
static_assert(HomeOneBitRowsAreSound());

// The generic reader: the row of these keys whose size the file has, else 2.
ReadResult ReadHomeOneBitLayouts(std::string_view keys, TQFile& file, TQBitmap& image);

// One reader function per set of keys, for the extension table.
template <LayoutRowKeys Keys>
ReadResult ReadHomeOneBit(const std::string&, TQFile& file, TQBitmap& image) {
    static constexpr const HomeOneBitLayout& first = FindLayoutRow(kHomeOneBitLayouts, Keys.View());
    return ReadHomeOneBitLayouts(first.keys, file, image);
}

// "HGR": an Apple II hi-res page of 8192 bytes, 280 x 192. Seven pixels a byte, bit 0
// leftmost (bit 7 chooses a colour set this monochrome view leaves alone); the rows lie in the
// page in the machine's interleaved order.
ReadResult ReadAppleHires(const std::string& fileName, TQFile& file, TQBitmap& image);

// "NSR": newspaper clip art with "NEWSROOM" at 23 and a size of up to 256 x 256 from the
// first and last column and row at 4 to 7; rows of bits from 39, set bits white.
ReadResult ReadNewsroom(const std::string& fileName, TQFile& file, TQBitmap& image);
