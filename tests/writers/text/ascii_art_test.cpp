// ASCII art at full size: the ramp's four bands on the gray (R + G + B) div 3, one character a
// pixel with CR LF after each row, and the file written under the chosen name as .txt.
#include "writers/text/ascii_art.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "core/atomic_file.h"
#include "tests/support/temp_dir.h"

namespace {

TBitmap32 Row(std::initializer_list<TPixel> pixels) {
    TBitmap32 picture(int(pixels.size()), 1);
    std::copy(pixels.begin(), pixels.end(), picture.ScanLine(0));
    return picture;
}

TPixel Gray(int level) {
    return PackARGB(std::uint8_t(level), std::uint8_t(level), std::uint8_t(level), 255);
}

TEST(AsciiArt, BlackMiddleGrayWhite) {
    EXPECT_EQ(AsciiArtText(Row({Gray(0), Gray(128), Gray(255)})), "$: \r\n");
}

// The band edges, and sums that only reach a band when divided down (64 + 64 + 63 = 191 is 63).
TEST(AsciiArt, BandsFollowTheTruncatedMeanOfTheThreeChannels) {
    const struct {
        TPixel pixel;
        char expected;
    } cases[] = {
        {Gray(63), '$'},
        {Gray(64), '+'},
        {Gray(127), '+'},
        {Gray(128), ':'},
        {Gray(191), ':'},
        {Gray(192), ' '},
        {PackARGB(64, 64, 63, 255), '$'},
        {PackARGB(255, 0, 0, 255), '+'},    // pure red is 85
        {PackARGB(255, 255, 0, 255), ':'},  // yellow is 170
        {PackARGB(255, 255, 255, 0), ' '},  // alpha plays no part
    };
    for (const auto& c : cases)
        EXPECT_EQ(AsciiArtText(Row({c.pixel})), std::string(1, c.expected) + "\r\n")
            << std::hex << c.pixel;
}

TEST(AsciiArt, RowsFromTheTopEachEndedByCrLf) {
    TBitmap32 picture(2, 3);
    picture.Fill(Gray(255));
    picture.ScanLine(0)[1] = Gray(0);
    picture.ScanLine(2)[0] = Gray(100);
    EXPECT_EQ(AsciiArtText(picture), " $\r\n  \r\n+ \r\n");
    EXPECT_EQ(AsciiArtText(TBitmap32()), "");
}

TEST(AsciiArt, FileTakesTheTxtExtension) {
    TempDir dir;
    const TBitmap32 picture = Row({Gray(0), Gray(128), Gray(255)});
    for (const char* chosen : {"art.asc", "art", "ART.TXT"}) {
        const std::string written = WriteAsciiArtFile(dir.File(chosen), picture);
        EXPECT_EQ(written, dir.File(std::string(chosen).substr(0, 3) + ".txt")) << chosen;
        EXPECT_EQ(ReadWholeFile(written), std::vector<std::uint8_t>({'$', ':', ' ', '\r', '\n'}));
    }
}

TEST(AsciiArt, FailedWriteLeavesNothing) {
    TempDir dir;
    std::filesystem::create_directory(dir.File("taken.txt"));
    EXPECT_THROW(WriteAsciiArtFile(dir.File("taken.asc"), Row({Gray(0)})), SaveError);
    EXPECT_TRUE(std::filesystem::is_empty(dir.File("taken.txt")));
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.Path()),
                            std::filesystem::directory_iterator()),
              1);
}

}  // namespace
