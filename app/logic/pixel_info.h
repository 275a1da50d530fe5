// The texts of the pixel information panel, and which picture pixel lies under the pointer.
#pragma once

#include <QPointF>
#include <QString>
#include <optional>

#include "core/pixel.h"

struct PixelInfoTexts {
    QString position;  // "X: 3, Y: 7"
    QString rgb;       // "RGB: 255, 128, 0"
    QString html;      // "HTML: #FF8000"
};

PixelInfoTexts DescribePixel(int x, int y, TPixel colour);

// What the copy buttons put on the clipboard: the numbers of the RGB text, the "#" and six
// digits of the HTML text.
QString RgbClipboardText(const QString& rgbText);
QString HtmlClipboardText(const QString& htmlText);

struct PixelPosition {
    int x, y;
};
// The whole pixel under a picture point, or nothing when the point is off a width x height
// picture (a point at x = width is already off it).
std::optional<PixelPosition> PixelAt(QPointF point, int width, int height);
