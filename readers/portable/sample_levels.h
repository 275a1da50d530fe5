// Samples of any maximum value (1 to 65535) as 8-bit levels: a sample v becomes
// floor(255 v / maximum), and a sample above the maximum, which a damaged file may hold, is 255.
#pragma once

#include <cstdint>
#include <vector>

namespace portable {

constexpr unsigned kLargestMaxValue = 65535;

class SampleLevels {
  public:
    explicit SampleLevels(unsigned maxValue) : levels_(maxValue + 1) {
        for (unsigned v = 0; v <= maxValue; ++v)
            levels_[v] = std::uint8_t(std::uint64_t(v) * 255 / maxValue);
    }

    std::uint8_t operator()(unsigned sample) const {
        return sample < levels_.size() ? levels_[sample] : 255;
    }

  private:
    std::vector<std::uint8_t> levels_;
};

// Samples above 255 take two bytes.
constexpr int SampleBytes(unsigned maxValue) {
    return maxValue > 255 ? 2 : 1;
}

}  // namespace portable
