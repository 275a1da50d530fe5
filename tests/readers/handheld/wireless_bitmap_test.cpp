// Wireless bitmaps written by netpbm and ImageMagick at widths that do and do not end on a
// byte boundary must decode as netpbm's wbmptopbm decodes them; headers built byte by byte
// pin the multi-byte sizes and the files that must be refused.
#include "readers/handheld/wireless_bitmap.h"

#include <gtest/gtest.h>

#include "tests/readers/handheld/reference.h"
#include "tests/support/peer_tools.h"
#include "tests/support/raster_peers.h"
#include "tests/support/temp_dir.h"

namespace {

using namespace handheld_reference;

TEST(WirelessBitmap, PeerFilesDecodeAsWbmptopbmDoes) {
    TempDir dir;
    const int widths[] = {1, 8, 12, 30, 200};  // 200 needs a two-byte width
    std::vector<std::string> sources;
    for (const int width : widths) {
        const std::size_t rowBytes = std::size_t(width + 7) / 8;
        const Bytes rows = RandomBytes(rowBytes * 9, std::uint32_t(width));
        sources.push_back(dir.Write("source" + std::to_string(width) + ".pbm",
                                    Text("P4\n" + std::to_string(width) + " 9\n") + rows));
    }
    std::vector<std::string> convertArguments = sources;
    convertArguments.push_back("+adjoin");
    WriteWithConvert(dir, "magick%d.wbmp", convertArguments, "wbmp:");
    for (std::size_t i = 0; i < sources.size(); ++i) {
        const std::string netpbm =
            WriteWithNetpbm(dir, "netpbm" + std::to_string(i) + ".wbmp", {"pbmtowbmp", sources[i]});
        for (const std::string& file : {netpbm, dir.File("magick" + std::to_string(i) + ".wbmp")}) {
            SCOPED_TRACE(file);
            TQBitmap expected, image;
            ASSERT_TRUE(NetpbmDecode("wbmptopbm", file, expected));
            for (const char* key : {"WBMP", "WAP", "WBM"}) {
                ASSERT_EQ(ReadWithKey(file, key, image), kReadOk) << key;
                EXPECT_EQ(FirstDifference(expected, image), "") << key;
            }
        }
    }
}

// Type 0, fixed header 0, then width and height in groups of seven bits.
TEST(WirelessBitmap, SizesAndRefusedHeaders) {
    struct Case {
        const char* name;
        Bytes header;
        ReadResult result;
        int width = 0, height = 0;
    };
    const Case cases[] = {
        {"three-byte width", {0, 0, 0x81, 0x80, 0x03, 2}, kReadOk, 16387, 2},
        {"not type 0", {1, 0, 8, 2}, kReadCannotOpen},
        {"extension headers", {0, 0x80, 8, 2}, kReadCannotOpen},
        {"width of five bytes", {0, 0, 0x80, 0x80, 0x80, 0x80, 0x01, 2}, kReadCannotOpen},
        {"width of four bytes", {0, 0, 0x80, 0x80, 0x80, 0x10, 2}, kReadOk, 16, 2},
        {"height cut off", {0, 0, 8, 0x81}, kReadCannotOpen},
        {"zero width", {0, 0, 0, 2}, kReadCannotOpen},
        {"zero height", {0, 0, 8, 0}, kReadCannotOpen},
        {"more than the file holds", {0, 0, 0x8F, 0xFF, 0x7F, 0x8F, 0xFF, 0x7F}, kReadCannotOpen},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::size_t rowBytes = std::size_t(c.width + 7) / 8;
        const Bytes rows = RandomBytes(rowBytes * std::size_t(c.height) + 4, 30);
        TQBitmap image;
        ASSERT_EQ(ReadBytesWithKey(c.header + rows, "WBMP", image), c.result);
        if (c.result != kReadOk) continue;
        EXPECT_EQ(
            FirstDifference(BitRaster(rows, 0, rowBytes, c.width, c.height, kBlack, kWhite), image),
            "");
    }
    // Cut short by a few bytes, the rows that are there still decode.
    const Bytes file = Bytes{0, 0, 20, 6} + RandomBytes(18, 31);
    EXPECT_EQ(CheckTruncatedDecode(file, "WBMP", file.size() - 3), "");
}

}  // namespace
