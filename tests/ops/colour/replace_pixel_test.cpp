// Replace Pixel: exact matches at threshold 0, a box of the threshold's size around the colour,
// alpha not compared, and replaced pixels made opaque.
#include "ops/colour/replace_pixel.h"

#include <gtest/gtest.h>

namespace {

TEST(ReplacePixel, ThresholdPerChannelAlphaIgnoredResultOpaque) {
    const TPixel find = 0x00806040u;
    const struct {
        TPixel pixel;
        int threshold;
        bool replaced;
    } kCases[] = {
        {0xFF806040u, 0, true},  // same colour, another alpha
        {0x00806040u, 0, true},   {0xFF806041u, 0, false}, {0xFF8A6040u, 10, true},  // red 10 above
        {0xFF765636u, 10, true},   // every channel 10 below
        {0xFF8B6040u, 10, false},  // red 11 above
        {0xFF80604Bu, 10, false},  // blue 11 above
        {0xFF805540u, 10, false},  // green 11 below
        {0x7F000000u, 255, true},  // 255 takes everything
    };
    for (const auto& c : kCases) {
        TBitmap32 picture(2, 1);
        picture.Fill(c.pixel);
        ReplacePixel(picture, find, 0x00FFFFFFu, c.threshold);
        const TPixel expected = c.replaced ? 0xFFFFFFFFu : c.pixel;
        EXPECT_EQ(picture.Pixel(0, 0), expected) << std::hex << c.pixel << " t " << c.threshold;
        EXPECT_EQ(picture.Pixel(1, 0), expected);
    }
}

TEST(ReplacePixel, OtherPixelsStay) {
    TBitmap32 picture(3, 1);
    picture.ScanLine(0)[0] = 0x10000000u;
    picture.ScanLine(0)[1] = 0x10010000u;
    picture.ScanLine(0)[2] = 0x10000100u;
    ReplacePixel(picture, 0, 0x123456u, 0);
    EXPECT_EQ(picture.Pixel(0, 0), 0xFF123456u);
    EXPECT_EQ(picture.Pixel(1, 0), 0x10010000u);
    EXPECT_EQ(picture.Pixel(2, 0), 0x10000100u);
}

}  // namespace
