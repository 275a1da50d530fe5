// Xim pictures built field by field, checked against ximtoppm's decode of the same bytes.
#include "readers/portable/xim.h"

#include <gtest/gtest.h>

#include "tests/readers/portable/reference.h"

namespace {

using namespace portable_reference;

Bytes Field(const std::string& value, std::size_t size) {
    std::string text = value;
    text.resize(size, ' ');
    return Text(text);
}

// Version, header size, width, height, colours, channels, bytes a line, pictures, bits a
// channel, alpha and run-length flags; then author, date, program and comment left empty,
// and the colour map from offset 256.
Bytes XimFile(int width, int height, const std::string& channels, const std::string& runLength,
              const Bytes& colourMap, const Bytes& pixels, const std::string& version = "3") {
    Bytes file = Field(version, 8) + Field("1024", 8) + Field(std::to_string(width), 8) +
                 Field(std::to_string(height), 8) + Field("256", 8) + Field(channels, 3) +
                 Field(std::to_string(width), 5) + Field("1", 4) + Field("8", 4) + Field("0", 4) +
                 Field(runLength, 4);
    file.resize(256, 0);
    Bytes map = colourMap;
    map.resize(768, 0);
    return file + map + pixels;
}

TEST(Xim, ColourMappedPixelsDecodeAsXimtoppmDoes) {
    TempDir dir;
    const Bytes file = XimFile(7, 5, "1", "0", RandomBytes(768, 1), RandomBytes(35, 2));
    const std::string path = dir.Write("picture.xim", file);
    TQBitmap expected, image;
    ASSERT_TRUE(NetpbmDecode("ximtoppm", path, expected));
    ASSERT_EQ(ReadWithKey(path, "XIM", image), kReadOk);
    EXPECT_EQ(FirstDifference(expected, image), "");
    EXPECT_EQ(CheckTruncatedDecode(file, "XIM", file.size() - 10), "");
}

TEST(Xim, RefusedHeaders) {
    struct Case {
        const char* name;
        Bytes file;
        ReadResult result;
    };
    const Bytes pixels = RandomBytes(12, 3);
    const Case cases[] = {
        {"version 2", XimFile(4, 3, "1", "0", {}, pixels, "2"), kReadCannotOpen},
        {"three channels", XimFile(4, 3, "3", "0", {}, pixels), kReadUnsupportedSubformat},
        {"run-length data", XimFile(4, 3, "1", "1", {}, pixels), kReadUnsupportedSubformat},
        {"width 0", XimFile(0, 3, "1", "0", {}, pixels), kReadCannotOpen},
        {"header cut short", Field("3", 8) + Field("1024", 8), kReadCannotOpen},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TQBitmap image;
        EXPECT_EQ(ReadBytesWithKey(c.file, "XIM", image), c.result);
    }
}

}  // namespace
