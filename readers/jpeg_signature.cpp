/*
 * A fallback reader: it looks in the first 1024 bytes for "JFIF" or the FF D8 marker, then hands
 * everything from the stream's position onward to the JPEG decoder.
 */
#include "readers/jpeg_signature.h"

#include <cstdint>
#include <string_view>

#include "readers/common/jpeg_decoder.h"

ReadResult ReadJpegBySignature(const std::string&, TQFile& file, TQBitmap& image) {
    char head[1024];
    const std::string_view peeked(head, file.Peek(head, sizeof head));
    if (peeked.find("JFIF") == std::string_view::npos &&
        peeked.find("\xFF\xD8") == std::string_view::npos)
        return kReadCannotOpen;
    const std::uint8_t* start = file.Data() + file.Position();
    // Once a signature is found, a failed decode reports an unsupported format rather than a file
    // it cannot open.
    return DecodeJpeg(start, std::size_t(file.Remaining()), image) ? kReadOk
                                                                   : kReadUnsupportedFormat;
}
