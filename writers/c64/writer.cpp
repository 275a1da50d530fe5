/*
 * Writes one C64 multicolour file by walking the format's areas in file order. The bitmap comes
 * from the encoder, and every other area is a run of one constant byte; load address and filler
 * are both zeros. Unused trailing entries are Zeros of length 0 and write nothing.
 */
#include "writers/c64/writer.h"

#include <string>

#include "writers/c64/multicolour_encoder.h"

namespace {

void WriteRun(TQFile& out, int length, std::uint8_t value) {
    // One string of `length` copies of `value`; a length of 0 writes nothing.
    out.WriteString(std::string(std::size_t(length), static_cast<char>(value)));
}

}  // namespace

void WriteC64MulticolourFormat(const C64MulticolourFormat& format, const TBitmap32& source,
                               TQBitmap& work, TQFile& out) {
    for (const C64Area& area : format.areas) {
        switch (area.kind) {
            case C64AreaKind::Bitmap:
                // The area's length is not used here; the encoder always writes 8000 bytes, which
                // the format table's static check requires of every bitmap area.
                EncodeC64Multicolour(source, work, out);
                break;
            case C64AreaKind::Screen:
                WriteRun(out, area.length, kC64ScreenByte);
                break;
            case C64AreaKind::Colour:
                WriteRun(out, area.length, kC64ColourByte);
                break;
            case C64AreaKind::Background:
                WriteRun(out, area.length, kC64BackgroundByte);
                break;
            case C64AreaKind::LoadAddress:
            case C64AreaKind::Zeros:
                WriteRun(out, area.length, 0x00);
                break;
        }
    }
}
