/*
 * Picks zoom-ladder steps for a picture in a view. FittingZoomStep never goes above 100 %, while
 * FitToView gives the exact fitting scale, which may enlarge, with a step below it.
 */
#include "app/logic/zoom_ladder.h"

#include <algorithm>

int FittingZoomStep(int pictureWidth, int pictureHeight, int viewWidth, int viewHeight) {
    if (pictureWidth <= 0 || pictureHeight <= 0) return kZoom100Step;
    const double a = pictureWidth > viewWidth ? double(viewWidth) / pictureWidth : 1.0;
    const double b = pictureHeight > viewHeight ? double(viewHeight) / pictureHeight : 1.0;
    if (a == 1.0 && b == 1.0) return kZoom100Step;
    const double s = std::min(a, b);
    if (s <= kZoomScales[0]) return 0;
    int step = 0;
    for (int i = 0; i <= kZoom100Step; ++i)
        if (kZoomScales[std::size_t(i)] <= s) step = i;
    return step;
}

FitZoom FitToView(int pictureWidth, int pictureHeight, int viewWidth, int viewHeight) {
    if (pictureWidth <= 0 || pictureHeight <= 0) return {1.0, kZoom100Step};
    const double x = std::min(double(viewHeight) / pictureHeight, double(viewWidth) / pictureWidth);
    int step = 0;
    for (std::size_t i = 0; i < kZoomScales.size(); ++i)
        if (kZoomScales[i] < x) step = int(i);
    return {x, step};
}
