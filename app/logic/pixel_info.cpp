/*
 * Formats a pixel's position and colour for the info panel and finds the whole pixel under a
 * picture point.
 */
#include "app/logic/pixel_info.h"

#include <cmath>

PixelInfoTexts DescribePixel(int x, int y, TPixel colour) {
    // Red is in bits 16 to 23, green in 8 to 15, blue in 0 to 7; the top byte is ignored.
    const int r = int((colour >> 16) & 0xFF), g = int((colour >> 8) & 0xFF), b = int(colour & 0xFF);
    return {QString("X: %1, Y: %2").arg(x).arg(y), QString("RGB: %1, %2, %3").arg(r).arg(g).arg(b),
            QString::asprintf("HTML: #%02X%02X%02X", r, g, b)};
}

QString RgbClipboardText(const QString& rgbText) {
    return rgbText.mid(5);
}

QString HtmlClipboardText(const QString& htmlText) {
    return htmlText.mid(6);
}

std::optional<PixelPosition> PixelAt(QPointF point, int width, int height) {
    const double x = std::floor(point.x()), y = std::floor(point.y());
    // A point at x -0.5 floors to -1 and is off.
    if (!(x >= 0 && y >= 0 && x < width && y < height)) return std::nullopt;
    return PixelPosition{int(x), int(y)};
}
