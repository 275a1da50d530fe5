#include "readers/pc/pcx.h"

#include "readers/common/pcx_picture.h"

namespace {

// The layouts this reader decodes: one plane of 1 or 8 bits, or three planes of 8 bits.
bool Decoded(const PcxLayout& layout) {
    if (layout.planes == 1) return layout.bitsPerPlane == 1 || layout.bitsPerPlane == 8;
    return layout.planes == 3 && layout.bitsPerPlane == 8;
}

}  // namespace

ReadResult ReadPcx(const std::string&, TQFile& file, TQBitmap& image) {
    const std::span<const std::uint8_t> bytes(file.Data(), std::size_t(file.Size()));
    PcxLayout layout;
    if (!ReadPcxHeader(bytes, layout)) return kReadCannotOpen;
    if (!Decoded(layout)) return kReadUnsupportedFormat;
    // One-bit pictures are black and white whatever the header's 16-colour map says.
    return DecodePcxPicture(bytes, layout, PcxMonochrome::kBlackAndWhite, image);
}
