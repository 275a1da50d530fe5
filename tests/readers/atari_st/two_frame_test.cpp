// Two-frame pictures encoded here: two index pictures in interleaved planes, shown as the
// channel-wise average of their colours.
#include "readers/atari_st/two_frame.h"

#include <gtest/gtest.h>

#include "tests/readers/atari_st/reference.h"
#include "tests/support/peer_tools.h"
#include "tests/support/raster_peers.h"

namespace {

using namespace st_reference;

TPixel Average(TPixel a, TPixel b) {
    const auto channel = [&](int shift) {
        return (int(a >> shift & 255) + int(b >> shift & 255)) / 2;
    };
    return Rgb(channel(16), channel(8), channel(0));
}

struct Frames {
    int width, rows, planes, paletteWords;
    std::size_t first, second;
};

// The file of two different index pictures, and the picture it shows (each frame row
// `rowRepeat` times).
Bytes FramesFile(const Frames& frames, std::size_t size, const std::vector<std::uint16_t>& words) {
    Bytes file = RandomBytes(size, 17);
    const int count = 1 << frames.planes;
    Put(file, 0,
        WordsBE(std::vector<std::uint16_t>(words.begin(), words.begin() + frames.paletteWords)));
    Put(file, frames.first,
        Interleaved([&](int x, int y) { return Pattern(x, y, count); }, frames.width, frames.rows,
                    frames.planes));
    Put(file, frames.second,
        Interleaved([&](int x, int y) { return Pattern(x + 3, 2 * y, count); }, frames.width,
                    frames.rows, frames.planes));
    return file;
}

TQBitmap Shown(const Frames& frames, int rowRepeat, const std::vector<std::uint16_t>& words) {
    const int count = 1 << frames.planes;
    return Raster(frames.width, frames.rows * rowRepeat, [&](int x, int y) {
        const int r = y / rowRepeat;
        return Average(SteWordColour(words[std::size_t(Pattern(x, r, count))], 16),
                       SteWordColour(words[std::size_t(Pattern(x + 3, 2 * r, count))], 16));
    });
}

constexpr Frames kLow = {416, 273, 4, 16, 32, 56816};
constexpr Frames kMedium = {832, 273, 2, 4, 8, 56792};

TEST(AtariStTwoFrame, LowResolutionShowsTheAverageOfBothFrames) {
    const std::vector<std::uint16_t> words = SomePaletteWords(3);
    for (const char* key : {"DU1", "DUO"}) {
        SCOPED_TRACE(key);
        TQBitmap image;
        ASSERT_EQ(ReadBytesWithKey(FramesFile(kLow, 113600, words), key, image), kReadOk);
        EXPECT_EQ(FirstDifference(Shown(kLow, 1, words), image), "");
    }
    // The size is not checked: a short file shows index 0 where it has nothing.
    TQBitmap image;
    ASSERT_EQ(ReadBytesWithKey(WordsBE({0x700, 0x070}), "DU1", image), kReadOk);
    EXPECT_EQ(image.Width(), 416);
    EXPECT_EQ(image.GetPixel(415, 272), Rgb(224, 0, 0));
}

// Each averaged row is shown twice: odd raster rows equal the even rows above them.
TEST(AtariStTwoFrame, MediumResolutionShowsEachAveragedRowTwice) {
    const std::vector<std::uint16_t> words = SomePaletteWords(4);
    for (std::size_t size : {std::size_t(113576), std::size_t(113600)}) {
        SCOPED_TRACE(size);
        TQBitmap image;
        ASSERT_EQ(ReadBytesWithKey(FramesFile(kMedium, size, words), "DU2", image), kReadOk);
        EXPECT_EQ(FirstDifference(Shown(kMedium, 2, words), image), "");
    }
    TQBitmap image;
    for (std::size_t size : {std::size_t(113575), std::size_t(113577), std::size_t(113601)})
        EXPECT_EQ(ReadBytesWithKey(Bytes(size), "DU2", image), kReadCannotOpen) << size;
}

}  // namespace
