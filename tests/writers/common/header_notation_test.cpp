// The byte notation of the writers' format tables: every token spells the bytes it promises,
// malformed text is refused (the compile-time checks of the tables rely on that), and the
// size limit of a header is that of its narrowest size field.
#include "writers/common/header_notation.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

std::string Spell(std::string_view notation, int width, int height) {
    std::string bytes;
    EXPECT_TRUE(ForEachNotationByte(notation, width, height, [&](std::uint8_t byte) {
        bytes.push_back(char(byte));
    })) << notation;
    return bytes;
}

TEST(HeaderNotation, SpellsEveryToken) {
    struct Case {
        const char* notation;
        int width, height;
        std::string bytes;
    };
    const Case cases[] = {
        {"'P4 ' 0D wdec 2*0A w8 h16 w16be hdec", 640, 7,
         std::string("P4 \r640\n\n\x80\x07\x00\x02\x80", 14) + "7"},
        {"w32 h32be", 0x12345, 0x10203, std::string("\x45\x23\x01\x00\x00\x01\x02\x03", 8)},
        // The last column and row.
        {"wmax16 hmax16", 65535, 1, std::string("\xFE\xFF\x00\x00", 4)},
        {"wdec6 ' ' hdec6", 7, 1234567, "000007 1234567"},
        {"whex4 hhex4", 0xABC, 0x1F00D, "0ABC1F00D"},
        {"wdec hdec", 0, 10, "010"},
        {"'GIMP    GIMP Brush' 00", 1, 1, std::string("GIMP    GIMP Brush\0", 19)},
    };
    for (const Case& c : cases) EXPECT_EQ(Spell(c.notation, c.width, c.height), c.bytes);
}

TEST(HeaderNotation, RefusesMalformedText) {
    for (const char* malformed : {"4", "0d", "'open", "3*0G", "x*00", "w24", "whex", "00 1"})
        EXPECT_EQ(NotationLength(malformed, 1, 1), -1) << malformed;
    EXPECT_EQ(NotationLength("", 1, 1), 0);
    EXPECT_EQ(NotationLength("'IS_IMAGE' 00 04 00 00 w16be h16be", 1, 1), 16);
}

TEST(HeaderNotation, SizeLimitIsTheNarrowestField) {
    struct Case {
        const char* notation;
        std::int64_t width, height;
    };
    constexpr std::int64_t kAny = header_notation::kUnlimited;
    const Case cases[] = {
        {"'P6' 0D wdec ' ' hdec 0D '255' 0D", kAny, kAny},
        {"'M&G' w16 h16", 65535, 65535},
        {"'B&W256' w16be h16be", 65535, 65535},
        {"w32be h32be", 0xFFFFFFFF, 0xFFFFFFFF},
        // A byte-sized height and a word-sized width, each held to its own field.
        {"00 w16 wdec h8", 65535, 255},
        {"0A 05 wmax16 hmax16 48 00 w16", 65535, 65535},
        // Words spelled inside quoted text are characters, not fields.
        {"'w16 h8' whex4", kAny, kAny},
    };
    for (const Case& c : cases) {
        const NotationSizeLimit limit = LargestSizeIn(c.notation);
        EXPECT_EQ(limit.width, c.width) << c.notation;
        EXPECT_EQ(limit.height, c.height) << c.notation;
    }
}

}  // namespace
