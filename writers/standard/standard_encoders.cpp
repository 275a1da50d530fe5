/*
 * Writes BMP, JPEG and GIF files. BMP headers are filled byte by byte with PutLittle and are
 * followed by the rows, bottom row first. JPEG goes through libjpeg with a destination that
 * forwards its buffer to a ByteSink and an error manager that longjmps back into RunJpegEncoder.
 * GIF is reduced to a palette and handed to giflib, which appends its output to a vector.
 */
#include "writers/standard/standard_encoders.h"

// clang-format off
#include <cstdio>
#include <jpeglib.h>
// clang-format on
#include <gif_lib.h>

#include <algorithm>
#include <bit>
#include <csetjmp>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <stdexcept>

#include "ops/common/quantizer.h"

namespace {

void PutLittle(std::uint8_t*& at, std::uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) *at++ = std::uint8_t(value >> (8 * i));
}

// The libjpeg struct must stay the first member: the error handler turns info->err, which points
// at it, back into the whole struct to reach `jump`.
struct JpegErrors {
    jpeg_error_mgr base;
    std::jmp_buf jump;
};

[[noreturn]] void JumpOnJpegError(j_common_ptr info) {
    std::longjmp(reinterpret_cast<JpegErrors*>(info->err)->jump, 1);
}

// Hands the compressed bytes to a sink a buffer at a time. An exception from the sink is kept
// and the encoder abandoned through its error exit; the caller raises it again.
struct SinkDestination {
    // This must stay the first member for the same reason: the callbacks cast info->dest back to
    // SinkDestination.
    jpeg_destination_mgr base;
    ByteSink* sink;
    std::vector<JOCTET> buffer;
    std::exception_ptr error;
};

void StartDestination(j_compress_ptr info) {
    auto* destination = reinterpret_cast<SinkDestination*>(info->dest);
    destination->base.next_output_byte = destination->buffer.data();
    destination->base.free_in_buffer = destination->buffer.size();
}

void PassToSink(j_compress_ptr info, std::size_t count) {
    auto* destination = reinterpret_cast<SinkDestination*>(info->dest);
    try {
        destination->sink->Append(destination->buffer.data(), count);
    } catch (...) {
        destination->error = std::current_exception();
    }
    // Leaving through the error exit stops libjpeg at once; EncodeJpeg then finds `error` set and
    // rethrows it ahead of its own failure message.
    if (destination->error) JumpOnJpegError(reinterpret_cast<j_common_ptr>(info));
}

boolean EmptyDestination(j_compress_ptr info) {
    auto* destination = reinterpret_cast<SinkDestination*>(info->dest);
    // libjpeg calls this only when the buffer is full, so the whole buffer is passed on and then
    // offered again from its start.
    PassToSink(info, destination->buffer.size());
    StartDestination(info);
    return TRUE;
}

void FinishDestination(j_compress_ptr info) {
    auto* destination = reinterpret_cast<SinkDestination*>(info->dest);
    // At the end only the part filled since the last flush is passed on, which is the buffer size
    // less what is still free.
    PassToSink(info, destination->buffer.size() - destination->base.free_in_buffer);
}

// Nothing local is read after a longjmp back here; the output lives in the caller.
bool RunJpegEncoder(jpeg_compress_struct& info, JpegErrors& errors, PixelView image, int quality,
                    bool progressive, SinkDestination& destination) {
    info.err = jpeg_std_error(&errors.base);
    errors.base.error_exit = JumpOnJpegError;
    // setjmp returns 0 on the way in and 1 when JumpOnJpegError jumps back, whether the fault came
    // from libjpeg or from the sink.
    if (setjmp(errors.jump)) return false;
    jpeg_create_compress(&info);
    info.dest = &destination.base;
    info.image_width = JDIMENSION(image.Width());
    info.image_height = JDIMENSION(image.Height());
    // The rows go in as they lie: blue, green, red and an alpha byte the encoder skips, on
    // little-endian machines.
    info.input_components = 4;
    info.in_color_space = std::endian::native == std::endian::little ? JCS_EXT_BGRX : JCS_EXT_XRGB;
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, quality, TRUE);
    if (progressive) jpeg_simple_progression(&info);
    jpeg_start_compress(&info, TRUE);
    constexpr int kRowsAtOnce = 16;
    JSAMPROW rows[kRowsAtOnce];
    // next_scanline advances by the rows libjpeg accepted, so the loop resumes from the right row
    // even if a call takes fewer rows than offered; a 40-row picture goes in as 16, 16 and 8.
    while (info.next_scanline < info.image_height) {
        const int first = int(info.next_scanline);
        const int count = std::min(kRowsAtOnce, image.Height() - first);
        for (int i = 0; i < count; ++i)
            rows[i] =
                const_cast<JSAMPROW>(reinterpret_cast<const JSAMPLE*>(image.ScanLine(first + i)));
        jpeg_write_scanlines(&info, rows, JDIMENSION(count));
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

void EncodeBmp(PixelView image, ByteSink& out) {
    const std::uint32_t width = std::uint32_t(image.Width());
    const std::uint32_t height = std::uint32_t(image.Height());
    // The headers hold 32-bit sizes.
    if (std::uint64_t(width) * height * 4 + 54 > 0xFFFFFFFFu)
        throw std::runtime_error("The picture is too large for a BMP file");
    const std::uint32_t imageSize = 4 * width * height;
    std::uint8_t header[54];
    std::uint8_t* at = header;
    *at++ = 'B';
    *at++ = 'M';
    PutLittle(at, 54 + imageSize, 4);
    PutLittle(at, 0, 4);   // two reserved words
    PutLittle(at, 54, 4);  // pixel offset
    // 40 is the size of the information header; with the 14 bytes before it, the pixels start at
    // 54.
    PutLittle(at, 40, 4);
    PutLittle(at, width, 4);
    PutLittle(at, height, 4);
    PutLittle(at, 1, 2);   // planes
    PutLittle(at, 32, 2);  // bits per pixel
    PutLittle(at, 0, 4);   // no compression
    PutLittle(at, imageSize, 4);
    // Horizontal and vertical resolution, colours used and colours important, all zero, complete
    // the 40 bytes.
    for (int i = 0; i < 4; ++i) PutLittle(at, 0, 4);
    out.Append(header, sizeof header);
    // A row in memory already is the row of the file where pixels are stored little-endian.
    std::vector<std::uint8_t> swapped;
    if constexpr (std::endian::native != std::endian::little) swapped.resize(4 * width);
    // A positive height in the header means the rows are stored bottom-up, so the last row is
    // written first.
    for (int y = image.Height() - 1; y >= 0; --y) {
        const auto* row = reinterpret_cast<const std::uint8_t*>(image.ScanLine(y));
        if constexpr (std::endian::native != std::endian::little) {
            std::uint8_t* to = swapped.data();
            for (std::uint32_t x = 0; x < width; ++x) PutLittle(to, image.ScanLine(y)[x], 4);
            row = swapped.data();
        }
        out.Append(row, 4 * std::size_t(width));
    }
}

std::vector<std::uint8_t> EncodeBmp(PixelView image) {
    std::vector<std::uint8_t> out;
    out.reserve(54 + 4 * image.PixelCount());
    VectorSink sink(out);
    EncodeBmp(image, sink);
    return out;
}

void EncodeJpeg(PixelView image, ByteSink& out, int quality, bool progressive) {
    if (image.Width() <= 0 || image.Height() <= 0)
        throw std::runtime_error("Cannot write an empty picture as JPEG");
    jpeg_compress_struct info{};
    JpegErrors errors{};
    SinkDestination destination{};
    destination.base.init_destination = StartDestination;
    destination.base.empty_output_buffer = EmptyDestination;
    destination.base.term_destination = FinishDestination;
    destination.sink = &out;
    destination.buffer.resize(std::size_t(1) << 16);
    const bool encoded = RunJpegEncoder(info, errors, image, quality, progressive, destination);
    // This runs whether encoding finished or jumped out, before anything is thrown.
    jpeg_destroy_compress(&info);
    if (destination.error) std::rethrow_exception(destination.error);
    if (!encoded) throw std::runtime_error("JPEG encoding failed");
}

std::vector<std::uint8_t> EncodeJpeg(PixelView image, int quality, bool progressive) {
    std::vector<std::uint8_t> out;
    VectorSink sink(out);
    EncodeJpeg(image, sink, quality, progressive);
    return out;
}

std::vector<std::uint8_t> EncodeGif(const TBitmap32& bitmap) {
    // GIF stores the width and height in 16-bit fields.
    if (bitmap.Empty() || bitmap.Width() > 65535 || bitmap.Height() > 65535)
        throw std::runtime_error("A GIF holds pictures of 1 to 65535 pixels a side");
    const TPalette palette = BuildPalette(bitmap, 256);
    const std::vector<std::uint8_t> indices = MapToPalette(bitmap, palette, Dither::FloydSteinberg);
    // A colour table has a power-of-two size of at least two entries.
    int bits = 1;
    while ((1u << bits) < palette.size()) ++bits;
    // `bits` is the smallest exponent of at least 1 whose power of two holds the palette. For
    // example, 5 colours give bits 3 and a table of 8, with the last 3 entries black; 1 or 2
    // colours give 2 entries.
    std::vector<GifColorType> colours(std::size_t(1) << bits, GifColorType{0, 0, 0});
    for (std::size_t i = 0; i < palette.size(); ++i)
        colours[i] = GifColorType{RedOf(palette[i]), GreenOf(palette[i]), BlueOf(palette[i])};

    std::vector<std::uint8_t> out;
    int error = 0;
    // giflib calls AppendToVector with each block of output and `out` as its user data, so the
    // file collects in `out`.
    GifFileType* gif = EGifOpen(&out, AppendToVector, &error);
    if (!gif) throw std::runtime_error("GIF encoder unavailable");
    ColorMapObject* map = GifMakeMapObject(int(colours.size()), colours.data());
    // The conditions short-circuit, so each step runs only if the ones before it succeeded.
    bool ok =
        map && EGifPutScreenDesc(gif, bitmap.Width(), bitmap.Height(), bits, 0, map) == GIF_OK &&
        EGifPutImageDesc(gif, 0, 0, bitmap.Width(), bitmap.Height(), false, nullptr) == GIF_OK;
    for (int y = 0; ok && y < bitmap.Height(); ++y) {
        // `indices` holds one byte a pixel, in rows of Width bytes one after another; the cast
        // only suits EGifPutLine's non-const parameter.
        auto* row = const_cast<GifPixelType*>(indices.data() + std::size_t(y) * bitmap.Width());
        ok = EGifPutLine(gif, row, bitmap.Width()) == GIF_OK;
    }
    if (map) GifFreeMapObject(map);
    // The file is closed on every path, including after a failed step, and a failed close fails
    // the whole encoding.
    if (EGifCloseFile(gif, &error) != GIF_OK) ok = false;
    if (!ok) throw std::runtime_error("GIF encoding failed");
    return out;
}
