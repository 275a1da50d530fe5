// Colours typed as text: both forms, blanks, short and broken texts, numbers out of range.
#include "ops/common/color_text.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(ParseColorText, Table) {
    const struct {
        const char* text;
        TPixel colour;
    } kCases[] = {
        {"#ff8000", 0x00FF8000u},
        {"(255, 128, 0)", 0x00FF8000u},
        {" #FF8000 ", 0x00FF8000u},
        {"255,128,0", 0x00FF8000u},
        {"#", 0},
        {"#zz", 0},
        {"#ff", 0x0000FFu},        // fewer digits read as they are
        {"#12345678", 0x123456u},  // six digits at most
        {"#-12345", 0},            // a sign is not a hex digit
        {"#ff 800", 0},
        {"", 0},
        {"   ", 0},
        {"255", 0x0000FFu},  // no comma: all of it is blue
        {"1,2", 0x010000u},  // one comma: blue comes from the start, "1,2" is no number
        {"300,-5,99999999999", 0xFF00FFu},        // blue reads "999999999"
        {"99999999999,4294967296,5", 0x000005u},  // past 32 bits: no number
        {"1, 2, 3,4", 0x010200u},         // blue is all after the second comma: "3,4" is no number
        {"10,20,123456789x", 0x0A14FFu},  // blue takes nine characters: "x" is cut off
        {"+7,x,5", 0x070005u},
        {",,", 0},
    };
    for (const auto& c : kCases)
        EXPECT_EQ(ParseColorText(c.text), c.colour) << '"' << c.text << '"';
}

TEST(ParseColorText, ReadsOnlyItsOwnCharacters) {
    // Views that end inside a larger buffer: the digits after the view must not be read.
    const std::string buffer = "#ff80001234,5,6789";
    EXPECT_EQ(ParseColorText(std::string_view(buffer).substr(0, 5)), 0xFF80u);
    EXPECT_EQ(ParseColorText(std::string_view(buffer).substr(7, 7)), 0xFF0500u);
    EXPECT_EQ(ParseColorText(std::string_view(buffer).substr(11, 3)), 0x000500u);
}

}  // namespace
