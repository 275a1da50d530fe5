// Colour models of prepress and scanner pictures turned into opaque RGB pixels.
#pragma once

#include <cstdint>

#include "core/pixel.h"

// CMYK as Photoshop and Adobe JPEG files store it, inverted: 255 is no ink. Each of red, green
// and blue is what is left of the ink's own value after the black ink, rounded to nearest.
TPixel CMYKToRGB(std::uint8_t cyan, std::uint8_t magenta, std::uint8_t yellow, std::uint8_t black);

// CIE L*a*b* as 8-bit files store it (lightness scaled to 0..255, a and b offset by 128) to
// sRGB under the D65 white point, each channel rounded and clamped to 0..255.
TPixel LabToRGB(std::uint8_t lightness, std::uint8_t a, std::uint8_t b);
