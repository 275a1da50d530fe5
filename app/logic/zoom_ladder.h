// The view's zoom ladder: twenty fixed scale factors, and the rules that pick a step for a
// picture in a view of a given size.
#pragma once

#include <array>

constexpr std::array<double, 20> kZoomScales = {0.05, 0.07, 0.1, 0.15, 0.2,  0.25, 0.3,
                                                0.5,  0.7,  1.0, 1.5,  2.0,  3.0,  4.0,
                                                5.0,  6.0,  7.0, 8.0,  12.0, 16.0};
constexpr int kZoom100Step = 9;

// The step for a freshly opened picture: 100 % when it fits the view, else the largest step up
// to 100 % at which it fits.
int FittingZoomStep(int pictureWidth, int pictureHeight, int viewWidth, int viewHeight);

// Fit to the view exactly (small pictures are enlarged): the scale itself, and the largest
// step below it (0 when none is).
struct FitZoom {
    double scale;
    int step;
};
FitZoom FitToView(int pictureWidth, int pictureHeight, int viewWidth, int viewHeight);
