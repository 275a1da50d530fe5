// A slow, literal reading of the error-diffusion rules, used as the oracle for the fast
// operations: the kernels are typed in again from the rules (not taken from the code), the
// shares are computed in extended floating point and limited, then truncated.
#pragma once

#include <sstream>
#include <string>
#include <vector>

#include "core/qbitmap.h"

namespace diffusion_reference {

struct Tap {
    int dx, dy, weight;
};

struct Kernel {
    const char* name;
    int divisor;
    const char* taps;  // "dx,dy:weight ..."
    // Visited: left <= x <= w-1-right, top <= y <= h-1-bottom.
    int visitLeft, visitTop, visitRight, visitBottom;
    // No diffusion when x < guardLeft or x > w-1-guardRight or y > h-1-guardBottom.
    int guardLeft, guardRight, guardBottom;

    std::vector<Tap> Taps() const {
        std::vector<Tap> result;
        std::istringstream text(taps);
        std::string item;
        while (text >> item) {
            Tap tap{};
            char comma = 0, colon = 0;
            std::istringstream(item) >> tap.dx >> comma >> tap.dy >> colon >> tap.weight;
            result.push_back(tap);
        }
        return result;
    }
};

inline const Kernel kFloydSteinberg{
    "FloydSteinberg", 16, "1,0:7 -1,1:3 0,1:5 1,1:1", 1, 1, 1, 1, 1, 1, 1};
inline const Kernel kJarvis{"Jarvis",
                            48,
                            "1,0:7 2,0:5 -2,1:3 -1,1:5 0,1:7 1,1:5 2,1:3 -2,2:1 -1,2:3 0,2:5 "
                            "1,2:3 2,2:1",
                            0,
                            0,
                            0,
                            0,
                            2,
                            2,
                            2};
inline const Kernel kStucki{"Stucki",
                            42,
                            "1,0:8 2,0:4 -2,1:2 -1,1:4 0,1:8 1,1:4 2,1:2 -2,2:1 -1,2:2 0,2:4 "
                            "1,2:2 2,2:1",
                            0,
                            0,
                            0,
                            0,
                            2,
                            2,
                            2};

// The eleven binary kernels, in effect-menu order.
inline const std::vector<Kernel>& BinaryKernels() {
    static const std::vector<Kernel> kernels = {
        kFloydSteinberg,
        {"Burkes", 32, "1,0:8 2,0:4 -2,1:2 -1,1:4 0,1:8 1,1:4 2,1:2", 2, 1, 2, 1, 2, 2, 1},
        {"Fan", 16, "1,0:7 -2,1:1 -1,1:3 0,1:5", 2, 1, 2, 1, 2, 2, 1},
        kJarvis,
        kStucki,
        {"Atkinson", 8, "1,0:1 2,0:1 -1,1:1 0,1:1 1,1:1 0,2:1", 2, 1, 2, 1, 1, 2, 2},
        {"Sierra2", 16, "1,0:4 2,0:3 -2,1:1 -1,1:2 0,1:3 1,1:2 2,1:1", 2, 1, 2, 1, 2, 2, 1},
        {"Sierra2_4a", 4, "1,0:2 -1,1:1 0,1:1", 2, 1, 2, 1, 1, 1, 1},
        {"Sierra3", 32, "1,0:5 2,0:3 -2,1:2 -1,1:4 0,1:5 1,1:4 2,1:2 -1,2:2 0,2:3 1,2:2", 2, 1, 2,
         1, 2, 2, 2},
        {"ShiauFan4", 8, "1,0:4 -2,1:1 -1,1:1 0,1:2", 2, 1, 2, 1, 2, 1, 1},
        {"ShiauFan5", 16, "1,0:8 -3,1:1 -2,1:1 -1,1:2 0,1:4", 2, 1, 2, 1, 3, 1, 1},
    };
    return kernels;
}

inline int SaturatingAdd(int value, int error, int weight, int divisor) {
    const long double sum = (long double)value + (long double)(error * weight) / divisor;
    if (sum > 255) return 255;
    if (sum < 0) return 0;
    return static_cast<int>(sum);
}

// Working grays of a picture after ToGray.
inline std::vector<int> Grays(const TQBitmap& picture) {
    std::vector<int> grays;
    for (int y = 0; y < picture.Height(); ++y) {
        for (int x = 0; x < picture.Width(); ++x) {
            const TPixel p = picture.GetPixel(x, y);
            grays.push_back((RedOf(p) + GreenOf(p) + BlueOf(p)) / 3);
        }
    }
    return grays;
}

// Visits the area and applies `quantize` (gray -> level) with the kernel's diffusion.
template <typename Quantize>
void Diffuse(std::vector<int>& grays, int width, int height, const Kernel& kernel, int visitLeft,
             int visitTop, int visitRight, int visitBottom, Quantize quantize) {
    const std::vector<Tap> taps = kernel.Taps();
    for (int y = visitTop; y <= height - 1 - visitBottom; ++y) {
        for (int x = visitLeft; x <= width - 1 - visitRight; ++x) {
            const int gray = grays[std::size_t(y) * width + x];
            const int level = quantize(gray);
            grays[std::size_t(y) * width + x] = level;
            const int error = gray - level;
            if (x < kernel.guardLeft || y > height - 1 - kernel.guardBottom ||
                x > width - 1 - kernel.guardRight)
                continue;
            for (const Tap& tap : taps) {
                int& target = grays[std::size_t(y + tap.dy) * width + (x + tap.dx)];
                target = SaturatingAdd(target, error, tap.weight, kernel.divisor);
            }
        }
    }
}

inline TQBitmap WithGrays(const TQBitmap& picture, const std::vector<int>& grays) {
    TQBitmap result(picture.Width(), picture.Height());
    for (int y = 0; y < picture.Height(); ++y) {
        for (int x = 0; x < picture.Width(); ++x) {
            const TPixel p = picture.GetPixel(x, y);
            const auto g = static_cast<std::uint8_t>(grays[std::size_t(y) * picture.Width() + x]);
            result.SetPixel(x, y, PackARGB(g, g, g, AlphaOf(p)));
        }
    }
    return result;
}

// Binary diffusion; the pixels outside the visited area are thresholded at the end with the
// error they received.
inline TQBitmap Binary(const TQBitmap& picture, const Kernel& kernel) {
    const int width = picture.Width(), height = picture.Height();
    std::vector<int> grays = Grays(picture);
    const auto threshold = [](int gray) { return gray >= 128 ? 255 : 0; };
    Diffuse(grays, width, height, kernel, kernel.visitLeft, kernel.visitTop, kernel.visitRight,
            kernel.visitBottom, threshold);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const bool visited = x >= kernel.visitLeft && x <= width - 1 - kernel.visitRight &&
                                 y >= kernel.visitTop && y <= height - 1 - kernel.visitBottom;
            int& gray = grays[std::size_t(y) * width + x];
            if (!visited) gray = threshold(gray);
        }
    }
    return WithGrays(picture, grays);
}

// Gray levels: every pixel visited, rounded down to a multiple of 256 div levels.
inline TQBitmap GrayLevels(const TQBitmap& picture, const Kernel& kernel, int levels) {
    std::vector<int> grays = Grays(picture);
    const int step = 256 / levels;
    Diffuse(grays, picture.Width(), picture.Height(), kernel, 0, 0, 0, 0,
            [step](int gray) { return step * (gray / step); });
    return WithGrays(picture, grays);
}

}  // namespace diffusion_reference
