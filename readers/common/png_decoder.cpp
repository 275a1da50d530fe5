#include "readers/common/png_decoder.h"

#include <png.h>

#include <bit>
#include <cstring>
#include <new>
#include <vector>

#include "core/pixel_buffer.h"

namespace {

struct MemorySource {
    const std::uint8_t* data;
    std::size_t size;
    std::size_t position;
};

void ReadFromMemory(png_structp png, png_bytep out, png_size_t count) {
    auto* source = static_cast<MemorySource*>(png_get_io_ptr(png));
    if (count > source->size - source->position) png_error(png, "truncated");
    std::memcpy(out, source->data + source->position, count);
    source->position += count;
}

void IgnoreWarning(png_structp, png_const_charp) {}
[[noreturn]] void JumpOnError(png_structp png, png_const_charp) {
    png_longjmp(png, 1);
}

// Deflate cannot expand data more than about 1032:1; a header asking for more pixels than the
// file could describe is refused before anything is allocated.
bool PlausibleSize(png_uint_32 width, png_uint_32 height, int channels, int depth,
                   std::size_t fileSize) {
    const double rowBytes = 1.0 + (double(width) * channels * depth + 7) / 8;
    return rowBytes * height <= double(fileSize) * 1100.0 + 65536.0;
}

// Runs libpng with every transform that leads to 8-bit blue, green, red, alpha rows. Locals of
// this function are not read after a longjmp back to it.
bool RunDecoder(png_structp png, png_infop info, MemorySource& source, TQBitmap& image,
                std::vector<png_bytep>& rows) {
    if (setjmp(png_jmpbuf(png))) return false;
    png_set_read_fn(png, &source, ReadFromMemory);
    png_set_chunk_malloc_max(png, 16 * 1024 * 1024);
    png_read_info(png, info);

    png_uint_32 width = 0, height = 0;
    int depth = 0, colourType = 0, interlace = 0;
    png_get_IHDR(png, info, &width, &height, &depth, &colourType, &interlace, nullptr, nullptr);
    if (!RasterFits(width, height) ||
        !PlausibleSize(width, height, png_get_channels(png, info), depth, source.size))
        return false;

    png_set_expand(png);  // palette to RGB, low-depth gray to 8 bits, tRNS to alpha
    png_set_scale_16(png);
    png_set_gray_to_rgb(png);
    if (std::endian::native == std::endian::little) {
        png_set_bgr(png);
        png_set_filler(png, 0xFF, PNG_FILLER_AFTER);
    } else {
        png_set_swap_alpha(png);
        png_set_filler(png, 0xFF, PNG_FILLER_BEFORE);
    }
    png_set_interlace_handling(png);
    png_read_update_info(png, info);
    if (png_get_rowbytes(png, info) != std::size_t(width) * 4) return false;

    image.SetSize(int(width), int(height));
    rows.resize(height);
    for (png_uint_32 y = 0; y < height; ++y)
        rows[y] = reinterpret_cast<png_bytep>(image.ScanLine(int(y)));
    png_read_image(png, rows.data());
    return true;
}

}  // namespace

bool DecodePng(const std::uint8_t* data, std::size_t size, TQBitmap& image) {
    if (data == nullptr || size < 8 || png_sig_cmp(data, 0, 8) != 0) return false;
    png_structp png =
        png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, JumpOnError, IgnoreWarning);
    if (!png) return false;
    png_infop info = png_create_info_struct(png);
    MemorySource source{data, size, 0};
    std::vector<png_bytep> rows;
    bool decoded = false;
    try {
        decoded = info && RunDecoder(png, info, source, image, rows);
    } catch (const std::bad_alloc&) {
        decoded = false;
    }
    png_destroy_read_struct(&png, info ? &info : nullptr, nullptr);
    return decoded;
}
