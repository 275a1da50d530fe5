// Formats made of a magic text, the size and raw pixels (or of raw pixels alone, sized by the
// file): one row of the table below each, read by one generic reader. A new format of this
// kind is a new row and its line in the extension table (e.g. {"M_G", ReadSimpleHeader<"M_G">}).
#pragma once

#include <string_view>

#include "readers/common/layout_rows.h"
#include "readers/reader.h"

// How the width and height follow the magic text.
enum class SimpleSize : std::uint8_t {
    kWords,            // 16-bit little-endian
    kWordsBigEndian,   // 16-bit big-endian
    kDWords,           // 32-bit little-endian
    kDWordsBigEndian,  // 32-bit big-endian
    kHexText4,         // four hexadecimal characters each
    kDecimalText6,     // six decimal characters each
    kFixed,            // the row's own width and height
    kMonoFileSize,     // chosen by the file's size, see ReadSimpleHeaderLayout
};

// How the pixels are stored, rows from the top.
enum class SimplePixels : std::uint8_t {
    kByte233,       // red in bits 0-1, green 2-4, blue 5-7
    kWord565,       // 16-bit little-endian: red in bits 0-4, green 5-10, blue 11-15
    kPlanes,        // a plane of red bytes, one of green, one of blue
    kBgra,          // blue, green, red, alpha bytes
    kRgba16,        // 16-bit little-endian red, green, blue, alpha; their high bytes count
    kGrey,          // one grey byte
    kHexRgb,        // six hexadecimal characters: red, green, blue
    kPercentRgb,    // three pairs of decimal characters, 0 to 99 of full red, green, blue
    kScannedRows,   // a flag byte a row: 1 black, 2 white, else the row's bits follow
    kFastPaqRows,   // a flag byte a row: 1 black, 2 white, 3 grey, 4 colour, else RGB pixels
    kRgb,           // red, green, blue bytes
    kLsbFirstBits,  // one bit a pixel, bit 0 leftmost, 1 black
};

struct SimpleHeaderLayout {
    std::string_view keys;
    std::string_view magic;  // "" for files without one
    SimpleSize size;
    SimplePixels pixels;
    int fixedWidth = 0, fixedHeight = 0;  // kFixed only
    bool exactSize = false;  // the file holds exactly the header and the pixels, no more or less
};

inline constexpr SimpleHeaderLayout kSimpleHeaderLayouts[] = {
    {"233", "Fast 8", SimpleSize::kWords, SimplePixels::kByte233},
    {"2B", "HiBitmap", SimpleSize::kWords, SimplePixels::kWord565},
    {"3CH", "3CHANNELS", SimpleSize::kWordsBigEndian, SimplePixels::kPlanes},
    {"B32", "Blue/Green/Red/Alpha", SimpleSize::kDWordsBigEndian, SimplePixels::kBgra},
    {"I64", "Image64", SimpleSize::kDWords, SimplePixels::kRgba16},
    {"M_G", "M&G", SimpleSize::kWords, SimplePixels::kGrey},
    {"HX3", "HEXMAP", SimpleSize::kHexText4, SimplePixels::kHexRgb},
    {"I99", "imag99", SimpleSize::kDecimalText6, SimplePixels::kPercentRgb},
    {"SIF", "***Scanned*Image*Format***", SimpleSize::kWords, SimplePixels::kScannedRows},
    {"FPI", "Fast.Paq", SimpleSize::kDWords, SimplePixels::kFastPaqRows},
    {"IPI", "", SimpleSize::kWordsBigEndian, SimplePixels::kRgb, 0, 0, true},
    {"640", "", SimpleSize::kFixed, SimplePixels::kRgb, 640, 480, true},
    {"MONO", "", SimpleSize::kMonoFileSize, SimplePixels::kLsbFirstBits},
};

// The generic reader: a magic text that does not match, or a file of the wrong size for an
// exact layout, gives 2, as does a size the file could not describe. "MONO" files take their
// size from a table of screen sizes by the file's size; other sizes s give 4k x 8k pixels with
// k = floor(sqrt(s + 1.1)), rows of width / 8 bytes. A "MONO" file too short for its size is
// white where it ends.
ReadResult ReadSimpleHeaderLayout(const SimpleHeaderLayout& layout, TQFile& file, TQBitmap& image);

template <LayoutRowKeys Keys>
ReadResult ReadSimpleHeader(const std::string&, TQFile& file, TQBitmap& image) {
    static constexpr const SimpleHeaderLayout& layout =
        FindLayoutRow(kSimpleHeaderLayouts, Keys.View());
    return ReadSimpleHeaderLayout(layout, file, image);
}
