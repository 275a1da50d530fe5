/*
 * Dispatches on the first four bytes. "PIXT" files go to a reader that takes the plane count,
 * dimensions and palette from the file. All others must carry two fixed big-endian numbers and are
 * decoded as one index byte a pixel through a fixed table. Three row decoders are shared: byte
 * rows, interleaved bitplanes and packed single bits. Each stops where the data ends and leaves
 * later pixels unwritten.
 */
#include "readers/workstation/pix.h"

#include <array>
#include <span>

#include "readers/common/byte_fields.h"
#include "readers/common/pixel_rows.h"
#include "readers/common/raster_limits.h"

namespace {

using Bytes = std::span<const std::uint8_t>;

// A file cut short down to an eighth of its pixels still shows what it holds.
constexpr std::int64_t kCutShortAllowance = 8;

// The false colours of 8-bit scientific images: 64 greys, then six ramps of 32 from black
// through blue, green, cyan, red, magenta and yellow to nearly white.
constexpr std::uint32_t kFalseColours[256] = {
    0x000000, 0x030303, 0x060606, 0x090909, 0x0C0C0C, 0x0F0F0F, 0x121212, 0x151515, 0x181818,
    0x1B1B1B, 0x1E1E1E, 0x212121, 0x242424, 0x272727, 0x2A2A2A, 0x2D2D2D, 0x313131, 0x343434,
    0x373737, 0x3A3A3A, 0x3D3D3D, 0x404040, 0x434343, 0x464646, 0x494949, 0x4C4C4C, 0x4F4F4F,
    0x525252, 0x555555, 0x585858, 0x5B5B5B, 0x5E5E5E, 0x626262, 0x656565, 0x686868, 0x6B6B6B,
    0x6E6E6E, 0x717171, 0x747474, 0x777777, 0x7A7A7A, 0x7D7D7D, 0x808080, 0x838383, 0x868686,
    0x898989, 0x8C8C8C, 0x8F8F8F, 0x939393, 0x999999, 0xA0A0A0, 0xA7A7A7, 0xAEAEAE, 0xB4B4B4,
    0xBBBBBB, 0xC2C2C2, 0xC9C9C9, 0xCFCFCF, 0xD6D6D6, 0xDDDDDD, 0xE4E4E4, 0xEAEAEA, 0xF1F1F1,
    0xF8F8F8, 0x000000, 0x020209, 0x050513, 0x07071D, 0x0A0A27, 0x0C0C31, 0x0F0F3B, 0x111145,
    0x14144F, 0x161659, 0x181863, 0x1B1B6D, 0x1E1E77, 0x202080, 0x22228A, 0x252594, 0x28289E,
    0x2A2AA8, 0x2D2DB2, 0x2F2FBC, 0x3131C6, 0x3434D0, 0x3737DA, 0x3939E4, 0x3C3CEE, 0x5454F0,
    0x6C6CF2, 0x8585F4, 0x9D9DF6, 0xB5B5F8, 0xCECEFA, 0xE6E6FC, 0x000000, 0x020902, 0x051305,
    0x071D07, 0x0A270A, 0x0C310C, 0x0F3B0F, 0x114511, 0x144F14, 0x165916, 0x186318, 0x1B6D1B,
    0x1E771E, 0x208020, 0x228A22, 0x259425, 0x289E28, 0x2AA82A, 0x2DB22D, 0x2FBC2F, 0x31C631,
    0x34D034, 0x37DA37, 0x39E439, 0x3CEE3C, 0x54F054, 0x6CF26C, 0x85F485, 0x9DF69D, 0xB5F8B5,
    0xCEFACE, 0xE6FCE6, 0x000000, 0x020909, 0x051313, 0x071D1D, 0x0A2727, 0x0C3131, 0x0F3B3B,
    0x114545, 0x144F4F, 0x165959, 0x186363, 0x1B6D6D, 0x1E7777, 0x208080, 0x228A8A, 0x259494,
    0x289E9E, 0x2AA8A8, 0x2DB2B2, 0x2FBCBC, 0x31C6C6, 0x34D0D0, 0x37DADA, 0x39E4E4, 0x3CEEEE,
    0x54F0F0, 0x6CF2F2, 0x85F4F4, 0x9DF6F6, 0xB5F8F8, 0xCEFAFA, 0xE6FCFC, 0x000000, 0x090202,
    0x130505, 0x1D0707, 0x270A0A, 0x310C0C, 0x3B0F0F, 0x451111, 0x4F1414, 0x591616, 0x631818,
    0x6D1B1B, 0x771E1E, 0x802020, 0x8A2222, 0x942525, 0x9E2828, 0xA82A2A, 0xB22D2D, 0xBC2F2F,
    0xC63131, 0xD03434, 0xDA3737, 0xE43939, 0xEE3C3C, 0xF05454, 0xF26C6C, 0xF48585, 0xF69D9D,
    0xF8B5B5, 0xFACECE, 0xFCE6E6, 0x000000, 0x090209, 0x130513, 0x1D071D, 0x270A27, 0x310C31,
    0x3B0F3B, 0x451145, 0x4F144F, 0x591659, 0x631863, 0x6D1B6D, 0x771E77, 0x802080, 0x8A228A,
    0x942594, 0x9E289E, 0xA82AA8, 0xB22DB2, 0xBC2FBC, 0xC631C6, 0xD034D0, 0xDA37DA, 0xE439E4,
    0xEE3CEE, 0xF054F0, 0xF26CF2, 0xF485F4, 0xF69DF6, 0xF8B5F8, 0xFACEFA, 0xFCE6FC, 0x000000,
    0x090902, 0x131305, 0x1D1D07, 0x27270A, 0x31310C, 0x3B3B0F, 0x454511, 0x4F4F14, 0x595916,
    0x636318, 0x6D6D1B, 0x77771E, 0x808020, 0x8A8A22, 0x949425, 0x9E9E28, 0xA8A82A, 0xB2B22D,
    0xBCBC2F, 0xC6C631, 0xD0D034, 0xDADA37, 0xE4E439, 0xEEEE3C, 0xF0F054, 0xF2F26C, 0xF4F485,
    0xF6F69D, 0xF8F8B5, 0xFAFACE, 0xFCFCE6,
};

// Each 24-bit table entry gets a full alpha byte.
Palette256 FalseColourPalette() {
    Palette256 palette{};
    for (int i = 0; i < 256; ++i) palette[i] = kFalseColours[i] | 0xFF000000u;
    return palette;
}

// Reads `entries` red, green, blue triples from `at`; palette entries past that count stay zero.
Palette256 RgbPalette(Bytes bytes, std::size_t at, int entries) {
    Palette256 palette{};
    for (int i = 0; i < entries; ++i, at += 3)
        palette[i] = PackARGB(ByteAt(bytes, at), ByteAt(bytes, at + 1), ByteAt(bytes, at + 2), 255);
    return palette;
}

// Each row is `width` bytes starting at `at`; a row cut short gets only its whole pixels, and an
// empty remainder stops decoding.
void DecodeIndexRows(Bytes bytes, std::size_t at, const Palette256& palette, TQBitmap& image) {
    const int width = image.Width();
    for (int y = 0; y < image.Height(); ++y, at += std::size_t(width)) {
        const int count = WholePixels(std::int64_t(bytes.size()) - std::int64_t(at), 8, width);
        if (count == 0) break;
        ConvertIndexRow(bytes.data() + at, palette, image.ScanLine(y), count);
    }
}

// Rows of groups of 16 pixels, each group one big-endian word a plane, plane 0 first; the
// leftmost pixel takes bit 15 of every word.
void DecodeInterleavedPlanes(Bytes bytes, std::size_t at, int planes, const Palette256& palette,
                             TQBitmap& image) {
    const int width = image.Width();
    // A group of 16 pixels takes one two-byte word a plane, so with 4 planes a group is 8 bytes
    // and a 20-pixel row needs two groups, 16 bytes.
    const std::size_t groupBytes = 2 * std::size_t(planes);
    const std::size_t rowBytes = std::size_t((width + 15) / 16) * groupBytes;
    for (int y = 0; y < image.Height(); ++y, at += rowBytes) {
        TPixel* row = image.ScanLine(y);
        for (int x = 0; x < width; ++x) {
            const std::size_t group = at + std::size_t(x / 16) * groupBytes;
            // A group that does not fit wholly in the file ends decoding at once, leaving this
            // pixel and all later ones unwritten.
            if (group + groupBytes > bytes.size()) return;
            int index = 0;
            for (int plane = 0; plane < planes; ++plane)
                index |= (WordBEAt(bytes, group + 2 * std::size_t(plane)) >> (15 - x % 16) & 1)
                         << plane;
            row[x] = palette[index];
        }
    }
}

ReadResult ReadPixt(Bytes bytes, TQBitmap& image) {
    constexpr std::size_t kHeaderKindAt = 5, kPlanesAt = 7, kWidthAt = 8, kHeightAt = 10;
    constexpr std::size_t kHeader = 12;
    const std::uint8_t kind = ByteAt(bytes, kHeaderKindAt);
    // Header kind 1 adds 2 bytes and kind 2 adds 4 before the data; any other kind leaves the data
    // at 12.
    const std::size_t data = kHeader + (kind == 1 ? 2 : kind == 2 ? 4 : 0);
    const int planes = ByteAt(bytes, kPlanesAt);
    const int width = WordBEAt(bytes, kWidthAt), height = WordBEAt(bytes, kHeightAt);
    if (planes != 1 && planes != 2 && planes != 4 && planes != 8) return kReadUnsupportedSubformat;
    // The allowance grows as the plane count falls: 8 planes give 8, 4 give 16, 2 give 32 and 1
    // gives 64, so a file of fewer bits a pixel passes with proportionally fewer bytes.
    if (!RasterDescribable(width, height, std::int64_t(bytes.size()),
                           8 / planes * kCutShortAllowance))
        return kReadCannotOpen;
    image.SetSize(width, height);
    if (planes == 1) {
        // Only entries 0 and 1 are set: a clear bit is white and a set bit is black.
        Palette256 blackOnWhite{};
        blackOnWhite[0] = kOpaqueWhite;
        blackOnWhite[1] = kOpaqueBlack;
        // Rows hold whole bytes only: a width that is not a multiple of 8 leaves the last
        // columns blank.
        const std::size_t rowBytes = std::size_t(width / 8);
        for (int y = 0; y < height; ++y) {
            const std::int64_t at = std::int64_t(data + std::size_t(y) * rowBytes);
            // The count is capped at the width rounded down to a multiple of 8; e.g. width 21
            // converts 16 pixels a row, and the data pointer moves 2 bytes a row.
            const int count = WholePixels(std::int64_t(bytes.size()) - at, 1, width / 8 * 8);
            if (count == 0) break;
            ConvertPackedIndexRow(bytes.data() + at, 1, blackOnWhite, image.ScanLine(y), count);
        }
        return kReadOk;
    }
    // Two or four planes give 4 or 16 palette colours, and eight planes give 256.
    const int colours = 1 << planes;
    const Palette256 palette = RgbPalette(bytes, data, colours);
    // The pixels follow the palette: 16 colours put them 48 bytes after the palette start.
    const std::size_t pixels = data + 3 * std::size_t(colours);
    if (planes == 8)
        DecodeIndexRows(bytes, pixels, palette, image);
    else
        DecodeInterleavedPlanes(bytes, pixels, planes, palette, image);
    return kReadOk;
}

}  // namespace

ReadResult ReadPix(const std::string&, TQFile& file, TQBitmap& image) {
    constexpr std::size_t kWidthAt = 26, kHeightAt = 28, kData = 58;
    const Bytes bytes = file.Bytes();
    // Only the first four characters of the literal are compared.
    if (bytes.size() >= 4 && std::equal(bytes.begin(), bytes.begin() + 4, "PIXT"))
        return ReadPixt(bytes, image);
    // Without "PIXT", the first two big-endian double words must be 18 and 8, or the file is
    // refused.
    if (DWordBEAt(bytes, 0) != 18 || DWordBEAt(bytes, 4) != 8) return kReadCannotOpen;
    // The dimensions here are read with WordAt, not with the big-endian reader used for the two
    // numbers before them.
    const int width = WordAt(bytes, kWidthAt), height = WordAt(bytes, kHeightAt);
    if (!RasterDescribable(width, height, std::int64_t(bytes.size()), kCutShortAllowance))
        return kReadCannotOpen;
    // The false-colour palette is built once, on first use, and then shared by later calls.
    static const Palette256 palette = FalseColourPalette();
    image.SetSize(width, height);
    DecodeIndexRows(bytes, kData, palette, image);
    return kReadOk;
}
