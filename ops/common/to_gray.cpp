/*
 * Each pixel's red, green and blue become their truncated average, so 10, 20 and 31 give 20.
 */
#include "ops/common/to_gray.h"

void ToGray(TQBitmap& bitmap) {
    TPixel* pixel = bitmap.Bits();
    TPixel* const end = pixel + bitmap.PixelCount();
    for (; pixel != end; ++pixel) {
        const int sum = RedOf(*pixel) + GreenOf(*pixel) + BlueOf(*pixel);
        *pixel = WithGray(*pixel, sum / 3);
    }
}
