// Channel swaps and extraction: each effect id's rearrangement of one pixel, alpha kept by the
// swaps and made opaque by extraction, and the same pixels as ImageMagick's separate-and-combine.
#include "ops/colour/channels.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ops/effect_table.h"
#include "tests/ops/ops_fixtures.h"
#include "tests/support/peer_tools.h"
#include "tests/support/temp_dir.h"

namespace {

using namespace ops_fixtures;

struct ChannelCase {
    int effectId;
    TPixel out;                  // from 0x40010203: red 1, green 2, blue 3, alpha 0x40
    std::vector<int> peerOrder;  // ImageMagick's separated channels (0 red, 1 green, 2 blue)
};

const ChannelCase kCases[] = {
    {16, 0x40010302u, {0, 2, 1}},  // RGB to RBG
    {17, 0x40030201u, {2, 1, 0}},  // RGB to BGR
    {18, 0x40030102u, {2, 0, 1}},  // RGB to BRG
    {19, 0x40020103u, {1, 0, 2}},  // RGB to GRB
    {20, 0x40020301u, {1, 2, 0}},  // RGB to GBR
    {63, 0xFF010101u, {0, 0, 0}},  // red
    {64, 0xFF020202u, {1, 1, 1}},  // green
    {65, 0xFF030303u, {2, 2, 2}},  // blue
    {66, 0xFF404040u, {}},         // alpha
};

TEST(ChannelOperations, EachEffectRearrangesOnePixel) {
    for (const ChannelCase& c : kCases) {
        TQBitmap pixel = Uniform(1, 1, 0x40010203u);
        ApplyRasterEffect(c.effectId, pixel, {});
        EXPECT_EQ(pixel.GetPixel(0, 0), c.out) << c.effectId;
    }
}

TEST(ExtractChannel, AlphaOfATransparentPixelIsOpaqueBlack) {
    TQBitmap picture = Uniform(2, 1, 0x00FFFFFFu);
    picture.SetPixel(1, 0, 0x80123456u);
    ExtractChannel(picture, ColourChannel::Alpha);
    EXPECT_EQ(picture.GetPixel(0, 0), 0xFF000000u);
    EXPECT_EQ(picture.GetPixel(1, 0), 0xFF808080u);
}

TEST(ChannelOperations, SameAsImageMagickSeparateAndCombine) {
    if (!HaveProgram("convert")) GTEST_SKIP() << "ImageMagick's convert is not installed";
    TempDir dir;
    const std::string photo = dir.File("photo.ppm");
    ASSERT_TRUE(WritePlasma(photo, 96, 64));
    TQBitmap original;
    ASSERT_TRUE(PeerDecode(photo, original));
    for (const ChannelCase& c : kCases) {
        if (c.peerOrder.empty()) continue;
        // The three channels as gray pictures, cloned in the new order and combined again.
        std::vector<std::string> arguments = {"-separate", "("};
        for (int channel : c.peerOrder)
            arguments.insert(arguments.end(), {"-clone", std::to_string(channel)});
        arguments.insert(arguments.end(), {")", "-delete", "0-2", "-combine"});
        TQBitmap ours = CopyOf(original), theirs;
        ApplyRasterEffect(c.effectId, ours, {});
        ASSERT_TRUE(PeerDecode(photo, theirs, arguments)) << c.effectId;
        EXPECT_EQ(FirstDifference(theirs, ours), "") << c.effectId;
    }
}

}  // namespace
