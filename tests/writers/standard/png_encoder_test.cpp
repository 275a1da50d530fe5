// PNG output: the colour type and depth follow the pixels, and every layout reads back in
// ImageMagick and in our own reader as exactly the picture we wrote.
#include "writers/standard/png_encoder.h"

#include <gtest/gtest.h>
#include <png.h>

#include <functional>

#include "core/atomic_file.h"
#include "readers/read_image.h"
#include "tests/support/peer_tools.h"
#include "tests/support/raster_peers.h"
#include "tests/support/temp_dir.h"

namespace {

// Each case gives a pixel function for a 31x20 picture and the IHDR colour type and bit depth the
// encoder must pick for those pixels.
struct LayoutCase {
    const char* name;
    std::function<TPixel(int x, int y)> pixel;
    // PNG's codes: 0 gray, 2 RGB, 3 palette, 4 gray with alpha, 6 RGB with alpha.
    int colourType;  // as stored in the IHDR chunk
    int bitDepth;
};

TPixel Gray(int level, int alpha = 255) {
    return PackARGB(std::uint8_t(level), std::uint8_t(level), std::uint8_t(level),
                    std::uint8_t(alpha));
}

// Gray levels 85 apart fit two bits and 17 apart fit four; x * 7 + y reaches levels off those
// grids, so it needs depth 8.
const LayoutCase kLayoutCases[] = {
    {"black_and_white", [](int x, int y) { return Gray((x + y) % 2 ? 255 : 0); }, 0, 1},
    {"four_grays", [](int x, int) { return Gray(85 * (x % 4)); }, 0, 2},
    {"sixteen_grays", [](int x, int) { return Gray(17 * (x % 16)); }, 0, 4},
    {"odd_grays", [](int x, int y) { return Gray(x * 7 + y); }, 0, 8},
    {"two_colours", [](int x, int) { return x % 2 ? 0xFFFF0000u : 0xFF0000FFu; }, 3, 1},
    {"twelve_colours",
     [](int x, int y) {
         // Three reds times four blues make 12 colours, which fit a 4-bit palette.
         return PackARGB(std::uint8_t(x % 3 * 100), 9, std::uint8_t(y % 4 * 60), 255);
     },
     3, 4},
    {"palette_with_alpha",
     [](int x, int y) { return PackARGB(std::uint8_t(x * 8), 0, 0, std::uint8_t(y % 4 * 60)); }, 3,
     8},
    {"many_grays_with_alpha", [](int x, int y) { return Gray(x * 7 + y, 255 - x * 3); }, 4, 8},
    {"many_colours",
     [](int x, int y) {
         // Red x * 7 and green y * 5 differ for every pixel, so there are 620 colours, too many
         // for a palette.
         return PackARGB(std::uint8_t(x * 7), std::uint8_t(y * 5), std::uint8_t(x ^ y), 255);
     },
     2, 8},
    {"many_colours_with_alpha",
     [](int x, int y) {
         return PackARGB(std::uint8_t(x * 7), std::uint8_t(y * 5), 3, std::uint8_t(x + y));
     },
     6, 8},
};

TEST(PngEncoder, ColourTypeAndDepthFollowThePixels) {
    TempDir dir;
    for (const LayoutCase& c : kLayoutCases) {
        TQBitmap picture(31, 20);
        for (int y = 0; y < 20; ++y)
            for (int x = 0; x < 31; ++x) picture.SetPixel(x, y, c.pixel(x, y));
        const auto png = EncodePng(picture);
        ASSERT_GT(png.size(), 26u) << c.name;
        // In a PNG the 8-byte signature, the IHDR length and type, then width and height put the
        // bit depth at byte 24 and the colour type at 25.
        EXPECT_EQ(png[24], c.bitDepth) << c.name;
        EXPECT_EQ(png[25], c.colourType) << c.name;

        const std::string file = dir.File(std::string(c.name) + ".png");
        WriteFileAtomically(file, png);
        TQBitmap peer;
        // The picture must come back exactly both through ImageMagick and through our own reader.
        ASSERT_TRUE(PeerDecode(file, peer)) << c.name;
        EXPECT_EQ(FirstDifference(picture, peer), "") << c.name;
        TQBitmap ours;
        ASSERT_EQ(ReadImage(file, "", ours), kReadOk) << c.name;
        EXPECT_EQ(FirstDifference(picture, ours), "") << c.name;
    }
}

TEST(PngEncoder, OnePixelAndOddWidthsPackWholeRows) {
    // At depth 1 these widths leave a partly filled last byte in each row, which must not spill
    // into the next row.
    for (int width : {1, 7, 9, 33}) {
        TQBitmap picture(width, 3);
        for (int y = 0; y < 3; ++y)
            for (int x = 0; x < width; ++x) picture.SetPixel(x, y, Gray((x + y) % 3 ? 0 : 255));
        TQBitmap back;
        TQFile stream(EncodePng(picture));
        ASSERT_EQ(ReadImageFromStream("x.png", "PNG", stream, back), kReadOk) << width;
        EXPECT_EQ(FirstDifference(picture, back), "") << width;
    }
}

// A picture tall enough for several strips: every thread count writes the same bytes, and the
// joined strips make a file that pngcheck passes and ImageMagick and our reader decode exactly.
TEST(PngEncoder, StripsOnAnyNumberOfThreadsMakeOneValidFile) {
    TempDir dir;
    TQBitmap picture(700, 1100);  // 2.3 MB of RGBA rows
    for (int y = 0; y < picture.Height(); ++y)
        for (int x = 0; x < picture.Width(); ++x)
            picture.SetPixel(x, y,
                             PackARGB(std::uint8_t(x * 3 + y), std::uint8_t(y / 5),
                                      std::uint8_t((x * y) >> 6), std::uint8_t(255 - x / 3)));
    SetPngEncoderThreads(1);
    const auto alone = EncodePng(picture);
    SetPngEncoderThreads(3);
    const auto together = EncodePng(picture);
    // Set back before any ASSERT below can end the test early, so a failure never leaves three
    // threads in force for later tests.
    SetPngEncoderThreads(0);
    // The bytes themselves must match, so the strip split and joining cannot depend on the thread
    // count.
    EXPECT_EQ(alone, together);

    const std::string file = dir.Write("strips.png", together);
    // The pngcheck run is skipped where the program is not installed.
    if (HaveProgram("pngcheck")) {
        EXPECT_EQ(RunProgram({"pngcheck", "-q", file}), 0);
    }
    TQBitmap peer;
    ASSERT_TRUE(PeerDecode(file, peer));
    EXPECT_EQ(FirstDifference(picture, peer), "");
    TQBitmap ours;
    ASSERT_EQ(ReadImage(file, "", ours), kReadOk);
    EXPECT_EQ(FirstDifference(picture, ours), "");
}

// libpng at its defaults (zlib level 6, every filter tried) is the measure our files are held
// to: at most 5 % larger, on a photo and on flat-coloured artwork.
std::size_t LibpngSize(const TQBitmap& picture) {
    // libpng's simplified API needs the struct zeroed and its version set; BGR keeps three bytes
    // per pixel and drops alpha, which the opaque artwork does not use.
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = png_uint_32(picture.Width());
    image.height = png_uint_32(picture.Height());
    image.format = PNG_FORMAT_BGR;
    std::vector<std::uint8_t> rows;
    for (int y = 0; y < picture.Height(); ++y)
        for (int x = 0; x < picture.Width(); ++x) {
            const TPixel p = picture.GetPixel(x, y);
            rows.insert(rows.end(), {BlueOf(p), GreenOf(p), RedOf(p)});
        }
    png_alloc_size_t size = 0;
    // With no output buffer libpng only works out the file size it would write; a failure returns
    // 0, which the test's ASSERT catches.
    if (!png_image_write_to_memory(&image, nullptr, &size, 0, rows.data(), 0, nullptr)) return 0;
    return std::size_t(size);
}

TEST(PngEncoder, FilesStayCloseToLibpngsSize) {
    TempDir dir;
    TQBitmap photo;
    ASSERT_TRUE(PeerDecode(WriteWithConvert(dir, "photo.png", Plasma(640, 480)), photo));
    TQBitmap artwork(640, 480);
    for (int y = 0; y < 480; ++y)
        for (int x = 0; x < 640; ++x)
            artwork.SetPixel(x, y,
                             (x / 40 + y / 30) % 3 ? PackARGB(std::uint8_t(x / 3), 90, 200, 255)
                                                   : PackARGB(250, std::uint8_t(y / 2), 20, 255));
    for (const auto& [name, picture] : {std::pair{"photo", &photo}, {"artwork", &artwork}}) {
        const std::size_t reference = LibpngSize(*picture);
        ASSERT_GT(reference, 0u) << name;
        // For a reference of 100000 bytes our file may be at most 105000.
        EXPECT_LE(double(EncodePng(*picture).size()), 1.05 * double(reference)) << name;
    }
}

}  // namespace
