// Every black-and-white file we write must open again in our own readers and show the picture
// we saved. A member whose reader family is not decoded yet (result 1) is skipped, so each
// check switches itself on as its reader lands.
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>

#include "core/file_names.h"
#include "readers/read_image.h"
#include "tests/support/temp_dir.h"
#include "tests/writers/one_bit/reference.h"
#include "writers/save_route.h"
#include "writers/writer_table.h"

namespace {

// How our reader of a key shows a file we wrote, where that is not simply the same picture.
struct ReaderView {
    const char* key;
    bool inverted = false;       // light where we stored black
    int leadingPixels = 0;       // pixels at the start of each row that carry the row before
    const char* skip = nullptr;  // why the key cannot come back through its reader
};

const ReaderView kReaderViews[] = {
    // The writer stores white as 1, while the hires reader shows every file without a colour
    // area with set bits black.
    {"FGS", true},
    // The reader draws every pixel two wide and one pixel late: the first pixel of a row
    // repeats the last one of the row before.
    {"SKP", false, 1},
    // Our reader of MON files is the Amiga IFF reader; the hires file does not reach it.
    {"MON", false, 0, "MON opens as an Amiga IFF picture, not as the hires picture written"},
};

ReaderView ViewOf(const std::string& key) {
    for (const ReaderView& view : kReaderViews)
        if (key == view.key) return view;
    return {key.c_str()};
}

// The picture saved: irregular enough to show flips, shifts and transposition. Members that
// keep the picture's size get a width that leaves bits over in each row's last byte, except
// VBM, whose reader takes width div 8 bytes a row.
BitPicture RoundTripPicture(const ModelFormat& format) {
    const int w = format.width ? format.width : (format.key == std::string("VBM") ? 40 : 37);
    const int h = format.height ? format.height : 13;
    return MakeBitPicture(w, h, [](int x, int y) { return (x * x + 3 * y) % 7 >= 3 || x == y; });
}

bool LooksWhite(TPixel pixel) {
    return (RedOf(pixel) + GreenOf(pixel) + BlueOf(pixel)) / 3 >= 128;
}

// The first pixel where the decoded picture does not show `saved`, or "". The decoded picture
// may draw each pixel as a block of whole pixels.
std::string FirstMismatch(const BitPicture& saved, const TQBitmap& decoded,
                          const ReaderView& view) {
    std::ostringstream text;
    if (decoded.Width() % saved.width != 0 || decoded.Height() % saved.height != 0) {
        text << "decoded " << decoded.Width() << " x " << decoded.Height() << " for " << saved.width
             << " x " << saved.height;
        return text.str();
    }
    const int across = decoded.Width() / saved.width, down = decoded.Height() / saved.height;
    for (int y = 0; y < decoded.Height(); ++y) {
        for (int x = view.leadingPixels; x < decoded.Width(); ++x) {
            const bool expected =
                saved.White((x - view.leadingPixels) / across, y / down) != view.inverted;
            if (LooksWhite(decoded.GetPixel(x, y)) != expected) {
                text << "pixel (" << x << ", " << y << ") is 0x" << std::hex
                     << decoded.GetPixel(x, y) << ", expected " << (expected ? "white" : "black");
                return text.str();
            }
        }
    }
    return {};
}

class OneBitRoundTrip : public testing::TestWithParam<std::string> {};

TEST_P(OneBitRoundTrip, OurReaderShowsThePictureSaved) {
    const std::string key = GetParam();
    const ModelFormat& format = ModelFormatFor(key);
    const BitPicture picture = RoundTripPicture(format);
    TempDir dir;
    const std::string file = dir.File("picture." + LowerCase(key));
    SaveImageFile(file, ToBitmap(picture));

    TQBitmap decoded;
    const ReadResult result = ReadImage(file, "", decoded);
    if (result == kReadUnsupportedFormat) GTEST_SKIP() << "no reader decodes " << key << " yet";
    const ReaderView view = ViewOf(key);
    if (view.skip) GTEST_SKIP() << view.skip;
    ASSERT_EQ(result, kReadOk);
    EXPECT_EQ(FirstMismatch(picture, decoded, view), "");
}

std::vector<std::string> AllKeys() {
    std::vector<std::string> keys;
    for (const ModelFormat& format : ModelFormats()) keys.emplace_back(format.key);
    return keys;
}

INSTANTIATE_TEST_SUITE_P(AllMembers, OneBitRoundTrip, testing::ValuesIn(AllKeys()),
                         [](const testing::TestParamInfo<std::string>& info) {
                             return info.param;
                         });

// Save As reaches the writers through the dispatch by extension, in any case.
TEST(OneBitSaveRoute, SaveImageFileWritesThroughTheDispatch) {
    TempDir dir;
    const auto picture = MakeBitPicture(10, 2, [](int x, int) { return x < 9; });
    SaveImageFile(dir.File("x.pbm"), ToBitmap(picture));
    EXPECT_EQ(ReadWholeFile(dir.File("x.pbm")), Text("P4\r10 2\r") + Hex("00 7F 00 7F"));
    SaveImageFile(dir.File("y.KfX"), ToBitmap(picture));
    EXPECT_EQ(ReadWholeFile(dir.File("y.KfX")).size(), 420u);
    for (const ModelFormat& format : ModelFormats())
        EXPECT_TRUE(CanSaveAs("name." + LowerCase(format.key))) << format.key;
}

}  // namespace
