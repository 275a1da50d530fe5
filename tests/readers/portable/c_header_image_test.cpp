// C-header pictures built the way the format stores them: four characters a pixel in string
// literals, with escaped quotes and backslashes and line breaks inside pixels; and the files
// that must be refused.
#include "readers/portable/c_header_image.h"

#include <gtest/gtest.h>

#include "tests/readers/portable/reference.h"

namespace {

using namespace portable_reference;

// The four characters of a pixel, escaped for a C string literal.
std::string PixelText(TPixel pixel) {
    const int r = RedOf(pixel), g = GreenOf(pixel), b = BlueOf(pixel);
    const int values[4] = {r >> 2, (r & 3) << 4 | g >> 4, (g & 15) << 2 | b >> 6, b & 63};
    std::string text;
    for (const int value : values) {
        const char c = char(value + 33);
        if (c == '"' || c == '\\') text += '\\';
        text += c;
    }
    return text;
}

// A header file with the pixels in literals of `perLine` pixels; `splitPixels` breaks each
// line after the second character of its last pixel instead.
std::string HeaderImage(const TQBitmap& picture, int perLine, bool splitPixels = false) {
    std::string text =
        "/*  GIMP header image file format (RGB): x.h  */\n\n"
        "static unsigned int width = " +
        std::to_string(picture.Width()) +
        ";\nstatic unsigned int height = " + std::to_string(picture.Height()) +
        ";\n\n/*  Call this macro repeatedly.  */\n#define HEADER_PIXEL(data,pixel) {\\\n"
        "}\nstatic char *header_data =\n\t\"";
    std::string all;
    for (int y = 0; y < picture.Height(); ++y)
        for (int x = 0; x < picture.Width(); ++x) all += PixelText(picture.GetPixel(x, y));
    int count = 0;
    for (std::size_t at = 0; at < all.size();) {
        // One pixel: four characters, each perhaps escaped.
        std::size_t end = at;
        for (int i = 0; i < 4; ++i) end += all[end] == '\\' ? 2 : 1;
        const std::string pixel = all.substr(at, end - at);
        at = end;
        if (++count % perLine == 0 && at < all.size()) {
            if (splitPixels) {
                const std::size_t half = pixel[0] == '\\' ? 3 : 2;
                text += pixel.substr(0, half) + "\"\n\t\"" + pixel.substr(half);
            } else {
                text += pixel + "\"\n\t\"";
            }
        } else {
            text += pixel;
        }
    }
    return text + "\";\n";
}

TEST(CHeaderImage, PixelsAcrossLiteralsAndEscapes) {
    // Every 6-bit value in every position, including the quote (1) and backslash (59).
    const TQBitmap picture = Raster(13, 7, [](int x, int y) {
        const int i = y * 13 + x;
        return Rgb((i * 4 + 1) & 255, (i * 7 + 59 * 4) & 255, (i * 13 + 1) & 255);
    });
    for (const bool split : {false, true}) {
        SCOPED_TRACE(split ? "lines break inside pixels" : "lines break between pixels");
        TQBitmap image;
        ASSERT_EQ(ReadBytesWithKey(Text(HeaderImage(picture, 5, split)), "H", image), kReadOk);
        EXPECT_EQ(FirstDifference(picture, image), "");
    }
    // "````" (63 each) is white; a line that ends in an escaped quote or backslash keeps it.
    const TQBitmap edges = Row({kWhite, Rgb(0, 0, 1), Rgb(0, 0, 59), kWhite});
    TQBitmap image;
    ASSERT_EQ(ReadBytesWithKey(Text(HeaderImage(edges, 1)), "H", image), kReadOk);
    EXPECT_EQ(FirstDifference(edges, image), "");
}

TEST(CHeaderImage, RefusedFiles) {
    struct Case {
        const char* name;
        std::string file;
        ReadResult result;
    };
    const std::string good = HeaderImage(Row({kWhite}), 1);
    const auto replaced = [&](const std::string& from, const std::string& to) {
        std::string text = good;
        text.replace(text.find(from), from.size(), to);
        return text;
    };
    const Case cases[] = {
        {"no signature", replaced("GIMP", "Gimp"), kReadCannotOpen},
        {"indexed", replaced("(RGB)", "(INDEXED)"), kReadUnsupportedSubformat},
        {"width 3001", replaced("width = 1", "width = 3001"), kReadTooBig},
        {"width 0", replaced("width = 1", "width = 0"), kReadCannotOpen},
        {"no data", replaced("*header_data", "*other"), kReadCannotOpen},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TQBitmap image;
        EXPECT_EQ(ReadBytesWithKey(Text(c.file), "H", image), c.result);
    }
}

}  // namespace
