// Tiny pictures packed here with all four control forms, in Tiny's column order; streams that
// end early or claim more than the file holds.
#include "readers/atari_st/tiny.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "tests/readers/atari_st/reference.h"
#include "tests/support/peer_tools.h"
#include "tests/support/raster_peers.h"

namespace {

using namespace st_reference;
using Words = std::vector<std::uint16_t>;

// The screen word the k-th word of the stream goes to: down a column of 200 words, then the
// next of the 20 columns of a plane, then the next plane.
std::size_t ScreenWord(std::size_t k) {
    const std::size_t plane = k / 4000, column = k / 200 % 20, row = k % 200;
    return row * 80 + column * 4 + plane;
}

// The two streams of a Tiny file.
struct Packed {
    Bytes controls;
    Words data;
};

// Runs of 2 to 127 words take x = n, longer ones x = 0 and a count; stretches of up to 128
// other words take x = -n, longer ones x = 1 and a count.
Packed PackTiny(const Words& words) {
    Packed packed;
    const auto count = [&](std::size_t n) {
        packed.controls.insert(packed.controls.end(), {std::uint8_t(n >> 8), std::uint8_t(n)});
    };
    const auto runAt = [&](std::size_t i) {
        std::size_t run = 1;
        while (i + run < words.size() && words[i + run] == words[i]) ++run;
        return run;
    };
    for (std::size_t i = 0; i < words.size();) {
        const std::size_t run = runAt(i);
        if (run >= 2) {
            if (run <= 127) {
                packed.controls.push_back(std::uint8_t(run));
            } else {
                packed.controls.push_back(0);
                count(run);
            }
            packed.data.push_back(words[i]);
            i += run;
            continue;
        }
        std::size_t literal = 1;
        while (i + literal < words.size() && runAt(i + literal) < 2) ++literal;
        if (literal <= 128) {
            packed.controls.push_back(std::uint8_t(-int(literal)));
        } else {
            packed.controls.push_back(1);
            count(literal);
        }
        packed.data.insert(packed.data.end(), words.begin() + std::ptrdiff_t(i),
                           words.begin() + std::ptrdiff_t(i + literal));
        i += literal;
    }
    return packed;
}

Bytes TinyFile(const Packed& packed, std::uint16_t colour0, std::uint16_t colour1,
               bool cycling = false) {
    Bytes file = {std::uint8_t(cycling ? 5 : 2)};
    if (cycling) file.insert(file.end(), {0x12, 0x34, 0x56, 0x78});
    Words palette(16, 0x123);
    palette[0] = colour0;
    palette[1] = colour1;
    const Bytes words = WordsBE(palette);
    file.insert(file.end(), words.begin(), words.end());
    file.resize(file.size() + 4);
    PutWordBE(file, file.size() - 4, unsigned(packed.controls.size()));
    PutWordBE(file, file.size() - 2, unsigned(packed.data.size()));
    file.insert(file.end(), packed.controls.begin(), packed.controls.end());
    const Bytes data = WordsBE(packed.data);
    file.insert(file.end(), data.begin(), data.end());
    return file;
}

// The stream's words: long runs, long and short stretches of different words, short runs.
Words StreamWords() {
    const Bytes noise = RandomBytes(2 * 16000, 5);
    Words words;
    for (std::size_t k = 0; k < 16000; ++k) {
        const std::uint16_t random = std::uint16_t(noise[2 * k] << 8 | noise[2 * k + 1]);
        if (k < 3000)
            words.push_back(0);
        else if (k < 3600)
            words.push_back(random);
        else if (k < 8000)
            words.push_back(k % 8 < 5 ? std::uint16_t(k / 8 * 0x0101) : random);
        else
            words.push_back(k % 1000 < 400 ? 0xFFFF : random);
    }
    return words;
}

// The picture the words make: screen rows of 80 bytes, bit 1 palette entry 1.
TQBitmap Picture(const Words& words, std::size_t count, TPixel clear, TPixel set) {
    Bytes screen(32000);
    for (std::size_t k = 0; k < count; ++k) PutWordBE(screen, 2 * ScreenWord(k), words[k]);
    return Raster(640, 400, [&](int x, int y) {
        return (screen[std::size_t(y * 80 + x / 8)] << (x % 8)) & 0x80 ? set : clear;
    });
}

TEST(AtariStTiny, UnpacksAllFourControlFormsInColumnOrder) {
    const Words words = StreamWords();
    const Packed packed = PackTiny(words);
    // Each form occurs.
    const auto has = [&](auto test) {
        return std::any_of(packed.controls.begin(), packed.controls.end(), test);
    };
    ASSERT_TRUE(has([](std::uint8_t x) { return x == 0; }));
    ASSERT_TRUE(has([](std::uint8_t x) { return x == 1; }));
    ASSERT_TRUE(has([](std::uint8_t x) { return x > 1 && x < 128; }));
    ASSERT_TRUE(has([](std::uint8_t x) { return x >= 128; }));
    for (bool cycling : {false, true}) {
        SCOPED_TRACE(cycling ? "resolution 5" : "resolution 2");
        TQBitmap image;
        ASSERT_EQ(ReadBytesWithKey(TinyFile(packed, 0x777, 0x070, cycling), "TN3", image), kReadOk);
        EXPECT_EQ(FirstDifference(Picture(words, 16000, Rgb(254, 254, 254), Rgb(0, 254, 0)), image),
                  "");
    }
}

TEST(AtariStTiny, OtherResolutionsGive2) {
    Bytes file = TinyFile(PackTiny(Words(16000, 0x5555)), 0x777, 0);
    for (std::uint8_t resolution : {0, 1, 3, 4, 6, 0x82}) {
        file[0] = resolution;
        TQBitmap image;
        EXPECT_EQ(ReadBytesWithKey(file, "TN3", image), kReadCannotOpen) << int(resolution);
    }
}

// Streams stop the picture where they end: words not given stay bit 0.
TEST(AtariStTiny, StreamsThatEndEarly) {
    const Words words = StreamWords();
    const TPixel white = Rgb(254, 254, 254), black = kBlack;
    const auto read = [](const Bytes& file) {
        TQBitmap image;
        EXPECT_EQ(ReadBytesWithKey(file, "TN3", image), kReadOk);
        return image;
    };

    // Both streams describe only the first 5000 words.
    const Words first(words.begin(), words.begin() + 5000);
    EXPECT_EQ(FirstDifference(Picture(words, 5000, white, black),
                              read(TinyFile(PackTiny(first), 0x777, 0))),
              "");

    // The data stream runs out inside a stretch: the words it still has are placed.
    Packed literal = {{1, 0x3E, 0x80}, Words(3000, 0xF00F)};
    literal.data.resize(100);
    EXPECT_EQ(FirstDifference(Picture(Words(100, 0xF00F), 100, white, black),
                              read(TinyFile(literal, 0x777, 0))),
              "");

    // Counts past the end of the file: both streams end with it.
    Bytes claims = TinyFile(PackTiny(first), 0x777, 0);
    PutWordBE(claims, 33, 60000);
    PutWordBE(claims, 35, 65535);
    read(claims);
    claims.resize(50);
    read(claims);

    // A stream that would fill more than the screen stops at its end.
    const Packed tooMuch = {{0, 0xFF, 0xFF, 0, 0xFF, 0xFF}, {0xAAAA, 0x5555}};
    EXPECT_EQ(FirstDifference(Picture(Words(16000, 0xAAAA), 16000, white, black),
                              read(TinyFile(tooMuch, 0x777, 0))),
              "");
}

}  // namespace
