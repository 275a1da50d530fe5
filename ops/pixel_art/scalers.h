// Pixel-art scalers: enlarge (or halve) a picture with rules made for pixel art. Each one
// replaces the raster by a new one: 2w x 2h for the factor-2 scalers, 3w x 3h for the
// factor-3 ones, 4w x 4h for Scale4xFast, 3w x 2h for ScaleOldTv3x and (w div 2) x (h div 2)
// for HalveNearest. Reads beyond the picture repeat its edge pixels. Pixels copied from the
// source keep their alpha; mixed ones are opaque.
#pragma once

#include <span>

#include "core/qbitmap.h"

// Exact comparison of whole 32-bit values (ops/pixel_art/exact.cpp).
void Scale2xFast(TQBitmap& bitmap);
void Scale3xFast(TQBitmap& bitmap);
void Scale4xFast(TQBitmap& bitmap);
void ScaleEagleFast(TQBitmap& bitmap);

// Plain pixel repetition and halving (ops/pixel_art/exact.cpp).
void HalveNearest(TQBitmap& bitmap);
void DoubleNearest(TQBitmap& bitmap);
void TripleNearest(TQBitmap& bitmap);

// Similarity-based Scale2x/Scale3x, Eagle, DES2 and 2xSCL (ops/pixel_art/similar.cpp).
void Scale2x(TQBitmap& bitmap);
void ScaleAdvInterp2x(TQBitmap& bitmap);
void Scale3x(TQBitmap& bitmap);
void ScaleAdvInterp3x(TQBitmap& bitmap);
void ScaleEagle2x(TQBitmap& bitmap);
void ScaleEagle3x(TQBitmap& bitmap);
void ScaleEagle3xB(TQBitmap& bitmap);
void ScaleDES2(TQBitmap& bitmap);
void Scale2xSCL(TQBitmap& bitmap);
void ScaleSuper2xSCL(TQBitmap& bitmap);
void ScaleUltra2xSCL(TQBitmap& bitmap);

// The SaI family on a 4 x 4 window (ops/pixel_art/sai.cpp).
void Scale2xSaI(TQBitmap& bitmap);
void ScaleSuperSaI(TQBitmap& bitmap);
void ScaleSuperEagle(TQBitmap& bitmap);

// EPX variants (ops/pixel_art/epx.cpp).
void ScaleEpxB(TQBitmap& bitmap);
void ScaleEpxC(TQBitmap& bitmap);
void ScaleEpx3(TQBitmap& bitmap);

// Scanline and display-mask imitations, which look at no neighbours
// (ops/pixel_art/display.cpp).
void ScanlineHorizontal(TQBitmap& bitmap);
void ScanlineVertical(TQBitmap& bitmap);
void ScaleMame2x(TQBitmap& bitmap);
void ScaleMame3x(TQBitmap& bitmap);
void ScaleMameRgb2x(TQBitmap& bitmap);
void ScaleMameRgb3x(TQBitmap& bitmap);
void ScaleOldTv2x(TQBitmap& bitmap);
void ScaleOldTv3x(TQBitmap& bitmap);

// One row per scaler for the effect dispatch: its effect id, its operation name and the
// operation.
struct PixelArtScaler {
    int effectId;
    const char* name;
    void (*run)(TQBitmap&);
};

std::span<const PixelArtScaler> PixelArtScalers();
