// SAM Coupé mode 4 screens ("SS4", "SCS4"): 256 x 192 with four bits a pixel, followed by the
// 16 colour registers in use when the screen was saved.
#pragma once

#include <cstdint>

#include "readers/reader.h"

// The colour of a 7-bit SAM palette byte: bits 0 and 4 are blue, 1 and 5 red, 2 and 6 green
// (the higher bit worth twice the lower, in steps of 49 hexadecimal), and bit 3 brightens all
// three channels by 24 hexadecimal, so 7F is white and 08 a dark grey.
constexpr TPixel SamCoupeColour(std::uint8_t colour) {
    const auto channel = [colour](int low, int high) {
        const int level = ((colour >> low) & 1) + 2 * ((colour >> high) & 1);
        return std::uint8_t(0x49 * level + ((colour & 8) ? 0x24 : 0));
    };
    return PackARGB(channel(1, 5), channel(2, 6), channel(0, 4), 255);
}

ReadResult ReadSamMode4(const std::string& fileName, TQFile& file, TQBitmap& image);
