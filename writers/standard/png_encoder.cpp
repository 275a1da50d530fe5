#include "writers/standard/png_encoder.h"

#include <png.h>

#include <algorithm>
#include <stdexcept>
#include <unordered_map>

#include "writers/standard/png_layout.h"

namespace {

void AppendToVector(png_structp png, png_bytep data, png_size_t count) {
    auto* out = static_cast<std::vector<std::uint8_t>*>(png_get_io_ptr(png));
    out->insert(out->end(), data, data + count);
}
void FlushNothing(png_structp) {}
[[noreturn]] void JumpOnError(png_structp png, png_const_charp) {
    png_longjmp(png, 1);
}
void IgnoreWarning(png_structp, png_const_charp) {}

int LibpngColourType(PngColourType type) {
    switch (type) {
        case PngColourType::Gray:
            return PNG_COLOR_TYPE_GRAY;
        case PngColourType::GrayAlpha:
            return PNG_COLOR_TYPE_GRAY_ALPHA;
        case PngColourType::Palette:
            return PNG_COLOR_TYPE_PALETTE;
        case PngColourType::Rgb:
            return PNG_COLOR_TYPE_RGB;
        case PngColourType::RgbAlpha:
            break;
    }
    return PNG_COLOR_TYPE_RGB_ALPHA;
}

// Turns raster rows into the bytes of one PNG row in the chosen layout.
class RowPacker {
  public:
    explicit RowPacker(const PngLayout& layout, int width) : layout_(layout) {
        for (std::size_t i = 0; i < layout.palette.size(); ++i)
            index_.emplace(layout.palette[i], std::uint8_t(i));
        const int channels = layout.colourType == PngColourType::RgbAlpha    ? 4
                             : layout.colourType == PngColourType::Rgb       ? 3
                             : layout.colourType == PngColourType::GrayAlpha ? 2
                                                                             : 1;
        bytes_.resize((std::size_t(width) * channels * layout.bitDepth + 7) / 8);
    }

    png_bytep Pack(const TPixel* row, int width) {
        std::fill(bytes_.begin(), bytes_.end(), 0);
        std::uint8_t* out = bytes_.data();
        switch (layout_.colourType) {
            case PngColourType::Gray:
                for (int x = 0; x < width; ++x) PutSample(x, std::uint8_t(BlueOf(row[x])));
                break;
            case PngColourType::Palette:
                for (int x = 0; x < width; ++x) PutIndex(x, IndexOf(row[x]));
                break;
            case PngColourType::GrayAlpha:
                for (int x = 0; x < width; ++x) {
                    *out++ = BlueOf(row[x]);
                    *out++ = AlphaOf(row[x]);
                }
                break;
            case PngColourType::Rgb:
            case PngColourType::RgbAlpha: {
                const bool alpha = layout_.colourType == PngColourType::RgbAlpha;
                for (int x = 0; x < width; ++x) {
                    *out++ = RedOf(row[x]);
                    *out++ = GreenOf(row[x]);
                    *out++ = BlueOf(row[x]);
                    if (alpha) *out++ = AlphaOf(row[x]);
                }
                break;
            }
        }
        return bytes_.data();
    }

  private:
    // Gray levels below 8 bits are exact multiples of 255 / (2^depth - 1), so their top bits
    // are the sample.
    void PutSample(int x, std::uint8_t gray) { PutIndex(x, gray >> (8 - layout_.bitDepth)); }
    void PutIndex(int x, unsigned value) {
        const int depth = layout_.bitDepth;
        const std::size_t bit = std::size_t(x) * depth;
        bytes_[bit / 8] |= std::uint8_t(value << (8 - depth - bit % 8));
    }
    std::uint8_t IndexOf(TPixel p) {
        if (p != lastPixel_ || !haveLast_) {
            lastPixel_ = p;
            lastIndex_ = index_.at(p);
            haveLast_ = true;
        }
        return lastIndex_;
    }

    const PngLayout& layout_;
    std::unordered_map<TPixel, std::uint8_t> index_;
    std::vector<std::uint8_t> bytes_;
    TPixel lastPixel_ = 0;
    std::uint8_t lastIndex_ = 0;
    bool haveLast_ = false;
};

void WritePalette(png_structp png, png_infop info, const std::vector<TPixel>& palette) {
    std::vector<png_color> colours;
    std::vector<png_byte> alphas;
    for (TPixel p : palette) {
        colours.push_back({RedOf(p), GreenOf(p), BlueOf(p)});
        if (AlphaOf(p) != 255) alphas.push_back(AlphaOf(p));
    }
    png_set_PLTE(png, info, colours.data(), int(colours.size()));
    if (!alphas.empty()) png_set_tRNS(png, info, alphas.data(), int(alphas.size()), nullptr);
}

// Nothing local is read after a longjmp back here: the packer lives in the caller.
bool RunEncoder(png_structp png, png_infop info, const TQBitmap& image, const PngLayout& layout,
                RowPacker& packer, std::vector<std::uint8_t>& out) {
    if (setjmp(png_jmpbuf(png))) return false;
    png_set_write_fn(png, &out, AppendToVector, FlushNothing);
    png_set_IHDR(png, info, png_uint_32(image.Width()), png_uint_32(image.Height()),
                 layout.bitDepth, LibpngColourType(layout.colourType), PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    if (layout.colourType == PngColourType::Palette) WritePalette(png, info, layout.palette);
    png_set_compression_level(png, 6);
    png_write_info(png, info);
    for (int y = 0; y < image.Height(); ++y)
        png_write_row(png, packer.Pack(image.ScanLine(y), image.Width()));
    png_write_end(png, info);
    return true;
}

}  // namespace

std::vector<std::uint8_t> EncodePng(const TQBitmap& image) {
    if (image.Width() <= 0 || image.Height() <= 0)
        throw std::runtime_error("Cannot write an empty picture as PNG");
    const PngLayout layout = ChoosePngLayout(image);
    RowPacker packer(layout, image.Width());
    png_structp png =
        png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, JumpOnError, IgnoreWarning);
    if (!png) throw std::runtime_error("PNG encoder unavailable");
    png_infop info = png_create_info_struct(png);
    std::vector<std::uint8_t> out;
    const bool encoded = info && RunEncoder(png, info, image, layout, packer, out);
    png_destroy_write_struct(&png, info ? &info : nullptr);
    if (!encoded) throw std::runtime_error("PNG encoding failed");
    return out;
}
