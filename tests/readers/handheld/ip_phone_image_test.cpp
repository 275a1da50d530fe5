// IP-phone images built as text: the elements the reader needs, indented or not, with either
// line end, and the pixel data's four greys with the lowest bits leftmost.
#include "readers/handheld/ip_phone_image.h"

#include <gtest/gtest.h>

#include "tests/readers/handheld/reference.h"
#include "tests/support/peer_tools.h"
#include "tests/support/raster_peers.h"

namespace {

using namespace handheld_reference;

// Builds the text of an image with Title, LocationX, Width, Height, Depth and Data each on their
// own line. The indent goes before each inner element but never before the opening root tag, and
// lineEnd follows every line, the last one included.
std::string CipText(const std::string& width, const std::string& height, const std::string& depth,
                    const std::string& data, const std::string& indent = "",
                    const std::string& lineEnd = "\n") {
    return "<CiscoIPPhoneImage>" + lineEnd + indent + "<Title>logo</Title>" + lineEnd + indent +
           "<LocationX>-1</LocationX>" + lineEnd + indent + "<Width>" + width + "</Width>" +
           lineEnd + indent + "<Height>" + height + "</Height>" + lineEnd + indent + "<Depth>" +
           depth + "</Depth>" + lineEnd + indent + "<Data>" + data + "</Data>" + lineEnd +
           "</CiscoIPPhoneImage>" + lineEnd;
}

// Lower-case hex with the high nibble first, two digits a byte, so {0x1B, 0xF0} becomes "1bf0".
std::string HexDigits(const Bytes& bytes) {
    static const char kDigits[] = "0123456789abcdef";
    std::string text;
    for (const std::uint8_t byte : bytes) text += {kDigits[byte >> 4], kDigits[byte & 15]};
    return text;
}

// Four pixels a byte, the lowest two bits leftmost; grey 85 x value.
TQBitmap Greys(const Bytes& data, int width, int height) {
    return Raster(width, height, [&](int x, int y) {
        // Rows are width / 4 bytes with no padding, so width 20 takes 5 bytes a row; pixels past
        // the end of the data are expected as TPixel(0), the unpainted value.
        const std::size_t at = std::size_t(y * (width / 4) + x / 4);
        if (at >= data.size()) return TPixel(0);
        return Grey(85 * ((data[at] >> (2 * (x % 4))) & 3));
    });
}

TEST(IpPhoneImage, ByteOneBShowsTheFourGreysFromWhiteDown) {
    TQBitmap image;
    // Byte 0x1B is 00 01 10 11 from the top; lowest bits first, it gives the values 3, 2, 1, 0,
    // that is greys 255, 170, 85, 0.
    ASSERT_EQ(ReadBytesWithKey(Text(CipText("4", "1", "2", "1B")), "CIP", image), kReadOk);
    EXPECT_EQ(FirstDifference(Raster(4, 1, [](int x, int) { return Grey(255 - 85 * x); }), image),
              "");
}

TEST(IpPhoneImage, IndentedTagsAndEitherLineEnd) {
    const int width = 20, height = 6;
    // Five bytes a row for width 20, times 6 rows, gives 30 bytes; the same data is read in all
    // six indent and line-end pairs.
    const Bytes data = RandomBytes(5 * height, 60);
    for (const char* indent : {"", "  ", "\t"}) {
        for (const char* lineEnd : {"\n", "\r\n"}) {
            // The line end is traced by its length, 1 or 2, so no raw control characters go into
            // the message.
            SCOPED_TRACE(std::string("indent '") + indent + "' line end " +
                         std::to_string(std::string(lineEnd).size()));
            TQBitmap image;
            ASSERT_EQ(
                ReadBytesWithKey(Text(CipText("20", "6", "2", HexDigits(data), indent, lineEnd)),
                                 "CIP", image),
                kReadOk);
            EXPECT_EQ(FirstDifference(Greys(data, width, height), image), "");
        }
    }
    // Data that ends early leaves the rest of the picture unpainted.
    const Bytes part(data.begin(), data.begin() + 12);
    // The 12 bytes fill rows 0 and 1 (10 bytes) and the first 8 pixels of row 2; Greys expects
    // TPixel(0) for the rest.
    TQBitmap image;
    ASSERT_EQ(ReadBytesWithKey(Text(CipText("20", "6", "2", HexDigits(part))), "CIP", image),
              kReadOk);
    EXPECT_EQ(FirstDifference(Greys(part, width, height), image), "");
}

// Depth 1 or an empty depth gives the distinct unsupported-subformat result; every other refusal
// is cannot-open. For the two size cases, 60000 x 60000 = 3,600,000,000 still fits below 2^32,
// while 99999999999 alone does not.
TEST(IpPhoneImage, RefusedFiles) {
    struct Case {
        const char* name;
        std::string text;
        ReadResult result;
    };
    const Case cases[] = {
        {"depth 1", CipText("4", "1", "1", "1B"), kReadUnsupportedSubformat},
        {"no depth", CipText("4", "1", "", "1B"), kReadUnsupportedSubformat},
        {"first line indented", " " + CipText("4", "1", "2", "1B"), kReadCannotOpen},
        {"another element first", "<CiscoIPPhoneText>\n<Width>4</Width>", kReadCannotOpen},
        {"no data", "<CiscoIPPhoneImage>\n<Width>4</Width>\n<Height>1</Height>\n<Depth>2</Depth>",
         kReadCannotOpen},
        {"zero width", CipText("0", "1", "2", "1B"), kReadCannotOpen},
        {"width not a number", CipText("four", "1", "2", "1B"), kReadCannotOpen},
        {"more pixels than the text could hold", CipText("60000", "60000", "2", "1B"),
         kReadCannotOpen},
        {"size beyond 32 bits", CipText("99999999999", "1", "2", "1B"), kReadCannotOpen},
    };
    // EXPECT rather than ASSERT lets every case run, and the streamed name tells which one failed.
    for (const Case& c : cases) {
        TQBitmap image;
        EXPECT_EQ(ReadBytesWithKey(Text(c.text), "CIP", image), c.result) << c.name;
    }
}

// Lines are read up to 100000 characters: the data line's digits beyond that are not used.
TEST(IpPhoneImage, LinesAreReadUpTo100000Characters) {
    const int width = 400, height = 1200;
    // 400 / 4 = 100 bytes a row over 1200 rows is 120000 bytes, so 240000 hex digits, well past
    // the line limit.
    const Bytes data = RandomBytes(100 * height, 61);
    TQBitmap image;
    ASSERT_EQ(ReadBytesWithKey(Text(CipText("400", "1200", "2", HexDigits(data))), "CIP", image),
              kReadOk);
    // The unindented data line starts with the six characters of "<Data>", which leaves 99994
    // digits, or 49997 whole bytes: 499 full rows and 97 bytes of row 499.
    const std::size_t kept = (100000 - std::string("<Data>").size()) / 2;
    EXPECT_EQ(
        FirstDifference(Greys(Bytes(data.begin(), data.begin() + kept), width, height), image), "");
}

}  // namespace
