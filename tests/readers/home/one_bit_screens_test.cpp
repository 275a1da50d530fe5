// The fixed one-bit screens, Apple II hi-res pages and Newsroom clip art. Each expected
// picture is worked out from where the format puts the bits of a pixel, written out here
// apart from the reader's table.
#include "readers/home/one_bit_screens.h"

#include <gtest/gtest.h>

#include "tests/readers/home/reference.h"
#include "tests/support/peer_tools.h"
#include "tests/support/raster_peers.h"

namespace {

using namespace home_reference;

struct ScreenCase {
    const char* name;
    const char* key;
    std::size_t size;
    int width, height;
    std::function<std::size_t(int, int)> byteOf;
    TPixel clear, set;
};

const ScreenCase kScreens[] = {
    {"MBG rows of 64 bytes", "MBG", 16384, 512, 256,
     [](int x, int y) { return std::size_t(y * 64 + x / 8); }, kBlack, kWhite},
    {"HS2 rows of 105 bytes", "HS2", 94815, 840, 903,
     [](int x, int y) { return std::size_t(y * 105 + x / 8); }, kBlack, kWhite},
    {"PSA small graphic after a word", "PSA", 272, 48, 45,
     [](int x, int y) { return std::size_t(2 + y * 6 + x / 8); }, kWhite, kBlack},
    {"PSB large graphic after a word", "PSB", 574, 88, 52,
     [](int x, int y) { return std::size_t(2 + y * 11 + x / 8); }, kWhite, kBlack},
    // Cell (x / 8, y / 8) is eight bytes, one per line of the cell.
    {"BB4 character cells", "BB4", 10240, 320, 256,
     [](int x, int y) { return std::size_t((y / 8 * 40 + x / 8) * 8 + y % 8); }, kBlack, kWhite},
    // Block i of 2048 bytes holds line i of each of the 32 rows of cells; every line is shown
    // on two raster rows.
    {"HGB without header", "HGB", 16384, 512, 512,
     [](int x, int y) { return std::size_t(y / 2 % 8 * 2048 + y / 16 * 64 + x / 8); }, kBlack,
     kWhite},
    {"HGB after a 128-byte header", "HGB", 16512, 512, 512,
     [](int x, int y) { return std::size_t(128 + y / 2 % 8 * 2048 + y / 16 * 64 + x / 8); }, kBlack,
     kWhite},
};

TEST(HomeOneBitScreen, EachLayoutPutsEveryBitInItsPlace) {
    for (const ScreenCase& c : kScreens) {
        SCOPED_TRACE(c.name);
        const Bytes bytes = RandomBytes(c.size, std::uint32_t(c.size));
        TQBitmap image;
        ASSERT_EQ(ReadBytesWithKey(bytes, c.key, image), kReadOk);
        EXPECT_EQ(
            FirstDifference(BitRaster(bytes, c.width, c.height, c.byteOf, c.clear, c.set), image),
            "");
        // Any other size is not this format.
        for (const std::size_t size : {c.size - 1, c.size + 1}) {
            const Bytes other(size, 0x55);
            EXPECT_EQ(ReadBytesWithKey(other, c.key, image), kReadCannotOpen) << size;
        }
    }
}

TEST(AppleHires, SevenPixelsAByteFromBitZeroAndBitSevenIgnored) {
    Bytes page(8192, 0);
    page[0] = 0x81;
    page[1] = 0x7F;
    TQBitmap image;
    ASSERT_EQ(ReadBytesWithKey(page, "HGR", image), kReadOk);
    ASSERT_EQ(image.Width(), 280);
    ASSERT_EQ(image.Height(), 192);
    const TQBitmap expected = Raster(280, 192, [](int x, int y) {
        return y == 0 && (x == 0 || (x >= 7 && x < 14)) ? kWhite : kBlack;
    });
    EXPECT_EQ(FirstDifference(expected, image), "");
    EXPECT_EQ(ReadBytesWithKey(Bytes(8193, 0), "HGR", image), kReadCannotOpen);
}

TEST(AppleHires, RowsLieAtTheirInterleavedAddresses) {
    // Raster row and where its 40 bytes start in the page.
    const struct {
        int y;
        std::size_t at;
    } kRows[] = {{0, 0x0000}, {1, 0x0400}, {8, 0x0080}, {64, 0x0028}, {191, 0x1FD0}};
    for (const auto& row : kRows) {
        SCOPED_TRACE(row.y);
        Bytes page(8192, 0);
        page[row.at] = 0x7F;       // the row's first seven pixels white
        page[row.at + 39] = 0x40;  // and its last one
        TQBitmap image;
        ASSERT_EQ(ReadBytesWithKey(page, "HGR", image), kReadOk);
        const TQBitmap expected = Raster(280, 192, [&](int x, int y) {
            return y == row.y && (x < 7 || x == 279) ? kWhite : kBlack;
        });
        EXPECT_EQ(FirstDifference(expected, image), "");
    }
}

// Rows first..last at 4 and 5, columns first..last at 6 and 7, the signature at 23, bits
// from 39.
Bytes Newsroom(std::uint8_t firstRow, std::uint8_t lastRow, std::uint8_t firstColumn,
               std::uint8_t lastColumn, const Bytes& bits) {
    Bytes header = RandomBytes(39, 7);
    header[4] = firstRow;
    header[5] = lastRow;
    header[6] = firstColumn;
    header[7] = lastColumn;
    const std::string_view signature = "NEWSROOM";
    std::copy(signature.begin(), signature.end(), header.begin() + 23);
    return header + bits;
}

TEST(Newsroom, SizeFromTheHeaderAndRowsOfWholeBytes) {
    // 21 x 6: three bytes a row, the last with five bits over.
    const Bytes bits = RandomBytes(18, 8);
    const Bytes file = Newsroom(10, 15, 100, 120, bits);
    TQBitmap image;
    ASSERT_EQ(ReadBytesWithKey(file, "NSR", image), kReadOk);
    EXPECT_EQ(
        FirstDifference(BitRaster(
                            bits, 21, 6, [](int x, int y) { return std::size_t(y * 3 + x / 8); },
                            kBlack, kWhite),
                        image),
        "");
    EXPECT_EQ(CheckTruncatedDecode(file, "NSR", file.size() - 4), "");

    // One row or one column is the least there is; a last row or column before its first
    // leaves nothing.
    EXPECT_EQ(ReadBytesWithKey(Newsroom(3, 3, 9, 9, {0x80}), "NSR", image), kReadOk);
    EXPECT_EQ(FirstDifference(Raster(1, 1, [](int, int) { return kWhite; }), image), "");
    EXPECT_EQ(ReadBytesWithKey(Newsroom(4, 3, 0, 10, bits), "NSR", image), kReadCannotOpen);
    EXPECT_EQ(ReadBytesWithKey(Newsroom(0, 10, 11, 10, bits), "NSR", image), kReadCannotOpen);
    Bytes wrongSignature = file;
    wrongSignature[30] = 'N';
    EXPECT_EQ(ReadBytesWithKey(wrongSignature, "NSR", image), kReadCannotOpen);
}

}  // namespace
