// The TXT writer: 160 columns, rows from the picture's proportions (rounded half to even,
// at least one), four dithered gray levels drawn with the ramp, and its place in Save As.
#include "writers/text/txt_writer.h"

#include <gtest/gtest.h>

#include <map>

#include "core/pixel_buffer.h"
#include "tests/support/temp_dir.h"
#include "writers/save_route.h"
#include "writers/writer_table.h"

namespace {

std::string Write(const TBitmap32& picture) {
    TQBitmap work;
    TQFile out(TQFile::kMemoryName, "w");
    WriteTxt(picture, work, out);
    return std::string(out.Bytes().begin(), out.Bytes().end());
}

TBitmap32 Filled(int width, int height, TPixel colour) {
    TBitmap32 picture(width, height);
    picture.Fill(colour);
    return picture;
}

// Splits text into its lines, checking that every one ends in CR LF.
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t at = 0;
    while (at < text.size()) {
        const std::size_t end = text.find("\r\n", at);
        EXPECT_NE(end, std::string::npos) << "last line without CR LF";
        if (end == std::string::npos) break;
        lines.push_back(text.substr(at, end - at));
        at = end + 2;
    }
    return lines;
}

TEST(TxtWriter, RowCountFollowsTheProportions) {
    const struct {
        int width, height, rows;
    } cases[] = {
        {320, 200, 37},                 // 200 * 0.37 / 2
        {160, 100, 37}, {160, 50, 18},  // 18.5 goes to the even 18
        {160, 150, 56},                 // 55.5 goes to the even 56
        {640, 480, 44},                 // 44.4
        {10000, 1, 1},                  // 0.0059 would be no line at all
        {1, 1, 59},                     // 59.2
        {0, 0, 1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(TxtRowCount(c.width, c.height), c.rows) << c.width << " x " << c.height;
    // A picture thousands of times taller than wide stops at what a 160-column raster holds.
    EXPECT_EQ(TxtRowCount(1, 1 << 28), int(MaxRasterPixels() / 160));
}

TEST(TxtWriter, PictureOf320By200Gives37LinesOf160) {
    const std::vector<std::string> lines = Lines(Write(Filled(320, 200, 0xFF808080u)));
    ASSERT_EQ(lines.size(), 37u);
    for (const std::string& line : lines) EXPECT_EQ(line, std::string(160, ':'));
    EXPECT_EQ(Lines(Write(Filled(10000, 1, 0xFF000000u))),
              std::vector<std::string>{std::string(160, '$')});
}

// Gray 100 lies between the levels 64 ("+") and 128 (":"): the diffusion mixes the two and
// nothing else, where a plain reduction would give "+" alone.
TEST(TxtWriter, InBetweenGrayIsDitheredAcrossTwoCharacters) {
    std::map<char, int> counts;
    for (const std::string& line : Lines(Write(Filled(320, 200, PackARGB(100, 100, 100, 255)))))
        for (const char c : line) ++counts[c];
    ASSERT_EQ(counts.size(), 2u);
    EXPECT_GT(counts['+'], 0);
    EXPECT_GT(counts[':'], 0);
}

// Left half black, right half white: the picture is stretched, not cropped, and dark stays on
// the left of every line.
TEST(TxtWriter, StretchKeepsWhereThingsAre) {
    TBitmap32 picture = Filled(1000, 500, 0xFFFFFFFFu);
    for (int y = 0; y < 500; ++y) std::fill_n(picture.ScanLine(y), 500, 0xFF000000u);
    for (const std::string& line : Lines(Write(picture))) {
        EXPECT_EQ(line.substr(0, 76), std::string(76, '$'));
        EXPECT_EQ(line.substr(84), std::string(76, ' '));
    }
}

TEST(TxtWriter, SaveAsTxtWritesTheText) {
    EXPECT_EQ(FindWriter("TXT"), &WriteTxt);
    TempDir dir;
    const TBitmap32 picture = Filled(320, 200, 0xFFFFFFFFu);
    SaveImageFile(dir.File("picture.txt"), picture);
    const auto bytes = ReadWholeFile(dir.File("picture.txt"));
    EXPECT_EQ(std::string(bytes.begin(), bytes.end()), Write(picture));
    EXPECT_EQ(bytes.size(), 37u * 162u);
}

}  // namespace
