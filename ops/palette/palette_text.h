// Palettes as text: the colour text the built-in palettes are kept in, and the three palette
// file formats "From Custom Palette" reads (paint.net, GIMP and JASC).
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "ops/common/quantizer.h"

// No palette needs more: a larger file, or one listing more colours, is refused whole.
inline constexpr std::int64_t kMaxPaletteFileSize = std::int64_t(1) << 20;
inline constexpr std::size_t kMaxPaletteColours = 65536;

// Colour text: items joined by commas, each of one to eight hexadecimal digits in either case,
// whose low 24 bits are the colour RRGGBB (six digits in practice). The palette in item order,
// or an empty one when any item is not such a number.
TPalette PaletteFromText(std::string_view text);

// The palette as colour text: lower-case RRGGBB items joined by commas.
std::string PaletteText(std::span<const TPixel> palette);

// The palette held in the text of a palette file, whose first line tells the format:
//  - ";paint.net": every line that is not empty and does not start with ";" is one colour,
//    AARRGGBB in hexadecimal (the alpha is not used);
//  - "GIMP Palette": every later line that is not empty, not a "#" comment and not one of the
//    "Name:" and "Columns:" headers ends with the colour's six hexadecimal digits RRGGBB;
//  - "JASC-PAL": after the version and count lines, every line with at least two blanks holds
//    red, green and blue in decimal, separated by the first two blanks.
// Lines may end in LF, CR LF or CR. False when the text is none of these formats, when a colour
// line does not hold a colour, and when it gives no colours or more than kMaxPaletteColours:
// a palette is taken whole or not at all.
bool ParsePaletteFile(std::string_view text, TPalette& palette);

// Reads the file and parses it; false also when it cannot be read or is larger than
// kMaxPaletteFileSize. The name is UTF-8.
bool ReadPaletteFile(const std::string& fileName, TPalette& palette);
