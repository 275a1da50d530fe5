#include "readers/general/thumbs_db.h"

#include "readers/common/jpeg_decoder.h"

// Records follow the magic: a 16-bit name length, the name, a 16-bit JPEG length, the JPEG.
ReadResult ReadThumbsDb(const std::string&, TQFile& file, TQBitmap& image) {
    if (file.ReadString(20) != std::string_view(kThumbsDbMagic, 20)) return kReadCannotOpen;
    const std::uint16_t nameLength = file.ReadWord();
    file.Skip(nameLength);
    file.ReadWord();  // the JPEG's length: the decoder finds its end by itself
    if (file.Eof()) return kReadUnsupportedFormat;
    const std::uint8_t* start = file.Data() + file.Position();
    return DecodeJpeg(start, std::size_t(file.Remaining()), image) ? kReadOk
                                                                   : kReadUnsupportedFormat;
}
