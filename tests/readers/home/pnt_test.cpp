// The "PNT" chooser: the indexed layout with its 20-byte header, the 312 x 176 16-colour
// layout raw and run-length coded, and MacPaint for everything else.
#include "readers/home/pnt.h"

#include <gtest/gtest.h>

#include "tests/readers/home/reference.h"
#include "tests/support/peer_tools.h"
#include "tests/support/raster_peers.h"

namespace {

using namespace home_reference;

Bytes IndexedHeader(std::uint32_t width, std::uint32_t height) {
    return RandomBytes(4, 1) + DWordLE(width) + DWordLE(height) + RandomBytes(8, 2);
}

TEST(Pnt, IndexedPictureAfterATwentyByteHeader) {
    // Index 0 and indices past the 29 colours stay transparent.
    const Bytes file = IndexedHeader(3, 2) + Bytes{0, 1, 29, 30, 255, 17};
    TQBitmap image;
    ASSERT_EQ(ReadBytesWithKey(file, "PNT", image), kReadOk);
    const TPixel expected[] = {0, Opaque(0xFF0000), Opaque(0x778899), 0, 0, Opaque(0xBFBFBF)};
    EXPECT_EQ(
        FirstDifference(Raster(3, 2, [&](int x, int y) { return expected[y * 3 + x]; }), image),
        "");
    // Sizes whose 32-bit product wraps to the file's size do not match it.
    EXPECT_EQ(ReadBytesWithKey(IndexedHeader(0x10000, 0x10000), "PNT", image), kReadCannotOpen);
}

const Bytes kSixteenHeader = Bytes{0x13, 'P', 'N', 'T'} + RandomBytes(18, 3);

TQBitmap SixteenColourPicture(const Bytes& nibbles) {
    static const std::uint32_t kColours[16] = {
        0x000000, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA, 0xAA5500, 0xAAAAAA,
        0x555555, 0x5555FF, 0x55FF55, 0x55FFFF, 0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF};
    return Raster(312, 176, [&](int x, int y) {
        const std::uint8_t byte = nibbles[std::size_t(y * 156 + x / 2)];
        return Opaque(kColours[x % 2 ? byte & 15 : byte >> 4]);
    });
}

TEST(Pnt, SixteenColoursRawOrRunLength) {
    const Bytes raw = RandomBytes(27456, 4);
    TQBitmap image;
    ASSERT_EQ(ReadBytesWithKey(kSixteenHeader + raw, "PNT", image), kReadOk);
    EXPECT_EQ(FirstDifference(SixteenColourPicture(raw), image), "");

    // Pairs of (value, count); the pairs past a full picture are not drawn.
    Bytes packed, plain;
    for (std::size_t i = 0; plain.size() < raw.size(); ++i) {
        const std::uint8_t value = raw[i], count = std::uint8_t(raw[i + 1] % 40);
        packed.insert(packed.end(), {value, count});
        plain.insert(plain.end(), count, value);
    }
    plain.resize(raw.size());
    ASSERT_EQ(ReadBytesWithKey(kSixteenHeader + packed + Bytes{0x44, 255}, "PNT", image), kReadOk);
    EXPECT_EQ(FirstDifference(SixteenColourPicture(plain), image), "");

    // Pairs that end early leave the rest of the picture transparent.
    ASSERT_EQ(ReadBytesWithKey(kSixteenHeader + Bytes{0xF1, 2, 0x23}, "PNT", image), kReadOk);
    EXPECT_EQ(image.GetPixel(3, 0), Opaque(0x0000AA));
    EXPECT_EQ(image.GetPixel(4, 0), 0u);
}

TEST(Pnt, WithoutTheSignatureAFileIsMacPaint) {
    TempDir dir;
    const Bytes bits = RandomBytes(72 * 720, 5);
    const std::string source = dir.Write("page.pbm", Text("P4\n576 720\n") + bits);
    const std::string document = WriteWithNetpbm(dir, "page.pnt", {"pbmtomacp", source});
    TQBitmap image;
    ASSERT_EQ(ReadWithKey(document, "PNT", image), kReadOk);
    EXPECT_EQ(FirstDifference(
                  BitRaster(
                      bits, 576, 720, [](int x, int y) { return std::size_t(y * 72 + x / 8); },
                      kWhite, kBlack),
                  image),
              "");
}

}  // namespace
