#include "core/gaussian_blur.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <utility>
#include <vector>

#include "core/parallel_rows.h"

namespace {

// A pixel while it is blurred is four whole numbers: its colour weight W = 128 * alpha + 1, then
// red, green and blue each times W. The weight makes colour follow alpha; its + 1 keeps the
// colours of fully transparent areas, which would otherwise all come out black. Blurring is
// linear, so the blurred W still holds the blurred alpha and divides the colours back out at
// the end.
//
// Whole numbers keep the running sums exact over rows of any length. The largest value is
// 255 * 32641; a box of up to 199 of them (the radius limit) stays below 2^31.
constexpr int kChannels = 4;
constexpr int kWeightPerAlpha = 128;

// Each pass rounds its result to a whole number: a step of 1 in W * colour is at most 1/129 of
// a level for any visible pixel.
using Sample = std::int32_t;

void ToSamples(const TPixel* pixels, int width, Sample* __restrict out) {
    for (int x = 0; x < width; ++x) {
        const TPixel p = pixels[x];
        const Sample weight = Sample(p >> 24) * kWeightPerAlpha + 1;
        out[kChannels * x] = weight;
        out[kChannels * x + 1] = weight * Sample((p >> 16) & 0xFF);
        out[kChannels * x + 2] = weight * Sample((p >> 8) & 0xFF);
        out[kChannels * x + 3] = weight * Sample(p & 0xFF);
    }
}

void ToPixels(const Sample* samples, int width, TPixel* out) {
    for (int x = 0; x < width; ++x) {
        const Sample* s = samples + kChannels * x;
        const float weight = float(std::max(s[0], 1));
        const float inverse = 1.0f / weight;
        const auto channel = [](float value) {
            return TPixel(std::clamp(value + 0.5f, 0.0f, 255.0f));
        };
        out[x] = channel((weight - 1.0f) / kWeightPerAlpha) << 24 |
                 channel(float(s[1]) * inverse) << 16 | channel(float(s[2]) * inverse) << 8 |
                 channel(float(s[3]) * inverse);
    }
}

// What a box pass computes from the sum over offsets -radius .. radius and the two samples just
// beyond: (sum + end * (before + after)) / (2 * radius + 1 + 2 * end), rounded.
struct BoxWeights {
    float end, scale;

    explicit BoxWeights(const BlurBox& box)
        : end(float(box.end)), scale(float(1.0 / (2 * box.radius + 1 + 2 * box.end))) {}

    Sample operator()(Sample sum, Sample before, Sample after) const {
        return Sample((float(sum) + end * float(before + after)) * scale + 0.5f);
    }
    // The same for the four channels of one pixel.
    void Group(const Sample* __restrict sum, const Sample* __restrict before,
               const Sample* __restrict after, Sample* __restrict out) const {
        for (int c = 0; c < kChannels; ++c) out[c] = (*this)(sum[c], before[c], after[c]);
    }
};

// sum += row, and sum += entering - leaving, for the four channels of one pixel.
inline void AddGroup(Sample* __restrict sum, const Sample* __restrict row) {
    for (int c = 0; c < kChannels; ++c) sum[c] += row[c];
}
inline void MoveGroup(Sample* __restrict sum, const Sample* __restrict entering,
                      const Sample* __restrict leaving) {
    for (int c = 0; c < kChannels; ++c) sum[c] += entering[c] - leaving[c];
}

// One box pass across a row of samples. Both rows carry `pad` = radius + 1 repeated edge
// pixels on each side, so the pass reads no further than its padding; it pads its output the
// same way. Each pixel's four channels are one group of four, worked on together.
void BoxAcross(const Sample* __restrict in, Sample* __restrict out, int width, const BlurBox& box) {
    const int r = box.radius, pad = r + 1;
    const BoxWeights weights(box);
    Sample sum[kChannels] = {};
    for (int j = -r; j <= r; ++j) AddGroup(sum, in + kChannels * (pad + j));
    for (int x = 0; x < width; ++x) {
        const Sample* centre = in + kChannels * (pad + x);
        const Sample* before = centre - kChannels * (r + 1);
        const Sample* after = centre + kChannels * (r + 1);
        Sample* target = out + kChannels * (pad + x);
        // Entering the window: the sample at offset radius; leaving it: the one before.
        if (x > 0) MoveGroup(sum, centre + kChannels * r, before);
        weights.Group(sum, before, after, target);
    }
    for (int x = 0; x < pad; ++x) {
        std::copy_n(out + kChannels * pad, kChannels, out + kChannels * x);
        std::copy_n(out + kChannels * (pad + width - 1), kChannels,
                    out + kChannels * (pad + width + x));
    }
}

// The rows of one stage of the blur, made in order on demand and kept in a ring as long as the
// next stage may still ask for them.
class RowStage {
  public:
    RowStage(int width, int firstRow, int ringRows)
        : length_(std::size_t(width) * kChannels),
          next_(firstRow),
          ringRows_(ringRows),
          ring_(std::size_t(ringRows) * length_) {}
    virtual ~RowStage() = default;

    // Row y of this stage; y is never more than ringRows - 1 behind the newest row asked for.
    const Sample* Row(int y) {
        while (next_ <= y) {
            Make(next_, Slot(next_));
            ++next_;
        }
        return Slot(y);
    }

  protected:
    virtual void Make(int y, Sample* out) = 0;
    std::size_t length_;  // samples in a row

  private:
    Sample* Slot(int y) { return ring_.data() + std::size_t(y % ringRows_) * length_; }

    int next_;
    int ringRows_;
    std::vector<Sample> ring_;
};

// Source rows blurred across by three passes.
class AcrossStage : public RowStage {
  public:
    AcrossStage(const TBitmap32& source, const BlurBox& box, int firstRow, int ringRows)
        : RowStage(source.Width(), firstRow, ringRows),
          source_(source),
          box_(box),
          paddedLength_(std::size_t(source.Width() + 2 * (box.radius + 1)) * kChannels),
          padded_(2 * paddedLength_) {}

  protected:
    void Make(int y, Sample* out) override {
        const int width = source_.Width(), pad = box_.radius + 1;
        Sample* a = padded_.data();
        Sample* b = a + paddedLength_;
        ToSamples(source_.ScanLine(y), width, a + kChannels * pad);
        for (int x = 0; x < pad; ++x) {
            std::copy_n(a + kChannels * pad, kChannels, a + kChannels * x);
            std::copy_n(a + kChannels * (pad + width - 1), kChannels,
                        a + kChannels * (pad + width + x));
        }
        BoxAcross(a, b, width, box_);
        BoxAcross(b, a, width, box_);
        BoxAcross(a, b, width, box_);
        std::copy_n(b + kChannels * pad, length_, out);
    }

  private:
    const TBitmap32& source_;
    BlurBox box_;
    std::size_t paddedLength_;
    std::vector<Sample> padded_;
};

// One box pass down over the rows of the stage before; rows beyond the picture repeat its first
// and last row. The column sums move down one row at a time from the first row made.
class DownStage : public RowStage {
  public:
    DownStage(RowStage& input, const BlurBox& box, int height, int width, int firstRow,
              int ringRows)
        : RowStage(width, firstRow, ringRows),
          input_(input),
          box_(box),
          weights_(box),
          height_(height),
          first_(firstRow),
          sums_(length_) {}

    // Rows an input stage must keep for a down pass with this box.
    static int InputRows(const BlurBox& box) { return 2 * box.radius + 3; }

  protected:
    // The loops go by groups of four samples (one pixel), which the compiler turns into vector
    // code; a loop over the whole row it would leave one sample at a time.
    void Make(int y, Sample* __restrict out) override {
        const int r = box_.radius;
        const Sample* __restrict after = input_.Row(Clamp(y + r + 1));
        const Sample* __restrict before = input_.Row(Clamp(y - r - 1));
        Sample* __restrict sums = sums_.data();
        if (y == first_) {
            std::fill(sums_.begin(), sums_.end(), 0);
            for (int j = -r; j <= r; ++j) {
                const Sample* __restrict row = input_.Row(Clamp(y + j));
                for (std::size_t i = 0; i < length_; i += kChannels) AddGroup(sums + i, row + i);
            }
        } else {
            const Sample* __restrict entering = input_.Row(Clamp(y + r));
            for (std::size_t i = 0; i < length_; i += kChannels)
                MoveGroup(sums + i, entering + i, before + i);
        }
        for (std::size_t i = 0; i < length_; i += kChannels)
            weights_.Group(sums + i, before + i, after + i, out + i);
    }

  private:
    int Clamp(int y) const { return std::clamp(y, 0, height_ - 1); }

    RowStage& input_;
    BlurBox box_;
    BoxWeights weights_;
    int height_;
    int first_;
    std::vector<Sample> sums_;
};

// Blurs rows [first, last) of `source` into `output`. Each stage starts far enough above the
// band for the stages after it, so a band needs nothing from the other bands.
void BlurBand(const TBitmap32& source, TBitmap32& output, const BlurBox& box, int first, int last) {
    const int width = source.Width(), height = source.Height();
    const int reach = box.radius + 1;
    // A ring never needs more rows than the picture has: rows beyond it repeat the edge rows.
    const int rows = std::min(DownStage::InputRows(box), height);
    AcrossStage across(source, box, std::max(0, first - 3 * reach), rows);
    DownStage down1(across, box, height, width, std::max(0, first - 2 * reach), rows);
    DownStage down2(down1, box, height, width, std::max(0, first - reach), rows);
    DownStage down3(down2, box, height, width, first, 1);
    for (int y = first; y < last; ++y) ToPixels(down3.Row(y), width, output.ScanLine(y));
}

}  // namespace

double BlurBox::Variance() const {
    const double r = radius;
    return (r * (r + 1) * (2 * r + 1) / 3 + 2 * end * (r + 1) * (r + 1)) / (2 * r + 1 + 2 * end);
}

BlurBox BoxForGaussian(double sigma) {
    // Three passes add their variances. The whole-pixel box of radius r has variance
    // r (r + 1) / 3: take the largest such box within the share, then the end weight that makes
    // up the rest.
    const double share = sigma * sigma / 3;
    BlurBox box;
    box.radius = std::max(0, int(std::floor((std::sqrt(12 * share + 1) - 1) / 2)));
    while (box.radius > 0 && box.radius * (box.radius + 1) / 3.0 > share) --box.radius;
    while ((box.radius + 1) * (box.radius + 2) / 3.0 <= share) ++box.radius;
    const double r = box.radius;
    box.end = (2 * r + 1) * (r * (r + 1) / 3 - share) / (2 * (share - (r + 1) * (r + 1)));
    return box;
}

void GaussianBlur(TBitmap32& bitmap, double radius) {
    if (!(radius >= 1) || bitmap.Empty()) return;
    const BlurBox box = BoxForGaussian(std::min(radius, kMaxBlurRadius) / 2);
    const TBitmap32& source = bitmap;
    TBitmap32 output(bitmap.Width(), bitmap.Height());
    ForRowBands(bitmap.Height(), std::int64_t(bitmap.PixelCount()) * 8,
                [&](int first, int last) { BlurBand(source, output, box, first, last); });
    bitmap = std::move(output);
}
