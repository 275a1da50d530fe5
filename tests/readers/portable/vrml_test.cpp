// VRML pixel textures built by hand: every component count, numbers without leading zeros,
// the bottom row first, and the files that must be refused.
#include "readers/portable/vrml.h"

#include <gtest/gtest.h>

#include "tests/readers/portable/reference.h"

namespace {

using namespace portable_reference;

std::string World(const std::string& image) {
    return "#VRML V2.0 utf8\nShape {\n  appearance Appearance {\n    texture PixelTexture {\n"
           "      image " +
           image + "\n    }\n  }\n}\n";
}

TEST(VrmlTexture, ComponentsAndRowOrder) {
    struct Case {
        const char* name;
        std::string file;
        TQBitmap expected;
    };
    const Case cases[] = {
        {"colour, bottom row first",
         World("2 2 3\n        0xFF0000 0x00FF00\n        0x0000ff 0xFFFFFF"),
         Raster(2, 2,
                [](int x, int y) {
                    const TPixel colours[2][2] = {{Rgb(0, 0, 255), kWhite},
                                                  {Rgb(255, 0, 0), Rgb(0, 255, 0)}};
                    return colours[y][x];
                })},
        {"numbers without leading zeros", World("2 1 3 0xFF 0x10000"),
         Row({Rgb(0, 0, 255), Rgb(1, 0, 0)})},
        {"grey", World("2 1 1 0x80 0xff"), Row({Grey(128), Grey(255)})},
        {"grey and alpha", World("1 1 2 0x8040"), Row({PackARGB(128, 128, 128, 64)})},
        {"colour and alpha", World("1 1 4 0x11223344"), Row({PackARGB(0x11, 0x22, 0x33, 0x44)})},
        {"pixels cut short", World("2 1 3 0x102030"), Row({Rgb(16, 32, 48), 0})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TQBitmap image;
        ASSERT_EQ(ReadBytesWithKey(Text(c.file), "WRL", image), kReadOk);
        EXPECT_EQ(FirstDifference(c.expected, image), "");
    }
}

TEST(VrmlTexture, RefusedFiles) {
    struct Case {
        const char* name;
        std::string file;
        ReadResult result;
    };
    const Case cases[] = {
        {"not VRML", "#X3D V3.0 utf8\nimage 1 1 1 0xFF", kReadCannotOpen},
        {"no image field", "#VRML V2.0 utf8\nShape {}\n", kReadUnsupportedSubformat},
        {"width 0", World("0 1 3"), kReadUnsupportedSubformat},
        {"width 3001", World("3001 1 1 0xFF"), kReadTooBig},
        {"five components", World("1 1 5 0x1122334455"), kReadUnsupportedSubformat},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TQBitmap image;
        EXPECT_EQ(ReadBytesWithKey(Text(c.file), "WRL", image), c.result);
    }
}

}  // namespace
