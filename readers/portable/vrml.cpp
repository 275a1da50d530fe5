/*
 * Decodes the pixel texture of a VRML file. After the "#VRML" signature it finds the first "image"
 * text and reads width, height and component count through a header cursor. It then scans the text
 * after the cursor for "0x" numbers, one per pixel, and fills rows from the bottom up.
 */
#include "readers/portable/vrml.h"

#include "readers/portable/header_text.h"

using namespace portable;

ReadResult ReadVrmlTexture(const std::string&, TQFile& file, TQBitmap& image) {
    const FileBytes bytes = file.Bytes();
    if (!StartsWith(bytes, "#VRML")) return kReadCannotOpen;
    const std::string_view text = AsText(bytes);
    const std::size_t field = text.find("image");
    if (field == std::string_view::npos) return kReadUnsupportedSubformat;
    // Five is the length of "image", so the cursor starts just after the word.
    HeaderCursor cursor(bytes, field + 5);
    const std::int64_t width = cursor.Number();
    const std::int64_t height = cursor.Number();
    const std::int64_t components = cursor.Number();
    if (width == 0) return kReadUnsupportedSubformat;
    if (width > kMaxHeaderDimension || height > kMaxHeaderDimension) return kReadTooBig;
    if (components < 1 || components > 4) return kReadUnsupportedSubformat;
    if (height <= 0) return kReadCannotOpen;
    image.SetSize(int(width), int(height));

    // Two hexadecimal digits per component: with 3 components, "0xFF00FF0" stops after "FF00FF".
    const std::size_t digits = std::size_t(components) * 2;  // at most
    std::size_t at = cursor.Position();
    for (int y = image.Height() - 1; y >= 0; --y) {
        TPixel* row = image.ScanLine(y);
        for (int x = 0; x < image.Width(); ++x) {
            at = text.find('x', at);
            // Running out of numbers is not a failure: pixels not yet written keep 0, transparent
            // black.
            if (at == std::string_view::npos) return kReadOk;
            ++at;
            // Numbers need not be padded to the full count of digits: "0xFF" is blue too.
            const std::size_t start = at;
            while (at < text.size() && at - start < digits && HexDigit(std::uint8_t(text[at])) >= 0)
                ++at;
            const std::uint32_t value = std::uint32_t(HexValue(text.substr(start, at - start)));
            const auto byte = [&](int shift) { return std::uint8_t(value >> shift); };
            switch (components) {
                case 1:
                    row[x] = PackARGB(byte(0), byte(0), byte(0), 255);
                    break;
                case 2:
                    // Grey sits in the high byte and alpha in the low one: 0x80FF gives grey 0x80,
                    // fully opaque.
                    row[x] = PackARGB(byte(8), byte(8), byte(8), byte(0));
                    break;
                case 3:
                    row[x] = kOpaqueBlack | value;
                    break;
                default:
                    row[x] = PackARGB(byte(24), byte(16), byte(8), byte(0));
            }
        }
    }
    return kReadOk;
}
