// Packed and interlaced C64 pictures: files are packed by the tests' own packer from random
// unpacked images, and the picture must be the model's picture of the unpacked blocks.
#include "readers/c64/packed.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/readers/c64/reference.h"
#include "tests/support/peer_tools.h"
#include "tests/support/raster_peers.h"

namespace {

using namespace c64_reference;

Bytes Concat(Bytes a, const Bytes& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// The Koala offsets, as in the KOA row of the layouts table, are applied to the unpacked bytes.
Multicolour KoalaBlocks(const Bytes& unpacked) {
    return MulticolourAt(unpacked, 2, 8002, 9002, 10002);
}

TEST(C64Packed, KoalaPackedUnpacksToTheKoalaLayout) {
    Bytes plain = RandomBytes(10003, 41);
    // A block of zeros gives the packer long runs to encode, as well as random stretches to copy.
    std::fill(plain.begin() + 500, plain.begin() + 1500, 0x00);  // long runs, as real files
    TQBitmap image;
    ASSERT_EQ(ReadBytesWithKey(Pack(plain, 0xFE, true), "GG", image), kReadOk);
    EXPECT_EQ(FirstDifference(MulticolourRaster(KoalaBlocks(plain)), image), "");
    // More than a Koala file unpacks fine; less gives 2.
    EXPECT_EQ(ReadBytesWithKey(Pack(RandomBytes(10100, 42), 0xFE, true), "GG", image), kReadOk);
    // Unpacking to 10002 bytes leaves the picture one byte short of a Koala file.
    EXPECT_EQ(ReadBytesWithKey(Pack(RandomBytes(10002, 43), 0xFE, true), "GG", image),
              kReadCannotOpen);
}

// Amica data is packed with escape 0xC2 and closed by the bytes C2 00, and only an unpacked length
// of exactly 10259 is accepted.
TEST(C64Packed, AmicaUnpacksToExactly10259Bytes) {
    const Bytes plain = RandomBytes(10259, 44);
    const Bytes endMark = {0xC2, 0x00};
    TQBitmap image;
    ASSERT_EQ(ReadBytesWithKey(Concat(Pack(plain, 0xC2, false), endMark), "AMI", image), kReadOk);
    EXPECT_EQ(FirstDifference(MulticolourRaster(KoalaBlocks(plain)), image), "");
    // Whatever follows the end mark is not picture data.
    EXPECT_EQ(ReadBytesWithKey(Concat(Concat(Pack(plain, 0xC2, false), endMark), {1, 2, 3}), "AMI",
                               image),
              kReadOk);
    // Lengths one byte below and above 10259 are both refused, even with the end mark in place.
    for (std::size_t size : {10258u, 10260u})
        EXPECT_EQ(ReadBytesWithKey(Concat(Pack(RandomBytes(size, 45), 0xC2, false), endMark), "AMI",
                                   image),
                  kReadCannotOpen)
            << size;
}

// Doodle is a hires picture whose screen is at 2 and bitmap at 1026 once unpacked.
TEST(C64Packed, DoodlePackedUnpacksTo8000To10000Bytes) {
    const Bytes plain = RandomBytes(9218, 46);
    TQBitmap image;
    ASSERT_EQ(ReadBytesWithKey(Pack(plain, 0xFE, true), "JJ", image), kReadOk);
    EXPECT_EQ(
        FirstDifference(HiresRaster({Slice(plain, 1026, 8000), Slice(plain, 2, 1000)}), image), "");
    // 8000 and 10000 are the accepted ends of the range, while 7999 and 10001 fall just outside
    // it.
    for (std::size_t size : {7999u, 8000u, 10000u, 10001u})
        EXPECT_EQ(ReadBytesWithKey(Pack(RandomBytes(size, 47), 0xFE, true), "JJ", image),
                  size >= 8000 && size <= 10000 ? kReadOk : kReadCannotOpen)
            << size;
}

// The two frames share screen 1026, colour 2 and background 10050, and differ only in their
// bitmaps at 2050 and 10242.
TQBitmap DrazlaceModel(const Bytes& bytes) {
    return InterlacedRaster(MulticolourAt(bytes, 2050, 1026, 2, 10050),
                            MulticolourAt(bytes, 10242, 1026, 2, 10050));
}

TEST(C64Interlaced, DrazlaceTakesEvenColumnsFromTheFirstFrame) {
    // First frame all background (white), second all colour memory (black).
    Bytes file(18242, 0);
    std::fill(file.begin() + 10242, file.begin() + 18242, 0xFF);
    file[10050] = 0x01;
    TQBitmap image;
    ASSERT_EQ(ReadBytesWithKey(file, "DRL", image), kReadOk);
    // Row 100 shows the even columns taken from the first frame and the odd ones from the second.
    for (int x = 0; x < 320; ++x)
        ASSERT_EQ(image.GetPixel(x, 100), x % 2 == 0 ? kOpaqueWhite : kOpaqueBlack) << x;

    const Bytes random = RandomBytes(18242, 48);
    ASSERT_EQ(ReadBytesWithKey(random, "DRL", image), kReadOk);
    EXPECT_EQ(FirstDifference(DrazlaceModel(random), image), "");
    // Drazlace is accepted only at exactly 18242 bytes.
    for (std::size_t size : {18241u, 18243u})
        EXPECT_EQ(ReadBytesWithKey(RandomBytes(size, 49), "DRL", image), kReadCannotOpen);
}

// The header is 00 58, the signature text and then the escape byte. The first two unpacked bytes
// are not packed, so the tests zero them in the unpacked data that the model reads.
Bytes DrazlacePacked(const Bytes& unpacked, const std::string& signature, std::uint8_t escape) {
    Bytes file = {0x00, 0x58};
    file.insert(file.end(), signature.begin(), signature.end());
    file.push_back(escape);
    return Concat(file, Pack(Bytes(unpacked.begin() + 2, unpacked.end()), escape, false));
}

TEST(C64Interlaced, PackedDrazlaceNeedsItsSignature) {
    Bytes unpacked = RandomBytes(18242, 50);
    unpacked[0] = unpacked[1] = 0;
    TQBitmap image;
    ASSERT_EQ(ReadBytesWithKey(DrazlacePacked(unpacked, "DRAZLACE! 1.0", 0x81), "DLP", image),
              kReadOk);
    EXPECT_EQ(FirstDifference(DrazlaceModel(unpacked), image), "");
    // The same data behind a different signature text is refused, as is a header cut short after
    // DRAZ.
    EXPECT_EQ(ReadBytesWithKey(DrazlacePacked(unpacked, "DRAZLACE! 1.1", 0x81), "DLP", image),
              kReadCannotOpen);
    EXPECT_EQ(ReadBytesWithKey(Bytes{0x00, 0x58, 'D', 'R', 'A', 'Z'}, "DLP", image),
              kReadCannotOpen);
}

// The two frames have bitmaps at 1026 and 9218 and screens at 2 and 17410, and share colour 18434
// and background 1002; other sizes give kReadUnsupportedSubformat rather than kReadCannotOpen.
TEST(C64Interlaced, MultiColorInterlaceIs19434BytesElseSubformat) {
    const Bytes file = RandomBytes(19434, 51);
    TQBitmap image;
    ASSERT_EQ(ReadBytesWithKey(file, "MCI", image), kReadOk);
    EXPECT_EQ(FirstDifference(InterlacedRaster(MulticolourAt(file, 1026, 2, 18434, 1002),
                                               MulticolourAt(file, 9218, 17410, 18434, 1002)),
                              image),
              "");
    for (std::size_t size : {19433u, 19435u})
        EXPECT_EQ(ReadBytesWithKey(RandomBytes(size, 52), "MCI", image), kReadUnsupportedSubformat);
}

// Packed files cut anywhere, or made of escapes with the largest counts, still give a result
// code; the unpacked output stays inside its buffer.
TEST(C64Packed, CutAndHostileFilesGiveAResultCode) {
    const Bytes plain = RandomBytes(18242, 53);
    const Bytes packed[] = {Pack(plain, 0xFE, true), Pack(plain, 0xC2, false),
                            DrazlacePacked(plain, "DRAZLACE! 1.0", 0x00)};
    const char* keys[] = {"GG", "AMI", "DLP"};
    for (int k = 0; k < 3; ++k) {
        // Each file is cut to a very short length, to header-sized lengths, partway through and at
        // 10003; min keeps a cut no longer than the packed file.
        for (std::size_t keep : {1u, 2u, 15u, 16u, 17u, 5000u, 10003u}) {
            const Bytes cut(packed[k].begin(),
                            packed[k].begin() + std::ptrdiff_t(std::min(keep, packed[k].size())));
            TQBitmap image;
            const ReadResult result = ReadBytesWithKey(cut, keys[k], image);
            // A cut file may still unpack far enough to be accepted, so either code passes.
            EXPECT_TRUE(result == kReadOk || result == kReadCannotOpen) << keys[k] << keep;
        }
    }
    Bytes runs;
    // 300000 escape triples: GG accepts data that unpacks past a Koala file, while JJ refuses
    // anything beyond 10000 unpacked bytes.
    for (int i = 0; i < 300000; ++i) runs.insert(runs.end(), {0xFE, 0x11, 0xFF});
    TQBitmap image;
    EXPECT_EQ(ReadBytesWithKey(runs, "GG", image), kReadOk);
    EXPECT_EQ(ReadBytesWithKey(runs, "JJ", image), kReadCannotOpen);
}

}  // namespace
