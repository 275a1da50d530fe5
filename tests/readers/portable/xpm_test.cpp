// X pixmaps written by netpbm (colour names and hexadecimal) and ImageMagick must decode as
// xpmtoppm decodes them; hand-built files pin transparency, the colour keys, names of several
// words, two characters a pixel and the refused files.
#include "readers/portable/xpm.h"

#include <gtest/gtest.h>

#include "tests/readers/portable/reference.h"

namespace {

using namespace portable_reference;

TEST(Xpm, PeerFilesDecodeAsXpmtoppmDoes) {
    TempDir dir;
    const std::string source = WriteSource(dir, "source.ppm", 9, 5);
    // A few named colours, so that ppmtoxpm writes names.
    const std::string named =
        dir.Write("named.ppm",
                  Text("P6 4 1 255\n") + Bytes{255, 0, 0, 0, 0, 0, 211, 211, 211, 255, 250, 250});
    const std::string files[] = {
        WriteWithNetpbm(dir, "names.xpm", {"ppmtoxpm", named}),
        WriteWithNetpbm(dir, "hex.xpm", {"ppmtoxpm", "-hexonly", source}),
        WriteWithNetpbm(dir, "plasma.xpm", {"ppmtoxpm", source}),
        // More colours than printable characters: two characters a pixel. xpmtoppm does not
        // take ImageMagick's "static const char", so ImageMagick decodes its own file.
        WriteWithConvert(dir, "im.xpm", With(Plasma(40, 30, {"-depth", "8"}), kTranslucent)),
    };
    for (const std::string& file : files) {
        SCOPED_TRACE(file);
        TQBitmap expected, image;
        if (file.ends_with("im.xpm"))
            ASSERT_TRUE(PeerDecode(file, expected));
        else
            ASSERT_TRUE(NetpbmDecode("xpmtoppm", file, expected));
        ASSERT_EQ(ReadWithKey(file, "XPM", image), kReadOk);
        EXPECT_EQ(FirstDifference(expected, image), "");
    }
}

std::string Pixmap(const std::string& values, const std::string& colours, const std::string& rows) {
    return "/* XPM */\nstatic char * x_xpm[] = {\n\"" + values + "\",\n" + colours + rows + "};\n";
}

TEST(Xpm, ColoursAndKeys) {
    struct Case {
        const char* name;
        std::string file;
        TQBitmap expected;
    };
    const Case cases[] = {
        {"None is transparent, names ignore case",
         Pixmap("3 1 3 1", "\"  c None\",\n\". c RED\",\n\"X c #00F\",\n", "\" .X\"\n"),
         Row({0, Rgb(255, 0, 0), Rgb(0, 0, 255)})},
        {"names of several words and 16-bit hexadecimal",
         Pixmap("2 1 2 1", "\"a c light grey\",\n\"b c #FFFF80000000\",\n", "\"ab\"\n"),
         Row({Rgb(211, 211, 211), Rgb(255, 128, 0)})},
        {"the colour key wins over mono and grey, whatever their order",
         Pixmap("2 1 2 1", "\"a m white c black\",\n\"b g4 black s mine\",\n", "\"ab\"\n"),
         Row({Rgb(0, 0, 0), Rgb(0, 0, 0)})},
        {"two characters a pixel, comments between strings",
         Pixmap("2 2 2 2", "/* colours */\n\"aa c #102030\",\n\"a. c #405060\",\n",
                "/* pixels */\n\"aaa.\",\n\"a.aa\"\n"),
         Raster(
             2, 2,
             [](int x, int y) { return (x + y) % 2 ? Rgb(0x40, 0x50, 0x60) : Rgb(16, 32, 48); })},
        {"unknown names are black, unknown pixels transparent",
         Pixmap("2 1 1 1", "\"a c no such colour\",\n", "\"a?\"\n"), Row({Rgb(0, 0, 0), 0})},
        {"quote and backslash as pixel characters",
         Pixmap("2 1 2 1", "\"\\\" c #FFFFFF\",\n\"\\\\ c #000000\",\n", "\"\\\\\\\"\"\n"),
         Row({Rgb(0, 0, 0), Rgb(255, 255, 255)})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TQBitmap image;
        ASSERT_EQ(ReadBytesWithKey(Text(c.file), "XPM", image), kReadOk);
        EXPECT_EQ(FirstDifference(c.expected, image), "");
    }
}

TEST(Xpm, RefusedFiles) {
    struct Case {
        const char* name;
        std::string file;
        ReadResult result;
    };
    const Case cases[] = {
        {"no XPM comment", "static char * x[] = {\"1 1 1 1\", \"a c red\", \"a\"};",
         kReadCannotOpen},
        {"version 2", "! XPM2\n1 1 1 1\na c red\na\n", kReadUnsupportedSubformat},
        {"zero characters a pixel", Pixmap("1 1 1 0", "\"a c red\",\n", "\"a\"\n"),
         kReadCannotOpen},
        {"colours cut off", Pixmap("1 1 3 1", "\"a c red\",\n", ""), kReadCannotOpen},
        {"more pixels than the file could hold", Pixmap("9000 9000 1 1", "\"a c red\",\n", ""),
         kReadCannotOpen},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TQBitmap image;
        EXPECT_EQ(ReadBytesWithKey(Text(c.file), "XPM", image), c.result);
    }
}

}  // namespace
