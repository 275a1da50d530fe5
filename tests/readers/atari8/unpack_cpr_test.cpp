// The "CPR" unpacker: copies and repeats with byte and word lengths, the source count that
// ends it, and that no length in the data writes past the screen.
#include "readers/atari8/unpack_cpr.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace {

using Bytes = std::vector<std::uint8_t>;

struct Case {
    const char* name;
    Bytes source;
    std::size_t size;  // of the destination
    bool filled;
    Bytes expected;  // the destination afterwards, when filled
};

TEST(AtariUnpackCpr, PacketsFillTheDestinationExactly) {
    const Case cases[] = {
        {"copy of c - 128 bytes", {0x83, 1, 2, 3}, 3, true, {1, 2, 3}},
        {"repeat of c times", {0x04, 0x7E}, 4, true, {0x7E, 0x7E, 0x7E, 0x7E}},
        {"copy with a word length", {0x80, 0x00, 0x02, 9, 8}, 2, true, {9, 8}},
        {"repeat with a word length", {0x00, 0x00, 0x03, 0x55}, 3, true, {0x55, 0x55, 0x55}},
        {"copy then repeat", {0x81, 0xAA, 0x02, 0xBB}, 3, true, {0xAA, 0xBB, 0xBB}},
        // A lone byte at the end is no packet.
        {"last single byte ignored", {0x02, 0x11, 0x01}, 2, true, {0x11, 0x11}},
        {"copy past the source reads zeros", {0x84, 7}, 4, true, {7, 0, 0, 0}},
        {"too little data", {0x02, 0x11}, 3, false, {}},
        {"repeat past the end", {0x04, 0x11}, 3, false, {}},
        {"copy past the end", {0x82, 1, 2}, 1, false, {}},
        {"word length of 65535", {0x00, 0xFF, 0xFF, 0x22}, 7680, false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The destination sits between guard bytes that must survive.
        Bytes storage(c.size + 8, 0xEE);
        const std::span<std::uint8_t> destination(storage.data() + 4, c.size);
        ASSERT_EQ(UnpackCpr(c.source, destination, c.source.size()), c.filled);
        if (c.filled) {
            EXPECT_EQ(Bytes(destination.begin(), destination.end()), c.expected);
        }
        EXPECT_TRUE(std::all_of(storage.begin(), storage.begin() + 4,
                                [](std::uint8_t b) { return b == 0xEE; }));
        EXPECT_TRUE(std::all_of(storage.end() - 4, storage.end(),
                                [](std::uint8_t b) { return b == 0xEE; }));
    }
}

// Packets stop once more than 9000 source bytes are used: what follows is not read, even a
// packet that would not fit.
TEST(AtariUnpackCpr, StopsAfter9000SourceBytes) {
    Bytes source;
    for (int i = 0; i < 4501; ++i) source.insert(source.end(), {0x01, 0x33});
    source.insert(source.end(), {0x7F, 0x44});
    Bytes destination(4501);
    EXPECT_TRUE(UnpackCpr(source, destination, source.size()));
    EXPECT_EQ(destination.back(), 0x33);
}

}  // namespace
