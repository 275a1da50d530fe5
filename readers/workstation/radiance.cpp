#include "readers/workstation/radiance.h"

#include <algorithm>
#include <cmath>
#include <span>
#include <string>
#include <vector>

#include "readers/common/raster_limits.h"

namespace {

using Bytes = std::span<const std::uint8_t>;

// Header lines longer than this are not a Radiance header.
constexpr std::size_t kLongestLine = 4096;
constexpr int kChannels = 4;

// The line at `at` (without its end) and `at` moved past it; false when no line end comes.
bool NextLine(Bytes bytes, std::size_t& at, std::string& line) {
    line.clear();
    while (at < bytes.size() && bytes[at] != '\n') {
        if (line.size() >= kLongestLine) return false;
        line.push_back(char(bytes[at++]));
    }
    if (at >= bytes.size()) return false;
    ++at;
    return true;
}

// "-Y height +X width": the signs and the Y are read as spaces, the number before the X is
// the height and the one after it the width.
bool ParseResolution(std::string line, std::int64_t& width, std::int64_t& height) {
    for (char& c : line)
        if (c == '-' || c == '+' || c == 'Y') c = ' ';
    const std::size_t x = line.find('X');
    if (x == std::string::npos) return false;
    auto number = [](std::string_view text, std::int64_t& value) {
        std::size_t i = 0, digits = 0;
        while (i < text.size() && text[i] == ' ') ++i;
        value = 0;
        for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i, ++digits)
            value = std::min<std::int64_t>(value * 10 + (text[i] - '0'), 1'000'000'000);
        while (i < text.size() && (text[i] == ' ' || text[i] == '\r')) ++i;
        return digits > 0 && i == text.size();
    };
    const std::string_view view = line;
    return number(view.substr(0, x), height) && number(view.substr(x + 1), width);
}

// One scanline of `width` RGBE quadruples into `scanline`; `at` moves past it. A packed
// scanline starts 2, 2 and the width as a big-endian number; its four channels follow one
// after another, each as runs (a count above 128, then the byte repeated count - 128 times)
// and copies (a count of 1 to 128, then the bytes). Returns how many pixels arrived whole:
// fewer than `width` when the data ends or is damaged inside the scanline.
int ReadScanline(Bytes bytes, std::size_t& at, int width, std::vector<std::uint8_t>& scanline) {
    const std::size_t size = bytes.size();
    if (at >= size) return 0;
    const bool packed = width >= 8 && width < 0x8000 && at + 4 <= size && bytes[at] == 2 &&
                        bytes[at + 1] == 2 && (bytes[at + 2] << 8 | bytes[at + 3]) == width;
    if (!packed) {
        const std::size_t count = std::min(std::size_t(width) * kChannels, size - at);
        std::copy_n(bytes.begin() + std::ptrdiff_t(at), count, scanline.begin());
        at += count;
        return int(count / kChannels);
    }
    at += 4;
    int complete = width;  // the pixels every channel so far has reached
    for (int channel = 0; channel < kChannels; ++channel) {
        int x = 0;
        while (x < width && at < size) {
            int count = bytes[at++];
            if (count > 128) {
                if (at >= size) break;
                const std::uint8_t value = bytes[at++];
                for (count -= 128; count > 0 && x < width; --count, ++x)
                    scanline[std::size_t(x) * kChannels + channel] = value;
            } else {
                // A count of 0, or one that runs past the row, means damaged data.
                if (count == 0 || count > width - x) break;
                for (; count > 0 && at < size; --count, ++x)
                    scanline[std::size_t(x) * kChannels + channel] = bytes[at++];
            }
        }
        complete = std::min(complete, x);
    }
    return complete;
}

// 255 x 2^(exponent - 136) for every exponent.
std::vector<double> ExponentScales() {
    std::vector<double> scales(256);
    for (int e = 0; e < 256; ++e) scales[std::size_t(e)] = std::ldexp(255.0, e - 136);
    return scales;
}

// The fraction is dropped, as ImageMagick drops it.
std::uint8_t Level(std::uint8_t value, double scale) {
    const double level = value * scale;
    return level >= 255.0 ? 255 : std::uint8_t(level);
}

}  // namespace

ReadResult ReadRadiance(const std::string&, TQFile& file, TQBitmap& image) {
    static const std::vector<double> scales = ExponentScales();
    const Bytes bytes = file.Bytes();
    std::size_t at = 0;
    std::string line;
    // Header lines up to the first blank one, then the resolution line.
    do {
        if (!NextLine(bytes, at, line)) return kReadCannotOpen;
    } while (!line.empty() && line != "\r");
    if (!NextLine(bytes, at, line)) return kReadCannotOpen;
    std::int64_t width = 0, height = 0;
    if (!ParseResolution(line, width, height) || width == 0 || height == 0) return kReadCannotOpen;
    if (width > kMaxHeaderDimension || height > kMaxHeaderDimension) return kReadTooBig;
    // A packed scanline of one flat colour takes 8 bytes for every 127 pixels.
    if (!RasterDescribable(width, height, std::int64_t(bytes.size()), 64)) return kReadCannotOpen;

    image.SetSize(int(width), int(height));
    std::vector<std::uint8_t> scanline(std::size_t(width) * kChannels);
    for (int y = 0; y < height; ++y) {
        const int count = ReadScanline(bytes, at, int(width), scanline);
        TPixel* row = image.ScanLine(y);
        for (int x = 0; x < count; ++x) {
            const std::uint8_t* p = scanline.data() + std::size_t(x) * kChannels;
            const double scale = scales[p[3]];
            row[x] = PackARGB(Level(p[0], scale), Level(p[1], scale), Level(p[2], scale), 255);
        }
        if (count < width) break;
    }
    return kReadOk;
}
