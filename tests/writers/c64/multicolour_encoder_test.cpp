// The four-tone bitmap against the tests' own reduction and packing, and the cases whose
// bytes are known outright.
#include "writers/c64/multicolour_encoder.h"

#include <gtest/gtest.h>

#include <set>

#include "tests/writers/c64/reference.h"

namespace {

using namespace c64_writer_reference;

Bytes Encode(const TBitmap32& source) {
    TQBitmap work;
    TQFile out(TQFile::kMemoryName, "w");
    EncodeC64Multicolour(source, work, out);
    return Bytes(out.Bytes().begin(), out.Bytes().end());
}

// Catches a wrong cell order, pair order, level-to-pair mapping, diffusion weight or frame
// rule, at every source size from one pixel to far larger than the screen.
TEST(C64MulticolourEncoder, MatchesTheReferenceForEveryPicture) {
    for (const NamedPicture& picture : TestPictures()) {
        SCOPED_TRACE(picture.name);
        const Bytes bitmap = Encode(picture.picture);
        ASSERT_EQ(bitmap.size(), 8000u);
        EXPECT_EQ(bitmap, ReferenceBitmap(picture.tones));
    }
}

TEST(C64MulticolourEncoder, WhiteIsAllBackgroundAndBlackAllColourMemory) {
    TBitmap32 picture(320, 200);
    picture.Fill(0xFFFFFFFFu);
    EXPECT_EQ(Encode(picture), Bytes(8000, 0x00));
    picture.Fill(0xFF000000u);
    EXPECT_EQ(Encode(picture), Bytes(8000, 0xFF));
}

// Gray 100 rounds down to 64 and passes 36 on, so the diffusion lifts part of the pixels to
// the next tone: a mix of pairs 10 and 01, never a flat 10 nor any other pair.
TEST(C64MulticolourEncoder, UniformGrayDithersBetweenTwoTones) {
    TBitmap32 picture(160, 200);
    picture.Fill(PackARGB(100, 100, 100, 255));
    std::set<int> pairs;
    for (std::uint8_t byte : Encode(picture))
        for (int shift = 0; shift < 8; shift += 2) pairs.insert(byte >> shift & 3);
    EXPECT_EQ(pairs, (std::set<int>{0b01, 0b10}));
}

}  // namespace
