/*
 * Reads an SGI picture from the whole file: parses the header, turns away two-byte channels, and
 * lets the shared decoder fill `image`.
 */
#include "readers/pc/sgi.h"

#include "readers/common/sgi_picture.h"

ReadResult ReadSgi(const std::string&, TQFile& file, TQBitmap& image) {
    const std::span<const std::uint8_t> bytes(file.Data(), std::size_t(file.Size()));
    SgiHeader header;
    if (!ReadSgiHeader(bytes, header)) return kReadCannotOpen;
    // Sixteen-bit channels are left to the general-formats decoders.
    if (header.bytesPerChannel == 2) return kReadUnsupportedFormat;
    return DecodeSgiPicture(bytes, header, image);
}
