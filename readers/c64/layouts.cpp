/*
 * Reads Commodore 64 pictures described by one layout row. It checks the file size against the
 * row's range, gathers the blocks at the row's offsets and decodes them.
 */
#include "readers/c64/layouts.h"

#include <span>

namespace {

bool SizeAccepted(const TQFile& file, std::size_t minSize, std::size_t maxSize) {
    const std::int64_t size = file.Size();
    // The sizes are compared as signed 64-bit values, so the unsigned limits from the table
    // compare directly with the file size.
    return size >= std::int64_t(minSize) && size <= std::int64_t(maxSize);
}

}  // namespace

ReadResult ReadC64MulticolourLayout(const C64MulticolourLayout& layout, TQFile& file,
                                    TQBitmap& image) {
    if (!SizeAccepted(file, layout.minSize, layout.maxSize)) return kReadCannotOpen;
    const std::span<const std::uint8_t> bytes = file.Bytes();
    C64MulticolourBlock block;
    // An offset past the end of the file gives background 0.
    block.background = layout.background < bytes.size() ? bytes[layout.background] : 0;
    CopyC64Block(bytes, layout.bitmap, block.bitmap);
    CopyC64Block(bytes, layout.screen, block.screen);
    switch (layout.colourSource) {
        case C64ColourSource::kBlock:
            CopyC64Block(bytes, layout.colour, block.colour);
            break;
        case C64ColourSource::kOneByte:
            // An out-of-range single colour byte fills every cell with 0.
            block.colour.fill(layout.colour < bytes.size() ? bytes[layout.colour] : 0);
            break;
        case C64ColourSource::kNone:
            block.colour.fill(0);
            break;
    }
    DecodeC64Multicolour(block, image);
    return kReadOk;
}

ReadResult ReadC64HiresLayout(const C64HiresLayout& layout, TQFile& file, TQBitmap& image) {
    if (!SizeAccepted(file, layout.minSize, layout.maxSize)) return kReadCannotOpen;
    DecodeC64Hires(GatherC64Hires(file.Bytes(), layout.bitmap, layout.screen), image,
                   layout.inverted);
    return kReadOk;
}
