// "J6I" camera pictures: the JPEG after the 172-byte header stretched to 768 x 576 with white
// borders of four columns; a damaged JPEG gives 1 and another header 2.
#include "readers/workstation/j6i.h"

#include <gtest/gtest.h>

#include "tests/readers/workstation/reference.h"
#include "tests/support/peer_tools.h"
#include "tests/support/raster_peers.h"
#include "tests/support/temp_dir.h"

namespace {

using namespace workstation_reference;

Bytes Header() {
    Bytes header = Bytes{0x80, 0x3E} + Text("DSCIM") + Bytes{0};
    header.resize(172, 0x11);
    return header;
}

TEST(J6i, StretchedWithWhiteBorders) {
    TempDir dir;
    // A flat colour stays that colour through the stretch (within the JPEG's own error).
    const std::string jpeg =
        WriteWithConvert(dir, "photo.jpg", {"-size", "64x48", "xc:#3080C0", "-quality", "95"});
    TQBitmap image;
    ASSERT_EQ(ReadBytesWithKey(Header() + ReadWholeFile(jpeg), "J6I", image), kReadOk);
    ASSERT_EQ(image.Width(), 768);
    ASSERT_EQ(image.Height(), 576);
    for (const int y : {0, 300, 575}) {
        for (const int x : {0, 3, 764, 767}) EXPECT_EQ(image.GetPixel(x, y), kOpaqueWhite);
        for (const int x : {4, 400, 763}) {
            const TPixel p = image.GetPixel(x, y);
            EXPECT_NEAR(RedOf(p), 0x30, 3);
            EXPECT_NEAR(GreenOf(p), 0x80, 3);
            EXPECT_NEAR(BlueOf(p), 0xC0, 3);
            EXPECT_EQ(AlphaOf(p), 255);
        }
    }
}

TEST(J6i, DamagedJpegAndWrongHeader) {
    TQBitmap image;
    EXPECT_EQ(ReadBytesWithKey(Header() + Bytes{0xFF, 0xD8, 0xFF, 0xE0, 1, 2, 3}, "J6I", image),
              kReadUnsupportedFormat);
    Bytes header = Header();
    header[2] = 'X';
    EXPECT_EQ(ReadBytesWithKey(header + Bytes(100, 0), "J6I", image), kReadCannotOpen);
    const Bytes whole = Header();
    EXPECT_EQ(ReadBytesWithKey(Bytes(whole.begin(), whole.begin() + 100), "J6I", image),
              kReadCannotOpen);
}

}  // namespace
