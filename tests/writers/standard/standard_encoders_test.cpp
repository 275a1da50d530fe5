// The standard writers: byte layout of the BMP, and files that ImageMagick reads back as the
// picture we wrote (exactly for BMP and PNG, closely for JPEG, within the palette for GIF).
#include "writers/standard/standard_encoders.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "core/atomic_file.h"
#include "readers/read_image.h"
#include "tests/support/peer_tools.h"
#include "tests/support/temp_dir.h"
#include "writers/save_route.h"

namespace {

// A smooth, photo-like picture from ImageMagick's plasma.
TBitmap32 Plasma(const TempDir& dir, int width, int height) {
    const std::string file = dir.File("plasma.png");
    EXPECT_EQ(RunProgram({"convert", "-seed", "5", "-size",
                          std::to_string(width) + "x" + std::to_string(height), "plasma:", "-blur",
                          "0x1", "-depth", "8", file}),
              0);
    TQBitmap raster;
    EXPECT_TRUE(PeerDecode(file, raster));
    return QBitmapToBitmap32(raster);
}

double MeanDifference(const TQBitmap& a, const TBitmap32& b) {
    double total = 0;
    for (int y = 0; y < b.Height(); ++y)
        for (int x = 0; x < b.Width(); ++x)
            for (int shift : {0, 8, 16})
                total += std::abs(int((a.GetPixel(x, y) >> shift) & 0xFF) -
                                  int((b.Pixel(x, y) >> shift) & 0xFF));
    return total / (3.0 * b.Width() * b.Height());
}

TEST(StandardEncoders, OnePixelBmpIs58Bytes) {
    TBitmap32 pixel(1, 1);
    pixel.Fill(PackARGB(0x12, 0x34, 0x56, 0x78));
    const auto bmp = EncodeBmp(pixel);
    ASSERT_EQ(bmp.size(), 58u);
    EXPECT_EQ(bmp[0], 'B');
    EXPECT_EQ(bmp[2], 58);   // file size
    EXPECT_EQ(bmp[10], 54);  // pixel offset
    EXPECT_EQ(bmp[14], 40);  // header size
    EXPECT_EQ(bmp[28], 32);  // bits per pixel
    EXPECT_EQ(bmp[34], 4);   // image size
    // Blue, green, red, alpha unchanged.
    EXPECT_EQ(std::vector<std::uint8_t>(bmp.begin() + 54, bmp.end()),
              (std::vector<std::uint8_t>{0x56, 0x34, 0x12, 0x78}));
}

TEST(StandardEncoders, FilesReadBackInImageMagick) {
    TempDir dir;
    const TBitmap32 picture = Plasma(dir, 61, 37);
    struct Case {
        const char* name;
        double meanTolerance;
    };
    // BMP and PNG are exact; JPEG at quality 95 (chroma halved both ways, the encoder's
    // default) stays close; GIF maps to 256 colours.
    for (const Case& c :
         {Case{"out.bmp", 0}, Case{"out.png", 0}, Case{"out.jpg", 3.0}, Case{"out.gif", 4.0}}) {
        const std::string file = dir.File(c.name);
        SaveImageFile(file, picture);
        TQBitmap peer;
        ASSERT_TRUE(PeerDecode(file, peer)) << c.name;
        ASSERT_EQ(peer.Width(), 61) << c.name;
        ASSERT_EQ(peer.Height(), 37) << c.name;
        EXPECT_LE(MeanDifference(peer, picture), c.meanTolerance) << c.name;
        // And our own readers open what we wrote.
        TQBitmap ours;
        EXPECT_EQ(ReadImage(file, "", ours), kReadOk) << c.name;
    }
}

TEST(StandardEncoders, JpegIsBaselineAtQuality95) {
    TempDir dir;
    const std::string file = dir.File("photo.jpg");
    SaveImageFile(file, Plasma(dir, 32, 24));
    EXPECT_EQ(PeerIdentify(file, "%Q %[interlace]"), "95 None");
}

TEST(StandardEncoders, GifKeepsFewColoursExactly) {
    TempDir dir;
    TBitmap32 picture(20, 10);
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 20; ++x)
            picture.ScanLine(y)[x] = PackARGB(std::uint8_t(x * 12), std::uint8_t(y * 25), 7, 255);
    const std::string file = dir.File("few.gif");
    SaveImageFile(file, picture);
    TQBitmap peer;
    ASSERT_TRUE(PeerDecode(file, peer));
    EXPECT_EQ(FirstDifference(Bitmap32ToQBitmap(picture), peer), "");
}

TEST(StandardEncoders, FailedSaveLeavesTheOldFile) {
    TempDir dir;
    TBitmap32 picture(4, 4);
    const std::string kept = dir.Write("kept.xyz", std::string("precious"));
    EXPECT_THROW(SaveImageFile(kept, picture), SaveError);
    EXPECT_EQ(ReadWholeFile(kept),
              std::vector<std::uint8_t>({'p', 'r', 'e', 'c', 'i', 'o', 'u', 's'}));
    EXPECT_THROW(SaveImageFile(dir.File("no/such/folder/x.png"), picture), SaveError);
}

}  // namespace
