// PlayStation textures of 16-bit pixels built here decode as ImageMagick decodes them; textures
// with a colour table and other versions are 3.
#include "readers/workstation/tim.h"

#include <gtest/gtest.h>

#include "tests/readers/workstation/reference.h"
#include "tests/support/peer_tools.h"
#include "tests/support/raster_peers.h"
#include "tests/support/temp_dir.h"

namespace {

using namespace workstation_reference;

// Lays out a texture: the tag byte, the version and two zero bytes, then the flags, then a block
// length that counts its own four bytes plus the eight bytes of origin and size, hence 12 plus the
// pixel bytes; 11 by 5 pixels of two bytes give 12 + 110 = 122.
Bytes Tim(std::uint8_t version, std::uint32_t flags, int width, int height, const Bytes& pixels) {
    return Bytes{0x10, version, 0, 0} + DWord(flags) + DWord(std::uint32_t(12 + pixels.size())) +
           Word(0) + Word(0) + Word(unsigned(width)) + Word(unsigned(height)) + pixels;
}

TEST(TimBuilt, SixteenBitPixelsAsImageMagickDecodesThem) {
    TempDir dir;
    Bytes pixels = RandomBytes(2 * 11 * 5, 3);
    // Full and empty levels of each channel, with and without the top bit.
    const Bytes fixed = Word(0x801F) + Word(0x03E0) + Word(0x7C00) + Word(0xFFFF) + Word(0);
    // Overwrites the first five pixels of the seeded noise, so 0x801F lands at (0, 0) and 0xFFFF
    // at (3, 0), the two pixels checked by value below.
    std::copy(fixed.begin(), fixed.end(), pixels.begin());
    const std::string path = dir.Write("texture.tim", Tim(0, 2, 11, 5, pixels));
    TQBitmap expected, image;
    ASSERT_TRUE(PeerDecode(path, expected));
    ASSERT_EQ(ReadWithKey(path, "TIM", image), kReadOk);
    EXPECT_EQ(FirstDifference(expected, image), "");
    EXPECT_EQ(image.GetPixel(0, 0), Rgb(255, 0, 0));
    EXPECT_EQ(image.GetPixel(3, 0), Rgb(255, 255, 255));
}

TEST(TimFailures, TagVersionAndColourTables) {
    struct Case {
        const char* name;
        Bytes file;
        ReadResult result;
    };
    const Case cases[] = {
        {"tag", Bytes{0x11} + Tim(0, 2, 1, 1, Bytes(2, 0)), kReadCannotOpen},
        {"version", Tim(1, 2, 1, 1, Bytes(2, 0)), kReadUnsupportedSubformat},
        {"4-bit with a colour table", Tim(0, 8, 1, 1, Bytes(40, 0)), kReadUnsupportedSubformat},
        {"8-bit with a colour table", Tim(0, 9, 1, 1, Bytes(600, 0)), kReadUnsupportedSubformat},
        {"24-bit", Tim(0, 3, 1, 1, Bytes(3, 0)), kReadUnsupportedSubformat},
        {"hostile size", Tim(0, 2, 60000, 60000, Bytes(8, 0)), kReadCannotOpen},
    };
    for (const Case& c : cases) {
        TQBitmap image;
        EXPECT_EQ(ReadBytesWithKey(c.file, "TIM", image), c.result) << c.name;
    }
    const Bytes whole = Tim(0, 2, 4, 4, RandomBytes(32, 4));
    // The header takes 20 bytes and the 16 pixels 32; dropping 9 leaves 23 pixel bytes, so 11
    // whole pixels survive and the rest must read as missing.
    EXPECT_EQ(CheckTruncatedDecode(whole, "TIM", whole.size() - 9), "");
}

}  // namespace
