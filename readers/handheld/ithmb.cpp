/*
 * Reads the player's thumbnail cache files by matching the file's exact size against
 * kThumbnailLayouts. A matching row supplies the width, height, encoding and start offset, and
 * DecodeRawThumbnail sizes the raster and passes the bytes to that encoding's decoder. A file of
 * any unlisted size is searched for the text "JFIF" from byte 6 onward. The JPEG is then taken to
 * start six bytes before that text and to run to the end of the file.
 */
#include "readers/handheld/ithmb.h"

#include <string_view>

#include "readers/common/jpeg_decoder.h"
#include "readers/common/ycbcr.h"
#include "readers/handheld/bit_rows.h"

namespace {

// The bytes a raw picture takes: two per pixel for both 16-bit encodings and for 4:2:2, and for
// 4:2:0 a full luma plane plus two quarter-size chroma planes, so 720 x 480 gives 345600 + 172800
// = 518400.
constexpr std::size_t PictureBytes(const ThumbnailLayout& layout) {
    const std::size_t pixels = std::size_t(layout.width) * std::size_t(layout.height);
    switch (layout.encoding) {
        case ThumbnailEncoding::kRgb565:
        case ThumbnailEncoding::kRgb555:
        case ThumbnailEncoding::kInterlaced422:
            return pixels * 2;
        case ThumbnailEncoding::kPlanar420:
            return pixels + pixels / 2;
    }
    return 0;
}

// Every layout's picture lies inside its file, so the decoders below need no bounds of their
// own: the reader hands them only files of exactly the row's size.
constexpr bool LayoutsFitTheirFiles() {
    // For the 640 x 480 row, 18798 + 614400 = 633198, which is within its 671600 bytes.
    for (const ThumbnailLayout& layout : kThumbnailLayouts)
        if (layout.dataAt + PictureBytes(layout) > std::size_t(layout.fileSize)) return false;
    return true;
}
static_assert(LayoutsFitTheirFiles());

// Each 4-byte group gives two neighbouring pixels that share Cb (byte 0) and Cr (byte 2), with
// their lumas in bytes 1 and 3. The data pointer runs through every even row (field 0) and then
// every odd row (field 1).
void DecodeInterlaced422(const std::uint8_t* data, TQBitmap& image) {
    const int width = image.Width();
    for (int field = 0; field < 2; ++field) {
        for (int y = field; y < image.Height(); y += 2) {
            TPixel* row = image.ScanLine(y);
            // An odd last column gets no group, since pixels are taken in pairs.
            for (int x = 0; x + 1 < width; x += 2, data += 4) {
                const ChromaOffsets chroma = ChromaOffsetsOf(data[0], data[2]);
                row[x] = ApplyChroma(data[1], chroma);
                row[x + 1] = ApplyChroma(data[3], chroma);
            }
        }
    }
}

// Each chroma pair covers a block of 2 x 2 pixels; two rows are done together.
void DecodePlanar420(const std::uint8_t* data, TQBitmap& image) {
    const int width = image.Width();
    const int height = image.Height();
    const std::size_t chromaWidth = std::size_t(width) / 2;
    const std::uint8_t* luma = data;
    // For 720 x 480, the Cb plane starts at 345600 and the Cr plane at 345600 + 360 * 240 =
    // 432000.
    const std::uint8_t* blue = luma + std::size_t(width) * std::size_t(height);
    const std::uint8_t* red = blue + chromaWidth * std::size_t(height / 2);
    // One chroma row serves rows y and y + 1, so blue and red advance by chromaWidth only once per
    // pair of rows.
    for (int y = 0; y + 1 < height; y += 2) {
        TPixel* top = image.ScanLine(y);
        TPixel* bottom = image.ScanLine(y + 1);
        const std::uint8_t* lumaTop = luma + std::size_t(y) * std::size_t(width);
        const std::uint8_t* lumaBottom = lumaTop + width;
        for (std::size_t block = 0; block < chromaWidth; ++block) {
            const ChromaOffsets chroma = ChromaOffsetsOf(blue[block], red[block]);
            const std::size_t x = block * 2;
            top[x] = ApplyChroma(lumaTop[x], chroma);
            top[x + 1] = ApplyChroma(lumaTop[x + 1], chroma);
            bottom[x] = ApplyChroma(lumaBottom[x], chroma);
            bottom[x + 1] = ApplyChroma(lumaBottom[x + 1], chroma);
        }
        blue += chromaWidth;
        red += chromaWidth;
    }
}

// The raster is sized first because every decoder takes its extents from the image. The 16-bit
// encodings get the whole file plus the offset, while the others get a pointer to the picture's
// start.
void DecodeRawThumbnail(const ThumbnailLayout& layout, FileBytes bytes, TQBitmap& image) {
    image.SetSize(layout.width, layout.height);
    const std::uint8_t* data = bytes.data() + layout.dataAt;
    switch (layout.encoding) {
        case ThumbnailEncoding::kRgb565:
            DecodeColourWordRows(bytes, layout.dataAt, Rgb565, image);
            break;
        case ThumbnailEncoding::kRgb555:
            DecodeColourWordRows(bytes, layout.dataAt, Rgb555, image);
            break;
        case ThumbnailEncoding::kInterlaced422:
            DecodeInterlaced422(data, image);
            break;
        case ThumbnailEncoding::kPlanar420:
            DecodePlanar420(data, image);
            break;
    }
}

// A JPEG that begins with its JFIF segment has the marker text six bytes after the start of
// the stream (start-of-image, segment marker, segment length).
constexpr std::size_t kJfifTextOffset = 6;

}  // namespace

ReadResult ReadIthmb(const std::string&, TQFile& file, TQBitmap& image) {
    const FileBytes bytes = file.Bytes();
    // The listed sizes are all different, so at most one row matches.
    for (const ThumbnailLayout& layout : kThumbnailLayouts) {
        if (file.Size() == layout.fileSize) {
            DecodeRawThumbnail(layout, bytes, image);
            return kReadOk;
        }
    }
    const std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    // Searching from byte 6 keeps the marker at 6 or later, so the subtraction below cannot wrap.
    // A stream at byte 0 whose text is at 6 gives start 0.
    const std::size_t marker = text.find("JFIF", kJfifTextOffset);
    if (marker == std::string_view::npos) return kReadCannotOpen;
    const std::size_t start = marker - kJfifTextOffset;
    // The decoder gets everything from the start of the JPEG to the end of the file.
    return DecodeJpeg(bytes.data() + start, bytes.size() - start, image) ? kReadOk
                                                                         : kReadUnsupportedFormat;
}
