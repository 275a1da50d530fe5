// The escape unpackers: the order of value and count, the end mark, the load-address
// placeholders, and that no count in the data writes past the buffer or past the input.
#include "readers/c64/unpack.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "tests/readers/c64/reference.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

// The destination sits between guard bytes that must survive every call.
struct Guarded {
    explicit Guarded(std::size_t size) : storage(size + 8, 0xEE) {
        std::fill(storage.begin() + 4, storage.end() - 4, 0);
    }
    std::span<std::uint8_t> Room() { return {storage.data() + 4, storage.size() - 8}; }
    Bytes Content() const { return Bytes(storage.begin() + 4, storage.end() - 4); }
    bool GuardsIntact() const {
        for (std::size_t i = 0; i < 4; ++i)
            if (storage[i] != 0xEE || storage[storage.size() - 1 - i] != 0xEE) return false;
        return true;
    }
    Bytes storage;
};

TEST(C64Unpack, EscapeFeTakesValueThenCount) {
    Guarded out(7);
    EXPECT_EQ(UnpackEscapeFE(Bytes{0x01, 0xFE, 0x22, 0x04, 0x03, 0xFE, 0x09, 0x00}, out.Room()),
              6u);
    EXPECT_EQ(out.Content(), (Bytes{0x01, 0x22, 0x22, 0x22, 0x22, 0x03, 0x00}));
}

TEST(C64Unpack, EscapeC2TakesCountThenValueAndZeroCountEnds) {
    Guarded out(6);
    EXPECT_EQ(UnpackEscapeC2(Bytes{0x05, 0xC2, 0x03, 0x44, 0xC2, 0x00, 0x00, 0x77}, out.Room()),
              4u);
    EXPECT_EQ(out.Content(), (Bytes{0x05, 0x44, 0x44, 0x44, 0x00, 0x00}));
}

TEST(C64Unpack, EscapeOfTheFileStartsWithTwoPlaceholderBytes) {
    Guarded out(6);
    EXPECT_EQ(UnpackEscape(Bytes{0x10, 0x9A, 0x02, 0x33, 0x11}, out.Room(), 0x9A), 6u);
    EXPECT_EQ(out.Content(), (Bytes{0x00, 0x00, 0x10, 0x33, 0x33, 0x11}));
}

// The whole length is counted, but only what fits is stored.
TEST(C64Unpack, OutputBeyondTheBufferIsCountedNotWritten) {
    Guarded fe(3), c2(3), own(3);
    EXPECT_EQ(UnpackEscapeFE(Bytes{0xFE, 0x55, 0xFF, 0xFE, 0x66, 0xFF}, fe.Room()), 510u);
    EXPECT_EQ(UnpackEscapeC2(Bytes{0x01, 0x02, 0xC2, 0xFF, 0x77}, c2.Room()), 257u);
    EXPECT_EQ(UnpackEscape(Bytes{0x01, 0x02, 0x03}, own.Room(), 0x80), 5u);
    EXPECT_EQ(fe.Content(), (Bytes{0x55, 0x55, 0x55}));
    EXPECT_EQ(c2.Content(), (Bytes{0x01, 0x02, 0x77}));
    EXPECT_EQ(own.Content(), (Bytes{0x00, 0x00, 0x01}));
    EXPECT_TRUE(fe.GuardsIntact() && c2.GuardsIntact() && own.GuardsIntact());
}

// An escape whose value or count is missing ends the data; nothing is read past the input.
TEST(C64Unpack, RunCutShortByTheEndOfInputEnds) {
    for (const Bytes& cut : {Bytes{0x07, 0xFE}, Bytes{0x07, 0xFE, 0x01}}) {
        Guarded out(4);
        EXPECT_EQ(UnpackEscapeFE(cut, out.Room()), 1u) << cut.size();
        EXPECT_TRUE(out.GuardsIntact());
    }
    Guarded empty(2);
    EXPECT_EQ(UnpackEscapeC2({}, empty.Room()), 0u);
    EXPECT_EQ(UnpackEscape({}, empty.Room(), 0), 2u);
}

// The tests' packer and the unpackers agree on random data, escape bytes included.
TEST(C64Unpack, RoundTripThroughTheTestPacker) {
    Bytes plain = c64_reference::RandomBytes(5000, 5);
    for (std::size_t i = 100; i < 5000; i += 97) plain[i] = 0xFE;
    for (std::size_t i = 1000; i < 1400; ++i) plain[i] = 0x42;
    for (std::size_t i = 2000; i < 2100; ++i) plain[i] = 0xC2;
    Bytes fe(5000), c2(5000), own(5002);
    EXPECT_EQ(UnpackEscapeFE(c64_reference::Pack(plain, 0xFE, true), fe), 5000u);
    EXPECT_EQ(UnpackEscapeC2(c64_reference::Pack(plain, 0xC2, false), c2), 5000u);
    EXPECT_EQ(UnpackEscape(c64_reference::Pack(plain, 0x3D, false), own, 0x3D), 5002u);
    EXPECT_EQ(fe, plain);
    EXPECT_EQ(c2, plain);
    EXPECT_EQ(Bytes(own.begin() + 2, own.end()), plain);
}

}  // namespace
