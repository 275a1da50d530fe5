#include "readers/pc/bmp.h"

#include <algorithm>

#include "readers/pc/bmp_decoder.h"

namespace {

constexpr std::int64_t kOzbPrefix = 4;
// WZL files scramble their first 256 bytes with this value; the rest is a plain bitmap.
constexpr std::size_t kWzlScrambled = 256;
constexpr std::uint8_t kWzlKey = 0x0D;

}  // namespace

ReadResult ReadBmp(const std::string&, TQFile& file, TQBitmap& image) {
    const std::int64_t start = std::min(file.Position(), file.Size());
    return DecodeBmp({file.Data() + start, std::size_t(file.Size() - start)}, image);
}

ReadResult ReadOzb(const std::string& fileName, TQFile& file, TQBitmap& image) {
    file.Seek(kOzbPrefix);
    return ReadBmp(fileName, file, image);
}

ReadResult ReadWzl(const std::string&, TQFile& file, TQBitmap& image) {
    // Shorter files cannot hold the scrambled block, let alone a bitmap after it.
    if (file.Size() < std::int64_t(kWzlScrambled)) return kReadCannotOpen;
    ByteArr bytes(file.Bytes().begin(), file.Bytes().end());  // unscrambled in place
    for (std::size_t i = 0; i < kWzlScrambled; ++i) bytes[i] ^= kWzlKey;
    return DecodeBmp(bytes, image);
}
