// Atari 8-bit pictures of 2- and 4-bit values: colour-register pictures of graphics modes 7
// and 15 and grey pictures of mode 9. Each plain layout is a row of the table below read by
// one generic reader; "JGP" reorders its bytes in front of its row, and "MIC" chooses its
// registers by the file size.
#pragma once

#include <array>
#include <cstddef>
#include <string_view>

#include "readers/atari8/value_rows.h"
#include "readers/common/layout_rows.h"
#include "readers/reader.h"

// Where a layout's values get their colours.
enum class AtariColourSource : std::uint8_t {
    kRegistersFromEnd,  // four register bytes, the first `registers` bytes before the end
    kRegisters1To3,     // registers 1-3 at `registers`; register 0 is colour 0
    kFixedRegisters,    // the four register bytes of `fixed`
    kGrey16,            // grey levels value x 16
    kGrey64,            // grey levels value x 64
};

struct AtariRegisterLayout {
    std::string_view keys;
    std::size_t minSize, maxSize;  // accepted file sizes, both ends included
    int signature;                 // the value of byte 0, or -1 for none
    int width, height;             // a height of 0: as many whole rows as the file holds
    std::size_t data;              // offset of the first row
    int bitsPerValue, pixelsPerValue;
    AtariColourSource colours;
    std::size_t registers = 0;
    std::uint32_t fixed = 0;  // registers 0-3 from the highest byte down

    constexpr AtariValueRows Rows() const {
        return {width, height, data, bitsPerValue, pixelsPerValue};
    }
};

inline constexpr int kAtariNoSignature = -1;

inline constexpr AtariRegisterLayout kAtariRegisterLayouts[] = {
    // keys min size max size signature width height data bits pixels colours registers
    // As many rows of 40 bytes as the file holds: a file of fewer than 40 bytes has no picture.
    {"GR7", 40, 12000, kAtariNoSignature, 160, 0, 0, 2, 1, AtariColourSource::kRegistersFromEnd, 4},
    // The fixed colours 2D2D2D, 7E6B00, F1F1F1 and C05E8C.
    {"BKG", 3856, 3856, kAtariNoSignature, 160, 96, 0, 2, 1, AtariColourSource::kFixedRegisters, 0,
     0x00F40E36},
    {"SHP", 4384, 4384, kAtariNoSignature, 160, 96, 528, 2, 1, AtariColourSource::kRegistersFromEnd,
     16},
    {"GR9", 7680, 7680, kAtariNoSignature, 320, 192, 0, 4, 4, AtariColourSource::kGrey16},
    {"LUM", 4766, 4766, 4, 160, 119, 6, 4, 2, AtariColourSource::kGrey16},
    // After its 6-byte header the picture is reordered into rows (see ReadAtariJgp).
    {"JGP", 2054, 2054, kAtariNoSignature, 256, 64, 6, 2, 2, AtariColourSource::kGrey64},
    // The Atari layout of the "ART" key, which hands it files of 3206 bytes.
    {"ART", 3206, 3206, 7, 160, 80, 6, 2, 1, AtariColourSource::kRegisters1To3, 1},
};

// The generic reader: the file size must lie inside the row's range and byte 0 must match the
// signature, else 2.
ReadResult ReadAtariRegisterLayout(const AtariRegisterLayout& layout, TQFile& file,
                                   TQBitmap& image);

// One reader function per row, for the extension table.
template <LayoutRowKeys Keys>
ReadResult ReadAtariRegisters(const std::string&, TQFile& file, TQBitmap& image) {
    static constexpr const AtariRegisterLayout& layout =
        FindLayoutRow(kAtariRegisterLayouts, Keys.View());
    return ReadAtariRegisterLayout(layout, file, image);
}

// The colours of four register bytes, through the Atari palette.
AtariValueColours AtariRegisterColours(std::uint8_t r0, std::uint8_t r1, std::uint8_t r2,
                                       std::uint8_t r3);

// "ART" files of 3206 bytes, handed over by the "ART" key's size chooser.
ReadResult ReadAtari8BitArt(const std::string& fileName, TQFile& file, TQBitmap& image);

// "JGP": a 2054-byte grey picture whose 2048 bytes of values are stored in an order of their
// own.
ReadResult ReadAtariJgp(const std::string& fileName, TQFile& file, TQBitmap& image);

// "MIC": a 320 x 192 mode 15 screen; the file size modulo 40 says where the four registers are
// (0 or 3: none, the greys 00, 04, 08, 0C; 4: the last four bytes; 5: the four before the
// last two), any other remainder gives 2.
ReadResult ReadAtariMic(const std::string& fileName, TQFile& file, TQBitmap& image);
