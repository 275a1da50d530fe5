#include "readers/atari_st/tiny.h"

#include <algorithm>
#include <array>

#include "readers/atari_st/palette.h"
#include "readers/atari_st/planes.h"
#include "readers/common/byte_fields.h"

namespace {

constexpr std::size_t kScreenWords = 16000;
constexpr std::size_t kColumnWords = 200;     // a column of words, top to bottom
constexpr std::size_t kColumnsPerPlane = 20;  // the 16-pixel groups of a low-resolution row
constexpr std::size_t kPlanes = 4;
constexpr std::size_t kWordsPerRow = 80;  // of the 200 rows of 160 bytes

constexpr std::uint8_t kHighResolution = 2;
constexpr std::uint8_t kHighResolutionCycling = 5;  // with colour-cycling data
constexpr std::size_t kCyclingBytes = 4;
constexpr int kPaletteWords = 16;

// Places words on the screen in Tiny's order until it is full: the k-th word goes to screen
// word (k mod 200) x 80 + ((k div 200) mod 20) x 4 + k div 4000, that is down a column of 200
// words, then to the next of the 20 columns of a plane, then to the next plane. The place is
// stepped along rather than worked out anew for each word.
class TinyScreen {
  public:
    explicit TinyScreen(std::span<std::uint8_t> screen) : screen_(screen) {}

    bool Full() const { return plane_ >= kPlanes; }

    void Put(std::uint8_t high, std::uint8_t low) {
        if (Full()) return;
        const std::size_t at = 2 * (row_ * kWordsPerRow + column_ * kPlanes + plane_);
        screen_[at] = high;
        screen_[at + 1] = low;
        if (++row_ < kColumnWords) return;
        row_ = 0;
        if (++column_ < kColumnsPerPlane) return;
        column_ = 0;
        ++plane_;
    }

  private:
    std::span<std::uint8_t> screen_;
    std::size_t row_ = 0, column_ = 0, plane_ = 0;
};

}  // namespace

void UnpackTiny(std::span<const std::uint8_t> controls, std::span<const std::uint8_t> data,
                std::span<std::uint8_t, 2 * kScreenWords> screen) {
    TinyScreen out(screen);
    std::size_t control = 0, word = 0;
    const std::size_t dataWords = data.size() / 2;
    // Copies up to `count` data words, or repeats the next one `count` times.
    const auto copy = [&](std::size_t count) {
        for (; count > 0 && word < dataWords && !out.Full(); --count, ++word)
            out.Put(data[2 * word], data[2 * word + 1]);
    };
    const auto repeat = [&](std::size_t count) {
        if (word >= dataWords) return;
        const std::uint8_t high = data[2 * word], low = data[2 * word + 1];
        ++word;
        for (; count > 0 && !out.Full(); --count) out.Put(high, low);
    };
    while (control < controls.size() && word < dataWords && !out.Full()) {
        const int x = std::int8_t(controls[control++]);
        if (x < 0) {
            copy(std::size_t(-x));
        } else if (x <= 1) {
            if (controls.size() - control < 2) break;
            const std::size_t count = WordBEAt(controls, control);
            control += 2;
            if (x == 0)
                repeat(count);
            else
                copy(count);
        } else {
            repeat(std::size_t(x));
        }
    }
}

ReadResult ReadStTiny(const std::string&, TQFile& file, TQBitmap& image) {
    constexpr int kWidth = 640, kHeight = 400;
    const std::span<const std::uint8_t> bytes = file.Bytes();
    const std::uint8_t resolution = ByteAt(bytes, 0);
    if (resolution != kHighResolution && resolution != kHighResolutionCycling)
        return kReadCannotOpen;
    const std::size_t palette = resolution == kHighResolutionCycling ? 1 + kCyclingBytes : 1;
    const std::size_t counts = palette + 2 * kPaletteWords;
    const std::size_t controlCount = WordBEAt(bytes, counts);
    const std::size_t dataCount = WordBEAt(bytes, counts + 2);
    // Streams that claim more than the file holds end with it.
    const auto section = [](std::span<const std::uint8_t> from, std::size_t count) {
        return from.first(std::min(count, from.size()));
    };
    const std::size_t streams = counts + 4;
    const auto controls = section(BytesFrom(bytes, streams), controlCount);
    const auto data = section(BytesFrom(bytes, streams + controlCount), 2 * dataCount);
    std::array<std::uint8_t, 2 * kScreenWords> screen{};
    UnpackTiny(controls, data, screen);
    DrawStLinePlanes(screen, kWidth, kHeight, 1,
                     ReadStPalette(bytes, palette, kPaletteWords, StLevel::kRounded), image);
    return kReadOk;
}
