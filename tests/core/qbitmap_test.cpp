// The raster, the pixel helpers every reader and writer relies on, and the conversions between
// the raster and the display bitmap.
#include "core/qbitmap.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <new>

#include "core/bitmap32.h"
#include "core/pixel.h"

namespace {

// A non-zero value that tells every pixel apart, alpha included, so that a swapped coordinate,
// a lost row or a dropped channel shows up as a different number.
TPixel Marker(int x, int y) {
    // Red carries x and green y, each cut to a byte, so in the rasters used here (at most 37 wide)
    // no two pixels share a value. The blue term adds 1, which makes Marker(0, 0) equal 0xFF000001
    // and never the zero that resizes and outside reads give.
    return PackARGB(static_cast<std::uint8_t>(x), static_cast<std::uint8_t>(y),
                    static_cast<std::uint8_t>(x * 7 + y * 13 + 1),
                    static_cast<std::uint8_t>(255 - (x ^ y)));
}

// Writes through SetPixel, so every comparison with Marker also relies on in-range SetPixel
// storing the value unchanged, which SettersStoreTheValueAndFlagsAreKept checks directly.
TQBitmap MarkedRaster(int width, int height) {
    TQBitmap raster(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) raster.SetPixel(x, y, Marker(x, y));
    return raster;
}

// A default-constructed raster is 1 x 1 rather than empty, so the pixel at (0, 0) can be read, and
// it reads zero.
TEST(QBitmap, NewRasterIsOnePixelOfZeroWithoutFlags) {
    const TQBitmap raster;
    EXPECT_EQ(raster.Width(), 1);
    EXPECT_EQ(raster.Height(), 1);
    EXPECT_EQ(raster.Flags(), 0);
    EXPECT_EQ(raster.GetPixel(0, 0), 0u);
}

TEST(QBitmap, SizedConstructorGivesZeroedPixels) {
    const TQBitmap raster(7, 5);
    for (int y = 0; y < 5; ++y)
        for (int x = 0; x < 7; ++x) EXPECT_EQ(raster.GetPixel(x, y), 0u) << x << "," << y;
}

// Pixels are stored row after row with no padding, at index y * width + x. So (2, 0) is Bits()[2],
// and (0, 1) is Bits()[1 * 3 + 0] = Bits()[3], the first pixel of ScanLine(1).
TEST(QBitmap, RowsAreContiguousAndIndexedByXThenY) {
    TQBitmap raster(3, 2);
    raster.SetPixel(2, 0, 0x11);
    raster.SetPixel(0, 1, 0x22);
    EXPECT_EQ(raster.Bits()[2], 0x11u);
    EXPECT_EQ(raster.Bits()[3], 0x22u);
    EXPECT_EQ(raster.ScanLine(1)[0], 0x22u);
    EXPECT_EQ(raster.PixelCount(), 6u);
}

// Every resize keeps the pixels inside both the old and the new size and zeroes the rest.
struct ResizeCase {
    // Handed to the name generator in the instantiation below, so each name must be unique and
    // made of letters, digits and underscores, as gtest requires of test names.
    const char* name;
    int fromWidth, fromHeight, toWidth, toHeight;
};

class Resize : public ::testing::TestWithParam<ResizeCase> {};

// Each kept pixel is compared with Marker at the same coordinates, so rows must keep their 2-D
// place when the width changes. In ShrinkWidthGrowHeight (5 x 3 to 2 x 6), (0, 1) must hold
// Marker(0, 1), not the old Bits()[2], which was Marker(2, 0).
TEST_P(Resize, KeepsOverlapAndZeroesTheRest) {
    const ResizeCase& c = GetParam();
    TQBitmap raster = MarkedRaster(c.fromWidth, c.fromHeight);
    raster.SetSize(c.toWidth, c.toHeight);
    ASSERT_EQ(raster.Width(), c.toWidth);
    ASSERT_EQ(raster.Height(), c.toHeight);
    for (int y = 0; y < c.toHeight; ++y) {
        for (int x = 0; x < c.toWidth; ++x) {
            // A pixel survives only where both the old and the new size cover it; rows and columns
            // added by growth must read zero.
            const bool kept = x < c.fromWidth && y < c.fromHeight;
            EXPECT_EQ(raster.GetPixel(x, y), kept ? Marker(x, y) : 0u) << x << "," << y;
        }
    }
}

// FromEmpty starts at 0 x 0, so the grown 3 x 2 raster keeps nothing and must be all zeros.
INSTANTIATE_TEST_SUITE_P(
    QBitmap, Resize,
    ::testing::Values(ResizeCase{"GrowBoth", 2, 2, 4, 4}, ResizeCase{"ShrinkBoth", 4, 4, 1, 1},
                      ResizeCase{"ShrinkWidthGrowHeight", 5, 3, 2, 6},
                      ResizeCase{"GrowWidthShrinkHeight", 2, 6, 5, 3},
                      ResizeCase{"GrowWidthOnly", 3, 3, 8, 3},
                      ResizeCase{"GrowHeightOnly", 3, 3, 3, 8}, ResizeCase{"SameSize", 4, 3, 4, 3},
                      ResizeCase{"FromEmpty", 0, 0, 3, 2}),
    [](const ::testing::TestParamInfo<ResizeCase>& info) { return info.param.name; });

// Marker is never zero, so counting non-zero pixels after growing 2 x 2 to 4 x 4 checks that
// exactly the four old pixels survived and the twelve new ones were zeroed.
TEST(QBitmap, GrowThenShrinkKeepsOnlyTheCorner) {
    TQBitmap raster = MarkedRaster(2, 2);
    raster.SetSize(4, 4);
    int nonZero = 0;
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x) nonZero += raster.GetPixel(x, y) != 0;
    EXPECT_EQ(nonZero, 4);
    raster.SetSize(1, 1);
    EXPECT_EQ(raster.GetPixel(0, 0), Marker(0, 0));
    // Growing again must not bring back the pixels dropped by the shrink.
    raster.SetPixel(0, 0, 0xFFABCDEFu);
    // (1, 1) held Marker(1, 1) before the shrink to 1 x 1, and it must read zero now, so the
    // shrink has to drop pixels and not only change the reported size.
    raster.SetSize(2, 2);
    EXPECT_EQ(raster.GetPixel(0, 0), 0xFFABCDEFu);
    EXPECT_EQ(raster.GetPixel(1, 1), 0u);
}

// Either side zero gives a raster of no pixels. Every setter and Fill must then do nothing, and
// every read must return zero, even with ClampReads, because there is no edge pixel to clamp to.
TEST(QBitmap, ZeroDimensionGivesEmptyRasterThatIgnoresAccess) {
    for (const auto& [width, height] : {std::pair{0, 5}, std::pair{5, 0}, std::pair{0, 0}}) {
        TQBitmap raster = MarkedRaster(3, 3);
        raster.SetSize(width, height);
        EXPECT_EQ(raster.Width(), width);
        EXPECT_EQ(raster.Height(), height);
        EXPECT_EQ(raster.PixelCount(), 0u);
        raster.SetPixel(0, 0, 1);
        raster.SetPixelFast(0, 0, 1);
        EXPECT_EQ(raster.GetPixel(0, 0), 0u);
        EXPECT_EQ(raster.GetPixelClamped(-1, 7), 0u);
        raster.SetFlags(TQBitmap::ClampReads);
        EXPECT_EQ(raster.GetPixel(2, 2), 0u);
        raster.Fill(0xFFFFFFFFu);
    }
}

TEST(QBitmap, SizeBeyondTheHardLimitThrowsAndKeepsTheRaster) {
    TQBitmap raster = MarkedRaster(3, 3);
    // 2^15 + 1 by 2^15 pixels is just over 2^30; neither side overflows an int.
    EXPECT_THROW(raster.SetSize((1 << 15) + 1, 1 << 15), std::bad_alloc);
    // INT_MAX x 2 is 2^32 - 2, which does not fit in an int, and this case must still throw
    // bad_alloc.
    EXPECT_THROW(raster.SetSize(std::numeric_limits<int>::max(), 2), std::bad_alloc);
    // A negative side throws bad_alloc too, unlike a zero side, which gives the empty raster
    // tested above.
    EXPECT_THROW(raster.SetSize(-1, 4), std::bad_alloc);
    // The sized constructor applies the same limit, and 2^16 x 2^16 is 2^32 pixels.
    EXPECT_THROW({ TQBitmap tooLarge(1 << 16, 1 << 16); }, std::bad_alloc);
    // The failed resize allocated first, so the old raster is intact.
    ASSERT_EQ(raster.Width(), 3);
    ASSERT_EQ(raster.Height(), 3);
    EXPECT_EQ(raster.GetPixel(2, 2), Marker(2, 2));
}

// Clamped reads on a 10 x 10 raster: each coordinate is clamped on its own.
struct ClampCase {
    // x and y are passed to the read; expectX and expectY name the pixel whose Marker it must
    // return.
    int x, y, expectX, expectY;
};

// Each axis clamps on its own, so (-5, 100) gives (0, 9) and (12, 3) gives (9, 3). The extremes of
// int test the clamp at the ends of the type.
TEST(QBitmap, ClampedReadsReturnTheNearestEdgePixel) {
    const TQBitmap raster = MarkedRaster(10, 10);
    const ClampCase cases[] = {
        {-5, 100, 0, 9}, {12, 3, 9, 3},  {3, -1, 3, 0},
        {-1, -1, 0, 0},  {10, 10, 9, 9}, {std::numeric_limits<int>::min(), 4, 0, 4},
        {4, 4, 4, 4},    {9, 0, 9, 0},   {std::numeric_limits<int>::max(), 5, 9, 5},
    };
    for (const ClampCase& c : cases) {
        EXPECT_EQ(raster.GetPixelClamped(c.x, c.y), Marker(c.expectX, c.expectY))
            << "GetPixelClamped(" << c.x << ", " << c.y << ")";
    }
    // ClampReads makes plain GetPixel behave like GetPixelClamped, so the same table must give the
    // same pixels.
    TQBitmap flagged = MarkedRaster(10, 10);
    flagged.SetFlags(TQBitmap::ClampReads);
    for (const ClampCase& c : cases) {
        EXPECT_EQ(flagged.GetPixel(c.x, c.y), Marker(c.expectX, c.expectY))
            << "GetPixel(" << c.x << ", " << c.y << ") with ClampReads";
    }
}

// Without the flag GetPixel does not clamp, so any coordinate outside 0..9 on either axis reads
// zero.
TEST(QBitmap, UnclampedReadsOutsideReturnZero) {
    const TQBitmap raster = MarkedRaster(10, 10);
    const std::pair<int, int> outside[] = {{-1, 0},  {10, 0}, {0, -1},
                                           {0, 10},  {12, 3}, {std::numeric_limits<int>::min(), 0},
                                           {3, 1000}};
    for (const auto& [x, y] : outside) EXPECT_EQ(raster.GetPixel(x, y), 0u) << x << "," << y;
}

TEST(QBitmap, WritesOutsideTheRasterChangeNothing) {
    const std::pair<int, int> outside[] = {{10, 0}, {-1, 3}, {0, 10}, {3, -1}, {100, 100}};
    // The braced list needs one element type, so TQBitmap::ClipWrites is a std::uint8_t. The loop
    // runs once without flags and once with ClipWrites, and in neither run may an outside write
    // land.
    for (const std::uint8_t flags : {std::uint8_t(0), TQBitmap::ClipWrites}) {
        TQBitmap raster = MarkedRaster(10, 10);
        raster.SetFlags(flags);
        for (const auto& [x, y] : outside) {
            raster.SetPixelClipped(x, y, 0xDEADBEEFu);
            raster.SetPixel(x, y, 0xDEADBEEFu);
            // The fast setter is included, so it too must ignore coordinates outside the raster.
            raster.SetPixelFast(x, y, 0xDEADBEEFu);
            raster.SetRGBA(x, y, 1, 2, 3, 4);
        }
        for (int y = 0; y < 10; ++y)
            for (int x = 0; x < 10; ++x)
                ASSERT_EQ(raster.GetPixel(x, y), Marker(x, y)) << x << "," << y;
    }
}

TEST(QBitmap, SettersStoreTheValueAndFlagsAreKept) {
    TQBitmap raster(4, 4);
    raster.SetPixel(1, 2, 0x80112233u);
    raster.SetPixelClipped(3, 3, 0x01020304u);
    raster.SetPixelFast(0, 3, 0xFFFFFFFFu);
    // SetRGBA takes red, green, blue and alpha in that order, with alpha landing in the top byte,
    // so (0x12, 0x34, 0x56, 0x78) is stored as 0x78123456.
    raster.SetRGBA(2, 0, 0x12, 0x34, 0x56, 0x78);
    EXPECT_EQ(raster.GetPixel(1, 2), 0x80112233u);
    EXPECT_EQ(raster.GetPixel(3, 3), 0x01020304u);
    EXPECT_EQ(raster.GetPixel(0, 3), 0xFFFFFFFFu);
    EXPECT_EQ(raster.GetPixel(2, 0), 0x78123456u);
    raster.SetFlags(TQBitmap::ClampReads | TQBitmap::ClipWrites);
    // Resizing keeps the flags set before it.
    raster.SetSize(8, 8);
    EXPECT_EQ(raster.Flags(), TQBitmap::ClampReads | TQBitmap::ClipWrites);
    // Fill must cover the whole resized 8 x 8 raster, including its first and last pixels.
    raster.Fill(0x0A0B0C0Du);
    EXPECT_EQ(raster.GetPixel(7, 7), 0x0A0B0C0Du);
    EXPECT_EQ(raster.GetPixel(0, 0), 0x0A0B0C0Du);
}

// PackARGB takes red, green, blue and alpha and packs them as 0xAARRGGBB. The memcpy shows the
// bytes in memory as blue, green, red, alpha, which holds on a little-endian host.
TEST(QBitmapPixel, PackARGBIsStoredBlueGreenRedAlphaInAddressOrder) {
    const TPixel pixel = PackARGB(0x12, 0x34, 0x56, 0xFF);
    EXPECT_EQ(pixel, 0xFF123456u);
    std::uint8_t bytes[4];
    std::memcpy(bytes, &pixel, sizeof bytes);
    EXPECT_EQ(bytes[0], 0x56);
    EXPECT_EQ(bytes[1], 0x34);
    EXPECT_EQ(bytes[2], 0x12);
    EXPECT_EQ(bytes[3], 0xFF);
    EXPECT_EQ(RedOf(pixel), 0x12);
    EXPECT_EQ(GreenOf(pixel), 0x34);
    EXPECT_EQ(BlueOf(pixel), 0x56);
    EXPECT_EQ(AlphaOf(pixel), 0xFF);
}

// ClampToByte saturates to 0..255 over the whole int range, including INT_MIN and INT_MAX.
TEST(QBitmapPixel, ClampToByte) {
    const std::pair<int, int> cases[] = {{-1, 0},
                                         {0, 0},
                                         {128, 128},
                                         {255, 255},
                                         {256, 255},
                                         {std::numeric_limits<int>::min(), 0},
                                         {std::numeric_limits<int>::max(), 255}};
    for (const auto& [in, out] : cases) EXPECT_EQ(ClampToByte(in), out) << in;
}

// Saturates first, then truncates toward zero, so 255.9 gives 255 and 12.99 gives 12, not 13.
// Infinities saturate and NaN gives 0.
TEST(QBitmapPixel, ClampRealToByteSaturatesThenTruncates) {
    const std::pair<double, int> cases[] = {
        {255.9, 255},
        {12.99, 12},
        {-0.5, 0},
        {-0.0, 0},
        {0.999, 0},
        {255.0, 255},
        {256.0, 255},
        {1e300, 255},
        {-1e300, 0},
        {std::numeric_limits<double>::infinity(), 255},
        {-std::numeric_limits<double>::infinity(), 0},
        {std::numeric_limits<double>::quiet_NaN(), 0},
    };
    for (const auto& [in, out] : cases) EXPECT_EQ(ClampRealToByte(in), out) << in;
}

struct GetBitsCase {
    std::uint32_t value;
    // shift and count are passed to GetBits as they stand; expected is its result.
    int shift, count, expected;
};

// For counts 1..15 the cases match (value >> (shift mod 32)) & (2^count - 1). For example, 0xB4 >>
// 2 is 0x2D, whose low 3 bits give 5, and a shift of 33 acts as 1, giving 0x5A & 7 = 2. A count of
// 0 gives 0.
TEST(QBitmapPixel, GetBits) {
    const GetBitsCase cases[] = {
        {0xB4, 2, 3, 5},
        {0xFFFFFFFFu, 5, 0, 0},
        {0xB4, 0, 1, 0},
        {0xB4, 2, 1, 1},
        {0xFFFFFFFFu, 0, 15, 0x7FFF},
        // Counts outside 1..15 give the shifted value unmasked.
        {0x12345678u, 4, 16, 0x01234567},
        {0x12345678u, 0, 32, 0x12345678},
        {0x12345678u, 8, -1, 0x00123456},
        // The shift is taken modulo 32.
        {0xB4, 33, 3, 2},
        {0xB4, 32, 8, 0xB4},
        {0x80000000u, 31, 1, 1},
    };
    for (const GetBitsCase& c : cases) {
        EXPECT_EQ(GetBits(c.value, c.shift, c.count), c.expected)
            << std::hex << c.value << std::dec << " shift " << c.shift << " count " << c.count;
    }
}

// The three conversions copy every pixel unchanged; alpha is neither premultiplied nor forced.
TEST(QBitmapConversion, RoundTripKeepsEveryPixelAndChannel) {
    // The odd width of 37 gives rows whose length is not a multiple of 2 or 4 pixels, so any
    // padding or shifting of rows in the conversion would show.
    TQBitmap raster = MarkedRaster(37, 11);
    raster.SetPixel(0, 0, 0x00FFFFFFu);  // transparent white must not become black
    raster.SetPixel(36, 10, 0x7F102030u);
    const TBitmap32 bitmap = QBitmapToBitmap32(raster);
    ASSERT_EQ(bitmap.Width(), 37);
    ASSERT_EQ(bitmap.Height(), 11);
    for (int y = 0; y < 11; ++y)
        for (int x = 0; x < 37; ++x)
            ASSERT_EQ(bitmap.Pixel(x, y), raster.GetPixel(x, y)) << x << "," << y;

    // The result starts with no flags, whatever the raster the bitmap came from had set.
    const TQBitmap back = Bitmap32ToQBitmap(bitmap);
    ASSERT_EQ(back.Width(), 37);
    ASSERT_EQ(back.Height(), 11);
    EXPECT_EQ(back.Flags(), 0);
    // memcmp compares the whole buffer, so the raster's memory must match byte for byte, not only
    // what GetPixel returns.
    EXPECT_EQ(std::memcmp(back.Bits(), raster.Bits(), raster.PixelCount() * sizeof(TPixel)), 0);
}

// Copying into an existing raster resizes it to the source's 5 x 9, whether it was smaller, larger
// or already that size, and the flags already set on it stay.
TEST(QBitmapConversion, CopyResizesTheTargetAndKeepsItsFlags) {
    const TBitmap32 bitmap = QBitmapToBitmap32(MarkedRaster(5, 9));
    for (const auto& [width, height] : {std::pair{1, 1}, std::pair{20, 20}, std::pair{5, 9}}) {
        TQBitmap target = MarkedRaster(width, height);
        target.SetFlags(TQBitmap::ClipWrites);
        CopyBitmap32ToQBitmap(bitmap, target);
        ASSERT_EQ(target.Width(), 5);
        ASSERT_EQ(target.Height(), 9);
        EXPECT_EQ(target.Flags(), TQBitmap::ClipWrites);
        for (int y = 0; y < 9; ++y)
            for (int x = 0; x < 5; ++x)
                ASSERT_EQ(target.GetPixel(x, y), Marker(x, y)) << x << "," << y;
    }
}

// A 0 x 5 raster has no pixels and converts to an empty bitmap. Copying a default TBitmap32 into a
// filled raster leaves it with no pixels.
TEST(QBitmapConversion, EmptyPicturesConvertToEmptyPictures) {
    TQBitmap raster;
    raster.SetSize(0, 5);
    const TBitmap32 bitmap = QBitmapToBitmap32(raster);
    EXPECT_TRUE(bitmap.Empty());
    const TQBitmap back = Bitmap32ToQBitmap(bitmap);
    EXPECT_EQ(back.PixelCount(), 0u);
    TQBitmap target = MarkedRaster(3, 3);
    CopyBitmap32ToQBitmap(TBitmap32(), target);
    EXPECT_EQ(target.PixelCount(), 0u);
}

}  // namespace
