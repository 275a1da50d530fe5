// "Convert to Colors": the picture reduced to an adaptive palette chosen for it, or mapped onto
// a given palette. The result is opaque: every pixel becomes a palette colour with alpha 255.
#pragma once

#include <span>

#include "core/bitmap32.h"
#include "core/pixel.h"

// At most 2^bits colours (bits 2, 4, 6, 7 or 8; others are clamped to 1..8), mapped with
// Floyd-Steinberg dithering or to the nearest colour. For 8 bits the palette keeps the twenty
// fixed colours of the Windows system palette and chooses the other 236 for the picture.
void ReduceColors(TBitmap32& bitmap, int bits, bool dither);

// Every pixel mapped onto `palette` (any number of entries) with Floyd-Steinberg dithering or
// to the nearest colour. An empty palette leaves the picture as it is.
void ReducePalette(TBitmap32& bitmap, std::span<const TPixel> palette, bool dither);

// The twenty colours that a Windows-compatible 256-colour palette reserves.
std::span<const TPixel> WindowsSystemColours();
