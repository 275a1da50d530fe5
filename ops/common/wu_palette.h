// Adaptive palette by Wu's variance-minimising box splits: the colour cube, seen through a
// histogram of the picture, is cut again and again where a cut removes the most squared error,
// always splitting the box whose colours spread the most, and each final box gives its mean
// colour.
#pragma once

#include "ops/common/quantizer.h"

// At most `colours` (1 or more) entries, each the mean of the pixels of one box, so that no
// entry is unused; fewer when the picture has fewer separable colours. Empty pictures give
// an empty palette.
TPalette WuPalette(PixelView picture, int colours);
