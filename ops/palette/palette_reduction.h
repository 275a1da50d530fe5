// Mapping the picture onto a fixed palette: a built-in one ("From Palette") or one read from a
// palette file ("From Custom Palette", effects -6 and -7). The result is opaque: every pixel
// becomes a palette colour with alpha 255.
#pragma once

#include <string_view>

#include "core/bitmap32.h"
#include "ops/effect_table.h"

// The built-in palette called `name`, or the first one ("15p-dx") when no palette has that
// name; nearest colour, or Floyd-Steinberg when `dither`.
void ReduceToNamedPalette(TBitmap32& bitmap, bool dither, std::string_view name);

// What effects -6 (nearest) and -7 (Floyd-Steinberg) take: the palette as colour text in
// `text`, or with the value kNamedPaletteArgument the name of a built-in palette. The palette
// file itself is read by the caller, before the effect starts, so that a file that is not a
// palette can be reported without touching the picture or its undo copy. Colour text that
// is not a palette leaves the picture unchanged.
inline constexpr int kPaletteColoursArgument = 0;
inline constexpr int kNamedPaletteArgument = 1;
void ReduceToPaletteArgument(TBitmap32& bitmap, bool dither, const EffectArguments& arguments);
