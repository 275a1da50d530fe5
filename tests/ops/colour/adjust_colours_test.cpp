// Sepia, brightness, contrast and inversion: their ends and middle values, alpha kept
// throughout, and the same pixels as ImageMagick's matching operations on a photograph.
#include "ops/colour/adjust_colours.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <limits>
#include <string>
#include <vector>

#include "ops/common/to_gray.h"
#include "tests/ops/ops_fixtures.h"
#include "tests/support/peer_tools.h"
#include "tests/support/temp_dir.h"

namespace {

using namespace ops_fixtures;

// One pixel per channel value 0..255, red rising, green falling, blue from the middle, with
// alphas of every kind.
TQBitmap Ramp() {
    TQBitmap ramp(256, 1);
    for (int v = 0; v < 256; ++v)
        ramp.SetRGBA(v, 0, std::uint8_t(v), std::uint8_t(255 - v), std::uint8_t(v ^ 0x80),
                     std::uint8_t(v * 7));
    return ramp;
}

// Checks that every channel value c of the ramp became expected(c) and alpha stayed.
template <typename Expected>
void ExpectRampMapped(const TQBitmap& before, const TQBitmap& after, Expected expected,
                      const std::string& what) {
    for (int x = 0; x < before.Width(); ++x) {
        const TPixel b = before.GetPixel(x, 0), a = after.GetPixel(x, 0);
        ASSERT_EQ(a, PackARGB(std::uint8_t(expected(RedOf(b))), std::uint8_t(expected(GreenOf(b))),
                              std::uint8_t(expected(BlueOf(b))), AlphaOf(b)))
            << what << " at " << x;
    }
}

TEST(Brightness, AddsTheRoundedStepAndSaturates) {
    const struct {
        int amount, step;
    } cases[] = {
        {-100, -255}, {100, 255},  {0, 0},   {1, 3},  // 2.55 rounds up
        {30, 76},                                     // 76.5: the half goes to even 76
        {50, 128},    {-50, -128},                    // 127.5 goes to even 128
        {90, 230},    {-90, -230}, {-1, -3},
    };
    const TQBitmap ramp = Ramp();
    for (const auto& c : cases) {
        TQBitmap picture = CopyOf(ramp);
        Brightness(picture, c.amount);
        ExpectRampMapped(
            ramp, picture, [&](int v) { return ClampToByte(v + c.step); },
            "amount " + std::to_string(c.amount));
    }
}

TEST(Contrast, EndsMiddleAndStrongSide) {
    const TQBitmap ramp = Ramp();
    TQBitmap flat = CopyOf(ramp);
    Contrast(flat, -100);  // k = 0: 127.5 everywhere, rounded to even
    ExpectRampMapped(
        ramp, flat, [](int) { return 128; }, "-100");
    TQBitmap same = CopyOf(ramp);
    Contrast(same, 0);
    ExpectRampMapped(
        ramp, same, [](int v) { return v; }, "0");

    // 30 acts with k = 2.5: v = 2.5 i - 191.25.
    const struct {
        int amount, in, out;
    } spots[] = {
        {30, 0, 0},     {30, 76, 0},     {30, 77, 1},    {30, 127, 126},
        {30, 128, 129}, {30, 178, 254},  {30, 179, 255}, {30, 255, 255},
        {-50, 0, 64},   {-50, 255, 191},  // k = 0.5: 63.75 and 191.25
        {100, 106, 0},  {100, 149, 255},  // k = 6: -1.5 and 256.5 saturate
    };
    for (const auto& s : spots) {
        const auto gray = [](int v) {
            return PackARGB(std::uint8_t(v), std::uint8_t(v), std::uint8_t(v), 9);
        };
        TQBitmap pixel = Uniform(1, 1, gray(s.in));
        Contrast(pixel, s.amount);
        EXPECT_EQ(pixel.GetPixel(0, 0), gray(s.out)) << s.amount << ", " << s.in;
    }
}

TEST(Sepia, GrayThenWarmTones) {
    const struct {
        int strength;
        TPixel in, out;
    } cases[] = {
        {30, 0xFFFFFFFFu, 0xFFFFFFFFu},  // white stays white
        {20, 0xFF000000u, 0xFF281400u},  // black becomes (2s, s, 0)
        {30, 0x80000000u, 0x803C1E00u}, {40, 0x00000000u, 0x00502800u},
        {30, 0xFF808080u, 0xFFBC9E80u},  // mid gray: (188, 158, 128)
        {30, 0x400A141Fu, 0x40503214u},  // (10, 20, 31): gray 61 / 3 = 20
        {30, 0xFFC8C8C8u, 0xFFFFE6C8u},  // 200 + 60 saturates
    };
    for (const auto& c : cases) {
        TQBitmap pixel = Uniform(1, 1, c.in);
        Sepia(pixel, c.strength);
        EXPECT_EQ(pixel.GetPixel(0, 0), c.out)
            << std::hex << c.in << " at " << std::dec << c.strength;
    }
    // On any picture: ToGray's gray, then the tones.
    TQBitmap picture = NoisePicture(40, 30), gray = CopyOf(picture);
    Sepia(picture, 25);
    ToGray(gray);
    for (std::size_t i = 0; i < picture.PixelCount(); ++i) {
        const TPixel g = gray.Bits()[i];
        ASSERT_EQ(picture.Bits()[i],
                  PackARGB(std::uint8_t(std::min(RedOf(g) + 50, 255)),
                           std::uint8_t(std::min(RedOf(g) + 25, 255)), RedOf(g), AlphaOf(g)));
    }
}

TEST(InvertColors, FlipsTheColourKeepsAlphaAndTwiceRestores) {
    TQBitmap pixel = Uniform(1, 1, 0x7F010203u);
    InvertColors(pixel);
    EXPECT_EQ(pixel.GetPixel(0, 0), 0x7FFEFDFCu);
    const TQBitmap original = NoisePicture(33, 17);
    TQBitmap picture = CopyOf(original);
    InvertColors(picture);
    InvertColors(picture);
    EXPECT_EQ(FirstDifference(original, picture), "");
}

// Callers other than the dialog may pass any amount: the results saturate, with no overflow.
TEST(AdjustColours, AmountsFarOutsideTheDialogSaturate) {
    constexpr int kLow = std::numeric_limits<int>::min(), kHigh = std::numeric_limits<int>::max();
    const struct {
        const char* name;
        void (*run)(TQBitmap&, int);
        int amount;
        TPixel in, out;
    } cases[] = {
        {"brightness", Brightness, kHigh, 0x12000000u, 0x12FFFFFFu},
        {"brightness", Brightness, kLow, 0x12FFFFFFu, 0x12000000u},
        {"sepia", Sepia, kHigh, 0x12000000u, 0x12FFFF00u},
        {"sepia", Sepia, kLow, 0x12FFFFFFu, 0x120000FFu},
        {"contrast", Contrast, kHigh, 0x12807F00u, 0x12FF0000u},
        {"contrast", Contrast, kLow, 0x1200FFFFu, 0x12FF0000u},
    };
    for (const auto& c : cases) {
        TQBitmap pixel = Uniform(1, 1, c.in);
        c.run(pixel, c.amount);
        EXPECT_EQ(pixel.GetPixel(0, 0), c.out) << c.name << " " << c.amount;
    }
}

// ImageMagick gives the same pixels for inversion and brightness. Its contrast works on 16-bit
// values and rounds twice on the way to 8 bits, so there a level of difference is allowed.
TEST(AdjustColours, SameAsImageMagickOnAPhotograph) {
    if (!HaveProgram("convert")) GTEST_SKIP() << "ImageMagick's convert is not installed";
    TempDir dir;
    const std::string photo = dir.File("photo.ppm");
    ASSERT_TRUE(WritePlasma(photo, 160, 120));
    TQBitmap original;
    ASSERT_TRUE(PeerDecode(photo, original));
    // A step of c levels is c * 257 in ImageMagick's 16-bit range; a contrast of k is
    // k * u + (0.5 - 0.5 k) on values from 0 to 1.
    const auto polynomial = [](double k) {
        char text[64];
        std::snprintf(text, sizeof text, "%.17g,%.17g", k, 0.5 - 0.5 * k);
        return std::vector<std::string>{"-function", "Polynomial", text};
    };
    const struct {
        const char* name;
        void (*ours)(TQBitmap&);
        std::vector<std::string> theirs;
        int tolerance = 0;
    } cases[] = {
        {"invert", [](TQBitmap& b) { InvertColors(b); }, {"-negate"}},
        {"brightness 30", [](TQBitmap& b) { Brightness(b, 30); }, {"-evaluate", "Add", "19532"}},
        {"brightness -45",
         [](TQBitmap& b) { Brightness(b, -45); },
         {"-evaluate", "Subtract", "29555"}},
        {"contrast 30", [](TQBitmap& b) { Contrast(b, 30); }, polynomial(2.5), 1},
        {"contrast -50", [](TQBitmap& b) { Contrast(b, -50); }, polynomial(0.5), 1},
        {"contrast -100", [](TQBitmap& b) { Contrast(b, -100); }, polynomial(0.0), 1},
    };
    for (const auto& c : cases) {
        TQBitmap ours = CopyOf(original), theirs;
        c.ours(ours);
        ASSERT_TRUE(PeerDecode(photo, theirs, c.theirs)) << c.name;
        EXPECT_EQ(FirstDifference(theirs, ours, c.tolerance), "") << c.name;
    }
}

}  // namespace
