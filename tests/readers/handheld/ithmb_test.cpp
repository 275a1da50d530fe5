// Player thumbnail caches: one file of every size the player writes, filled with random bytes
// and compared with pixels worked out from the layout one at a time; and files of any other
// size, which hold a JPEG somewhere after other data.
#include "readers/handheld/ithmb.h"

#include <gtest/gtest.h>

#include <functional>

#include "readers/common/jpeg_decoder.h"
#include "readers/common/ycbcr.h"
#include "tests/readers/handheld/reference.h"
#include "tests/support/peer_tools.h"
#include "tests/support/raster_peers.h"
#include "tests/support/temp_dir.h"

namespace {

using namespace handheld_reference;

unsigned WordAt(const Bytes& bytes, std::size_t at) {
    return bytes[at] | bytes[at + 1] << 8;
}

TPixel From565(unsigned word) {
    return PackARGB(std::uint8_t((word >> 11) << 3), std::uint8_t((word >> 5 & 63) << 2),
                    std::uint8_t((word & 31) << 3), 255);
}
TPixel From555(unsigned word) {
    return PackARGB(std::uint8_t((word >> 10 & 31) << 3), std::uint8_t((word >> 5 & 31) << 3),
                    std::uint8_t((word & 31) << 3), 255);
}

// Cb Y0 Cr Y1 groups of two pixels; the even rows' groups first, then the odd rows'.
TPixel Interlaced(const Bytes& bytes, int width, int height, int x, int y) {
    const std::size_t fieldGroups = std::size_t(width / 2 * height / 2);
    const std::size_t group = (y % 2 ? fieldGroups : 0) + std::size_t(y / 2 * (width / 2) + x / 2);
    const std::uint8_t* g = &bytes[4 * group];
    return YCbCrToRGB(x % 2 ? g[3] : g[1], g[0], g[2]);
}

// A luminance plane, then Cb and Cr planes of half width and half height.
TPixel Planar(const Bytes& bytes, int width, int height, int x, int y) {
    const std::size_t lumaBytes = std::size_t(width * height);
    const std::size_t chroma = std::size_t(y / 2 * (width / 2) + x / 2);
    return YCbCrToRGB(bytes[std::size_t(y * width + x)], bytes[lumaBytes + chroma],
                      bytes[lumaBytes + lumaBytes / 4 + chroma]);
}

TEST(PlayerThumbnail, EverySizeOfRawPicture) {
    using Pixel = std::function<TPixel(const Bytes&, int, int)>;
    struct Case {
        std::size_t fileSize;
        int width, height;
        Pixel pixel;
    };
    auto words = [](std::size_t at, int width, TPixel (*colour)(unsigned)) {
        return [=](const Bytes& bytes, int x, int y) {
            return colour(WordAt(bytes, at + 2 * std::size_t(y * width + x)));
        };
    };
    auto interlaced = [](const Bytes& b, int x, int y) { return Interlaced(b, 720, 480, x, y); };
    auto planar = [](const Bytes& b, int x, int y) { return Planar(b, 720, 480, x, y); };
    const Case cases[] = {
        {49572, 176, 132, words(1, 176, From565)},
        {537088, 512, 512, words(0, 512, From565)},
        {671600, 640, 480, words(18798, 640, From555)},
        {794040, 720, 480, interlaced},
        {871780, 720, 480, interlaced},
        {1543380, 720, 480, interlaced},
        {842240, 480, 864, words(0, 480, From565)},
        {852992, 720, 480, planar},
        {1006592, 720, 480, planar},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fileSize);
        const Bytes file = RandomBytes(c.fileSize, std::uint32_t(c.fileSize));
        TQBitmap image;
        ASSERT_EQ(ReadBytesWithKey(file, "ITHMB", image), kReadOk);
        EXPECT_EQ(FirstDifference(
                      Raster(c.width, c.height, [&](int x, int y) { return c.pixel(file, x, y); }),
                      image),
                  "");
    }
}

TEST(PlayerThumbnail, JpegAfterOtherData) {
    TempDir dir;
    const std::string jpegFile = WriteWithConvert(dir, "picture.jpg", Plasma(45, 31));
    const Bytes jpeg = ReadWholeFile(jpegFile);
    TQBitmap expected;
    ASSERT_TRUE(DecodeJpeg(jpeg.data(), jpeg.size(), expected));
    // Junk that holds the marker text too near the start to have a JPEG before it.
    const Bytes junk = Text("xJFIF") + RandomBytes(3001, 62);
    TQBitmap image;
    ASSERT_EQ(ReadBytesWithKey(junk + jpeg + RandomBytes(100, 63), "ITHMB", image), kReadOk);
    EXPECT_EQ(FirstDifference(expected, image), "");
    ASSERT_EQ(ReadBytesWithKey(jpeg, "ITHMB", image), kReadOk);
    EXPECT_EQ(FirstDifference(expected, image), "");

    // No marker text: nothing to show. Marker text before data the JPEG decoder refuses: 1.
    Bytes withoutMarker = junk + jpeg;
    for (std::size_t at = 0; at + 4 <= withoutMarker.size(); ++at)
        if (std::string_view(reinterpret_cast<const char*>(&withoutMarker[at]), 4) == "JFIF")
            withoutMarker[at] = 'j';
    EXPECT_EQ(ReadBytesWithKey(withoutMarker, "ITHMB", image), kReadCannotOpen);
    EXPECT_EQ(ReadBytesWithKey(Text("xJFIF"), "ITHMB", image), kReadCannotOpen);
    EXPECT_EQ(
        ReadBytesWithKey(RandomBytes(40, 64) + Text("JFIF") + RandomBytes(500, 65), "ITHMB", image),
        kReadUnsupportedFormat);
}

}  // namespace
