// Calculator picture variables, built byte by byte: a signature, a header of any length, the
// screen and a checksum after it. Models that keep the screen before the end of the file must
// find it whatever the header holds; the model whose header gives the size must not trust it
// beyond what the file can hold.
#include "readers/handheld/calculators.h"

#include <gtest/gtest.h>

#include "tests/readers/handheld/reference.h"
#include "tests/support/peer_tools.h"
#include "tests/support/raster_peers.h"

namespace {

using namespace handheld_reference;

struct Model {
    const char* key;
    const char* signature;
    int width, height;
    std::size_t checksum;  // bytes after the screen
};

// Screens counted back from the end of the file: rows of width / 8 bytes and a checksum.
const Model kScreensBeforeTheEnd[] = {
    {"73I", "**TI73**", 96, 63, 2},   {"82I", "**TI82**", 96, 63, 2},
    {"8XI", "**TI83**", 96, 63, 2},   {"83I", "**TI83F*", 96, 63, 2},
    {"85I", "**TI85**", 128, 63, 2},  {"86I", "**TI86**", 128, 63, 2},
    {"V2I", "**TI92P*", 240, 103, 3},
};

Bytes ScreenBeforeTheEnd(const Model& model, std::size_t headerBytes, const Bytes& screen) {
    return Text(model.signature) + RandomBytes(headerBytes, 1) + screen +
           RandomBytes(model.checksum, 2);
}

TEST(CalculatorPicture, ScreenIsFoundFromTheEndWhateverTheHeaderHolds) {
    for (const Model& model : kScreensBeforeTheEnd) {
        const std::size_t rowBytes = std::size_t(model.width) / 8;
        const Bytes screen = RandomBytes(rowBytes * std::size_t(model.height), 3);
        const TQBitmap expected =
            BitRaster(screen, 0, rowBytes, model.width, model.height, kWhite, kBlack);
        // No header at all, a usual one, and one with extra bytes.
        for (const std::size_t headerBytes : {0, 66, 301}) {
            SCOPED_TRACE(std::string(model.key) + " header " + std::to_string(headerBytes));
            TQBitmap image;
            ASSERT_EQ(
                ReadBytesWithKey(ScreenBeforeTheEnd(model, headerBytes, screen), model.key, image),
                kReadOk);
            EXPECT_EQ(FirstDifference(expected, image), "");
        }
    }
}

// The screen may not start before the end of the signature, and never before the file.
TEST(CalculatorPicture, FilesTooShortForTheirScreenAreRefused) {
    for (const Model& model : kScreensBeforeTheEnd) {
        SCOPED_TRACE(model.key);
        const std::size_t screenBytes = std::size_t(model.width / 8 * model.height);
        Bytes file = ScreenBeforeTheEnd(model, 0, RandomBytes(screenBytes, 4));
        TQBitmap image;
        EXPECT_EQ(ReadBytesWithKey(file, model.key, image), kReadOk);
        file.erase(file.begin() + 8);  // the screen would start inside the signature
        EXPECT_EQ(ReadBytesWithKey(file, model.key, image), kReadCannotOpen);
        EXPECT_EQ(ReadBytesWithKey(Text(model.signature), model.key, image), kReadCannotOpen);
    }
}

TEST(CalculatorPicture, SignatureMustMatchTheKey) {
    const Bytes screen = RandomBytes(756, 5);
    TQBitmap image;
    EXPECT_EQ(
        ReadBytesWithKey(ScreenBeforeTheEnd(kScreensBeforeTheEnd[1], 60, screen), "73I", image),
        kReadCannotOpen);
    EXPECT_EQ(ReadBytesWithKey(Text("**TI9"), "9XI", image), kReadCannotOpen);
    // "92I" and "9XI" share a signature; "V2I" has its own.
    EXPECT_EQ(ReadBytesWithKey(Text("**TI92**") + RandomBytes(3100, 6), "V2I", image),
              kReadCannotOpen);
}

// 92 header bytes: the signature, the height and width as big-endian words at 88 and 90.
Bytes SizedScreen(const char* signature, unsigned width, unsigned height, const Bytes& rows) {
    return Text(signature) + RandomBytes(80, 7) + WordBE(height) + WordBE(width) + rows;
}

TEST(CalculatorPicture, ScreensFromTheStartAfterTheHeader) {
    struct Case {
        const char* key;
        int width, height;        // the picture
        unsigned wordsW, wordsH;  // what the header's words say
    };
    // "92I" takes the size from the header, a row ending on a byte boundary; "9XI" is always
    // 240 x 102 whatever the words say.
    for (const Case c : {Case{"92I", 13, 7, 13, 7}, Case{"92I", 240, 128, 240, 128},
                         Case{"9XI", 240, 102, 99, 99}}) {
        SCOPED_TRACE(std::string(c.key) + " " + std::to_string(c.width));
        const std::size_t rowBytes = std::size_t(c.width + 7) / 8;
        const Bytes rows = RandomBytes(rowBytes * std::size_t(c.height), 8);
        const Bytes file = SizedScreen("**TI92**", c.wordsW, c.wordsH, rows) + RandomBytes(2, 9);
        TQBitmap image;
        ASSERT_EQ(ReadBytesWithKey(file, c.key, image), kReadOk);
        EXPECT_EQ(
            FirstDifference(BitRaster(rows, 0, rowBytes, c.width, c.height, kWhite, kBlack), image),
            "");
    }
    // Cut short, the rows that are there still decode.
    const Bytes sized = SizedScreen("**TI92**", 40, 30, RandomBytes(150, 10));
    EXPECT_EQ(CheckTruncatedDecode(sized, "92I", sized.size() - 47), "");
    const Bytes fixed = SizedScreen("**TI92**", 0, 0, RandomBytes(3060, 10));
    EXPECT_EQ(CheckTruncatedDecode(fixed, "9XI", 92 + 301), "");
}

TEST(CalculatorPicture, HeaderSizesOfNothingOrMoreThanTheFileHoldsAreRefused) {
    struct Case {
        unsigned width, height;
        std::size_t rowBytes;
    };
    // 0 wide; 0 high; 65535 x 65535 from a few hundred bytes.
    for (const Case c : {Case{0, 10, 1}, Case{16, 0, 2}, Case{65535, 65535, 50}}) {
        const Bytes file =
            SizedScreen("**TI92**", c.width, c.height, RandomBytes(c.rowBytes * 8, 11));
        TQBitmap image;
        EXPECT_EQ(ReadBytesWithKey(file, "92I", image), kReadCannotOpen) << c.width;
    }
}

}  // namespace
