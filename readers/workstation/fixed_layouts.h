// Workstation, scientific and application pictures whose whole layout is fixed: a signature or
// a size test, the width and height at known places (or one raster per file size), an optional
// palette and pixels of one coding from a known offset. Each format is one row of the table
// below, read by one generic reader.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "readers/common/layout_rows.h"
#include "readers/reader.h"

enum class NumberKind : std::uint8_t { kNone, kWord, kWordBE, kDWord, kDWordBE };

// A number of the header; kNone for a row that does not have it.
struct HeaderNumber {
    std::size_t at = 0;
    NumberKind kind = NumberKind::kNone;
};

// Bytes the file must hold at `at`; an empty text tests nothing.
struct LayoutSignature {
    std::size_t at = 0;
    std::string_view bytes;
};

// A file size and the raster that files of that size hold.
struct SizedRaster {
    std::int64_t size = 0;
    int width = 0, height = 0;
};

enum class SizeRule : std::uint8_t {
    kAny,          // no test of the file size
    kSizedRaster,  // one of `rasters`, which also gives the raster
    kExact,        // pixel data (rows after `data`) and nothing else after the header
};

enum class PixelCoding : std::uint8_t {
    kIndex,            // one palette index a byte
    kGrey,             // one grey level a byte
    kInvertedGrey,     // grey level 255 - byte
    kWhiteWhenFull,    // 255 is white, any other byte black
    kRgb,              // red, green, blue
    kRgbSixBit,        // red, green, blue of 6 bits each in the low bits of a byte
    kRgbSpare,         // red, green, blue and a byte that is not used
    kBgrSpare,         // blue, green, red and a byte that is not used
    kAlphaRgb,         // alpha, red, green, blue
    kRgbAlphaByCount,  // red, green, blue, and alpha when the channel count is 4
    kRgbPlanes,        // a whole plane of red, then of green, then of blue
    kRgbRowPlanes,     // each row: its red bytes, its green bytes, its blue bytes
    kBits,             // one bit a pixel, most significant first; 0 black, 1 white
    kRgb555Alpha,      // 16-bit: red bits 0-4, green 5-9, blue 10-14, bit 15 opaque
};

enum class PaletteKind : std::uint8_t {
    kNone,
    kRgb256,      // 256 entries of red, green, blue at `paletteAt`
    kRgbCounted,  // the byte at `paletteCountAt` entries of red, green, blue at `paletteAt`;
                  // the pixels follow the palette
    kPlanar256,   // 256 reds, then 256 greens, then 256 blues at `paletteAt`
};

struct FixedLayout {
    std::string_view keys;
    LayoutSignature signature = {}, secondSignature = {};
    HeaderNumber width = {}, height = {};
    // A header that writes the width and height twice keeps the copy at these two places.
    std::size_t repeatedSizeAt = 0;
    // The header's numbers are big-endian when this byte holds this value.
    std::size_t bigEndianFlagAt = 0;
    std::uint8_t bigEndianFlag = 0;
    SizeRule sizeRule = SizeRule::kAny;
    SizedRaster rasters[2] = {};
    // A field that must hold `subformatValue`, else the variant is one we do not decode (3).
    HeaderNumber subformat = {};
    std::uint32_t subformatValue = 0;
    // kRgbAlphaByCount: the number of channels, 3 or 4; any other count is a variant we do not
    // decode (3).
    HeaderNumber channelCount = {};
    PixelCoding coding = PixelCoding::kGrey;
    // The first pixel byte; with a counted palette, where the palette starts; with the data
    // placed from the end of the file, where the header ends (the data may not start before).
    std::size_t data = 0;
    // Bytes before every row; the trailer is kept after the pixels when the data is placed
    // from the end of the file (dataFromEnd).
    std::size_t rowLead = 0;
    bool dataFromEnd = false;
    std::size_t trailer = 0;
    bool bottomUp = false;
    PaletteKind palette = PaletteKind::kNone;
    std::size_t paletteAt = 0;
    std::size_t paletteCountAt = 0;
};

inline constexpr FixedLayout kFixedLayouts[] = {
    // Workstation and scientific formats.
    // Only pictures of three bands (red, green, blue) are decoded.
    {.keys = "VIFF VIF XV",
     .signature = {0, "\xAB\x01"},
     .width = {520, NumberKind::kDWord},
     .height = {524, NumberKind::kDWord},
     .bigEndianFlagAt = 4,
     .bigEndianFlag = 2,
     .subformat = {560, NumberKind::kDWord},
     .subformatValue = 3,
     .coding = PixelCoding::kRgbPlanes,
     .data = 1024},
    {.keys = "X AVS",
     .width = {0, NumberKind::kDWordBE},
     .height = {4, NumberKind::kDWordBE},
     .sizeRule = SizeRule::kExact,
     .coding = PixelCoding::kAlphaRgb,
     .data = 8},
    // Each row leads with its 16-bit row number.
    {.keys = "QRT DIS",
     .width = {0, NumberKind::kWord},
     .height = {2, NumberKind::kWord},
     .sizeRule = SizeRule::kExact,
     .coding = PixelCoding::kRgbRowPlanes,
     .data = 4,
     .rowLead = 2},
    {.keys = "IPL",
     .signature = {0, "iiii"},
     .secondSignature = {12, "data"},
     .width = {20, NumberKind::kDWord},
     .height = {24, NumberKind::kDWord},
     .coding = PixelCoding::kWhiteWhenFull,
     .data = 44},
    // 32-bit big-endian width, height, bits per channel and channel count after "KRO\1".
    {.keys = "KRO",
     .signature = {0, "KRO"},
     .width = {6, NumberKind::kWordBE},
     .height = {10, NumberKind::kWordBE},
     .subformat = {12, NumberKind::kDWordBE},
     .subformatValue = 8,
     .channelCount = {16, NumberKind::kDWordBE},
     .coding = PixelCoding::kRgbAlphaByCount,
     .data = 20},
    {.keys = "HRZ",
     .sizeRule = SizeRule::kSizedRaster,
     .rasters = {{184320, 256, 240}},
     .coding = PixelCoding::kRgbSixBit},
    {.keys = "RWL RWH",
     .sizeRule = SizeRule::kSizedRaster,
     .rasters = {{256000, 640, 400}, {64000, 320, 200}},
     .coding = PixelCoding::kInvertedGrey},
    {.keys = "DAP",
     .sizeRule = SizeRule::kSizedRaster,
     .rasters = {{77568, 320, 240}},
     .coding = PixelCoding::kIndex,
     .palette = PaletteKind::kPlanar256,
     .paletteAt = 76800},
    // The pixels end 19 bytes before the end of the file, bottom row first.
    {.keys = "FMV",
     .signature = {0, "<MakerVector5.0>"},
     .width = {114, NumberKind::kDWord},
     .height = {118, NumberKind::kDWord},
     .coding = PixelCoding::kRgb,
     .data = 122,
     .dataFromEnd = true,
     .trailer = 19,
     .bottomUp = true},
    // Application formats.
    {.keys = "BOB",
     .width = {0, NumberKind::kWord},
     .height = {2, NumberKind::kWord},
     .sizeRule = SizeRule::kExact,
     .coding = PixelCoding::kIndex,
     .data = 772,
     .palette = PaletteKind::kRgb256,
     .paletteAt = 4},
    {.keys = "SKA",
     .width = {0, NumberKind::kWord},
     .height = {2, NumberKind::kWord},
     .sizeRule = SizeRule::kExact,
     .coding = PixelCoding::kIndex,
     .data = 777,
     .palette = PaletteKind::kRgb256,
     .paletteAt = 9},
    {.keys = "PZ1 CM",
     .width = {2, NumberKind::kWordBE},
     .height = {6, NumberKind::kWordBE},
     .sizeRule = SizeRule::kExact,
     .coding = PixelCoding::kIndex,
     .data = 9,
     .palette = PaletteKind::kRgbCounted,
     .paletteAt = 9,
     .paletteCountAt = 8},
    {.keys = "AAI",
     .width = {0, NumberKind::kDWord},
     .height = {4, NumberKind::kDWord},
     .sizeRule = SizeRule::kExact,
     .coding = PixelCoding::kBgrSpare,
     .data = 8},
    {.keys = "B_W B&W",
     .signature = {0, "B&W256"},
     .width = {6, NumberKind::kWordBE},
     .height = {8, NumberKind::kWordBE},
     .coding = PixelCoding::kGrey,
     .data = 10},
    // "DanM", the first version of the format.
    {.keys = "MSP",
     .signature = {0, "DanM"},
     .width = {4, NumberKind::kWord},
     .height = {6, NumberKind::kWord},
     .coding = PixelCoding::kBits,
     .data = 32},
    // Brushes and patterns keep their bytes per pixel at 16; only colour ones are decoded.
    {.keys = "GBR",
     .signature = {28, std::string_view("GIMP Brush\0", 11)},
     .width = {8, NumberKind::kDWordBE},
     .height = {12, NumberKind::kDWordBE},
     .subformat = {16, NumberKind::kDWordBE},
     .subformatValue = 4,
     .coding = PixelCoding::kRgbSpare,
     .data = 39},
    {.keys = "PAT",
     .signature = {20, std::string_view("GPATPattern\0", 12)},
     .width = {8, NumberKind::kDWordBE},
     .height = {12, NumberKind::kDWordBE},
     .subformat = {16, NumberKind::kDWordBE},
     .subformatValue = 3,
     .coding = PixelCoding::kRgb,
     .data = 32},
    {.keys = "PTX",
     .signature = {0, std::string_view("\x2C\x00", 2)},
     .width = {8, NumberKind::kWord},
     .height = {10, NumberKind::kWord},
     .repeatedSizeAt = 32,
     .coding = PixelCoding::kRgb555Alpha,
     .data = 44},
    {.keys = "VOLLABEL",
     .signature = {0, "\x01"},
     .width = {1, NumberKind::kWordBE},
     .height = {3, NumberKind::kWordBE},
     .sizeRule = SizeRule::kExact,
     .coding = PixelCoding::kGrey,
     .data = 5},
};

// The generic reader: 2 for a failed signature or size test, 3 for a variant not decoded.
ReadResult ReadFixedLayout(const FixedLayout& layout, TQFile& file, TQBitmap& image);

template <LayoutRowKeys Keys>
ReadResult ReadWorkstationLayout(const std::string&, TQFile& file, TQBitmap& image) {
    static constexpr const FixedLayout& layout = FindLayoutRow(kFixedLayouts, Keys.View());
    return ReadFixedLayout(layout, file, image);
}
