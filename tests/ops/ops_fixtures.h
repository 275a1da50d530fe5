// Small pictures shared by the operation tests.
#pragma once

#include <cstdint>
#include <cstring>
#include <set>
#include <vector>

#include "core/bitmap32.h"
#include "core/qbitmap.h"

namespace ops_fixtures {

inline TQBitmap Uniform(int width, int height, TPixel colour) {
    TQBitmap picture(width, height);
    picture.Fill(colour);
    return picture;
}

inline TQBitmap CopyOf(const TQBitmap& source) {
    TQBitmap copy(source.Width(), source.Height());
    if (copy.PixelCount() > 0)
        std::memcpy(copy.Bits(), source.Bits(), copy.PixelCount() * sizeof(TPixel));
    return copy;
}

// Every channel, alpha included, drawn from a fixed sequence: colours and alphas of every kind,
// the same on every run.
inline TQBitmap NoisePicture(int width, int height, std::uint32_t seed = 1) {
    TQBitmap picture(width, height);
    std::uint32_t state = seed * 2654435761u + 12345u;
    for (std::size_t i = 0; i < picture.PixelCount(); ++i) {
        state = state * 1664525u + 1013904223u;
        picture.Bits()[i] = state ^ (state >> 13);
    }
    return picture;
}

// Smooth colour ramps with a fixed alpha, the kind of picture dithering is made for.
inline TQBitmap GradientPicture(int width, int height, std::uint8_t alpha = 255) {
    TQBitmap picture(width, height);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const int r = width > 1 ? x * 255 / (width - 1) : 128;
            const int g = height > 1 ? y * 255 / (height - 1) : 128;
            picture.SetPixel(
                x, y, PackARGB(std::uint8_t(r), std::uint8_t(g), std::uint8_t((r + g) / 2), alpha));
        }
    }
    return picture;
}

template <typename Picture>
std::set<TPixel> DistinctColours(const Picture& picture) {
    return std::set<TPixel>(picture.Bits(), picture.Bits() + picture.PixelCount());
}

inline std::set<TPixel> DistinctColours(const std::vector<TPixel>& colours) {
    return std::set<TPixel>(colours.begin(), colours.end());
}

}  // namespace ops_fixtures
