// "NGF" pictures packed with gzip: the second, 640 x 480 picture through its palette; a packed
// stream that unpacks to far more than the layout stops at the layout's size; damaged streams
// and other signatures give 2.
#include "readers/workstation/ngf.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include "tests/readers/workstation/reference.h"
#include "tests/support/raster_peers.h"

namespace {

using namespace workstation_reference;

// Packs `plain` as a gzip stream, followed by `zeros` more zero bytes.
Bytes Gzip(const Bytes& plain, std::size_t zeros = 0) {
    z_stream stream{};
    EXPECT_EQ(deflateInit2(&stream, 9, Z_DEFLATED, 16 + MAX_WBITS, 9, Z_DEFAULT_STRATEGY), Z_OK);
    Bytes packed;
    std::vector<std::uint8_t> chunk(1 << 16);
    auto feed = [&](const std::uint8_t* data, std::size_t size, int flush) {
        stream.next_in = const_cast<Bytef*>(data);
        stream.avail_in = uInt(size);
        do {
            stream.next_out = chunk.data();
            stream.avail_out = uInt(chunk.size());
            deflate(&stream, flush);
            packed.insert(packed.end(), chunk.data(),
                          chunk.data() + chunk.size() - stream.avail_out);
        } while (stream.avail_out == 0);
    };
    feed(plain.data(), plain.size(), Z_NO_FLUSH);
    const std::vector<std::uint8_t> block(1 << 20, 0);
    for (std::size_t left = zeros; left > 0; left -= std::min(left, block.size()))
        feed(block.data(), std::min(left, block.size()), Z_NO_FLUSH);
    feed(nullptr, 0, Z_FINISH);
    deflateEnd(&stream);
    return packed;
}

// The unpacked layout: signature, 4 bytes, 40 colours, the small picture, 256 colours and the
// big picture of random indices.
const Bytes kPicture = RandomBytes(640 * 480, 2);

Bytes Layout() {
    Bytes palette;
    for (int i = 0; i < 256; ++i)
        palette = palette + Bytes{std::uint8_t(i), std::uint8_t(255 - i), std::uint8_t(i / 3)};
    return Bytes{0x4E, 0x47, 0x46, 0x02, 0x00} + Bytes(4, 0) + RandomBytes(120 + 186 * 131, 1) +
           palette + kPicture;
}

TPixel Colour(std::size_t pixel) {
    const int i = kPicture[pixel];
    return Rgb(i, 255 - i, i / 3);
}

TEST(Ngf, SecondPictureThroughItsPalette) {
    TQBitmap image;
    ASSERT_EQ(ReadBytesWithKey(Gzip(Layout()), "NGF", image), kReadOk);
    ASSERT_EQ(image.Width(), 640);
    ASSERT_EQ(image.Height(), 480);
    EXPECT_EQ(image.GetPixel(0, 0), Colour(0));
    EXPECT_EQ(image.GetPixel(639, 479), Colour(640 * 480 - 1));
}

// 64 MB of zeros after the layout: the reader unpacks no more than the layout needs.
TEST(Ngf, GzipBombStopsAtTheLayoutSize) {
    const Bytes bomb = Gzip(Layout(), std::size_t(64) << 20);
    ASSERT_LT(bomb.size(), std::size_t(1) << 20);
    TQBitmap image;
    ASSERT_EQ(ReadBytesWithKey(bomb, "NGF", image), kReadOk);
    EXPECT_EQ(image.GetPixel(639, 479), Colour(640 * 480 - 1));
}

TEST(Ngf, DamagedStreamsAndSignatures) {
    Bytes other = Layout();
    other[3] = 0x03;
    const Bytes packed = Gzip(Layout());
    Bytes corrupt = packed;
    for (std::size_t i = 10; i < 40; ++i) corrupt[i] ^= 0x5A;
    TQBitmap image;
    EXPECT_EQ(ReadBytesWithKey(Gzip(other), "NGF", image), kReadCannotOpen);
    EXPECT_EQ(ReadBytesWithKey(Layout(), "NGF", image), kReadCannotOpen);  // not packed
    EXPECT_EQ(ReadBytesWithKey(corrupt, "NGF", image), kReadCannotOpen);
    // A stream cut short shows the rows it still unpacks.
    const Bytes cut(packed.begin(), packed.begin() + std::ptrdiff_t(packed.size() * 3 / 4));
    ASSERT_EQ(ReadBytesWithKey(cut, "NGF", image), kReadOk);
    EXPECT_EQ(image.GetPixel(0, 0), Colour(0));
    EXPECT_EQ(image.GetPixel(639, 479), 0u);
    EXPECT_EQ(ReadBytesWithKey(Bytes(packed.begin(), packed.begin() + 12), "NGF", image),
              kReadCannotOpen);
}

}  // namespace
