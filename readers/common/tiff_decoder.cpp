#include "readers/common/tiff_decoder.h"

#include <tiffio.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <new>

#include "core/pixel_buffer.h"

namespace {

struct MemorySource {
    const std::uint8_t* data;
    toff_t size;
    toff_t position;
};

tmsize_t ReadFromMemory(thandle_t handle, void* out, tmsize_t count) {
    auto* source = static_cast<MemorySource*>(handle);
    if (count <= 0 || source->position >= source->size) return 0;
    const toff_t n = std::min<toff_t>(toff_t(count), source->size - source->position);
    std::memcpy(out, source->data + source->position, n);
    source->position += n;
    return tmsize_t(n);
}

tmsize_t RefuseWrite(thandle_t, void*, tmsize_t) {
    return 0;
}

toff_t SeekInMemory(thandle_t handle, toff_t offset, int whence) {
    auto* source = static_cast<MemorySource*>(handle);
    toff_t base = 0;
    if (whence == SEEK_CUR) base = source->position;
    if (whence == SEEK_END) base = source->size;
    source->position = base + offset;  // past the end is allowed; reads then return nothing
    return source->position;
}

int CloseMemory(thandle_t) {
    return 0;
}
toff_t SizeOfMemory(thandle_t handle) {
    return static_cast<MemorySource*>(handle)->size;
}
int IgnoreMessage(TIFF*, void*, const char*, const char*, va_list) {
    return 1;
}

struct TiffCloser {
    void operator()(TIFF* tiff) const { TIFFClose(tiff); }
};
struct OptionsFreer {
    void operator()(TIFFOpenOptions* options) const { TIFFOpenOptionsFree(options); }
};

// libtiff's RGBA interface hands out premultiplied colour for pictures with alpha; the raster
// keeps colour and alpha apart.
void Unpremultiply(TPixel* pixels, std::size_t count) {
    for (std::size_t i = 0; i < count; ++i) {
        const TPixel p = pixels[i];
        const unsigned a = AlphaOf(p);
        if (a == 0 || a == 255) continue;
        auto channel = [a](unsigned c) {
            return std::uint8_t(std::min(255u, (c * 255 + a / 2) / a));
        };
        pixels[i] = PackARGB(channel(RedOf(p)), channel(GreenOf(p)), channel(BlueOf(p)), a);
    }
}

// Refuses headers asking for more pixel data than the file could hold: uncompressed strips
// must be in the file, and the general-purpose codecs expand at most a few thousand times.
// The fax codecs compress blank pages without bound, so only the raster limit applies to them.
bool PlausibleSize(TIFF* tiff, std::uint32_t width, std::uint32_t height, std::size_t fileSize) {
    std::uint16_t bitsPerSample = 1, samplesPerPixel = 1, compression = COMPRESSION_NONE;
    TIFFGetFieldDefaulted(tiff, TIFFTAG_BITSPERSAMPLE, &bitsPerSample);
    TIFFGetFieldDefaulted(tiff, TIFFTAG_SAMPLESPERPIXEL, &samplesPerPixel);
    TIFFGetFieldDefaulted(tiff, TIFFTAG_COMPRESSION, &compression);
    const double bytes = (double(width) * bitsPerSample * samplesPerPixel + 7) / 8 * height;
    switch (compression) {
        case COMPRESSION_NONE:
            return bytes <= double(fileSize) + 65536.0;
        case COMPRESSION_CCITTRLE:
        case COMPRESSION_CCITTRLEW:
        case COMPRESSION_CCITT_T4:
        case COMPRESSION_CCITT_T6:
        case COMPRESSION_JBIG:
            return true;
        default:
            return bytes <= double(fileSize) * 4200.0 + 65536.0;
    }
}

}  // namespace

bool DecodeTiff(const std::uint8_t* data, std::size_t size, TQBitmap& image) {
    if (data == nullptr || size < 8) return false;
    std::unique_ptr<TIFFOpenOptions, OptionsFreer> options(TIFFOpenOptionsAlloc());
    if (!options) return false;
    TIFFOpenOptionsSetErrorHandlerExtR(options.get(), IgnoreMessage, nullptr);
    TIFFOpenOptionsSetWarningHandlerExtR(options.get(), IgnoreMessage, nullptr);
    // No single buffer libtiff makes for one strip or tile may exceed what a raster may hold.
    TIFFOpenOptionsSetMaxSingleMemAlloc(options.get(), tmsize_t(MaxRasterPixels() * 4));

    MemorySource source{data, toff_t(size), 0};
    std::unique_ptr<TIFF, TiffCloser> tiff(
        TIFFClientOpenExt("memory", "rm", &source, ReadFromMemory, RefuseWrite, SeekInMemory,
                          CloseMemory, SizeOfMemory, nullptr, nullptr, options.get()));
    if (!tiff) return false;

    char message[1024];
    if (!TIFFRGBAImageOK(tiff.get(), message)) return false;
    std::uint32_t width = 0, height = 0;
    TIFFGetField(tiff.get(), TIFFTAG_IMAGEWIDTH, &width);
    TIFFGetField(tiff.get(), TIFFTAG_IMAGELENGTH, &height);
    if (width == 0 || height == 0 || !RasterFits(width, height) ||
        !PlausibleSize(tiff.get(), width, height, size))
        return false;

    try {
        image.SetSize(int(width), int(height));
    } catch (const std::bad_alloc&) {
        return false;
    }
    // The RGBA interface packs red in the low byte; the raster wants blue there.
    auto* pixels = reinterpret_cast<std::uint32_t*>(image.Bits());
    if (!TIFFReadRGBAImageOriented(tiff.get(), width, height, pixels, ORIENTATION_TOPLEFT, 0))
        return false;
    const std::size_t count = image.PixelCount();
    for (std::size_t i = 0; i < count; ++i) {
        const std::uint32_t abgr = pixels[i];
        pixels[i] = PackARGB(std::uint8_t(TIFFGetR(abgr)), std::uint8_t(TIFFGetG(abgr)),
                             std::uint8_t(TIFFGetB(abgr)), std::uint8_t(TIFFGetA(abgr)));
    }
    std::uint16_t extraCount = 0;
    std::uint16_t* extraKinds = nullptr;
    if (TIFFGetField(tiff.get(), TIFFTAG_EXTRASAMPLES, &extraCount, &extraKinds) && extraCount > 0)
        Unpremultiply(image.Bits(), count);
    return true;
}
