// Enhance Text: black and white by a threshold that follows the local brightness, so that text
// on an unevenly lit page comes out clean.
#pragma once

#include "core/qbitmap.h"

// The picture turned gray ((R + G + B) div 3), then cut into 16 x 16 blocks from the top left.
// A pixel becomes white when its gray is above its block's mean minus 10, else black; both
// opaque. Blocks at the right and bottom edges take their mean over 256 positions too, the
// positions beyond the picture repeating its edge pixels.
void EnhanceText(TQBitmap& bitmap);
