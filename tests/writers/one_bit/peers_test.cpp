// Black-and-white files we write, opened by netpbm and ImageMagick: the peer must show the
// picture our writer stored (the dithered source).
#include <gtest/gtest.h>

#include <algorithm>

#include "ops/dither/error_diffusion.h"
#include "tests/support/peer_tools.h"
#include "tests/support/raster_peers.h"
#include "tests/support/temp_dir.h"
#include "tests/writers/one_bit/reference.h"
#include "writers/save_route.h"

namespace {

// A gray ramp with a dark bar, so that the dither leaves a pattern and whole black areas.
TBitmap32 GrayPicture(int width, int height) {
    TBitmap32 bitmap(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const auto level = std::uint8_t(x % 11 == 3 ? 0 : (x * 255 + y * 40) / (width + 2));
            bitmap.ScanLine(y)[x] = PackARGB(level, level, level, 255);
        }
    return bitmap;
}

// The picture a one-bit writer stores for `source` at its size: dithered, then black or white
// (or white or black, `inverted`).
TQBitmap Stored(const TBitmap32& source, bool inverted) {
    TQBitmap raster = Bitmap32ToQBitmap(source);
    DitherFloydSteinberg(raster);
    for (int y = 0; y < raster.Height(); ++y)
        for (int x = 0; x < raster.Width(); ++x)
            raster.SetPixel(
                x, y, (RedOf(raster.GetPixel(x, y)) & 1) != inverted ? 0xFFFFFFFFu : 0xFF000000u);
    return raster;
}

// The peer's picture with every pixel opaque: the formats have no alpha, and peers differ in
// whether they report one.
TQBitmap Opaque(const TQBitmap& image) {
    TQBitmap copy(image.Width(), image.Height());
    for (int y = 0; y < image.Height(); ++y)
        for (int x = 0; x < image.Width(); ++x)
            copy.SetPixel(x, y, image.GetPixel(x, y) | 0xFF000000u);
    return copy;
}

struct PeerCase {
    const char* file;
    int width, height;      // the picture saved; fixed-size formats get their own size
    const char* peer;       // a netpbm program, or "convert" for ImageMagick
    bool inverted = false;  // the peer shows black where we stored white
};

const PeerCase kPeerCases[] = {
    {"peer.pbm", 37, 13, "pamtopnm"},
    {"peer.pbm", 37, 13, "convert"},
    {"peer.xbm", 37, 13, "xbmtopbm"},
    {"peer.xbm", 37, 13, "convert"},
    // pi3topbm takes the colour of 0 bits from the first palette entry, which our files leave
    // 000 (black), so it shows the stored picture inverted; our reader ignores the palette.
    {"peer.pi3", 640, 400, "pi3topbm", true},
    {"peer.otb", 248, 248, "convert"},
};

class OneBitPeers : public testing::TestWithParam<PeerCase> {};

TEST_P(OneBitPeers, PeerShowsThePictureWeStored) {
    const PeerCase& c = GetParam();
    if (!HaveProgram(c.peer)) GTEST_SKIP() << c.peer << " is not installed";
    TempDir dir;
    const TBitmap32 source = GrayPicture(c.width, c.height);
    const std::string file = dir.File(c.file);
    SaveImageFile(file, source);
    TQBitmap peer;
    if (std::string(c.peer) == "convert")
        ASSERT_TRUE(PeerDecode(file, peer));
    else
        ASSERT_TRUE(NetpbmDecode(c.peer, file, peer));
    EXPECT_EQ(FirstDifference(Stored(source, c.inverted), Opaque(peer)), "");
}

INSTANTIATE_TEST_SUITE_P(Formats, OneBitPeers, testing::ValuesIn(kPeerCases),
                         [](const testing::TestParamInfo<PeerCase>& info) {
                             std::string name =
                                 std::string(info.param.file).substr(5) + "_" + info.param.peer;
                             return name;
                         });

}  // namespace
