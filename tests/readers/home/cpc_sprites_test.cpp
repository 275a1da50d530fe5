// CPC sprite collections: each record kind, how sprites are laid out into one picture, and
// collections that reach past that picture or past the end of the file.
#include "readers/home/cpc_sprites.h"

#include <gtest/gtest.h>

#include "tests/readers/home/reference.h"
#include "tests/support/peer_tools.h"
#include "tests/support/raster_peers.h"

namespace {

using namespace home_reference;

const TPixel kSixteen[16] = {
    Opaque(0xF0F080), Opaque(0x000000), Opaque(0xF08000), Opaque(0x800000),
    Opaque(0x00F0F0), Opaque(0x000080), Opaque(0x8080F0), Opaque(0x0000F0),
    Opaque(0xF0F0F0), Opaque(0x008000), Opaque(0x00F000), Opaque(0xF000F0),
    Opaque(0xF0F000), Opaque(0x808080), Opaque(0xF08080), Opaque(0xF00000)};
const TPixel kFour[4] = {Opaque(0xFFFFFF), Opaque(0x000000), Opaque(0xAAAAAA), Opaque(0x555555)};

Bytes ModeSprite(std::uint8_t mode, unsigned width, unsigned height, const Bytes& rows) {
    return Bytes{0x40, mode} + WordLE(0x1234) + WordLE(width) + WordLE(height) + rows;
}
Bytes PlainSprite(std::uint8_t width, std::uint8_t height, const Bytes& rows) {
    return Bytes{0x21, width, height} + rows;
}
const Bytes kNewLine = {0xFF, 0x12, 0x34};
const Bytes kEnd = {0x00, 0x00, 0x00};

// 8 x 2 in 16 colours: indices 0 to 15 in reading order.
const Bytes kSixteenSprite = ModeSprite(5, 8, 2, {0x01, 0x23, 0x45, 0x67, 0x89, 0xAB, 0xCD, 0xEF});
// 16 x 2 in four colours: every byte 1B, i.e. indices 0, 1, 2, 3 from the left.
const Bytes kFourSprite = ModeSprite(0, 16, 2, Bytes(8, 0x1B));
// 8 x 1 interleaved: 8C gives 3, 2, 0, 0 and 41 gives 0, 1, 0, 2.
const Bytes kPlainSprite = PlainSprite(8, 1, {0x8C, 0x41});

TEST(CpcSprites, LinesOfSpritesOfEveryKind) {
    const Bytes file = kSixteenSprite + kFourSprite + kNewLine + kPlainSprite + kEnd;
    TQBitmap image;
    ASSERT_EQ(ReadBytesWithKey(file, "SGX", image), kReadOk);
    // The two sprites of the first line side by side; the third below them at the left.
    const int plain[8] = {3, 2, 0, 0, 0, 1, 0, 2};
    const TQBitmap expected = Raster(24, 3, [&](int x, int y) {
        if (y < 2) return x < 8 ? kSixteen[y * 8 + x] : kFour[(x - 8) % 4];
        return x < 8 ? kFour[plain[x]] : TPixel(0);
    });
    EXPECT_EQ(FirstDifference(expected, image), "");
    // Records after the end record are not read; nor is a mode other than 0 and 5 allowed.
    TQBitmap shorter;
    ASSERT_EQ(ReadBytesWithKey(kSixteenSprite + kEnd + kFourSprite, "SGX", shorter), kReadOk);
    EXPECT_EQ(
        FirstDifference(Raster(8, 2, [](int x, int y) { return kSixteen[y * 8 + x]; }), shorter),
        "");
    EXPECT_EQ(ReadBytesWithKey(kSixteenSprite + ModeSprite(3, 8, 2, Bytes(8, 0)), "SGX", image),
              kReadCannotOpen);
}

TEST(CpcSprites, SpritesReachingPastThePictureAreCut) {
    TQBitmap image;
    // The picture is as tall as the line's first sprite: the rows of a taller one below that
    // are not drawn.
    ASSERT_EQ(ReadBytesWithKey(PlainSprite(4, 1, {0x00}) + PlainSprite(4, 3, {0xF0, 0xF0, 0xF0}),
                               "SGX", image),
              kReadOk);
    EXPECT_EQ(FirstDifference(Raster(8, 1, [](int x, int) { return kFour[x < 4 ? 0 : 1]; }), image),
              "");
    // A sprite that starts a line adds nothing to the width, so a wide one is cut at the edge.
    ASSERT_EQ(
        ReadBytesWithKey(PlainSprite(4, 1, {0x00}) + kNewLine + PlainSprite(8, 1, {0xF0, 0xF0}),
                         "SGX", image),
        kReadOk);
    EXPECT_EQ(FirstDifference(Raster(4, 2, [](int, int y) { return kFour[y]; }), image), "");
}

TEST(CpcSprites, ShortAndHostileFiles) {
    // Cut inside the second sprite's rows: what it holds is drawn.
    EXPECT_EQ(
        CheckTruncatedDecode(kSixteenSprite + kFourSprite, "SGX", kSixteenSprite.size() + 8 + 5),
        "");
    TQBitmap image;
    const struct {
        const char* name;
        Bytes file;
    } kRefused[] = {
        {"no sprite at all", kNewLine + kEnd},
        {"a sprite header cut short", Bytes{0x40, 0x05, 0x00}},
        {"a collection far larger than its data", ModeSprite(0, 65535, 65535, {0x1B})},
        {"empty sprites that only widen the picture",
         PlainSprite(0, 200, {}) + PlainSprite(255, 0, {}) + PlainSprite(255, 0, {})},
    };
    for (const auto& c : kRefused)
        EXPECT_EQ(ReadBytesWithKey(c.file, "SGX", image), kReadCannotOpen) << c.name;
}

}  // namespace
