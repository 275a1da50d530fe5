// Flips and turns by quarter turns. Every pixel moves unchanged, alpha included.
#pragma once

#include "core/qbitmap.h"

// Upside down: new(x, y) = old(x, h-1-y).
void FlipVertical(TQBitmap& bitmap);
// Left to right: new(x, y) = old(w-1-x, y).
void FlipHorizontal(TQBitmap& bitmap);
// Half a turn: new(x, y) = old(w-1-x, h-1-y).
void Rotate180(TQBitmap& bitmap);
// A quarter turn counter-clockwise; the picture becomes h by w: new(x, y) = old(w-1-y, x).
void RotateLeft(TQBitmap& bitmap);
// A quarter turn clockwise; the picture becomes h by w: new(x, y) = old(y, h-1-x).
void RotateRight(TQBitmap& bitmap);
