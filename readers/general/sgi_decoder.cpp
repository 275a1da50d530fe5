/*
 * Reads the SGI header from the bytes, then decodes the picture; either step failing gives false.
 */
#include "readers/general/sgi_decoder.h"

#include "readers/common/sgi_picture.h"

bool DecodeSgi(const std::uint8_t* data, std::size_t size, TQBitmap& image) {
    const std::span<const std::uint8_t> bytes(data, size);
    SgiHeader header;
    return ReadSgiHeader(bytes, header) && DecodeSgiPicture(bytes, header, image) == kReadOk;
}
