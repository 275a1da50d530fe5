#include "readers/common/jpeg_decoder.h"

// clang-format off
#include <cstdio>
#include <jpeglib.h>
// clang-format on

#include <bit>
#include <csetjmp>
#include <new>
#include <vector>

#include "core/pixel_buffer.h"
#include "readers/common/colour_models.h"

namespace {

// libjpeg reports fatal errors through error_exit, which must not return: we jump back to the
// decoder's entry and give up.
struct ErrorManager {
    jpeg_error_mgr base;
    std::jmp_buf jump;
};

[[noreturn]] void JumpOnError(j_common_ptr info) {
    std::longjmp(reinterpret_cast<ErrorManager*>(info->err)->jump, 1);
}
void IgnoreMessage(j_common_ptr, int) {}

// A progressive file may hold thousands of tiny scans, each re-walking every coefficient;
// real encoders write a dozen at most.
constexpr int kMaxScans = 500;
void LimitScans(j_common_ptr common) {
    auto* info = reinterpret_cast<j_decompress_ptr>(common);
    if (info->is_decompressor && info->input_scan_number > kMaxScans) JumpOnError(common);
}

// Output straight into the raster's byte order: blue, green, red, alpha on little-endian.
constexpr J_COLOR_SPACE kRasterOrder =
    std::endian::native == std::endian::little ? JCS_EXT_BGRA : JCS_EXT_ARGB;

// CMYK rows come out four bytes per pixel; files from Adobe applications store the inks
// inverted (255 means no ink).
void ConvertCmykRow(const std::uint8_t* cmyk, TPixel* row, int width, bool inverted) {
    for (int x = 0; x < width; ++x, cmyk += 4) {
        int c = cmyk[0], m = cmyk[1], y = cmyk[2], k = cmyk[3];
        if (!inverted) c = 255 - c, m = 255 - m, y = 255 - y, k = 255 - k;
        row[x] = CMYKToRGB(std::uint8_t(c), std::uint8_t(m), std::uint8_t(y), std::uint8_t(k));
    }
}

// Everything this function changes lives outside it (in `info`, `image`, `cmykRow`), so a
// longjmp back to its setjmp leaves nothing indeterminate that is read afterwards.
bool RunDecoder(jpeg_decompress_struct& info, ErrorManager& errors, jpeg_progress_mgr& progress,
                const std::uint8_t* data, std::size_t size, TQBitmap& image,
                std::vector<std::uint8_t>& cmykRow) {
    info.err = jpeg_std_error(&errors.base);
    errors.base.error_exit = JumpOnError;
    errors.base.emit_message = IgnoreMessage;
    if (setjmp(errors.jump)) return false;
    jpeg_create_decompress(&info);
    progress.progress_monitor = LimitScans;
    info.progress = &progress;
    // The coefficient buffers of progressive files are bounded like the raster itself.
    info.mem->max_memory_to_use = long(MaxRasterPixels() * 4);
    jpeg_mem_src(&info, data, static_cast<unsigned long>(size));
    if (jpeg_read_header(&info, TRUE) != JPEG_HEADER_OK) return false;
    if (!RasterFits(info.image_width, info.image_height)) return false;

    const bool cmyk = info.jpeg_color_space == JCS_CMYK || info.jpeg_color_space == JCS_YCCK;
    info.out_color_space = cmyk ? JCS_CMYK : kRasterOrder;
    jpeg_start_decompress(&info);
    const int width = int(info.output_width);
    image.SetSize(width, int(info.output_height));
    if (cmyk) cmykRow.resize(std::size_t(width) * 4);
    while (info.output_scanline < info.output_height) {
        const int y = int(info.output_scanline);
        if (cmyk) {
            JSAMPROW row = cmykRow.data();
            jpeg_read_scanlines(&info, &row, 1);
            ConvertCmykRow(cmykRow.data(), image.ScanLine(y), width, info.saw_Adobe_marker);
        } else {
            JSAMPROW row = reinterpret_cast<JSAMPROW>(image.ScanLine(y));
            jpeg_read_scanlines(&info, &row, 1);
        }
    }
    jpeg_finish_decompress(&info);
    return true;
}

}  // namespace

bool DecodeJpeg(const std::uint8_t* data, std::size_t size, TQBitmap& image) {
    if (data == nullptr || size < 4) return false;
    jpeg_decompress_struct info{};
    ErrorManager errors{};
    jpeg_progress_mgr progress{};
    std::vector<std::uint8_t> cmykRow;
    bool decoded = false;
    try {
        decoded = RunDecoder(info, errors, progress, data, size, image, cmykRow);
    } catch (const std::bad_alloc&) {
        decoded = false;
    }
    jpeg_destroy_decompress(&info);
    return decoded;
}
