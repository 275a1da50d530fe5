// PackBits unpacking: each kind of packet, and packets cut short by either buffer.
#include "readers/common/pack_bits.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using Bytes = std::vector<std::uint8_t>;

TEST(UnpackPackBits, PacketsAndTheirLimits) {
    struct Case {
        const char* name;
        Bytes packed;
        std::size_t room;
        Bytes expected;
    };
    // A header n from 0 to 127 copies n + 1 bytes. As a signed byte, a negative header h repeats
    // the next byte 1 − h times, so 0xFE gives 3 and 0x81 gives 128. 0x80 is skipped.
    const Case cases[] = {
        {"literal", {2, 7, 8, 9}, 8, {7, 8, 9}},
        {"run", {0xFE, 5}, 8, {5, 5, 5}},
        {"longest run", {0x81, 6}, 200, Bytes(128, 6)},
        {"128 is a no-op", {0x80, 0, 4}, 8, {4}},
        {"run cut by the room", {0x81, 6, 0, 1}, 5, Bytes(5, 6)},
        {"literal cut by the room", {3, 1, 2, 3, 4}, 2, {1, 2}},
        {"literal cut by the input", {5, 1, 2}, 8, {1, 2}},
        {"run without its byte", {0, 3, 0xFD}, 8, {3}},
    };
    for (const Case& c : cases) {
        // The output is exactly `room` bytes, prefilled with 0xEE, so it shows where writing
        // stopped.
        Bytes out(c.room, 0xEE);
        const std::size_t written = UnpackPackBits(c.packed, out);
        // An ASSERT, so that a wrong count never forms an iterator past `out`.
        ASSERT_EQ(written, c.expected.size()) << c.name;
        EXPECT_EQ(Bytes(out.begin(), out.begin() + std::ptrdiff_t(written)), c.expected) << c.name;
    }
}

}  // namespace
