/*
 * Encodes a raster to PNG bytes in memory with libpng. Writes append to a vector, and a libpng
 * error jumps back so that RunEncoder returns false. EncodePng frees libpng's structures before
 * turning a failure into an exception. RGB is used when every alpha is 255, RGBA otherwise.
 */
#include "writers/png_encoder.h"

#include <png.h>

#include <algorithm>
#include <bit>
#include <stdexcept>

namespace {

void AppendToVector(png_structp png, png_bytep data, png_size_t count) {
    auto* out = static_cast<std::vector<std::uint8_t>*>(png_get_io_ptr(png));
    out->insert(out->end(), data, data + count);
}
void FlushNothing(png_structp) {}
// libpng needs its error handler not to return; the jump lands at the setjmp in RunEncoder, which
// then returns false.
[[noreturn]] void JumpOnError(png_structp png, png_const_charp) {
    png_longjmp(png, 1);
}
void IgnoreWarning(png_structp, png_const_charp) {}

bool AllOpaque(const TQBitmap& image) {
    return std::all_of(image.Bits(), image.Bits() + image.PixelCount(),
                       [](TPixel p) { return AlphaOf(p) == 255; });
}

// Nothing local is read after a longjmp back here.
bool RunEncoder(png_structp png, png_infop info, const TQBitmap& image,
                std::vector<std::uint8_t>& out) {
    // setjmp returns nonzero only when an error has jumped back here.
    if (setjmp(png_jmpbuf(png))) return false;
    png_set_write_fn(png, &out, AppendToVector, FlushNothing);
    const bool opaque = AllOpaque(image);
    png_set_IHDR(png, info, png_uint_32(image.Width()), png_uint_32(image.Height()), 8,
                 opaque ? PNG_COLOR_TYPE_RGB : PNG_COLOR_TYPE_RGB_ALPHA, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_set_compression_level(png, 6);
    png_write_info(png, info);
    // The raster's pixels are blue, green, red, alpha bytes on little-endian machines.
    if (std::endian::native == std::endian::little) {
        // With the input declared as BGR, libpng reorders the raster's bytes; for RGB output the
        // filler call drops the fourth byte of each pixel.
        png_set_bgr(png);
        if (opaque) png_set_filler(png, 0, PNG_FILLER_AFTER);
    } else {
        // png_set_swap_alpha declares alpha first in each input pixel; for RGB output the filler
        // before the colour bytes is dropped instead.
        png_set_swap_alpha(png);
        if (opaque) png_set_filler(png, 0, PNG_FILLER_BEFORE);
    }
    for (int y = 0; y < image.Height(); ++y)
        png_write_row(png, reinterpret_cast<png_const_bytep>(image.ScanLine(y)));
    png_write_end(png, info);
    return true;
}

}  // namespace

std::vector<std::uint8_t> EncodePng(const TQBitmap& image) {
    if (image.Width() <= 0 || image.Height() <= 0)
        throw std::runtime_error("Cannot write an empty picture as PNG");
    png_structp png =
        png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, JumpOnError, IgnoreWarning);
    if (!png) throw std::runtime_error("PNG encoder unavailable");
    png_infop info = png_create_info_struct(png);
    std::vector<std::uint8_t> out;
    const bool encoded = info && RunEncoder(png, info, image, out);
    // Runs on success and failure alike; info is passed only when it was created.
    png_destroy_write_struct(&png, info ? &info : nullptr);
    if (!encoded) throw std::runtime_error("PNG encoding failed");
    return out;
}
