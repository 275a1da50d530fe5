/*
 * Picks a palette, built-in by name or parsed from colour text, and passes it to ReducePalette.
 */
#include "ops/palette/palette_reduction.h"

#include "ops/dither/colour_reduction.h"
#include "ops/palette/built_in_palettes.h"
#include "ops/palette/palette_text.h"

void ReduceToNamedPalette(TBitmap32& bitmap, bool dither, std::string_view name) {
    const int index = FindBuiltInPalette(name);
    // An unknown name gives -1, which is turned into index 0 so that the table's first entry is
    // used.
    const TPalette palette = PaletteFromText(BuiltInPalettes()[index < 0 ? 0 : index].colours);
    ReducePalette(bitmap, palette, dither);
}

void ReduceToPaletteArgument(TBitmap32& bitmap, bool dither, const EffectArguments& arguments) {
    if (arguments.value == kNamedPaletteArgument) {
        ReduceToNamedPalette(bitmap, dither, arguments.text);
        return;
    }
    const TPalette palette = PaletteFromText(arguments.text);
    if (!palette.empty()) ReducePalette(bitmap, palette, dither);
}
