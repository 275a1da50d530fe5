// The pocket-computer run-length scheme: runs, copies, a control byte of 0 and 128, and counts
// that run past the end of the input or of the output. The buffers are sized exactly, so that
// AddressSanitizer catches a step outside them.
#include "readers/common/portfolio_unpack.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

using Bytes = std::vector<std::uint8_t>;

TEST(UnpackPortfolio, PacketsAndTheirLimits) {
    const struct {
        const char* name;
        Bytes packed;
        std::size_t room;
        Bytes expected;
    } cases[] = {
        {"run then copy", {0x83, 7, 0x02, 1, 2}, 5, {7, 7, 7, 1, 2}},
        {"copy of 0 and run of 0 write nothing", {0x00, 0x80, 9, 0x01, 5}, 1, {5}},
        {"run of 127", {0xFF, 4}, 127, Bytes(127, 4)},
        {"run cut at the output", {0x90, 4, 0x01, 5}, 10, Bytes(10, 4)},
        {"copy cut at the output", {0x04, 1, 2, 3, 4}, 2, {1, 2}},
        {"copy past the input", {0x7F, 1, 2, 3}, 200, {1, 2, 3}},
        {"run without its value", {0x01, 6, 0x85}, 8, {6}},
        {"empty input", {}, 4, {}},
        {"no room", {0x84, 1}, 0, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto packed = std::make_unique<std::uint8_t[]>(c.packed.size());
        std::copy(c.packed.begin(), c.packed.end(), packed.get());
        auto unpacked = std::make_unique<std::uint8_t[]>(c.room);
        const std::size_t written =
            UnpackPortfolio({packed.get(), c.packed.size()}, {unpacked.get(), c.room});
        EXPECT_EQ(Bytes(unpacked.get(), unpacked.get() + written), c.expected);
    }
}

}  // namespace
