// Thumbnails: the area average matches ImageMagick's -scale (which averages covered areas too),
// and the JPEG is progressive at quality 50.
#include "writers/standard/jpeg_thumbnail.h"

#include <gtest/gtest.h>

#include "core/atomic_file.h"
#include "tests/support/peer_tools.h"
#include "tests/support/temp_dir.h"

namespace {

TEST(JpegThumbnail, AreaAverageOfWholeAndSplitCells) {
    TQBitmap source(3, 2);
    const int levels[2][3] = {{0, 90, 255}, {30, 60, 120}};
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 3; ++x)
            source.SetPixel(x, y, PackARGB(std::uint8_t(levels[y][x]), 0, 0, 7));
    // 3 -> 2 columns: each target column takes one and a half source columns.
    const TQBitmap halved = AreaAverage(source, 2, 1);
    EXPECT_EQ(RedOf(halved.GetPixel(0, 0)), 35);   // (0 + 30 + (90 + 60) / 2) / 3
    EXPECT_EQ(RedOf(halved.GetPixel(1, 0)), 150);  // ((90 + 60) / 2 + 255 + 120) / 3
    EXPECT_EQ(AlphaOf(halved.GetPixel(1, 0)), 255);
    // Enlarging repeats each source pixel over the cells it covers.
    const TQBitmap grown = AreaAverage(source, 6, 4);
    EXPECT_EQ(RedOf(grown.GetPixel(5, 3)), 120);
    EXPECT_EQ(RedOf(grown.GetPixel(2, 0)), 90);
    EXPECT_EQ(AreaAverage(source, 0, 5).Width(), 0);
}

TEST(JpegThumbnail, AgreesWithImageMagickScale) {
    TempDir dir;
    const std::string source = dir.File("source.png");
    ASSERT_TRUE(WritePlasma(source, 317, 211, 3));
    const std::string scaled = dir.File("scaled.png");
    ASSERT_EQ(RunProgram({"convert", source, "-scale", "100x80!", "-depth", "8", scaled}), 0);
    TQBitmap picture, expected;
    ASSERT_TRUE(PeerDecode(source, picture));
    ASSERT_TRUE(PeerDecode(scaled, expected));
    EXPECT_EQ(FirstDifference(expected, AreaAverage(picture, 100, 80), 1), "");
}

TEST(JpegThumbnail, ProgressiveJpegOfTheAskedSize) {
    TempDir dir;
    TQBitmap picture(640, 480);
    for (int y = 0; y < 480; ++y)
        for (int x = 0; x < 640; ++x)
            picture.SetPixel(x, y, PackARGB(std::uint8_t(x), std::uint8_t(y), 40, 255));
    const std::string file = dir.File("thumb.jpg");
    WriteFileAtomically(file, MakeJpegThumbnail(picture, 100, 80));
    EXPECT_EQ(PeerIdentify(file, "%wx%h %Q %[interlace]"), "100x80 50 JPEG");
}

}  // namespace
