/*
 * Decodes Atari 8-bit pictures described by rows of the layout table. LayoutAccepts checks the
 * size and signature, and LayoutColours turns the row's colour source into four colours.
 * DecodeRegisterLayout fills in a missing height and passes the rows to DecodeAtariValueRows.
 * ReadAtariJgp runs the same path on a reordered copy of the bytes, while ReadAtariMic uses no
 * table row and picks its registers from the file size alone.
 */
#include "readers/atari8/registers.h"

#include <vector>

#include "readers/atari8/palette.h"
#include "readers/common/byte_fields.h"

namespace {

// The byte `back` bytes before the end of the file; 0 where that lies before its start.
std::uint8_t ByteFromEnd(AtariBytes bytes, std::size_t back) {
    // Short files read missing registers as 0.
    return back >= 1 && back <= bytes.size() ? bytes[bytes.size() - back] : 0;
}

AtariValueColours LayoutColours(const AtariRegisterLayout& layout, AtariBytes bytes) {
    switch (layout.colours) {
        case AtariColourSource::kRegistersFromEnd: {
            const std::size_t back = layout.registers;
            // With registers = 4 these are the last four bytes, register 0 first: a 4000-byte GR7
            // file takes bytes 3996 to 3999, and SHP (16) takes bytes 4368 to 4371 of its 4384.
            return AtariRegisterColours(ByteFromEnd(bytes, back), ByteFromEnd(bytes, back - 1),
                                        ByteFromEnd(bytes, back - 2), ByteFromEnd(bytes, back - 3));
        }
        case AtariColourSource::kRegisters1To3: {
            const std::size_t at = layout.registers;
            // For ART, registers = 1, so bytes 1 to 3 give registers 1 to 3 and value 0 takes
            // colour byte 0.
            return AtariRegisterColours(0, ByteAt(bytes, at), ByteAt(bytes, at + 1),
                                        ByteAt(bytes, at + 2));
        }
        case AtariColourSource::kFixedRegisters:
            // Register 0 sits in the highest byte, so 0x00F40E36 gives 00, F4, 0E and 36.
            return AtariRegisterColours(
                std::uint8_t(layout.fixed >> 24), std::uint8_t(layout.fixed >> 16),
                std::uint8_t(layout.fixed >> 8), std::uint8_t(layout.fixed));
        case AtariColourSource::kGrey16:
            return AtariGreySteps(16);
        case AtariColourSource::kGrey64:
            // kGrey64 falls through to the return below, which also covers any value outside the
            // enum.
            break;
    }
    return AtariGreySteps(64);
}

ReadResult DecodeRegisterLayout(const AtariRegisterLayout& layout, AtariBytes bytes,
                                TQBitmap& image) {
    AtariValueRows rows = layout.Rows();
    // A height of 0 counts whole rows in the whole file, data offset included: 4000 bytes in
    // 40-byte rows give 100 rows.
    if (rows.height == 0) rows.height = int(bytes.size() / rows.RowBytes());
    DecodeAtariValueRows(rows, bytes, LayoutColours(layout, bytes), image);
    return kReadOk;
}

bool LayoutAccepts(const AtariRegisterLayout& layout, const TQFile& file) {
    if (!AtariSizeAccepted(file, layout.minSize, layout.maxSize)) return false;
    // A layout with signature -1 skips the byte test; LUM needs byte 0 to be 4 and ART needs 7.
    return layout.signature == kAtariNoSignature || ByteAt(file.Bytes(), 0) == layout.signature;
}

}  // namespace

AtariValueColours AtariRegisterColours(std::uint8_t r0, std::uint8_t r1, std::uint8_t r2,
                                       std::uint8_t r3) {
    return {AtariColour(r0), AtariColour(r1), AtariColour(r2), AtariColour(r3)};
}

ReadResult ReadAtariRegisterLayout(const AtariRegisterLayout& layout, TQFile& file,
                                   TQBitmap& image) {
    if (!LayoutAccepts(layout, file)) return kReadCannotOpen;
    return DecodeRegisterLayout(layout, file.Bytes(), image);
}

ReadResult ReadAtari8BitArt(const std::string&, TQFile& file, TQBitmap& image) {
    return ReadAtariRegisterLayout(FindLayoutRow(kAtariRegisterLayouts, "ART"), file, image);
}

ReadResult ReadAtariJgp(const std::string&, TQFile& file, TQBitmap& image) {
    static constexpr const AtariRegisterLayout& layout =
        FindLayoutRow(kAtariRegisterLayouts, "JGP");
    constexpr std::size_t kValueBytes = 2048;
    if (!LayoutAccepts(layout, file)) return kReadCannotOpen;
    // Byte p of the values goes to pixel row (bits 0-2) + 8 x (bit 10) + 16 x (bits 8-9) and
    // byte column (bits 3-7).
    const AtariBytes bytes = file.Bytes();
    const std::size_t data = layout.data;
    // Copying the whole file keeps the 6-byte header and the offsets where the layout expects
    // them; only the 2048 value bytes are rewritten.
    std::vector<std::uint8_t> ordered(bytes.begin(), bytes.end());
    for (std::size_t p = 0; p < kValueBytes; ++p) {
        // Every bit of p is used once, so each byte lands in its own place. For example, p = 0x40B
        // gives to = 0 + 256 + 96 + 1 = 353, which is row 11 (3 + 8), byte 1 of a 32-byte row.
        const std::size_t to =
            ((p >> 8) & 3) * 512 + ((p >> 10) & 1) * 256 + (p & 7) * 32 + ((p >> 3) & 31);
        ordered[data + to] = bytes[data + p];
    }
    return DecodeRegisterLayout(layout, ordered, image);
}

ReadResult ReadAtariMic(const std::string&, TQFile& file, TQBitmap& image) {
    constexpr AtariValueRows kRows = {320, 192, 0, 2, 2};
    const AtariBytes bytes = file.Bytes();
    AtariValueColours colours;
    // Only the remainder is tested. A 15364-byte file (remainder 4) takes its last four bytes; a
    // 15365-byte file (remainder 5) takes bytes 15359 to 15362.
    switch (bytes.size() % 40) {
        case 0:
        case 3:
            colours = AtariRegisterColours(0x00, 0x04, 0x08, 0x0C);
            break;
        case 4:
            colours = AtariRegisterColours(ByteFromEnd(bytes, 4), ByteFromEnd(bytes, 3),
                                           ByteFromEnd(bytes, 2), ByteFromEnd(bytes, 1));
            break;
        case 5:
            colours = AtariRegisterColours(ByteFromEnd(bytes, 6), ByteFromEnd(bytes, 5),
                                           ByteFromEnd(bytes, 4), ByteFromEnd(bytes, 3));
            break;
        default:
            return kReadCannotOpen;
    }
    DecodeAtariValueRows(kRows, bytes, colours, image);
    return kReadOk;
}
