// "From Palette" and "From Custom Palette": the picture mapped onto a built-in palette or onto
// the palette of a file, through effects -6 and -7 so that the undo copy and Modified follow.
#pragma once

#include <QString>
#include <QStringList>

class EffectController;

// The palette file dialog's filters; the second, every palette file, is the one preselected.
// Each pattern comes in upper and lower case, for systems where file names match by case.
QStringList PaletteFileFilters();

// Reads the palette file and starts the mapping onto it. The file is read and checked first:
// false, with the picture and its undo copy as they were, when it is not a palette file (the
// caller shows "Invalid Palette File").
bool RunPaletteFile(EffectController& effects, const QString& fileName, bool dither);

// Starts the mapping onto the built-in palette called `name`; false when it could not start.
bool RunNamedPalette(EffectController& effects, const QString& name, bool dither);
