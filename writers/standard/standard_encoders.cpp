#include "writers/standard/standard_encoders.h"

// clang-format off
#include <cstdio>
#include <jpeglib.h>
// clang-format on
#include <gif_lib.h>

#include <bit>
#include <csetjmp>
#include <cstdlib>
#include <cstring>
#include <stdexcept>

#include "ops/common/quantizer.h"

namespace {

void PutLittle(std::vector<std::uint8_t>& out, std::uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) out.push_back(std::uint8_t(value >> (8 * i)));
}

struct JpegErrors {
    jpeg_error_mgr base;
    std::jmp_buf jump;
};

[[noreturn]] void JumpOnJpegError(j_common_ptr info) {
    std::longjmp(reinterpret_cast<JpegErrors*>(info->err)->jump, 1);
}

// Nothing local is read after a longjmp back here; the output lives in the caller.
bool RunJpegEncoder(jpeg_compress_struct& info, JpegErrors& errors, const TQBitmap& image,
                    int quality, bool progressive, unsigned char*& buffer, unsigned long& size) {
    info.err = jpeg_std_error(&errors.base);
    errors.base.error_exit = JumpOnJpegError;
    if (setjmp(errors.jump)) return false;
    jpeg_create_compress(&info);
    jpeg_mem_dest(&info, &buffer, &size);
    info.image_width = JDIMENSION(image.Width());
    info.image_height = JDIMENSION(image.Height());
    // The raster's bytes are blue, green, red, alpha on little-endian machines.
    info.input_components = 4;
    info.in_color_space = std::endian::native == std::endian::little ? JCS_EXT_BGRA : JCS_EXT_ARGB;
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, quality, TRUE);
    if (progressive) jpeg_simple_progression(&info);
    jpeg_start_compress(&info, TRUE);
    while (info.next_scanline < info.image_height) {
        JSAMPROW row = const_cast<JSAMPROW>(
            reinterpret_cast<const JSAMPLE*>(image.ScanLine(int(info.next_scanline))));
        jpeg_write_scanlines(&info, &row, 1);
    }
    jpeg_finish_compress(&info);
    return true;
}

int AppendToVector(GifFileType* gif, const GifByteType* data, int count) {
    auto* out = static_cast<std::vector<std::uint8_t>*>(gif->UserData);
    out->insert(out->end(), data, data + count);
    return count;
}

}  // namespace

std::vector<std::uint8_t> EncodeBmp(const TBitmap32& bitmap) {
    const std::uint32_t width = std::uint32_t(bitmap.Width());
    const std::uint32_t height = std::uint32_t(bitmap.Height());
    // The headers hold 32-bit sizes.
    if (std::uint64_t(width) * height * 4 + 54 > 0xFFFFFFFFu)
        throw std::runtime_error("The picture is too large for a BMP file");
    const std::uint32_t imageSize = 4 * width * height;
    std::vector<std::uint8_t> out;
    out.reserve(54 + imageSize);
    out.push_back('B');
    out.push_back('M');
    PutLittle(out, 54 + imageSize, 4);
    PutLittle(out, 0, 4);   // two reserved words
    PutLittle(out, 54, 4);  // pixel offset
    PutLittle(out, 40, 4);
    PutLittle(out, width, 4);
    PutLittle(out, height, 4);
    PutLittle(out, 1, 2);   // planes
    PutLittle(out, 32, 2);  // bits per pixel
    PutLittle(out, 0, 4);   // no compression
    PutLittle(out, imageSize, 4);
    for (int i = 0; i < 4; ++i) PutLittle(out, 0, 4);
    for (int y = bitmap.Height() - 1; y >= 0; --y) {
        const TPixel* row = bitmap.ScanLine(y);
        for (std::uint32_t x = 0; x < width; ++x) PutLittle(out, row[x], 4);
    }
    return out;
}

std::vector<std::uint8_t> EncodeJpeg(const TQBitmap& image, int quality, bool progressive) {
    if (image.Width() <= 0 || image.Height() <= 0)
        throw std::runtime_error("Cannot write an empty picture as JPEG");
    jpeg_compress_struct info{};
    JpegErrors errors{};
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    const bool encoded = RunJpegEncoder(info, errors, image, quality, progressive, buffer, size);
    jpeg_destroy_compress(&info);
    std::vector<std::uint8_t> out;
    if (encoded && buffer) out.assign(buffer, buffer + size);
    std::free(buffer);
    if (!encoded) throw std::runtime_error("JPEG encoding failed");
    return out;
}

std::vector<std::uint8_t> EncodeGif(const TBitmap32& bitmap) {
    if (bitmap.Empty() || bitmap.Width() > 65535 || bitmap.Height() > 65535)
        throw std::runtime_error("A GIF holds pictures of 1 to 65535 pixels a side");
    const TPalette palette = BuildPalette(bitmap, 256);
    const std::vector<std::uint8_t> indices = MapToPalette(bitmap, palette, Dither::FloydSteinberg);
    // A colour table has a power-of-two size of at least two entries.
    int bits = 1;
    while ((1u << bits) < palette.size()) ++bits;
    std::vector<GifColorType> colours(std::size_t(1) << bits, GifColorType{0, 0, 0});
    for (std::size_t i = 0; i < palette.size(); ++i)
        colours[i] = GifColorType{RedOf(palette[i]), GreenOf(palette[i]), BlueOf(palette[i])};

    std::vector<std::uint8_t> out;
    int error = 0;
    GifFileType* gif = EGifOpen(&out, AppendToVector, &error);
    if (!gif) throw std::runtime_error("GIF encoder unavailable");
    ColorMapObject* map = GifMakeMapObject(int(colours.size()), colours.data());
    bool ok =
        map && EGifPutScreenDesc(gif, bitmap.Width(), bitmap.Height(), bits, 0, map) == GIF_OK &&
        EGifPutImageDesc(gif, 0, 0, bitmap.Width(), bitmap.Height(), false, nullptr) == GIF_OK;
    for (int y = 0; ok && y < bitmap.Height(); ++y) {
        auto* row = const_cast<GifPixelType*>(indices.data() + std::size_t(y) * bitmap.Width());
        ok = EGifPutLine(gif, row, bitmap.Width()) == GIF_OK;
    }
    if (map) GifFreeMapObject(map);
    if (EGifCloseFile(gif, &error) != GIF_OK) ok = false;
    if (!ok) throw std::runtime_error("GIF encoding failed");
    return out;
}
