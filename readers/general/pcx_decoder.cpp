/*
 * Reads the PCX header into a layout, then decodes the picture into the image.
 */
#include "readers/general/pcx_decoder.h"

#include "readers/common/pcx_picture.h"

bool DecodePcx(const std::uint8_t* data, std::size_t size, TQBitmap& image) {
    const std::span<const std::uint8_t> bytes(data, size);
    PcxLayout layout;
    // Decoding runs only after the header reads; any result other than kReadOk returns false.
    return ReadPcxHeader(bytes, layout) &&
           DecodePcxPicture(bytes, layout, PcxMonochrome::kHeaderMap, image) == kReadOk;
}
