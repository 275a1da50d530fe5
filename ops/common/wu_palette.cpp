#include "ops/common/wu_palette.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

// Six bits per channel: fine enough that smooth gradients still split into 256 distinct
// steps, small enough (65^3 cells) that building and summing the histogram stays cheap.
constexpr int kHistogramBits = 6;
constexpr int kSide = (1 << kHistogramBits) + 1;  // index 0 is a zero border for the sums

struct Moments {
    std::int64_t weight = 0;
    std::int64_t red = 0, green = 0, blue = 0;
    std::int64_t squares = 0;  // sum of red^2 + green^2 + blue^2

    Moments& operator+=(const Moments& o) {
        weight += o.weight, red += o.red, green += o.green, blue += o.blue;
        squares += o.squares;
        return *this;
    }
    Moments& operator-=(const Moments& o) {
        weight -= o.weight, red -= o.red, green -= o.green, blue -= o.blue;
        squares -= o.squares;
        return *this;
    }
    // Sum of squared colour components divided by the weight; splitting a box gains the
    // growth of this figure over its parts.
    double SpreadTerm() const {
        if (weight == 0) return 0.0;
        const double r = double(red), g = double(green), b = double(blue);
        return (r * r + g * g + b * b) / double(weight);
    }
    // The squared error of replacing every colour by the mean.
    double Variance() const { return double(squares) - SpreadTerm(); }
};

// Lower bounds are exclusive and upper bounds inclusive, in histogram indexes.
struct Box {
    int low[3];
    int high[3];

    int Cells() const { return (high[0] - low[0]) * (high[1] - low[1]) * (high[2] - low[2]); }
};

class CumulativeHistogram {
  public:
    explicit CumulativeHistogram(PixelView picture) : cells_(std::size_t(kSide) * kSide * kSide) {
        constexpr int shift = 8 - kHistogramBits;
        for (int y = 0; y < picture.height; ++y) {
            const TPixel* row = picture.Row(y);
            for (int x = 0; x < picture.width; ++x) {
                const int r = RedOf(row[x]), g = GreenOf(row[x]), b = BlueOf(row[x]);
                Moments& cell = At((r >> shift) + 1, (g >> shift) + 1, (b >> shift) + 1);
                ++cell.weight;
                cell.red += r, cell.green += g, cell.blue += b;
                cell.squares += r * r + g * g + b * b;
            }
        }
        // Running sums along each axis in turn turn every cell into the total of the box from
        // the origin to it.
        for (int r = 1; r < kSide; ++r)
            for (int g = 1; g < kSide; ++g)
                for (int b = 1; b < kSide; ++b) At(r, g, b) += At(r, g, b - 1);
        for (int r = 1; r < kSide; ++r)
            for (int g = 1; g < kSide; ++g)
                for (int b = 1; b < kSide; ++b) At(r, g, b) += At(r, g - 1, b);
        for (int r = 1; r < kSide; ++r)
            for (int g = 1; g < kSide; ++g)
                for (int b = 1; b < kSide; ++b) At(r, g, b) += At(r - 1, g, b);
    }

    // The moments of the pixels inside `box`, by inclusion and exclusion of eight corners.
    Moments Sum(const Box& box) const {
        Moments sum = At(box.high[0], box.high[1], box.high[2]);
        sum -= At(box.high[0], box.high[1], box.low[2]);
        sum -= At(box.high[0], box.low[1], box.high[2]);
        sum += At(box.high[0], box.low[1], box.low[2]);
        sum -= At(box.low[0], box.high[1], box.high[2]);
        sum += At(box.low[0], box.high[1], box.low[2]);
        sum += At(box.low[0], box.low[1], box.high[2]);
        sum -= At(box.low[0], box.low[1], box.low[2]);
        return sum;
    }

  private:
    Moments& At(int r, int g, int b) {
        return cells_[(std::size_t(r) * kSide + std::size_t(g)) * kSide + std::size_t(b)];
    }
    const Moments& At(int r, int g, int b) const {
        return cells_[(std::size_t(r) * kSide + std::size_t(g)) * kSide + std::size_t(b)];
    }

    std::vector<Moments> cells_;
};

// Splits `box` where the two parts' spread terms gain most over the whole; false when no cut
// leaves pixels on both sides.
bool SplitBox(const CumulativeHistogram& histogram, Box& box, Box& second) {
    const Moments whole = histogram.Sum(box);
    double bestGain = whole.SpreadTerm();
    int bestAxis = -1, bestCut = 0;
    for (int axis = 0; axis < 3; ++axis) {
        for (int cut = box.low[axis] + 1; cut < box.high[axis]; ++cut) {
            Box lower = box;
            lower.high[axis] = cut;
            const Moments lowerSum = histogram.Sum(lower);
            if (lowerSum.weight == 0) continue;
            Moments upperSum = whole;
            upperSum -= lowerSum;
            if (upperSum.weight == 0) break;  // further cuts leave the upper part empty too
            const double gain = lowerSum.SpreadTerm() + upperSum.SpreadTerm();
            if (gain > bestGain) {
                bestGain = gain;
                bestAxis = axis;
                bestCut = cut;
            }
        }
    }
    if (bestAxis < 0) return false;
    second = box;
    box.high[bestAxis] = bestCut;
    second.low[bestAxis] = bestCut;
    return true;
}

TPixel MeanColour(const Moments& m) {
    const auto mean = [&](std::int64_t sum) {
        return static_cast<std::uint8_t>((sum + m.weight / 2) / m.weight);
    };
    return PackARGB(mean(m.red), mean(m.green), mean(m.blue), 255);
}

}  // namespace

TPalette WuPalette(PixelView picture, int colours) {
    if (picture.PixelCount() == 0 || colours < 1) return {};
    const CumulativeHistogram histogram(picture);
    std::vector<Box> boxes = {Box{{0, 0, 0}, {kSide - 1, kSide - 1, kSide - 1}}};
    // A box of one cell cannot be split, so it no longer competes.
    const auto splitWorth = [&](const Box& box) {
        return box.Cells() > 1 ? histogram.Sum(box).Variance() : 0.0;
    };
    std::vector<double> worth = {splitWorth(boxes[0])};
    while (static_cast<int>(boxes.size()) < colours) {
        const auto widest = std::max_element(worth.begin(), worth.end()) - worth.begin();
        if (worth[widest] <= 0.0) break;
        Box second;
        if (!SplitBox(histogram, boxes[widest], second)) {
            worth[widest] = 0.0;
            continue;
        }
        worth[widest] = splitWorth(boxes[widest]);
        boxes.push_back(second);
        worth.push_back(splitWorth(second));
    }
    TPalette palette;
    palette.reserve(boxes.size());
    for (const Box& box : boxes) {
        const Moments sum = histogram.Sum(box);
        if (sum.weight > 0) palette.push_back(MeanColour(sum));
    }
    return palette;
}
