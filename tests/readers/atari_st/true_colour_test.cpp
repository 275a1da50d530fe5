// True-colour pictures encoded here: Falcon words and 24-bit pixels at each key's offset with
// its size fields, the checks that refuse other files, and headers that ask for more than the
// file could hold.
#include "readers/atari_st/true_colour.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/readers/atari_st/reference.h"
#include "tests/support/peer_tools.h"
#include "tests/support/raster_peers.h"

namespace {

using namespace st_reference;

// A Falcon word for every pixel that differs from its neighbours in all three channels.
std::uint16_t FalconWord(int x, int y) {
    // The uint16_t cast wraps the sum modulo 65536. For example, (1, 0) gives 0x0843 + 0x2005 =
    // 0x2848.
    return std::uint16_t(x * 0x0843 + y * 0x1821 + (x ^ y) * 0x2005);
}

// The word is split 5-6-5, red highest, and scaled without filling the low bits, so channels top
// out at 248, 252 and 248. For example, 0x2848 gives Rgb(5 * 8, 2 * 4, 8 * 8) = Rgb(40, 8, 64).
TPixel FalconColour(std::uint16_t word) {
    return Rgb((word >> 11) * 8, (word >> 5 & 63) * 4, (word & 31) * 8);
}

std::uint8_t RgbByte(int x, int y, int channel) {
    // The 85 offset keeps the three channels of a pixel apart, and the cast wraps the value modulo
    // 256.
    return std::uint8_t(x * 7 + y * 13 + channel * 85 + (x * y) % 5);
}

// kFalcon uses two big-endian bytes a pixel. kRgb uses three bytes: red, green, blue.
enum class Pixels { kFalcon, kRgb };

// Rows run top to bottom with no padding, so a picture takes width * height * 2 or * 3 bytes.
Bytes PixelBytes(Pixels pixels, int width, int height) {
    Bytes bytes;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            if (pixels == Pixels::kFalcon) {
                const std::uint16_t word = FalconWord(x, y);
                bytes.insert(bytes.end(), {std::uint8_t(word >> 8), std::uint8_t(word)});
            } else {
                bytes.insert(bytes.end(), {RgbByte(x, y, 0), RgbByte(x, y, 1), RgbByte(x, y, 2)});
            }
        }
    }
    return bytes;
}

TQBitmap Expected(Pixels pixels, int width, int height) {
    return Raster(width, height, [&](int x, int y) {
        return pixels == Pixels::kFalcon
                   ? FalconColour(FalconWord(x, y))
                   : Rgb(RgbByte(x, y, 0), RgbByte(x, y, 1), RgbByte(x, y, 2));
    });
}

// The signature sits at 0, width and height are big-endian words at their offsets, and pixels
// start at data.
struct Header {
    std::string signature;
    std::size_t widthAt, heightAt, data;
};

const Header kGod = {std::string("\x04\0", 2), 2, 4, 6};
const Header kTg1 = {"COKE format.", 12, 14, 18};
const Header kEsm = {"TMS", 6, 8, 812};
const Header kIim = {"IS_IMAGE", 12, 14, 16};

Bytes HeadedFile(const Header& header, Pixels pixels, unsigned width, unsigned height,
                 std::uint32_t seed) {
    // The header starts as random bytes, so only the signature and the size words carry meaning.
    // ESM keeps 812 - 10 such bytes.
    Bytes file = RandomBytes(header.data, seed);
    Put(file, 0, Bytes(header.signature.begin(), header.signature.end()));
    PutWordBE(file, header.widthAt, width);
    PutWordBE(file, header.heightAt, height);
    const Bytes data = PixelBytes(pixels, int(width), int(height));
    file.insert(file.end(), data.begin(), data.end());
    return file;
}

// XGA and FTC have no header, so the file size alone gives the dimensions: 384 * 480 * 2 = 368640,
// 320 * 240 * 2 = 153600 and 384 * 240 * 2 = 184320.
TEST(AtariStTrueColour, EveryKeyDecodesItsPixels) {
    const struct {
        const char* key;
        Pixels pixels;
        int width, height;
        Bytes file;
    } cases[] = {
        {"XGA", Pixels::kFalcon, 384, 480, PixelBytes(Pixels::kFalcon, 384, 480)},
        {"XGA", Pixels::kFalcon, 320, 240, PixelBytes(Pixels::kFalcon, 320, 240)},
        {"FTC", Pixels::kFalcon, 384, 240, PixelBytes(Pixels::kFalcon, 384, 240)},
        {"GOD", Pixels::kFalcon, 37, 5, HeadedFile(kGod, Pixels::kFalcon, 37, 5, 1)},
        {"TG1", Pixels::kFalcon, 5, 37, HeadedFile(kTg1, Pixels::kFalcon, 5, 37, 2)},
        {"ESM", Pixels::kRgb, 21, 9, HeadedFile(kEsm, Pixels::kRgb, 21, 9, 3)},
        {"IIM", Pixels::kRgb, 9, 21, HeadedFile(kIim, Pixels::kRgb, 9, 21, 4)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.key) + " of " + std::to_string(c.file.size()) + " bytes");
        TQBitmap image;
        ASSERT_EQ(ReadBytesWithKey(c.file, c.key, image), kReadOk);
        EXPECT_EQ(FirstDifference(Expected(c.pixels, c.width, c.height), image), "");
    }
}

TEST(AtariStTrueColour, FilesTheChecksOrTheirSizesRefuse) {
    // The header with a size, then `pixelBytes` bytes.
    const auto headed = [](const Header& header, unsigned width, unsigned height,
                           std::size_t pixelBytes) {
        // A 0 x 0 picture adds no pixels, so the file is just the header, with the real sizes
        // written afterwards.
        Bytes file = HeadedFile(header, Pixels::kFalcon, 0, 0, 9);
        PutWordBE(file, header.widthAt, width);
        PutWordBE(file, header.heightAt, height);
        file.resize(file.size() + pixelBytes, 0x42);
        return file;
    };
    const auto signedAs = [&](const Header& header, const std::string& signature) {
        // 48 bytes are enough for 4 x 4 at either 2 or 3 bytes a pixel, so only the altered
        // signature can cause a refusal.
        Bytes file = headed(header, 4, 4, 48);
        Put(file, 0, Bytes(signature.begin(), signature.end()));
        return file;
    };
    const struct {
        const char* name;
        const char* key;
        Bytes file;
    } cases[] = {
        {"XGA of another size", "XGA", Bytes(368641)},
        {"FTC of another size", "FTC", Bytes(184319)},
        {"GOD first word 1025", "GOD", signedAs(kGod, std::string("\x04\x01", 2))},
        {"TG1 signature", "TG1", signedAs(kTg1, "COKE format,")},
        {"ESM signature", "ESM", signedAs(kEsm, "TMs")},
        {"IIM signature", "IIM", signedAs(kIim, "IS_IMAGe")},
        {"GOD width 0", "GOD", headed(kGod, 0, 4, 32)},
        {"TG1 height 0", "TG1", headed(kTg1, 4, 0, 32)},
        {"GOD 65535 x 65535", "GOD", headed(kGod, 65535, 65535, 100)},
        {"ESM more pixels than bytes", "ESM", headed(kEsm, 100, 100, 0)},
        {"IIM more pixels than bytes", "IIM", headed(kIim, 200, 200, 30000)},
    };
    // The sizes below are one off the headerless sizes, zero, or beyond the bytes given. For
    // example, 65535 * 65535 * 2 bytes against 100, and 200 * 200 * 3 = 120000 against 30000.
    for (const auto& c : cases) {
        TQBitmap image;
        EXPECT_EQ(ReadBytesWithKey(c.file, c.key, image), kReadCannotOpen) << c.name;
    }
}

// A header-sized picture cut short keeps what the file holds; the rest stays 0.
TEST(AtariStTrueColour, ShortFilesDecodeWhatTheyHold) {
    // A 40 x 30 GOD file keeps its 6-byte header, 600 pixels (15 full rows) and 7 more pixels, so
    // the cut falls inside row 15.
    EXPECT_EQ(CheckTruncatedDecode(HeadedFile(kGod, Pixels::kFalcon, 40, 30, 5), "GOD",
                                   6 + 2 * 600 + 2 * 7),
              "");
    // IIM keeps 900 pixels plus 5, which at 40 pixels a row ends in the middle of a row.
    EXPECT_EQ(CheckTruncatedDecode(HeadedFile(kIim, Pixels::kRgb, 40, 30, 6), "IIM",
                                   16 + 3 * 900 + 3 * 5),
              "");
}

}  // namespace
