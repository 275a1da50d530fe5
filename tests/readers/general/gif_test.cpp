// The GIF decoder, the animation canvas and the GIF reader: pictures written by ImageMagick
// must decode to the pixels ImageMagick sees, and hand-built files cover the damage and
// quirks no writer produces on purpose.
#include "readers/general/gif.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "core/pixel_buffer.h"
#include "core/qfile.h"
#include "readers/general/gif_decoder.h"
#include "tests/support/peer_tools.h"
#include "tests/support/temp_dir.h"

namespace {

// ---- Hand-built files -------------------------------------------------------------------

struct FrameLayout {
    int left = 0, top = 0, width = 0, height = 0;
    std::vector<std::uint8_t> indices;       // row-major, in file order
    std::vector<std::uint8_t> localColours;  // RGB triples; empty for no local table
    int transparentIndex = -1;
    int delay = 0;
    int disposal = 0;
};

struct GifLayout {
    int screenWidth = 0, screenHeight = 0;
    std::vector<std::uint8_t> globalColours;  // RGB triples; empty for no global table
    int loopCount = -1;                       // -1 writes no looping block
    std::vector<FrameLayout> frames;
};

void PutWord(ByteArr& out, int value) {
    out.push_back(std::uint8_t(value));
    out.push_back(std::uint8_t(value >> 8));
}

// A colour table is 2^n entries; returns the n - 1 that the packed fields store.
int PutColourTable(ByteArr& out, std::vector<std::uint8_t> colours) {
    int sizeField = 0;
    while ((2u << sizeField) * 3 < colours.size()) ++sizeField;
    colours.resize((2u << sizeField) * 3, 0);
    out.insert(out.end(), colours.begin(), colours.end());
    return sizeField;
}

// LZW data made of literal codes only, 9 bits each: a clear code every 254 indices keeps the
// code table from growing past 511, where the code width would change.
void PutLiteralLzw(ByteArr& out, const std::vector<std::uint8_t>& indices) {
    constexpr int kClear = 256, kEnd = 257, kCodeWidth = 9, kLiteralsPerClear = 254;
    ByteArr packed;
    std::uint32_t bits = 0;
    int bitCount = 0;
    auto put = [&](int code) {
        bits |= std::uint32_t(code) << bitCount;
        for (bitCount += kCodeWidth; bitCount >= 8; bitCount -= 8, bits >>= 8)
            packed.push_back(std::uint8_t(bits));
    };
    for (std::size_t i = 0; i < indices.size(); ++i) {
        if (i % kLiteralsPerClear == 0) put(kClear);
        put(indices[i]);
    }
    put(kEnd);
    if (bitCount > 0) packed.push_back(std::uint8_t(bits));
    out.push_back(8);  // minimum code size
    for (std::size_t i = 0; i < packed.size(); i += 255) {
        const std::size_t length = std::min<std::size_t>(255, packed.size() - i);
        out.push_back(std::uint8_t(length));
        out.insert(out.end(), packed.begin() + std::ptrdiff_t(i),
                   packed.begin() + std::ptrdiff_t(i + length));
    }
    out.push_back(0);
}

ByteArr BuildGif(const GifLayout& layout) {
    ByteArr out = {'G', 'I', 'F', '8', '9', 'a'};
    PutWord(out, layout.screenWidth);
    PutWord(out, layout.screenHeight);
    const std::size_t packedAt = out.size();
    out.insert(out.end(), {0, 0, 0});
    if (!layout.globalColours.empty())
        out[packedAt] = std::uint8_t(0x80 | PutColourTable(out, layout.globalColours));
    if (layout.loopCount >= 0) {
        const char* application = "NETSCAPE2.0";
        out.insert(out.end(), {0x21, 0xFF, 11});
        out.insert(out.end(), application, application + 11);
        out.insert(out.end(), {3, 1});
        PutWord(out, layout.loopCount);
        out.push_back(0);
    }
    for (const FrameLayout& frame : layout.frames) {
        if (frame.transparentIndex >= 0 || frame.delay != 0 || frame.disposal != 0) {
            out.insert(out.end(), {0x21, 0xF9, 4});
            out.push_back(std::uint8_t((frame.disposal << 2) | (frame.transparentIndex >= 0)));
            PutWord(out, frame.delay);
            out.push_back(std::uint8_t(std::max(frame.transparentIndex, 0)));
            out.push_back(0);
        }
        out.push_back(',');
        PutWord(out, frame.left);
        PutWord(out, frame.top);
        PutWord(out, frame.width);
        PutWord(out, frame.height);
        const std::size_t framePackedAt = out.size();
        out.push_back(0);
        if (!frame.localColours.empty())
            out[framePackedAt] = std::uint8_t(0x80 | PutColourTable(out, frame.localColours));
        PutLiteralLzw(out, frame.indices);
    }
    out.push_back(';');
    return out;
}

// A frame filled with one index.
FrameLayout SolidFrame(int left, int top, int width, int height, std::uint8_t index) {
    FrameLayout frame;
    frame.left = left;
    frame.top = top;
    frame.width = width;
    frame.height = height;
    frame.indices.assign(std::size_t(width) * std::size_t(height), index);
    return frame;
}

ReadResult ReadGifBytes(const ByteArr& bytes, TQBitmap& image) {
    TQFile file{ByteArr(bytes)};
    return ReadGif("test.gif", file, image);
}

ReadResult ReadGifFile(const std::string& path, TQBitmap& image) {
    TQFile file(path, "r");
    return ReadGif(path, file, image);
}

// Fully transparent pixels carry no colour worth comparing: both sides become 0.
TQBitmap HideTransparentColour(const TQBitmap& image) {
    TQBitmap copy(image.Width(), image.Height());
    for (int y = 0; y < image.Height(); ++y)
        for (int x = 0; x < image.Width(); ++x) {
            const TPixel p = image.GetPixel(x, y);
            copy.SetPixel(x, y, AlphaOf(p) == 0 ? 0 : p);
        }
    return copy;
}

std::string PeerDifference(const TQBitmap& peer, const TQBitmap& ours) {
    return FirstDifference(HideTransparentColour(peer), HideTransparentColour(ours));
}

bool RowIsTransparent(const TQBitmap& image, int y) {
    for (int x = 0; x < image.Width(); ++x)
        if (image.GetPixel(x, y) != 0) return false;
    return true;
}

bool RowsEqual(const TQBitmap& a, const TQBitmap& b, int y) {
    for (int x = 0; x < a.Width(); ++x)
        if (a.GetPixel(x, y) != b.GetPixel(x, y)) return false;
    return true;
}

class GifPeer : public ::testing::Test {
  protected:
    void SetUp() override {
        if (!HaveProgram("convert")) GTEST_SKIP() << "ImageMagick is not installed";
    }
    // Writes a fixture with ImageMagick; the arguments end with the output name.
    std::string Write(std::vector<std::string> arguments, const std::string& name) {
        const std::string path = temp_.File(name);
        arguments.insert(arguments.begin(), "convert");
        arguments.push_back(path);
        EXPECT_EQ(RunProgram(arguments), 0) << name;
        return path;
    }
    TempDir temp_;
};

// ---- Pictures ImageMagick wrote ---------------------------------------------------------

struct PeerPictureCase {
    const char* name;
    std::vector<std::string> arguments;
};

void PrintTo(const PeerPictureCase& c, std::ostream* out) {
    *out << c.name;
}

class GifPeerPicture : public GifPeer, public ::testing::WithParamInterface<PeerPictureCase> {};

TEST_P(GifPeerPicture, DecodesToThePeersPixels) {
    const std::string path = Write(GetParam().arguments, "picture.gif");
    TQBitmap expected, actual;
    ASSERT_TRUE(PeerDecode(path + "[0]", expected, {"-coalesce"}));
    ASSERT_EQ(ReadGifFile(path, actual), kReadOk);
    EXPECT_EQ(PeerDifference(expected, actual), "");
}

INSTANTIATE_TEST_SUITE_P(
    Gif, GifPeerPicture,
    ::testing::Values(
        // 256 colours quantised from a photo: every palette entry and a full 8-bit LZW stream.
        PeerPictureCase{"Palette", {"rose:"}},
        // Rows stored in four passes.
        PeerPictureCase{"Interlaced", {"rose:", "-interlace", "GIF"}},
        // A transparent colour: those pixels stay 0, the rest are opaque.
        PeerPictureCase{"Transparent",
                        {"-size", "20x10", "xc:none", "-fill", "blue", "-draw",
                         "rectangle 2,2 10,7", "-fill", "red", "-draw", "point 15,5"}},
        // Two colours give a 1-bit table and the smallest LZW code size.
        PeerPictureCase{"TwoColours", {"-size", "33x9", "pattern:checkerboard", "-monochrome"}}),
    [](const auto& info) { return std::string(info.param.name); });

// Four frames: a full red frame kept; a blue frame at an offset restored to transparent; a
// green frame restored to what was before it; a yellow frame with a transparent pixel over
// the hole the blue frame left.
TEST_F(GifPeer, AnimationFramesComposeAsThePeerCoalescesThem) {
    const std::string path = Write({"-dispose",
                                    "None",
                                    "-delay",
                                    "20",
                                    "-size",
                                    "30x20",
                                    "xc:red",
                                    "-dispose",
                                    "Background",
                                    "-delay",
                                    "30",
                                    "(",
                                    "-size",
                                    "10x8",
                                    "xc:blue",
                                    "-repage",
                                    "+5+4",
                                    ")",
                                    "-dispose",
                                    "Previous",
                                    "-delay",
                                    "40",
                                    "(",
                                    "-size",
                                    "8x6",
                                    "xc:lime",
                                    "-repage",
                                    "+18+10",
                                    ")",
                                    "-dispose",
                                    "None",
                                    "-delay",
                                    "50",
                                    "(",
                                    "-size",
                                    "6x4",
                                    "xc:yellow",
                                    "-alpha",
                                    "set",
                                    "-fill",
                                    "none",
                                    "-draw",
                                    "color 1,1 point",
                                    "-repage",
                                    "+4+3",
                                    ")",
                                    "-loop",
                                    "0"},
                                   "animation.gif");
    const ByteArr bytes = ReadWholeFile(path);
    const auto animation = DecodeGif(bytes.data(), bytes.size());
    ASSERT_TRUE(animation);
    EXPECT_EQ(animation->screenWidth, 30);
    EXPECT_EQ(animation->screenHeight, 20);
    EXPECT_EQ(animation->loopCount, 0);
    ASSERT_EQ(animation->frames.size(), 4u);
    const int delays[] = {20, 30, 40, 50};
    const GifDisposal disposals[] = {GifDisposal::Keep, GifDisposal::RestoreTransparent,
                                     GifDisposal::RestorePrevious, GifDisposal::Keep};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(animation->frames[i].delay, delays[i]) << "frame " << i;
        EXPECT_EQ(animation->frames[i].disposal, disposals[i]) << "frame " << i;
    }
    EXPECT_EQ(animation->frames[1].left, 5);
    EXPECT_EQ(animation->frames[1].top, 4);
    EXPECT_EQ(animation->frames[1].width, 10);

    std::vector<TQBitmap> expected(4);
    for (int i = 0; i < 4; ++i) {
        std::vector<std::string> keepFrame = {"-coalesce"};
        if (i > 0) keepFrame.insert(keepFrame.end(), {"-delete", "0-" + std::to_string(i - 1)});
        ASSERT_TRUE(PeerDecode(path, expected[i], keepFrame)) << "frame " << i;
    }
    GifCanvas canvas(*animation);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(PeerDifference(expected[i], canvas.Compose(i)), "") << "frame " << i;
    // Going back starts again from the empty screen rather than drawing over frame 3.
    EXPECT_EQ(PeerDifference(expected[1], canvas.Compose(1)), "") << "frame 1 again";
    EXPECT_EQ(PeerDifference(expected[2], canvas.Compose(2)), "") << "frame 2 again";

    // The reader shows frame 0 only.
    TQBitmap first;
    ASSERT_EQ(ReadGifFile(path, first), kReadOk);
    EXPECT_EQ(PeerDifference(expected[0], first), "");
}

// A file cut short keeps the rows that arrived whole; the rest stay transparent.
TEST_F(GifPeer, TruncatedFileKeepsTheRowsThatArrived) {
    for (const bool interlaced : {false, true}) {
        SCOPED_TRACE(interlaced ? "interlaced" : "sequential");
        std::vector<std::string> arguments = {"rose:"};
        if (interlaced) arguments.insert(arguments.end(), {"-interlace", "GIF"});
        const std::string path = Write(arguments, "rose.gif");
        TQBitmap expected;
        ASSERT_TRUE(PeerDecode(path, expected));
        const ByteArr whole = ReadWholeFile(path);

        // Without the trailer, and without the data's closing block too, the frame is whole.
        for (const std::size_t cut : {1u, 2u}) {
            TQBitmap image;
            ASSERT_EQ(ReadGifBytes(ByteArr(whole.begin(), whole.end() - cut), image), kReadOk);
            EXPECT_EQ(FirstDifference(expected, image), "") << cut << " bytes cut";
        }

        TQBitmap image;
        ASSERT_EQ(ReadGifBytes(ByteArr(whole.begin(), whole.begin() + whole.size() * 2 / 3), image),
                  kReadOk);
        ASSERT_EQ(image.Width(), expected.Width());
        ASSERT_EQ(image.Height(), expected.Height());
        int arrived = 0, missing = 0;
        for (int y = 0; y < image.Height(); ++y) {
            if (RowsEqual(expected, image, y))
                ++arrived;
            else if (RowIsTransparent(image, y))
                ++missing;
            else
                ADD_FAILURE() << "row " << y << " is neither whole nor transparent";
        }
        EXPECT_GT(arrived, 0);
        EXPECT_GT(missing, 0);
        // Sequential rows arrive top-down; interlaced ones in passes: the first pass (every
        // eighth row from the top) comes first, the odd rows last.
        EXPECT_TRUE(RowsEqual(expected, image, 0));
        EXPECT_TRUE(RowIsTransparent(image, image.Height() - 1));
        if (interlaced) {
            EXPECT_TRUE(RowsEqual(expected, image, 8));
        }
    }
}

// ---- Hand-built files -------------------------------------------------------------------

const std::vector<std::uint8_t> kRedGreen = {255, 0, 0, 0, 255, 0};
constexpr TPixel kRed = 0xFFFF0000u, kGreen = 0xFF00FF00u, kBlue = 0xFF0000FFu;

// The table a frame's indices are looked up in, and what an index past its end shows.
struct PaletteCase {
    const char* name;
    std::vector<std::uint8_t> globalColours, localColours;
    std::vector<std::uint8_t> indices;
    std::vector<TPixel> expected;
};

void PrintTo(const PaletteCase& c, std::ostream* out) {
    *out << c.name;
}

class GifPalette : public ::testing::TestWithParam<PaletteCase> {};

TEST_P(GifPalette, IndicesGiveTheTablesColours) {
    const PaletteCase& c = GetParam();
    GifLayout layout;
    layout.screenWidth = int(c.indices.size());
    layout.screenHeight = 1;
    layout.globalColours = c.globalColours;
    FrameLayout frame = SolidFrame(0, 0, layout.screenWidth, 1, 0);
    frame.indices = c.indices;
    frame.localColours = c.localColours;
    layout.frames = {frame};
    TQBitmap image;
    ASSERT_EQ(ReadGifBytes(BuildGif(layout), image), kReadOk);
    ASSERT_EQ(image.Width(), int(c.expected.size()));
    for (int x = 0; x < image.Width(); ++x)
        EXPECT_EQ(image.GetPixel(x, 0), c.expected[std::size_t(x)]) << "x " << x;
}

INSTANTIATE_TEST_SUITE_P(Gif, GifPalette,
                         ::testing::Values(PaletteCase{"IndexBeyondTableIsOpaqueBlack",
                                                       kRedGreen,
                                                       {},
                                                       {0, 1, 2, 255},
                                                       {kRed, kGreen, kOpaqueBlack, kOpaqueBlack}},
                                           PaletteCase{"LocalTableWinsOverGlobal",
                                                       kRedGreen,
                                                       {0, 0, 255},
                                                       {0, 1, 2},
                                                       {kBlue, kOpaqueBlack, kOpaqueBlack}},
                                           PaletteCase{"NoTableGivesGreyRamp",
                                                       {},
                                                       {},
                                                       {0, 7, 255},
                                                       {kOpaqueBlack, 0xFF070707u, kOpaqueWhite}}),
                         [](const auto& info) { return std::string(info.param.name); });

// Files that must fail cleanly: no crash, no allocation sized by a lying header.
struct RejectCase {
    const char* name;
    ByteArr bytes;
};

void PrintTo(const RejectCase& c, std::ostream* out) {
    *out << c.name;
}

GifLayout EmptyScreen(int width, int height) {
    GifLayout layout;
    layout.screenWidth = width;
    layout.screenHeight = height;
    layout.globalColours = kRedGreen;
    return layout;
}

ByteArr WithoutTrailer(ByteArr bytes) {
    bytes.pop_back();
    return bytes;
}

// A screen, or a frame, of the given size holding a single pixel of data.
GifLayout OnePixelOnScreen(int width, int height) {
    GifLayout layout = EmptyScreen(width, height);
    layout.frames = {SolidFrame(0, 0, 1, 1, 0)};
    return layout;
}

GifLayout OnePixelOfFrame(int width, int height) {
    GifLayout layout = OnePixelOnScreen(1, 1);
    layout.frames[0].width = width;
    layout.frames[0].height = height;
    return layout;
}

class GifReject : public ::testing::TestWithParam<RejectCase> {};

TEST_P(GifReject, FailsCleanly) {
    TQBitmap image;
    EXPECT_EQ(ReadGifBytes(GetParam().bytes, image), kReadUnsupportedFormat);
    EXPECT_FALSE(DecodeGif(GetParam().bytes.data(), GetParam().bytes.size()));
}

INSTANTIATE_TEST_SUITE_P(
    Gif, GifReject,
    ::testing::Values(
        RejectCase{"NotAGif", ByteArr{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n', 0, 0}},
        RejectCase{"Empty", ByteArr{}},
        RejectCase{"HeaderCutShort", ByteArr{'G', 'I', 'F', '8', '9', 'a', 10, 0}},
        RejectCase{"NoFrame", BuildGif(EmptyScreen(4, 4))},
        // Over the raster limit, with no data behind the header.
        RejectCase{"ScreenOf65535Squared", WithoutTrailer(BuildGif(EmptyScreen(65535, 65535)))},
        // Within the raster limit but far more than a few bytes could ever fill.
        RejectCase{"ScreenTooLargeForTheFile", BuildGif(OnePixelOnScreen(16000, 16000))},
        RejectCase{"FrameOf65535Squared", BuildGif(OnePixelOfFrame(65535, 65535))},
        RejectCase{"FrameTooLargeForTheFile", BuildGif(OnePixelOfFrame(16000, 16000))}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(GifDecode, FrameCutOffAfterItsHeaderStillCounts) {
    GifLayout layout = EmptyScreen(3, 2);
    layout.frames = {SolidFrame(0, 0, 3, 2, 1)};
    const ByteArr whole = BuildGif(layout);
    // Header 13 + table 6 + descriptor 10 + the LZW code size: the frame began, none of its
    // rows arrived.
    const std::size_t dataStart = 13 + 6 + 10 + 1;
    TQBitmap image;
    ASSERT_EQ(ReadGifBytes(ByteArr(whole.begin(), whole.begin() + dataStart), image), kReadOk);
    ASSERT_EQ(image.Width(), 3);
    ASSERT_EQ(image.Height(), 2);
    EXPECT_TRUE(RowIsTransparent(image, 0));
    EXPECT_TRUE(RowIsTransparent(image, 1));
    EXPECT_EQ(ReadGifBytes(ByteArr(whole.begin(), whole.begin() + dataStart - 2), image),
              kReadUnsupportedFormat);
}

TEST(GifDecode, DamageAfterAFrameKeepsTheFramesBeforeIt) {
    GifLayout layout = EmptyScreen(2, 2);
    layout.loopCount = 5;
    layout.frames = {SolidFrame(0, 0, 2, 2, 0), SolidFrame(0, 0, 2, 2, 1)};
    layout.frames[1].width = layout.frames[1].height = 65535;
    const ByteArr bytes = BuildGif(layout);
    const auto animation = DecodeGif(bytes.data(), bytes.size());
    ASSERT_TRUE(animation);
    EXPECT_EQ(animation->loopCount, 5);
    ASSERT_EQ(animation->frames.size(), 1u);
    EXPECT_EQ(animation->frames[0].rowsDecoded, 2);

    layout.loopCount = -1;
    layout.frames.pop_back();
    const ByteArr single = BuildGif(layout);
    EXPECT_EQ(DecodeGif(single.data(), single.size())->loopCount, -1);
}

TEST(GifDecode, FrameLimitStopsEarly) {
    GifLayout layout = EmptyScreen(2, 1);
    layout.frames = {SolidFrame(0, 0, 2, 1, 0), SolidFrame(0, 0, 2, 1, 1),
                     SolidFrame(0, 0, 2, 1, 0)};
    const ByteArr bytes = BuildGif(layout);
    EXPECT_EQ(DecodeGif(bytes.data(), bytes.size())->frames.size(), 3u);
    EXPECT_EQ(DecodeGif(bytes.data(), bytes.size(), 1)->frames.size(), 1u);
}

// A frame without pixels still has an LZW stream; stepping over it must land on the next one.
TEST(GifDecode, FrameWithoutPixelsIsSteppedOver) {
    GifLayout layout = EmptyScreen(2, 1);
    layout.frames = {SolidFrame(0, 0, 0, 0, 0), SolidFrame(0, 0, 2, 1, 1)};
    const ByteArr bytes = BuildGif(layout);
    const auto animation = DecodeGif(bytes.data(), bytes.size());
    ASSERT_TRUE(animation);
    ASSERT_EQ(animation->frames.size(), 2u);
    GifCanvas canvas(*animation);
    EXPECT_EQ(canvas.Compose(0).GetPixel(0, 0), 0u);
    EXPECT_EQ(canvas.Compose(1).GetPixel(1, 0), kGreen);
}

// The frames' combined indices are bounded, so many large frames cannot add up to memory no
// single raster would be allowed.
TEST(GifDecode, FramesTogetherStayWithinTheRasterLimit) {
    const std::int64_t limit = MaxRasterPixels();
    SetMaxRasterPixels(10);
    GifLayout layout = EmptyScreen(3, 2);
    layout.frames = {SolidFrame(0, 0, 3, 2, 0), SolidFrame(0, 0, 2, 2, 1),
                     SolidFrame(0, 0, 3, 2, 0)};
    const ByteArr bytes = BuildGif(layout);
    const auto animation = DecodeGif(bytes.data(), bytes.size());
    SetMaxRasterPixels(limit);
    ASSERT_TRUE(animation);
    EXPECT_EQ(animation->frames.size(), 2u);
}

// A frame reaching past the screen is clipped; one wholly outside draws nothing. A screen
// size of 0 takes the first frame's extent.
TEST(GifCanvas, FramesAreClippedToTheScreen) {
    GifLayout layout = EmptyScreen(4, 3);
    layout.frames = {SolidFrame(0, 0, 4, 3, 0), SolidFrame(2, 1, 3, 3, 1),
                     SolidFrame(9, 9, 2, 2, 1)};
    const ByteArr bytes = BuildGif(layout);
    const auto animation = DecodeGif(bytes.data(), bytes.size());
    ASSERT_TRUE(animation);
    GifCanvas canvas(*animation);
    const TQBitmap& screen = canvas.Compose(2);
    ASSERT_EQ(screen.Width(), 4);
    ASSERT_EQ(screen.Height(), 3);
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 4; ++x)
            EXPECT_EQ(screen.GetPixel(x, y), (x >= 2 && y >= 1) ? kGreen : kRed) << x << "," << y;

    GifLayout unsized = EmptyScreen(0, 0);
    unsized.frames = {SolidFrame(1, 2, 3, 1, 1)};
    TQBitmap image;
    ASSERT_EQ(ReadGifBytes(BuildGif(unsized), image), kReadOk);
    ASSERT_EQ(image.Width(), 4);
    ASSERT_EQ(image.Height(), 3);
    EXPECT_EQ(image.GetPixel(0, 2), 0u);
    EXPECT_EQ(image.GetPixel(1, 2), kGreen);
}

}  // namespace
