// Pocket-computer screens: plain, packed, and packed inside animation frame records. The
// packer here writes runs and copies the way the format defines them, so every control byte
// kind reaches the reader; the expected screen is worked out from the plain bytes.
#include "readers/handheld/pocket_screens.h"

#include <gtest/gtest.h>

#include "tests/readers/handheld/reference.h"
#include "tests/support/peer_tools.h"
#include "tests/support/raster_peers.h"

namespace {

using namespace handheld_reference;

constexpr std::size_t kScreenBytes = 1920;

TQBitmap Screen(const Bytes& plain) {
    return BitRaster(plain, 0, 30, 240, 64, kWhite, kBlack);
}

// Runs of three or more (up to 127) as 80 + count and the byte; other bytes in copies of up
// to 127.
Bytes Pack(const Bytes& plain) {
    Bytes packed;
    std::size_t copyAt = 0;
    auto flushCopy = [&](std::size_t end) {
        while (copyAt < end) {
            const std::size_t count = std::min<std::size_t>(end - copyAt, 127);
            packed.push_back(std::uint8_t(count));
            packed.insert(packed.end(), plain.begin() + std::ptrdiff_t(copyAt),
                          plain.begin() + std::ptrdiff_t(copyAt + count));
            copyAt += count;
        }
    };
    for (std::size_t i = 0; i < plain.size();) {
        std::size_t run = 1;
        while (i + run < plain.size() && plain[i + run] == plain[i] && run < 127) ++run;
        if (run < 3) {
            i += run;
            continue;
        }
        flushCopy(i);
        packed.insert(packed.end(), {std::uint8_t(0x80 + run), plain[i]});
        i += run;
        copyAt = i;
    }
    flushCopy(plain.size());
    return packed;
}

// Random bytes with long stretches of blank and of filled screen, as drawings have.
Bytes DrawnScreen(std::uint32_t seed) {
    Bytes plain = RandomBytes(kScreenBytes, seed);
    std::fill(plain.begin() + 100, plain.begin() + 700, 0x00);
    std::fill(plain.begin() + 1000, plain.begin() + 1200, 0xFF);
    return plain;
}

TEST(PocketScreen, PlainScreenIsExactly1920Bytes) {
    const Bytes plain = RandomBytes(kScreenBytes, 40);
    TQBitmap image;
    ASSERT_EQ(ReadBytesWithKey(plain, "PGF", image), kReadOk);
    EXPECT_EQ(FirstDifference(Screen(plain), image), "");
    EXPECT_EQ(ReadBytesWithKey(plain + Bytes{0}, "PGF", image), kReadCannotOpen);
    EXPECT_EQ(ReadBytesWithKey(Bytes(plain.begin(), plain.end() - 1), "PGF", image),
              kReadCannotOpen);
}

TEST(PocketScreen, PackedScreen) {
    const Bytes plain = DrawnScreen(41);
    const Bytes file = Bytes{0x50, 0x47, 0x01} + Pack(plain);
    TQBitmap image;
    ASSERT_EQ(ReadBytesWithKey(file, "PGC", image), kReadOk);
    EXPECT_EQ(FirstDifference(Screen(plain), image), "");
    // Packed data that ends early leaves the rest of the screen blank; packed data for more
    // than a screen stops at its end.
    Bytes half = plain;
    std::fill(half.begin() + 960, half.end(), 0x00);
    ASSERT_EQ(
        ReadBytesWithKey(Bytes{0x50, 0x47, 0x01} + Pack(Bytes(plain.begin(), plain.begin() + 960)),
                         "PGC", image),
        kReadOk);
    EXPECT_EQ(FirstDifference(Screen(half), image), "");
    EXPECT_EQ(ReadBytesWithKey(Bytes{0x50, 0x47, 0x01} + Pack(plain + plain), "PGC", image),
              kReadOk);
    EXPECT_EQ(FirstDifference(Screen(plain), image), "");
    EXPECT_EQ(ReadBytesWithKey(Bytes{0x50, 0x47, 0x02} + Pack(plain), "PGC", image),
              kReadCannotOpen);
}

// A frame record: type, 16-bit length of the data after it, five spare bytes.
Bytes Record(std::uint8_t type, const Bytes& data, std::size_t claimedLength) {
    return Bytes{type} + WordLE(unsigned(claimedLength)) + RandomBytes(5, type) + data;
}
Bytes Record(std::uint8_t type, const Bytes& data) {
    return Record(type, data, data.size());
}

const Bytes kPgxHeader = Text("PGX") + Bytes{1, 9, 9, 9, 9};

TEST(PocketScreen, AnimationFramesShowTheLastScreen) {
    const Bytes first = DrawnScreen(42), second = DrawnScreen(43);
    struct Case {
        const char* name;
        Bytes file;
        TQBitmap expected;
    };
    const Case cases[] = {
        {"other records are passed over",
         kPgxHeader + Record(3, RandomBytes(40, 44)) + Record(0, Pack(first)) +
             Record(7, Bytes(300, 0x90)) + Record(255, {}),
         Screen(first)},
        {"each screen replaces the one before",
         kPgxHeader + Record(0, Pack(first)) + Record(0, Pack(second)) + Record(255, {}),
         Screen(second)},
        {"records after the end record are not read",
         kPgxHeader + Record(0, Pack(first)) + Record(255, {}) + Record(0, Pack(second)),
         Screen(first)},
        {"a frame longer than the file is cut at its end",
         kPgxHeader + Record(0, Pack(first), 65000), Screen(first)},
        {"the first record ends the file", kPgxHeader + Record(255, {}) + Record(0, Pack(first)),
         TQBitmap()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TQBitmap image;
        ASSERT_EQ(ReadBytesWithKey(c.file, "PGX2", image), kReadOk);
        EXPECT_EQ(FirstDifference(c.expected, image), "");
    }
}

TEST(PocketScreen, AnimationReadsAtMostAHundredRecords) {
    const Bytes first = DrawnScreen(45), second = DrawnScreen(46);
    Bytes file = kPgxHeader + Record(0, Pack(first));
    for (int i = 1; i < 100; ++i) file = file + Record(1, {});
    TQBitmap image;
    ASSERT_EQ(ReadBytesWithKey(file + Record(0, Pack(second)), "PGX2", image), kReadOk);
    EXPECT_EQ(FirstDifference(Screen(first), image), "");
    file.resize(file.size() - 8);  // now the second screen is the hundredth record
    ASSERT_EQ(ReadBytesWithKey(file + Record(0, Pack(second)), "PGX2", image), kReadOk);
    EXPECT_EQ(FirstDifference(Screen(second), image), "");
    EXPECT_EQ(ReadBytesWithKey(Text("PGY") + Record(255, {}), "PGX2", image), kReadCannotOpen);
}

}  // namespace
