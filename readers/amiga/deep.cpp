/*
 * Walks the IFF chunks of a DEEP form: a DLOC that passes RasterDescribable sizes the image, and a
 * DBOD seen after some DLOC is unpacked into it, four bytes per pixel. A DBOD before any DLOC is
 * skipped.
 */
#include "readers/amiga/deep.h"

#include <algorithm>

#include "readers/amiga/iff_chunks.h"
#include "readers/common/byte_fields.h"
#include "readers/common/raster_limits.h"

namespace {

constexpr std::int64_t kBytesPerPixel = 4;
// Pixels are stored plainly, four bytes each; one pixel per byte leaves room for files that
// are cut short.
constexpr std::int64_t kDensestPixelsPerByte = 1;

void DecodeDeepBody(IffBytes data, TQBitmap& image) {
    const std::size_t pixels =
        std::min(image.PixelCount(), data.size() / std::size_t(kBytesPerPixel));
    TPixel* out = image.Bits();
    for (std::size_t i = 0; i < pixels; ++i) {
        const std::uint8_t* rgb = data.data() + i * kBytesPerPixel;
        // The fourth byte of each pixel is skipped and every pixel comes out opaque.
        out[i] = PackARGB(rgb[0], rgb[1], rgb[2], 255);
    }
}

}  // namespace

ReadResult ReadDeep(const std::string&, TQFile& file, TQBitmap& image) {
    const IffBytes bytes(file.Data(), std::size_t(file.Size()));
    if (!IsIffForm(bytes)) return kReadCannotOpen;
    if (IffFormType(bytes) != "DEEP") return kReadUnsupportedSubformat;

    bool haveLocation = false, haveBody = false;
    IffChunkWalker chunks(bytes);
    IffChunk chunk;
    while (chunks.Next(chunk)) {
        if (chunk.id == "DLOC") {
            // Width and height (big-endian), then two values not used.
            const int width = WordBEAt(chunk.data, 0);
            const int height = WordBEAt(chunk.data, 2);
            if (!RasterDescribable(width, height, std::int64_t(bytes.size()),
                                   kDensestPixelsPerByte))
                return kReadCannotOpen;
            image.SetSize(width, height);
            haveLocation = true;
        } else if (chunk.id == "DBOD" && haveLocation) {
            DecodeDeepBody(chunk.data, image);
            haveBody = true;
        }
    }
    return haveLocation && haveBody ? kReadOk : kReadCannotOpen;
}
