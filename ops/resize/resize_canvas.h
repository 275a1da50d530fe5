// Resize Canvas: a new canvas of another size, filled with one colour, with the old picture
// placed on it by an anchor; a smaller canvas crops the picture.
#pragma once

#include <string_view>

#include "core/qbitmap.h"

// Where the old picture's top-left corner lands on the new canvas; negative when the canvas is
// smaller and that side is cropped.
struct CanvasOffset {
    int x = 0;
    int y = 0;
};

// The offset of a width x height picture on a newWidth x newHeight canvas for the anchor
// names "TL", "T", "TR", "L", "R", "BL", "B", "BR"; any other name is "C", the middle.
CanvasOffset CanvasAnchorOffset(std::string_view anchor, int width, int height, int newWidth,
                                int newHeight);

// Replaces the picture by a newWidth x newHeight canvas of `fill` made opaque, with every old
// pixel, alpha and all, copied to its place by the anchor; pixels falling outside are dropped.
// A size outside 1..16000 on either side, or one that cannot be allocated, leaves the picture
// as it is.
void ResizeCanvas(TQBitmap& bitmap, int newWidth, int newHeight, std::string_view anchor,
                  TPixel fill);
