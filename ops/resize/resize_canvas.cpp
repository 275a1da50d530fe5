/*
 * CanvasAnchorOffset turns the anchor name into where the old picture's corner lands; ResizeCanvas
 * checks the size, builds the filled canvas, then copies only the rows and columns that overlap it
 * at that offset.
 */
#include "ops/resize/resize_canvas.h"

#include <algorithm>
#include <cstring>
#include <new>
#include <utility>

#include "ops/resize/resize_image.h"

CanvasOffset CanvasAnchorOffset(std::string_view anchor, int width, int height, int newWidth,
                                int newHeight) {
    const int dx = newWidth - width;
    const int dy = newHeight - height;
    // Integer division in C++ truncates toward zero, as the middle must for odd crops.
    const bool left = anchor == "TL" || anchor == "L" || anchor == "BL";
    const bool right = anchor == "TR" || anchor == "R" || anchor == "BR";
    const bool top = anchor == "TL" || anchor == "T" || anchor == "TR";
    const bool bottom = anchor == "BL" || anchor == "B" || anchor == "BR";
    // Middle anchors take half the difference, truncated: width 10 on 15 gives 2, on 7 gives -3/2
    // = -1, so old column 1 lands at canvas column 0.
    return {left ? 0 : (right ? dx : dx / 2), top ? 0 : (bottom ? dy : dy / 2)};
}

void ResizeCanvas(TQBitmap& bitmap, int newWidth, int newHeight, std::string_view anchor,
                  TPixel fill) {
    if (!ResizeSideFits(newWidth) || !ResizeSideFits(newHeight)) return;
    TQBitmap canvas;
    try {
        canvas = TQBitmap(newWidth, newHeight);
    } catch (const std::bad_alloc&) {
        return;
    }
    canvas.Fill(fill | 0xFF000000u);
    const CanvasOffset offset =
        CanvasAnchorOffset(anchor, bitmap.Width(), bitmap.Height(), newWidth, newHeight);
    // The old columns and rows that land on the canvas.
    const int firstX = std::max(0, -offset.x);
    // E.g. width 10 at offset -1 on a 7-wide canvas: firstX = 1 and lastX = min(10, 8) = 8, so old
    // columns 1 to 7 are copied.
    const int lastX = std::min(bitmap.Width(), newWidth - offset.x);
    const int firstY = std::max(0, -offset.y);
    const int lastY = std::min(bitmap.Height(), newHeight - offset.y);
    // An empty range skips the copy, so memcpy never gets a size computed from lastX - firstX
    // below zero.
    if (firstX < lastX) {
        for (int y = firstY; y < lastY; ++y)
            std::memcpy(canvas.ScanLine(y + offset.y) + firstX + offset.x,
                        bitmap.ScanLine(y) + firstX, std::size_t(lastX - firstX) * sizeof(TPixel));
    }
    bitmap = std::move(canvas);
}
