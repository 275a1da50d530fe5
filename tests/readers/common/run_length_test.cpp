// The PCX, Targa and SGI run-length unpackers: each packet kind, and counts in the data that
// run past the end of the input or of the output. The buffers are sized exactly, so that
// AddressSanitizer catches a step outside them.
#include "readers/common/run_length.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

using Bytes = std::vector<std::uint8_t>;
using Unpacker = std::function<std::size_t(std::span<const std::uint8_t>, std::span<std::uint8_t>)>;

struct UnpackCase {
    const char* name;
    Unpacker unpack;
    Bytes packed;
    std::size_t room;  // bytes of output space
    Bytes expected;    // what is written, in order
};

Unpacker Pcx() {
    return UnpackPcx;
}
Unpacker Tga(std::size_t elementSize) {
    return [elementSize](auto packed, auto unpacked) {
        return UnpackTga(packed, unpacked, elementSize);
    };
}
Unpacker Sgi(std::size_t elementSize) {
    return [elementSize](auto packed, auto unpacked) {
        return UnpackSgi(packed, unpacked, elementSize);
    };
}

TEST(RunLength, PacketsAndTheirLimits) {
    const UnpackCase cases[] = {
        // PCX: two top bits set make a count for the next byte.
        {"pcx literal and run", Pcx(), {0x05, 0xC3, 0x07, 0x3F}, 5, {0x05, 7, 7, 7, 0x3F}},
        {"pcx byte 0xC0 and above needs a run of 1", Pcx(), {0xC1, 0xC5}, 1, {0xC5}},
        {"pcx run of 0 writes nothing", Pcx(), {0xC0, 0x11, 0x22}, 1, {0x22}},
        {"pcx run of 63 cut at the output", Pcx(), {0xFF, 9}, 10, Bytes(10, 9)},
        {"pcx count without its value", Pcx(), {0x01, 0xC4}, 5, {0x01}},
        {"pcx empty input", Pcx(), {}, 4, {}},
        {"pcx no room", Pcx(), {0xC4, 1}, 0, {}},
        // Targa: top bit set repeats one element c - 127 times, else c + 1 elements follow.
        {"tga run of 3 pixels", Tga(3), {0x82, 1, 2, 3}, 9, {1, 2, 3, 1, 2, 3, 1, 2, 3}},
        {"tga two literal pixels", Tga(2), {0x01, 1, 2, 3, 4}, 4, {1, 2, 3, 4}},
        {"tga run of 128 cut mid-element", Tga(3), {0xFF, 1, 2, 3}, 5, {1, 2, 3, 1, 2}},
        {"tga literal past the input", Tga(3), {0x7F, 1, 2, 3, 4}, 384, {1, 2, 3, 4}},
        {"tga run whose element is cut off", Tga(4), {0x85, 1, 2, 3}, 24, {}},
        {"tga literal past the output", Tga(1), {0x03, 1, 2, 3, 4, 0x80, 5}, 3, {1, 2, 3}},
        // SGI: up to 128 repeats the next element, above it copies, zero ends the row.
        {"sgi run and literal", Sgi(1), {0x03, 8, 0x82, 5, 6, 0}, 5, {8, 8, 8, 5, 6}},
        {"sgi run of 128", Sgi(1), {0x80, 4}, 200, Bytes(128, 4)},
        {"sgi zero ends the row", Sgi(1), {0x01, 1, 0, 0x02, 2}, 8, {1}},
        {"sgi literal past the input", Sgi(1), {0xFF, 1, 2}, 200, {1, 2}},
        {"sgi literal past the output", Sgi(1), {0xFF, 1, 2, 3}, 2, {1, 2}},
        {"sgi run of 127 past the output", Sgi(1), {0x7F, 3}, 6, Bytes(6, 3)},
        {"sgi two-byte elements", Sgi(2), {0x02, 1, 2, 0x81, 3, 4}, 6, {1, 2, 1, 2, 3, 4}},
    };
    for (const UnpackCase& c : cases) {
        auto packed = std::make_unique<std::uint8_t[]>(c.packed.size());
        std::copy(c.packed.begin(), c.packed.end(), packed.get());
        auto unpacked = std::make_unique<std::uint8_t[]>(c.room);
        const std::size_t written =
            c.unpack({packed.get(), c.packed.size()}, {unpacked.get(), c.room});
        ASSERT_LE(written, c.room) << c.name;
        EXPECT_EQ(Bytes(unpacked.get(), unpacked.get() + written), c.expected) << c.name;
    }
}

}  // namespace
