// The gray and colour formats the program writes, one row each: the size the picture takes in
// the file, how its colours are reduced, the bytes before the pixels (in the notation of
// header_notation.h), how the pixels are laid out and the bytes after them. Adding such a
// format is adding a row here and a row in the writer table.
#pragma once

#include <span>
#include <string_view>

#include "writers/common/header_notation.h"

enum class ColourSizing : std::uint8_t {
    Source,     // the picture's own size
    Fixed,      // resampled to the row's width x height
    HtmlTable,  // at most 512 wide, the height scaled to keep the aspect (see HtmlTableSize)
};

enum class ColourReduction : std::uint8_t {
    NoReduction,
    Gray,           // ToGray: the gray value in red, green and blue
    SixteenGrays,   // GrayLevelsFloyd with 16 levels: gray values that are multiples of 16
    HighColour233,  // HighColor, layout 233 with diffusion
    HighColour565,  // HighColor, layout 565 with diffusion
};

enum class ColourLayout : std::uint8_t {
    Records,            // one record of the row's PixelRecord per pixel
    GrayNibbles,        // two gray pixels a byte: the left one's level in the high nibble
    ImagePlanes,        // every red byte of the picture, then every green, then every blue
    RowPlanes,          // per row: its red bytes, its green bytes, its blue bytes
    NumberedRowPlanes,  // as RowPlanes, with the word (row index + 1) between two rows
    RowCodes,           // a code byte per row: one colour for the whole row, or its pixels
    CommaValues,        // the gray values as decimal text, "," between, CR LF after each row
    HtmlCells,          // a table cell per pixel with its colour as "#RRGGBB"
    VrmlHexValues,      // "0xRRGGBB" per pixel from the bottom row, four to a line
    HexDigits,          // RRGGBB in upper-case hexadecimal per pixel, no separators
    PercentDigits,      // per channel two decimal digits, 0 to 99 parts of a hundred
};

// The bytes of one pixel in the Records layout.
enum class PixelRecord : std::uint8_t {
    NoRecord,
    GrayByte,          // R
    InvertedGrayByte,  // 255 - R
    Rgb,               // R G B
    Bgr,               // B G R
    SixBitRgb,         // R div 4, G div 4, B div 4
    Bgr0,              // B G R 00
    AlphaRgb,          // A R G B
    Bgra,              // B G R A
    Rgba,              // R G B A
    Rgba16,            // little-endian words R * 256, G * 256, B * 256, A * 256
    RgbShared128,      // R G B 80: the colour with a shared exponent of 128
    Word565,           // little-endian word: red in bits 11-15, green 5-10, blue 0-4
    Word565BigEndian,  // the same word, big-endian
    Byte233,           // blue's top 3 bits in bits 5-7, green's 2-4, red's top 2 in 0-1
    Word565BlueHigh,   // little-endian word: blue in bits 11-15, green 5-10, red 0-4
};

enum class ColourRowOrder : std::uint8_t { TopFirst, BottomFirst };

struct ColourFormat {
    std::string_view keys;  // the keys that write this very file, separated by spaces
    ColourSizing sizing;
    int width, height;  // ColourSizing::Fixed only
    ColourReduction reduction;
    std::string_view header;
    ColourLayout layout;
    PixelRecord record = PixelRecord::NoRecord;
    ColourRowOrder rows = ColourRowOrder::TopFirst;
    std::string_view trailer = "";
};

namespace colour_rows {
using enum ColourSizing;
using enum ColourReduction;
using enum ColourLayout;
using enum PixelRecord;
using enum ColourRowOrder;

// Text ends the portable maps' header lines with CR, which their readers take as white space.
inline constexpr std::string_view kPortableGrayHeader = "'P5' 0D wdec ' ' hdec 0D '255' 0D";
inline constexpr std::string_view kPortablePixelHeader = "'P6' 0D wdec ' ' hdec 0D '255' 0D";

// An HTML 4.01 Strict page whose table, one cell a pixel, draws the picture.
inline constexpr std::string_view kHtmlHeader =
    "'<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.01//EN\" "
    "\"http://www.w3.org/TR/html4/strict.dtd\">' 0D 0A "
    "'<html lang=\"en\"><head><title>Image</title></head><body>' 0D 0A "
    "'<style type=\"text/css\">' 0D 0A 'table' 0D 0A '{' 0D 0A "
    "09 'border-collapse: collapse;' 0D 0A '}' 0D 0A 'td' 0D 0A '{' 0D 0A "
    "09 'width: 1px;' 0D 0A 09 'height: 1px;' 0D 0A 09 'border: 0;' 0D 0A "
    "09 'padding: 0;' 0D 0A '}' 0D 0A '</style>' 0D 0A "
    "'<table class=\"img' wdec 'x' hdec '\">'";
inline constexpr std::string_view kHtmlTrailer = "'</table></body></html>'";

// A VRML 2.0 world of one white box whose texture is the picture; lines end with CR.
inline constexpr std::string_view kVrmlHeader =
    "'#VRML V2.0 utf8' 0D 'Group {' 0D '  children [' 0D '    Shape {' 0D "
    "'      appearance Appearance {' 0D '        material Material {' 0D "
    "'          diffuseColor 1.0 1.0 1.0' 0D '        }' 0D '        texture PixelTexture {' 0D "
    "'          image ' wdec ' ' hdec ' 3' 0D";
inline constexpr std::string_view kVrmlTrailer =
    "'        }' 0D '      }' 0D '      geometry Box {}' 0D '    }' 0D '  ]' 0D '}'";

inline constexpr ColourFormat kColourFormats[] = {
    // Gray, one byte a pixel.
    {"PGM", Source, 0, 0, Gray, kPortableGrayHeader, Records, GrayByte},
    {"RWL", Fixed, 640, 400, Gray, "", Records, InvertedGrayByte},
    {"B_W", Fixed, 640, 480, Gray, "'B&W256' w16be h16be", Records, GrayByte},
    {"VOLLABEL", Fixed, 640, 480, Gray, "01 w16be h16be", Records, GrayByte},
    {"M_G", Source, 0, 0, Gray, "'M&G' w16 h16", Records, GrayByte},
    {"CSV", Source, 0, 0, Gray, "", CommaValues},

    // Sixteen grays, two pixels a byte: Atari graphics mode 9 screens.
    {"GR9", Fixed, 80, 192, SixteenGrays, "", GrayNibbles},
    {"LUM", Fixed, 80, 119, SixteenGrays, "04 5*00", GrayNibbles},

    // True colour, one record a pixel.
    {"PNM", Source, 0, 0, NoReduction, kPortablePixelHeader, Records, Rgb},
    {"640", Fixed, 640, 480, NoReduction, "", Records, Rgb},
    {"HRZ", Fixed, 256, 240, NoReduction, "", Records, SixBitRgb},
    {"IPI", Source, 0, 0, NoReduction, "w16be h16be", Records, Rgb},
    {"IIM", Source, 0, 0, NoReduction, "'IS_IMAGE' 00 04 00 00 w16be h16be", Records, Rgb},
    // The header line alone: readers take the pixels straight after its LF.
    {"MTV", Source, 0, 0, NoReduction, "wdec ' ' hdec 0A", Records, Rgb},
    // A Targa picture of type 2 (true colour), 24 bits, rows from the bottom. The 18 bytes
    // after the Targa header are its image ID, which holds "IGCH".
    {"VST", Source, 0, 0, NoReduction, "12 00 02 9*00 w16 h16 18 00 00 00 'IGCH' 12*00", Records,
     Bgr, BottomFirst},
    // Header size 32, version 1, the size, 3 bytes a pixel, the magic and the name "Pattern".
    {"PAT", Source, 0, 0, NoReduction,
     "00 00 00 20 00 00 00 01 w32be h32be 00 00 00 03 'GPATPattern' 00", Records, Rgb},
    {"AAI", Source, 0, 0, NoReduction, "w32 h32", Records, Bgr0},
    // Alpha leads each pixel, FF for opaque, as our reader and other programs read it.
    {"AVS", Source, 0, 0, NoReduction, "w32be h32be", Records, AlphaRgb},
    {"B32", Source, 0, 0, NoReduction, "'Blue/Green/Red/Alpha' w32be h32be", Records, Bgra},
    // Header size 39, version 2, the size, 4 bytes a pixel, the magic, a spacing field of four
    // spaces and the name "GIMP Brush".
    {"GBR", Source, 0, 0, NoReduction,
     "00 00 00 27 00 00 00 02 w32be h32be 00 00 00 04 'GIMP    GIMP Brush' 00", Records, Rgba},
    {"I64", Source, 0, 0, NoReduction, "'Image64' w32 h32", Records, Rgba16},
    {"RAD", Source, 0, 0, NoReduction, "'FORMAT=32-bit_rle_rgbe' 0A 0A '-Y ' hdec ' +X ' wdec 0A",
     Records, RgbShared128},

    // High colour.
    {"565", Fixed, 640, 480, NoReduction, "'C565' w16 h16", Records, Word565},
    {"XGA", Fixed, 384, 480, NoReduction, "", Records, Word565BigEndian},
    {"233", Source, 0, 0, HighColour233, "'Fast 8' w16 h16", Records, Byte233},
    {"2B", Source, 0, 0, HighColour565, "'HiBitmap' w16 h16", Records, Word565BlueHigh},

    // Planar.
    {"3CH", Source, 0, 0, NoReduction, "'3CHANNELS' w16be h16be", ImagePlanes},
    // Version 1, 3 channels, the size, 8 bits, RGB mode; no colour-mode data; one resource,
    // the resolution (03ED): 72 dots an inch both ways; no layers; raw data.
    {"PSD", Source, 0, 0, NoReduction,
     "'8BPS' 00 01 6*00 00 03 h32be w32be 00 08 00 03 00 00 00 00 00 00 00 1C "
     "'8BIM' 03 ED 00 00 00 00 00 10 00 48 00 01 00 01 00 01 00 48 00 01 00 01 00 01 "
     "00 00 00 00 00 00",
     ImagePlanes},
    // Maker 0A, version 5, not packed, 8 bits; the window from (0, 0); 72 dots an inch; no
    // 16-colour palette; 3 planes of width bytes a line; palette information 1.
    {"PCX", Source, 0, 0, NoReduction,
     "0A 05 00 08 00 00 00 00 wmax16 hmax16 48 00 48 00 48*00 00 03 w16 01 00 00 00 00 00 54*00",
     RowPlanes},
    {"DIS", Source, 0, 0, NoReduction, "w16 h16 00 00", NumberedRowPlanes},

    // Text.
    {"HTM", HtmlTable, 0, 0, NoReduction, kHtmlHeader, HtmlCells, NoRecord, TopFirst, kHtmlTrailer},
    {"WRL", Source, 0, 0, NoReduction, kVrmlHeader, VrmlHexValues, NoRecord, BottomFirst,
     kVrmlTrailer},
    {"HX3", Source, 0, 0, NoReduction, "'HEXMAP' whex4 hhex4", HexDigits},
    {"I99", Source, 0, 0, NoReduction, "'imag99' wdec6 hdec6", PercentDigits},

    // Row codes.
    {"FPI", Source, 0, 0, NoReduction, "'Fast.Paq' w32 h32", RowCodes},
};
}  // namespace colour_rows

using colour_rows::kColourFormats;

inline std::span<const ColourFormat> ColourFormats() {
    return kColourFormats;
}

// Every row must spell its bytes correctly, have keys of its own, name a record exactly when
// its pixels are records, and give a fixed size only where it resamples.
constexpr bool ColourRowsAreSound() {
    for (const ColourFormat& format : kColourFormats) {
        if (NotationLength(format.header, 1, 1) < 0) return false;
        if (NotationLength(format.trailer, 1, 1) < 0) return false;
        if ((format.layout == ColourLayout::Records) != (format.record != PixelRecord::NoRecord))
            return false;
        if ((format.sizing == ColourSizing::Fixed) != (format.width > 0 && format.height > 0))
            return false;
        for (const ColourFormat& other : kColourFormats)
            if (&other != &format && other.keys == format.keys) return false;
    }
    return true;
}
static_assert(ColourRowsAreSound());
