/*
 * Reads Commodore 64 pictures in six formats, unpacking them first where the format packs them,
 * and hands the bytes to the shared multicolour and hires decoders. The packed readers unpack into
 * a zero-filled buffer sized to the picture. They judge the file by the length the unpacker
 * reports, which also counts bytes that did not fit. Each reader then gathers its picture from
 * fixed offsets. The interlaced readers gather two frames from one buffer and decode them
 * together.
 */
#include "readers/c64/packed.h"

#include <span>
#include <string_view>
#include <vector>

#include "readers/c64/bitmaps.h"
#include "readers/c64/unpack.h"
#include "readers/common/byte_fields.h"

namespace {

// Packed Koala and Amica pictures unpack to the Koala layout.
constexpr C64MulticolourOffsets kKoalaOffsets = {2, 8002, 9002, 10002};
constexpr std::size_t kKoalaSize = 10003;
// Amica Paint adds its colour tables after the picture.
constexpr std::size_t kAmicaSize = 10259;
// Doodle: a load address, the screen (1024 bytes with its spare ones), then the bitmap.
constexpr std::size_t kDoodleBitmap = 1026;
constexpr std::size_t kDoodleScreen = 2;
constexpr std::size_t kDoodleMinSize = 8000;
constexpr std::size_t kDoodleMaxSize = 10000;

// Drazlace keeps one colour memory, one screen and one background for both frames.
constexpr C64MulticolourOffsets kDrazlaceFrames[2] = {{2050, 1026, 2, 10050},
                                                      {10242, 1026, 2, 10050}};
constexpr std::size_t kDrazlaceSize = 18242;
constexpr std::string_view kDrazlaceSignature = "DRAZLACE! 1.0";
constexpr std::size_t kDrazlaceSignatureAt = 2;
constexpr std::size_t kDrazlaceEscapeAt = 15;
constexpr std::size_t kDrazlacePackedAt = 16;

constexpr C64MulticolourOffsets kMciFrames[2] = {{1026, 2, 18434, 1002},
                                                 {9218, 17410, 18434, 1002}};
constexpr std::size_t kMciSize = 19434;

void DecodeInterlaced(std::span<const std::uint8_t> bytes, const C64MulticolourOffsets (&frames)[2],
                      TQBitmap& image) {
    DecodeC64Multicolour(GatherC64Multicolour(bytes, frames[0]),
                         GatherC64Multicolour(bytes, frames[1]), true, image);
}

}  // namespace

ReadResult ReadC64KoalaPacked(const std::string&, TQFile& file, TQBitmap& image) {
    std::vector<std::uint8_t> unpacked(kKoalaSize);
    // The count covers the whole unpacked stream, so a longer one passes with its excess dropped.
    // A shorter one would leave zeros in the picture and is refused.
    if (UnpackEscapeFE(file.Bytes(), unpacked) < kKoalaSize) return kReadCannotOpen;
    DecodeC64Multicolour(GatherC64Multicolour(unpacked, kKoalaOffsets), image);
    return kReadOk;
}

ReadResult ReadC64AmicaPacked(const std::string&, TQFile& file, TQBitmap& image) {
    std::vector<std::uint8_t> unpacked(kKoalaSize);
    // The buffer holds only the 10003 picture bytes, but the unpacker still counts the 256 bytes
    // of colour tables beyond it, so a complete file reports exactly 10259.
    if (UnpackEscapeC2(file.Bytes(), unpacked) != kAmicaSize) return kReadCannotOpen;
    DecodeC64Multicolour(GatherC64Multicolour(unpacked, kKoalaOffsets), image);
    return kReadOk;
}

ReadResult ReadC64DoodlePacked(const std::string&, TQFile& file, TQBitmap& image) {
    std::vector<std::uint8_t> unpacked(kDoodleMaxSize);
    const std::size_t size = UnpackEscapeFE(file.Bytes(), unpacked);
    // Bytes past the unpacked length stay 0 in the buffer. A stream longer than 10000 bytes was
    // cut at the buffer's end, so it is refused rather than shown cut short.
    if (size < kDoodleMinSize || size > kDoodleMaxSize) return kReadCannotOpen;
    DecodeC64Hires(GatherC64Hires(unpacked, kDoodleBitmap, kDoodleScreen), image);
    return kReadOk;
}

ReadResult ReadC64Drazlace(const std::string&, TQFile& file, TQBitmap& image) {
    if (file.Size() != std::int64_t(kDrazlaceSize)) return kReadCannotOpen;
    DecodeInterlaced(file.Bytes(), kDrazlaceFrames, image);
    return kReadOk;
}

ReadResult ReadC64DrazlacePacked(const std::string&, TQFile& file, TQBitmap& image) {
    const std::span<const std::uint8_t> bytes = file.Bytes();
    // The length check comes first, so the view over the text never runs past the end of the file;
    // at least 2 + 13 = 15 bytes are needed.
    if (bytes.size() < kDrazlaceSignatureAt + kDrazlaceSignature.size() ||
        std::string_view(reinterpret_cast<const char*>(bytes.data()) + kDrazlaceSignatureAt,
                         kDrazlaceSignature.size()) != kDrazlaceSignature)
        return kReadCannotOpen;
    std::vector<std::uint8_t> unpacked(kDrazlaceSize);
    // The unpacked size is not checked: a short stream leaves the rest of the buffer zero. With
    // exactly 15 bytes, ByteAt gives 0 as the escape and BytesFrom gives an empty source.
    UnpackEscape(BytesFrom(bytes, kDrazlacePackedAt), unpacked, ByteAt(bytes, kDrazlaceEscapeAt));
    DecodeInterlaced(unpacked, kDrazlaceFrames, image);
    return kReadOk;
}

ReadResult ReadC64MulticolourInterlace(const std::string&, TQFile& file, TQBitmap& image) {
    if (file.Size() != std::int64_t(kMciSize)) return kReadUnsupportedSubformat;
    DecodeInterlaced(file.Bytes(), kMciFrames, image);
    return kReadOk;
}
