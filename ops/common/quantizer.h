// The colour quantizer: chooses a small palette for a picture, and maps a picture onto a
// palette by nearest colour or with Floyd-Steinberg dithering. ReduceColors, ReducePalette and
// the GIF writer and tools all go through these three calls. Alpha is ignored throughout: the
// colours are those of the pixels' red, green and blue.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "core/bitmap32.h"
#include "core/pixel_view.h"
#include "core/qbitmap.h"

// Palette entries are opaque colours, 0xFFRRGGBB.
using TPalette = std::vector<TPixel>;

enum class Dither { None, FloydSteinberg };

// Chooses at most maxColours colours (1..256; other counts are clamped) for the picture.
// `fixedColours` come first in the palette and count toward maxColours; the others are chosen
// for the picture. When the picture's colours that are not fixed fit in the room left, the
// palette holds exactly those colours, so mapping gives the picture back unchanged; otherwise
// they are chosen by variance-minimising box splits (Wu's method) of a colour histogram. An
// empty picture gives the fixed colours alone.
TPalette BuildPalette(PixelView picture, int maxColours, std::span<const TPixel> fixedColours = {});

// The index of a palette entry for every pixel, row by row; only the first 256 entries of a
// longer palette are used, and an empty palette or picture gives no indices.
// Dither::None takes the nearest entry (smallest squared RGB distance, first of a tie);
// Dither::FloydSteinberg spreads each pixel's error with the 7-3-5-1 weights over rows that
// run alternately left to right and right to left.
std::vector<std::uint8_t> MapToPalette(PixelView picture, std::span<const TPixel> palette,
                                       Dither dither);

// The same mapping written as colours: `output` (picture.width x picture.height pixels, which
// may be the picture's own pixels) receives each pixel's palette colour with alpha 255. Any
// palette size of 1 or more; an empty palette leaves the output untouched.
void MapToPaletteColours(PixelView picture, std::span<const TPixel> palette, Dither dither,
                         TPixel* output);
