// Every Commodore 64 multicolour format, saved through the save pipeline: the file must hold
// exactly the bytes of the tests' own model of the format, and our reader of the same key must
// show the four tones in the format's colours.
#include "writers/c64/writer.h"

#include <gtest/gtest.h>

#include <sstream>

#include "core/file_names.h"
#include "readers/c64/palette.h"
#include "readers/read_image.h"
#include "tests/support/temp_dir.h"
#include "tests/writers/c64/reference.h"
#include "writers/save_route.h"
#include "writers/writer_table.h"

namespace {

using namespace c64_writer_reference;

constexpr int kWhite = 1, kCyan = 3, kPurple = 4, kLightBlue = 14, kBlack = 0;

// The colour our reader shows for a bit pair of a cell in a file we wrote. Three formats
// differ from background white, cyan, light blue and purple: SAR files are read without
// colour memory (purple comes back black); MIL files have no background byte, and the reader
// takes the first bitmap byte in its place; ISM's last screen byte is the background 01, so
// the bottom-right cell shows black and white for cyan and light blue.
TPixel ShownColour(std::string_view key, int pair, int cell, std::uint8_t firstBitmapByte) {
    const bool lastIsmCell = key == "ISM" && cell == 999;
    switch (pair) {
        case 0:
            return C64Colour(key == "MIL" ? firstBitmapByte : kWhite);
        case 1:
            return C64Colour(lastIsmCell ? kBlack : kCyan);
        case 2:
            return C64Colour(lastIsmCell ? kWhite : kLightBlue);
        default:
            return C64Colour(key == "SAR" ? kBlack : kPurple);
    }
}

// The 320 x 200 picture the reader should give, each tone drawn two pixels wide.
TQBitmap ExpectedPicture(std::string_view key, const Tones& tones) {
    const std::uint8_t firstBitmapByte = ReferenceBitmap(tones)[0];
    TQBitmap picture(2 * kWidth, kHeight);
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < 2 * kWidth; ++x) {
            const int cell = (y / 8) * 40 + x / 8;
            picture.SetPixel(x, y, ShownColour(key, tones.Pair(x / 2, y), cell, firstBitmapByte));
        }
    return picture;
}

std::string FirstPixelDifference(const TQBitmap& expected, const TQBitmap& actual) {
    std::ostringstream text;
    if (expected.Width() != actual.Width() || expected.Height() != actual.Height()) {
        text << "decoded " << actual.Width() << " x " << actual.Height();
        return text.str();
    }
    for (int y = 0; y < expected.Height(); ++y)
        for (int x = 0; x < expected.Width(); ++x)
            if (expected.GetPixel(x, y) != actual.GetPixel(x, y)) {
                text << std::hex << "pixel (" << std::dec << x << ", " << y << ") is 0x" << std::hex
                     << actual.GetPixel(x, y) << ", expected 0x" << expected.GetPixel(x, y);
                return text.str();
            }
    return {};
}

std::string FirstByteDifference(const Bytes& expected, const Bytes& actual) {
    std::ostringstream text;
    if (expected.size() != actual.size())
        text << "size " << actual.size() << ", expected " << expected.size() << "; ";
    for (std::size_t i = 0; i < std::min(expected.size(), actual.size()); ++i)
        if (expected[i] != actual[i]) {
            text << "byte " << i << " is " << int(actual[i]) << ", expected " << int(expected[i]);
            break;
        }
    return text.str();
}

class C64MulticolourWriter : public testing::TestWithParam<ModelLayout> {};

TEST_P(C64MulticolourWriter, WritesTheFormatAndReadsBackAsWritten) {
    const ModelLayout& layout = GetParam();
    TempDir dir;
    const std::string file = dir.File("picture." + LowerCase(layout.key));
    for (const NamedPicture& picture : TestPictures()) {
        SCOPED_TRACE(picture.name);
        const Tones& tones = picture.tones;
        SaveImageFile(file, picture.picture);
        EXPECT_EQ(FirstByteDifference(ModelFile(layout, tones), ReadWholeFile(file)), "");

        TQBitmap decoded;
        ASSERT_EQ(ReadImage(file, "", decoded), kReadOk);
        EXPECT_EQ(FirstPixelDifference(ExpectedPicture(layout.key, tones), decoded), "");
    }
}

INSTANTIATE_TEST_SUITE_P(AllFormats, C64MulticolourWriter, testing::ValuesIn(ModelLayouts()),
                         [](const testing::TestParamInfo<ModelLayout>& info) {
                             return std::string(info.param.key);
                         });

// The whole of a white Koala file, byte by byte.
TEST(C64MulticolourWriters, WhiteKoalaFile) {
    TBitmap32 white(320, 200);
    white.Fill(0xFFFFFFFFu);
    TQBitmap work;
    TQFile out(TQFile::kMemoryName, "w");
    FindWriter("KOA")(white, work, out);
    Bytes expected{0x00, 0x00};
    expected.resize(2 + 8000, 0x00);
    expected.resize(expected.size() + 1000, 0x3E);
    expected.resize(expected.size() + 1000, 0x04);
    expected.push_back(0x01);
    EXPECT_EQ(Bytes(out.Bytes().begin(), out.Bytes().end()), expected);
}

// The model and the writer table name the same nineteen keys, each with its writer.
TEST(C64MulticolourWriters, EveryKeyHasAWriter) {
    ASSERT_EQ(ModelLayouts().size(), 19u);
    int formatKeys = 0;
    for (const C64MulticolourFormat& format : C64MulticolourFormats()) {
        std::istringstream keys{std::string(format.keys)};
        for (std::string key; keys >> key; ++formatKeys) {
            EXPECT_NE(FindWriter(key), nullptr) << key;
            EXPECT_TRUE(CanSaveAs("x." + LowerCase(key))) << key;
        }
    }
    EXPECT_EQ(formatKeys, 19);
    for (const ModelLayout& layout : ModelLayouts())
        EXPECT_NE(FindWriter(layout.key), nullptr) << layout.key;
}

}  // namespace
