// The text formats taken apart by the test's own small parsers: every value must be its
// pixel's colour, in the format's pixel order, with the line breaks where the format puts them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/writers/colour/reference.h"

namespace {

using namespace colour_writer_tests;

// 5 x 5 pixels, no two alike: 25 cells, so an HTML table breaks its line once.
TBitmap32 FiveByFive() {
    TBitmap32 picture(5, 5);
    for (int y = 0; y < 5; ++y)
        for (int x = 0; x < 5; ++x)
            picture.ScanLine(y)[x] = PackARGB(std::uint8_t(x * 60 + 3), std::uint8_t(y * 50 + 7),
                                              std::uint8_t((x * 7 + y * 31) * 5 % 256), 255);
    return picture;
}

std::string WrittenText(const char* key, const TBitmap32& picture) {
    const Bytes bytes = WriteWithKey(key, picture);
    return std::string(bytes.begin(), bytes.end());
}

// The colour of `digits` (six hexadecimal digits, upper case) as an opaque pixel, or 0 when
// they are not that.
TPixel HexColour(const std::string& digits) {
    if (digits.size() != 6 || digits.find_first_not_of("0123456789ABCDEF") != std::string::npos)
        return 0;
    return 0xFF000000u | TPixel(std::stoul(digits, nullptr, 16));
}

TEST(ColourTextFormats, HtmlCellsAreThePixelsWithALineBreakAfterEveryTwentieth) {
    const TBitmap32 picture = FiveByFive();
    const std::string page = WrittenText("HTM", picture);
    const std::string tableStart = "<table class=\"img5x5\">", tableEnd = "</table></body></html>";
    const std::size_t start = page.find(tableStart);
    ASSERT_NE(start, std::string::npos);
    ASSERT_TRUE(page.ends_with(tableEnd));
    std::string table = page.substr(start + tableStart.size());
    table.resize(table.size() - tableEnd.size());

    // The only line break of the table follows the twentieth cell.
    const std::string cell = "<td bgcolor=\"#RRGGBB\">";
    const std::size_t lineBreak = table.find("\r\n");
    ASSERT_NE(lineBreak, std::string::npos);
    EXPECT_EQ(lineBreak, 4 * std::string("<tr>").size() + 20 * cell.size());
    EXPECT_EQ(table.find_first_of("\r\n", lineBreak + 2), std::string::npos);
    table.erase(lineBreak, 2);

    std::size_t at = 0;
    for (int y = 0; y < 5; ++y) {
        ASSERT_EQ(table.compare(at, 4, "<tr>"), 0) << "row " << y;
        at += 4;
        for (int x = 0; x < 5; ++x, at += cell.size()) {
            ASSERT_EQ(table.compare(at, 14, "<td bgcolor=\"#"), 0) << x << ", " << y;
            ASSERT_EQ(table.compare(at + 20, 2, "\">"), 0) << x << ", " << y;
            EXPECT_EQ(HexColour(table.substr(at + 14, 6)), picture.ScanLine(y)[x])
                << x << ", " << y;
        }
    }
    EXPECT_EQ(at, table.size());
}

TEST(ColourTextFormats, VrmlValuesRunFromTheBottomRowFourToALine) {
    const TBitmap32 picture = FiveByFive();
    const std::string world = WrittenText("WRL", picture);
    const std::string imageLine = "          image 5 5 3\r";
    const std::size_t start = world.find(imageLine);
    ASSERT_NE(start, std::string::npos);
    std::size_t at = start + imageLine.size();
    for (int count = 1; count <= 25; ++count, at += 9) {
        const int x = (count - 1) % 5, y = 4 - (count - 1) / 5;
        ASSERT_EQ(world.compare(at, 2, "0x"), 0) << "value " << count;
        EXPECT_EQ(HexColour(world.substr(at + 2, 6)), picture.ScanLine(y)[x]) << "value " << count;
        EXPECT_EQ(world[at + 8], count % 4 == 0 ? '\r' : ' ') << "after value " << count;
    }
    EXPECT_EQ(world.substr(at, 9), "        }");
}

// Fixed-width dumps: a header with the size, then each pixel's three channels as two
// characters each, rows from the top.
TEST(ColourTextFormats, DigitDumpsHoldEveryChannelInOrder) {
    const TBitmap32 picture = FiveByFive();
    struct Case {
        const char* key;
        std::string header;
        int base;
        int (*stored)(int);
    };
    const Case cases[] = {
        {"HX3", "HEXMAP00050005", 16, [](int value) { return value; }},
        {"I99", "imag99000005000005", 10, [](int value) { return value * 100 / 256; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        const std::string text = WrittenText(c.key, picture);
        ASSERT_EQ(text.size(), c.header.size() + 25 * 6);
        EXPECT_TRUE(text.starts_with(c.header));
        std::size_t at = c.header.size();
        for (int y = 0; y < 5; ++y)
            for (int x = 0; x < 5; ++x) {
                const TPixel p = picture.ScanLine(y)[x];
                for (const int channel : {RedOf(p), GreenOf(p), BlueOf(p)}) {
                    const std::string digits = text.substr(at, 2);
                    ASSERT_EQ(digits.find_first_not_of("0123456789ABCDEF"), std::string::npos)
                        << digits;
                    EXPECT_EQ(std::stoi(digits, nullptr, c.base), c.stored(channel))
                        << x << ", " << y;
                    at += 2;
                }
            }
    }
}

}  // namespace
