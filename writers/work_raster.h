// Filling a writer's raster at the size its format needs.
#pragma once

#include "core/bitmap32.h"
#include "core/qbitmap.h"

// Work becomes width x height holding all of the source stretched onto it with the
// Mitchell-Netravali kernel (B = C = 1/3); the aspect ratio is not kept.
void ResampleToQBitmap(const TBitmap32& source, TQBitmap& work, int width, int height);
