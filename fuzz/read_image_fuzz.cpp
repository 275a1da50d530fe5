// Fuzz target for the reader dispatch. An input is an extension key, a newline, and the file's
// bytes ("KOA\n..."); without a newline in its first nine bytes the whole input is a file
// without extension. The file name carries the key as its extension, so the general-formats
// decoders choose by it too.
#include <cstddef>
#include <cstdint>
#include <exception>
#include <string>
#include <string_view>

#include "core/pixel_buffer.h"
#include "readers/read_image.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // Keep single inputs fast and small: rasters up to 16 megapixels.
    SetMaxRasterPixels(std::int64_t(1) << 24);
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    const std::size_t newline = input.substr(0, 9).find('\n');
    std::string key;
    std::string_view body = input;
    if (newline != std::string_view::npos) {
        key = std::string(input.substr(0, newline));
        body = input.substr(newline + 1);
    }
    TQFile file(ByteArr(body.begin(), body.end()));
    TQBitmap image;
    try {
        ReadImageFromStream(key.empty() ? "fuzz" : "fuzz." + key, key, file, image);
    } catch (const std::exception&) {
        // Readers may raise (a truncated run-length stream, an allocation refused); the
        // viewer turns that into a message.
    }
    return 0;
}
