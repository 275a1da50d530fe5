/*
 * Converts CMYK and 8-bit Lab colours into opaque RGB pixels. CMYK goes through integer
 * arithmetic, Lab through XYZ and the sRGB transfer curve.
 */
#include "readers/common/colour_models.h"

#include <algorithm>
#include <cmath>

namespace {

// v + round(k x (255 - v) / 255) - k with k the amount of black ink; the halves of the
// rounding never come up, as 255 is odd.
std::uint8_t LightAfterBlack(std::uint8_t value, int ink) {
    // Adding 255 before dividing by 510 rounds the quotient. Value 200 with ink 100 gives (11000 +
    // 255) / 510 = 22, so 200 + 22 - 100 = 122.
    const int rounded = (ink * (255 - value) * 2 + 255) / 510;
    return std::uint8_t(ClampToByte(value + rounded - ink));
}

double InverseLabCurve(double f) {
    const double cube = f * f * f;
    return cube > 0.008856 ? cube : (f - 16.0 / 116.0) / 7.787;
}

std::uint8_t SrgbByte(double linear) {
    const double c =
        linear <= 0.0031308 ? 12.92 * linear : 1.055 * std::pow(linear, 1.0 / 2.4) - 0.055;
    return std::uint8_t(std::clamp(std::lround(c * 255.0), 0L, 255L));
}

}  // namespace

TPixel CMYKToRGB(std::uint8_t cyan, std::uint8_t magenta, std::uint8_t yellow, std::uint8_t black) {
    const int ink = 255 - black;
    return PackARGB(LightAfterBlack(cyan, ink), LightAfterBlack(magenta, ink),
                    LightAfterBlack(yellow, ink), 255);
}

TPixel LabToRGB(std::uint8_t lightness, std::uint8_t a, std::uint8_t b) {
    // Lightness 255 with a and b at 128 gives fy = 1 and D65 white, which the matrix turns into
    // 255 on every channel.
    const double fy = (lightness / 2.55 + 16.0) / 116.0;
    const double fx = fy + (a - 128) / 500.0;
    const double fz = fy - (b - 128) / 200.0;
    const double x = InverseLabCurve(fx) * 0.95047;
    const double y = InverseLabCurve(fy);
    const double z = InverseLabCurve(fz) * 1.08883;
    return PackARGB(SrgbByte(3.2406 * x - 1.5372 * y - 0.4986 * z),
                    SrgbByte(-0.9689 * x + 1.8758 * y + 0.0415 * z),
                    SrgbByte(0.0557 * x - 0.2040 * y + 1.0570 * z), 255);
}
