// How a picture is stored in a PNG: the smallest colour type and bit depth that keep every
// pixel exactly (gray at 1, 2, 4 or 8 bits, a palette of up to 256 colours, RGB), each with
// or without alpha.
#pragma once

#include <cstdint>
#include <vector>

#include "core/pixel_view.h"

enum class PngColourType { Gray, GrayAlpha, Palette, Rgb, RgbAlpha };

struct PngLayout {
    PngColourType colourType = PngColourType::Rgb;
    int bitDepth = 8;
    // For Palette: the colours, those with alpha below 255 first so the tRNS chunk stays short.
    std::vector<TPixel> palette;
};

PngLayout ChoosePngLayout(PixelView image);
