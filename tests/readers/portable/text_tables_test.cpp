// Comma-separated and HTML-table pictures built by hand: sizes, line ends, short rows, the low
// eight bits of large values, the characters that refuse a file and the 3000 limit.
#include "readers/portable/text_tables.h"

#include <gtest/gtest.h>

#include "tests/readers/portable/reference.h"

namespace {

using namespace portable_reference;

TEST(Csv, RowsOfGreyLevels) {
    struct Case {
        const char* name;
        std::string file;
        TQBitmap expected;
    };
    const Case cases[] = {
        {"LF line ends", "1,2,3\n4,5,6\n",
         Raster(3, 2, [](int x, int y) { return Grey(1 + x + 3 * y); })},
        {"CR LF, no end on the last line", "1,2,3\r\n4,5,6",
         Raster(3, 2, [](int x, int y) { return Grey(1 + x + 3 * y); })},
        {"low eight bits, empty values 0", "300,,7\r1000,1,1",
         Raster(3, 2,
                [](int x, int y) {
                    const int levels[2][3] = {{44, 0, 7}, {232, 1, 1}};
                    return Grey(levels[y][x]);
                })},
        {"short rows are black, long rows cut", "9,9\n5\n\n1,2,3",
         Raster(2, 4,
                [](int x, int y) {
                    const int levels[4][2] = {{9, 9}, {5, 0}, {0, 0}, {1, 2}};
                    return Grey(levels[y][x]);
                })},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TQBitmap image;
        ASSERT_EQ(ReadBytesWithKey(Text(c.file), "CSV", image), kReadOk);
        EXPECT_EQ(FirstDifference(c.expected, image), "");
    }
}

TEST(Csv, RefusedFiles) {
    std::string wide = "0";
    for (int i = 1; i < 3001; ++i) wide += ",0";
    std::string tall;
    for (int i = 0; i < 3001; ++i) tall += "0\n";
    struct Case {
        const char* name;
        std::string file;
        ReadResult result;
    };
    const Case cases[] = {
        {"minus sign", "1,-1\n", kReadCannotOpen},
        {"space", "1, 2\n", kReadCannotOpen},
        {"empty first line", "\n1,2\n", kReadCannotOpen},
        {"3001 values", wide, kReadTooBig},
        {"3001 lines", tall, kReadTooBig},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TQBitmap image;
        EXPECT_EQ(ReadBytesWithKey(Text(c.file), "CSV", image), c.result);
    }
    TQBitmap image;
    EXPECT_EQ(ReadBytesWithKey(Text(wide.substr(2)), "CSV", image), kReadOk);
    EXPECT_EQ(image.Width(), 3000);
}

TEST(HtmlTable, CellColoursRowByRow) {
    const std::string page =
        "<HTML><BODY><TABLE border=0 cellpadding=0>\n"
        "<TR><TD BGCOLOR=\"#FF0000\"></TD><TD BGCOLOR=\"#00ff00\"></TD><TD "
        "BGCOLOR=\"#0000FF\"></TD></TR>\n"
        "<TR><TD BGCOLOR=#102030></TD><TD BGCOLOR=\"#405060\"></TD><TD "
        "BGCOLOR=\"#708090\"></TD></TR>\n"
        "</TABLE></BODY></HTML>\n";
    const TQBitmap expected = Raster(3, 2, [](int x, int y) {
        const TPixel colours[2][3] = {{Rgb(255, 0, 0), Rgb(0, 255, 0), Rgb(0, 0, 255)},
                                      {Rgb(16, 32, 48), Rgb(64, 80, 96), Rgb(112, 128, 144)}};
        return colours[y][x];
    });
    for (const char* key : {"HTM", "HTML"}) {
        TQBitmap image;
        ASSERT_EQ(ReadBytesWithKey(Text(page), key, image), kReadOk);
        EXPECT_EQ(FirstDifference(expected, image), "") << key;
    }
}

TEST(HtmlTable, RefusedFiles) {
    std::string wide = "<table><tr>";
    for (int i = 0; i < 3001; ++i) wide += "<td bgcolor=\"#000000\"></td>";
    struct Case {
        const char* name;
        std::string page;
        ReadResult result;
    };
    const Case cases[] = {
        {"no table", "<html><tr><td bgcolor=\"#000000\"></td></tr></html>", kReadCannotOpen},
        {"no cells", "<table><tr></tr></table>", kReadCannotOpen},
        {"3001 cells", wide + "</tr></table>", kReadTooBig},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TQBitmap image;
        EXPECT_EQ(ReadBytesWithKey(Text(c.page), "HTM", image), c.result);
    }
}

}  // namespace
