/*
 * Builds the palette dialog's filter strings and starts palette mapping through the effect
 * controller, choosing the dithering effect or the nearest-colour one and passing the palette
 * either as text read from a file or by name.
 */
#include "app/logic/palette_commands.h"

#include "app/logic/effect_controller.h"
#include "ops/palette/palette_reduction.h"
#include "ops/palette/palette_text.h"

namespace {

// The dither flag picks kFloydEffect, otherwise kNearestEffect.
constexpr int kNearestEffect = -6;
constexpr int kFloydEffect = -7;

// A filter of the dialog: the caption, then each pattern in upper and in lower case.
QString Filter(const QString& caption, const QStringList& extensions) {
    QStringList patterns;
    for (const QString& extension : extensions)
        patterns << "*." + extension << "*." + extension.toLower();
    return caption + " (" + patterns.join(' ') + ")";
}

}  // namespace

QStringList PaletteFileFilters() {
    return {"All Files (*)", Filter("All Supported Palletes", {"GPL", "TXT", "PAL"}),
            Filter("paint.net Palette", {"TXT"}), Filter("Gimp Palette", {"GPL"}),
            Filter("JASC Palette", {"PAL"})};
}

bool RunPaletteFile(EffectController& effects, const QString& fileName, bool dither) {
    TPalette palette;
    // The file is read before any effect starts, so a bad file leaves the picture untouched.
    if (!ReadPaletteFile(fileName.toStdString(), palette)) return false;
    // The palette reaches the effect as text from PaletteText, under kPaletteColoursArgument.
    effects.RunDisplayEffect(dither ? kFloydEffect : kNearestEffect, kPaletteColoursArgument,
                             QString::fromStdString(PaletteText(palette)));
    return true;
}

bool RunNamedPalette(EffectController& effects, const QString& name, bool dither) {
    return effects.RunDisplayEffect(dither ? kFloydEffect : kNearestEffect, kNamedPaletteArgument,
                                    name);
}
