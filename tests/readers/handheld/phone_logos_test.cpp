// Phone logos: files written by netpbm's pbmtonokia and ImageMagick must show the picture they
// were made from (our own writers' files come back in the writers' round-trip test); logos built
// byte by byte pin the details the peers do not reach (other characters, rows that end inside a
// byte, hexadecimal text, start-up logo sizes).
#include "readers/handheld/phone_logos.h"

#include <gtest/gtest.h>

#include "tests/readers/handheld/reference.h"
#include "tests/support/peer_tools.h"
#include "tests/support/raster_peers.h"
#include "tests/support/temp_dir.h"

namespace {

using namespace handheld_reference;

// Black stays black; white becomes `white`; with `negative` the two swap.
TQBitmap Recoloured(const TQBitmap& picture, TPixel white, bool negative = false) {
    return Raster(picture.Width(), picture.Height(), [&](int x, int y) {
        const bool isWhite = (picture.GetPixel(x, y) == kWhite) != negative;
        return isWhite ? white : kBlack;
    });
}

// A PBM of random bits written under `name`, and the pixels it holds.
std::string SourcePbm(const TempDir& dir, const std::string& name, int width, int height,
                      TQBitmap& pixels) {
    const std::size_t rowBytes = std::size_t(width + 7) / 8;
    const Bytes rows = RandomBytes(rowBytes * std::size_t(height), std::uint32_t(width));
    pixels = BitRaster(rows, 0, rowBytes, width, height, kWhite, kBlack);
    return dir.Write(
        name, Text("P4\n" + std::to_string(width) + " " + std::to_string(height) + "\n") + rows);
}

TEST(PhoneLogos, PbmtonokiaFilesShowTheirSource) {
    TempDir dir;
    struct Case {
        const char* format;
        bool negative;  // the peer writes "1" for black, which NOL reads as white
    };
    for (const int width : {10, 72}) {
        TQBitmap source;
        const std::string pbm = SourcePbm(dir, "source.pbm", width, 14, source);
        for (const Case c : {Case{"NGG", false}, Case{"NPM", false}, Case{"NOL", true}}) {
            SCOPED_TRACE(std::string(c.format) + " " + std::to_string(width));
            const std::string file =
                WriteWithNetpbm(dir, std::string("logo") + std::to_string(width) + "." + c.format,
                                {"pbmtonokia", "-fmt", c.format, pbm});
            TQBitmap image;
            ASSERT_EQ(ReadWithKey(file, c.format, image), kReadOk);
            EXPECT_EQ(FirstDifference(Recoloured(source, kWhite, c.negative), image), "");
        }
    }
}

TEST(PhoneLogos, DigitsOfNggAndNolMeanOppositeColours) {
    const Bytes ngg = Text(std::string_view("NGG\0\1\0", 6)) + WordLE(6) + WordLE(1) +
                      RandomBytes(6, 21) + Text("0101x2");
    const Bytes nol = Text(std::string_view("NOL\0", 4)) + RandomBytes(6, 22) + WordLE(6) +
                      WordLE(1) + RandomBytes(6, 23) + Text("0101x2");
    TQBitmap image;
    ASSERT_EQ(ReadBytesWithKey(ngg, "NGG", image), kReadOk);
    EXPECT_EQ(
        FirstDifference(Raster(6, 1, [](int x, int) { return x == 1 || x == 3 ? kBlack : kWhite; }),
                        image),
        "");
    ASSERT_EQ(ReadBytesWithKey(nol, "NOL", image), kReadOk);
    EXPECT_EQ(
        FirstDifference(Raster(6, 1, [](int x, int) { return x == 1 || x == 3 ? kWhite : kBlack; }),
                        image),
        "");
    // Cut short by less than the header, the characters that are there still decode; a size
    // beyond the characters the file could hold is refused.
    const Bytes longer = Text(std::string_view("NGG\0\1\0", 6)) + WordLE(20) + WordLE(9) +
                         RandomBytes(6, 24) + Text(std::string(180, '1'));
    EXPECT_EQ(CheckTruncatedDecode(longer, "NGG", longer.size() - 10), "");
    Bytes huge = longer;
    huge[7] = 0xFF;
    EXPECT_EQ(ReadBytesWithKey(huge, "NGG", image), kReadCannotOpen);
    EXPECT_EQ(ReadBytesWithKey(Text("NGG1"), "NGG", image), kReadCannotOpen);
}

// Rows of widths that are not a multiple of 8 take a whole last byte.
TEST(PhoneLogos, RowsEndOnAByteBoundary) {
    const int width = 12, height = 5;
    const Bytes rows = RandomBytes(2 * height, 25);
    const Bytes nlm = Text("NLM ") + Bytes{0, 0, 0, width, height, 0} + rows;
    const Bytes npm =
        Text("NPM") + Bytes{0, 3} + Text("abc") + Bytes{0, width, height, 1, 2, 3} + rows;
    TQBitmap image;
    ASSERT_EQ(ReadBytesWithKey(nlm, "NLM", image), kReadOk);
    EXPECT_EQ(FirstDifference(BitRaster(rows, 0, 2, width, height, kGreen, kBlack), image), "");
    ASSERT_EQ(ReadBytesWithKey(npm, "NPM", image), kReadOk);
    EXPECT_EQ(FirstDifference(BitRaster(rows, 0, 2, width, height, kWhite, kBlack), image), "");
    EXPECT_EQ(CheckTruncatedDecode(npm, "NPM", npm.size() - 3), "");
    Bytes empty = nlm;
    empty[8] = 0;
    EXPECT_EQ(ReadBytesWithKey(empty, "NLM", image), kReadCannotOpen);
    Bytes damaged = npm;
    damaged[2] = 'N';
    EXPECT_EQ(ReadBytesWithKey(damaged, "NPM", image), kReadCannotOpen);
}

// The same bytes as hexadecimal text, with spaces or line breaks between the pairs.
std::string HexText(const Bytes& bytes, const char* separator) {
    static const char kDigits[] = "0123456789ABCDEF";
    std::string text;
    for (const std::uint8_t byte : bytes) {
        text += kDigits[byte >> 4];
        text += kDigits[byte & 15];
        text += separator;
    }
    return text;
}

TEST(PhoneLogos, OtbFromImageMagickStoredDirectlyAndAsHexText) {
    TempDir dir;
    TQBitmap small, large;
    const std::string smallPbm = SourcePbm(dir, "small.pbm", 10, 2, small);
    const std::string largePbm = SourcePbm(dir, "large.pbm", 72, 14, large);
    WriteWithConvert(dir, "logo%d.otb", {smallPbm, largePbm, "+adjoin"}, "otb:");
    for (const auto& [file, source] :
         {std::pair{"logo0.otb", &small}, std::pair{"logo1.otb", &large}}) {
        SCOPED_TRACE(file);
        const Bytes binary = ReadWholeFile(dir.File(file));
        const TQBitmap expected = Recoloured(*source, kGreen);
        // An odd last digit is dropped.
        for (const Bytes& bytes : {binary, Text(HexText(binary, " ")), Text(HexText(binary, "")),
                                   Text(HexText(binary, "\r\n") + "F")}) {
            TQBitmap image;
            ASSERT_EQ(ReadBytesWithKey(bytes, "OTB", image), kReadOk);
            EXPECT_EQ(FirstDifference(expected, image), "");
        }
    }
}

TEST(PhoneLogos, OtbHeaderChecks) {
    struct Case {
        const char* name;
        Bytes header;
        ReadResult result;
    };
    const Case cases[] = {
        {"info 0, any depth", {0, 8, 2, 7}, kReadOk},
        {"info set, depth 1", {0x10, 8, 2, 1}, kReadOk},
        {"info set, depth 2", {0x10, 8, 2, 2}, kReadCannotOpen},
        {"no width", {0, 0, 2, 1}, kReadCannotOpen},
        {"no height", {0, 8, 0, 1}, kReadCannotOpen},
    };
    for (const Case& c : cases) {
        TQBitmap image;
        EXPECT_EQ(ReadBytesWithKey(c.header + Bytes{0xF0, 0x0F}, "OTB", image), c.result) << c.name;
    }
}

// FORM, the length of the rest, then chunks of a name and a big-endian length.
Bytes NslFile(const std::vector<std::pair<std::string, Bytes>>& chunks) {
    Bytes body;
    for (const auto& [name, data] : chunks)
        body = body + Text(name) + WordBE(unsigned(data.size())) + data;
    return Text("FORM") + WordBE(unsigned(body.size())) + body;
}

// Vertical bytes: pixel (x, y) is bit y mod 8 of byte (y div 8) x width + x; set bits white.
TQBitmap VerticalBytes(const Bytes& data, int width, int height) {
    return Raster(width, height, [&](int x, int y) {
        const std::size_t at = std::size_t(y / 8 * width + x);
        if (at >= data.size()) return TPixel(0);
        return (data[at] >> (y % 8)) & 1 ? kWhite : kBlack;
    });
}

TEST(PhoneLogos, NslPictureSizeFollowsTheChunkLength) {
    struct Case {
        std::size_t length;
        int width, height;
    };
    for (const Case c : {Case{504, 84, 48}, Case{768, 96, 60}, Case{864, 96, 65}, Case{420, 84, 40},
                         Case{100, 84, 40}}) {
        SCOPED_TRACE(c.length);
        const Bytes data = RandomBytes(c.length, 26);
        const Bytes file = NslFile({{"VERS", Text("1.0")},
                                    {"MODL", Text("model")},
                                    {"NSLD", data},
                                    {"COMM", Text("text")}});
        TQBitmap image;
        ASSERT_EQ(ReadBytesWithKey(file, "NSL", image), kReadOk);
        EXPECT_EQ(FirstDifference(VerticalBytes(data, c.width, c.height), image), "");
    }
}

TEST(PhoneLogos, NslDamagedFiles) {
    const Bytes data = RandomBytes(504, 27);
    TQBitmap image;
    // A chunk longer than the file is cut at its end.
    Bytes cut = NslFile({{"NSLD", data}});
    cut.resize(300);
    cut[4] = 0x01, cut[5] = 0x26;  // the FORM length still matches the file
    ASSERT_EQ(ReadBytesWithKey(cut, "NSL", image), kReadOk);
    EXPECT_EQ(
        FirstDifference(VerticalBytes(Bytes(data.begin(), data.begin() + 288), 84, 48), image), "");
    // The FORM length must match the file; a file without a picture chunk has nothing to show.
    Bytes wrongLength = NslFile({{"NSLD", data}});
    wrongLength.push_back(0);
    EXPECT_EQ(ReadBytesWithKey(wrongLength, "NSL", image), kReadCannotOpen);
    EXPECT_EQ(ReadBytesWithKey(NslFile({{"VERS", Text("1.0")}}), "NSL", image), kReadCannotOpen);
}

}  // namespace
