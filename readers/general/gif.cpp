/*
 * Asks DecodeGif for one frame and composes frame 0 onto the logical screen. Failures and
 * std::exceptions both give kReadUnsupportedFormat.
 */
#include "readers/general/gif.h"

#include <exception>

#include "readers/general/gif_decoder.h"

ReadResult ReadGif(const std::string&, TQFile& file, TQBitmap& image) {
    try {
        const auto animation = DecodeGif(file.Data(), std::size_t(file.Size()), 1);
        if (!animation) return kReadUnsupportedFormat;
        GifCanvas canvas(*animation);
        canvas.Compose(0);
        image = canvas.TakePixels();
        return kReadOk;
    } catch (const std::exception&) {
        return kReadUnsupportedFormat;
    }
}
