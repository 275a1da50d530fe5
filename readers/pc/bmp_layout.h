// What the headers of a Windows or OS/2 bitmap say about its pixels, gathered into one place
// for the row decoders.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

#include "readers/common/pixel_rows.h"
#include "readers/read_result.h"

enum class BmpPixelStorage { Plain, BitFields, RunLength8, RunLength4 };

struct BmpLayout {
    int width = 0;
    int height = 0;  // always above 0; `topDown` tells the row order
    bool topDown = false;
    int bitsPerPixel = 0;
    BmpPixelStorage storage = BmpPixelStorage::Plain;
    std::array<std::uint32_t, 3> masks{};  // red, green, blue for 16 and 32 bits per pixel
    Palette256 palette{};                  // opaque; entries the file lacks are opaque black
    std::size_t dataOffset = 0;            // where the pixel rows begin
};

// Reads the file header, the information header, the masks and the colour table of the
// bitmap that starts `bytes`. Fails with kReadCannotOpen or kReadUnsupportedSubformat.
ReadResult ParseBmpLayout(std::span<const std::uint8_t> bytes, BmpLayout& layout);
