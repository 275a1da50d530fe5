#include "core/rotate_any.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <utility>

#include "core/parallel_rows.h"

namespace {

// The sine and cosine of the angle, exact at multiples of 90 degrees.
std::pair<double, double> SineAndCosine(double degrees) {
    double turn = std::fmod(degrees, 360.0);
    if (turn < 0) turn += 360.0;
    if (turn == 0) return {0.0, 1.0};
    if (turn == 90) return {1.0, 0.0};
    if (turn == 180) return {0.0, -1.0};
    if (turn == 270) return {-1.0, 0.0};
    const double radians = turn * std::numbers::pi / 180.0;
    return {std::sin(radians), std::cos(radians)};
}

// The weight a neighbour's colour gets besides its bilinear share: its alpha, plus a little so
// that among fully transparent pixels the colours still mix. Up to 255 * 255 + 1 times channel
// 255 this stays a whole number a float holds exactly, so a pixel sampled at its own centre
// comes back unchanged.
inline float ColourWeight(TPixel pixel) {
    return float(pixel >> 24) * 255.0f + 1.0f;
}

inline TPixel Channel(float value) {
    return TPixel(int(std::min(value, 255.0f) + 0.5f));
}

// Bilinear mix of four pixels with the given shares; a pixel beyond the picture comes as 0 with
// share 0.
TPixel Mix(const TPixel (&pixels)[4], const float (&shares)[4]) {
    // Opaque neighbours, by far the most common, all weigh the same.
    if ((pixels[0] & pixels[1] & pixels[2] & pixels[3]) >> 24 == 0xFF) {
        float red = 0, green = 0, blue = 0;
        for (int i = 0; i < 4; ++i) {
            red += shares[i] * float((pixels[i] >> 16) & 0xFF);
            green += shares[i] * float((pixels[i] >> 8) & 0xFF);
            blue += shares[i] * float(pixels[i] & 0xFF);
        }
        return 0xFF000000u | Channel(red) << 16 | Channel(green) << 8 | Channel(blue);
    }
    float alpha = 0, red = 0, green = 0, blue = 0, total = 0;
    for (int i = 0; i < 4; ++i) {
        const float weight = shares[i] * ColourWeight(pixels[i]);
        alpha += shares[i] * float(pixels[i] >> 24);
        red += weight * float((pixels[i] >> 16) & 0xFF);
        green += weight * float((pixels[i] >> 8) & 0xFF);
        blue += weight * float(pixels[i] & 0xFF);
        total += weight;
    }
    if (total == 0.0f) return 0;
    const float inverse = 1.0f / total;
    return Channel(alpha) << 24 | Channel(red * inverse) << 16 | Channel(green * inverse) << 8 |
           Channel(blue * inverse);
}

}  // namespace

void RotateAny(TBitmap32& bitmap, double degrees) {
    if (!std::isfinite(degrees) || bitmap.Empty()) return;
    // Plain variables rather than a structured binding: the row lambda below captures them.
    const std::pair<double, double> turn = SineAndCosine(degrees);
    const double sine = turn.first, cosine = turn.second;
    if (sine == 0.0 && cosine == 1.0) return;
    const int width = bitmap.Width(), height = bitmap.Height();
    const double centreX = (width - 1) / 2.0, centreY = (height - 1) / 2.0;
    TBitmap32 turned(width, height);
    const TBitmap32& source = bitmap;
    ForRowBands(height, std::int64_t(bitmap.PixelCount()) * 8, [&](int first, int last) {
        for (int y = first; y < last; ++y) {
            // Turning the canvas point back by the angle gives the point of the old picture
            // it shows: (dx cos - dy sin, dx sin + dy cos) about the centre, y pointing down.
            const double dy = y - centreY;
            const double rowX = centreX - centreX * cosine - dy * sine;
            const double rowY = centreY - centreX * sine + dy * cosine;
            TPixel* out = turned.ScanLine(y);
            for (int x = 0; x < width; ++x) {
                const double sourceX = rowX + x * cosine, sourceY = rowY + x * sine;
                // Entirely outside: all four neighbours lie beyond the old picture.
                if (!(sourceX > -1 && sourceX < width && sourceY > -1 && sourceY < height))
                    continue;
                // Truncating a number above 0 rounds it down.
                const int x0 = int(sourceX + 1) - 1, y0 = int(sourceY + 1) - 1;
                const auto fx = float(sourceX - x0), fy = float(sourceY - y0);
                float shares[4] = {(1 - fx) * (1 - fy), fx * (1 - fy), (1 - fx) * fy, fx * fy};
                TPixel pixels[4];
                if (x0 >= 0 && y0 >= 0 && x0 + 1 < width && y0 + 1 < height) {
                    const TPixel* top = source.ScanLine(y0) + x0;
                    const TPixel* bottom = source.ScanLine(y0 + 1) + x0;
                    pixels[0] = top[0], pixels[1] = top[1], pixels[2] = bottom[0],
                    pixels[3] = bottom[1];
                } else {
                    // Along the edges, neighbours beyond the picture are transparent and their
                    // colour does not count.
                    for (int i = 0; i < 4; ++i) {
                        const int px = x0 + (i & 1), py = y0 + (i >> 1);
                        const bool inside = px >= 0 && px < width && py >= 0 && py < height;
                        pixels[i] = inside ? source.ScanLine(py)[px] : 0;
                        if (!inside) shares[i] = 0;
                    }
                }
                out[x] = Mix(pixels, shares);
            }
        }
    });
    bitmap = std::move(turned);
}
