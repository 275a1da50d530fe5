// The fifty palettes offered by "Convert to Palette-based", in the order the list shows them.
// Each is kept as colour text (see palette_text.h), exactly as it was collected.
#pragma once

#include <span>
#include <string_view>

struct BuiltInPalette {
    const char* name;     // as the list shows it; also the name kezconv takes
    const char* colours;  // colour text: RRGGBB items joined by commas
};

std::span<const BuiltInPalette> BuiltInPalettes();

// The index of the palette called `name` (exact spelling), or -1.
int FindBuiltInPalette(std::string_view name);
