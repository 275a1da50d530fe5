#include "app/logic/jpeg_stages.h"

#include <algorithm>
#include <exception>

#include "core/file_names.h"
#include "core/qfile.h"
#include "readers/common/jpeg_decoder.h"

bool IsJpegExtension(const std::string& upperExtension) {
    for (const char* jpeg : {"JPE", "JPG", "JPEG", "JFIF", "JFI"})
        if (upperExtension == jpeg) return true;
    return false;
}

namespace {

// Loads the file when it exists and is no larger than the stages accept.
bool LoadSmallFile(const std::string& fileName, std::vector<std::uint8_t>& bytes) {
    const std::int64_t size = ImageFileSize(fileName);
    if (size <= 0 || size > kMaxJpegStageFileSize) return false;
    try {
        TQFile file(fileName, "r");
        bytes = file.Bytes();
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

ReadResult DecodeInto(const std::uint8_t* data, std::size_t size, TBitmap32& bitmap) {
    TQBitmap raster;
    if (!DecodeJpeg(data, size, raster)) return kReadCannotOpen;
    bitmap = QBitmapToBitmap32(raster);
    return kReadOk;
}

}  // namespace

ReadResult LoadJpegDirect(const std::string& fileName, const std::string& upperExtension,
                          TBitmap32& bitmap) {
    std::vector<std::uint8_t> bytes;
    if (!IsJpegExtension(upperExtension) || !LoadSmallFile(fileName, bytes)) return kReadCannotOpen;
    return DecodeInto(bytes.data(), bytes.size(), bitmap);
}

ReadResult ScanEmbeddedJpeg(const std::string& fileName, TBitmap32& bitmap) {
    std::vector<std::uint8_t> bytes;
    if (!LoadSmallFile(fileName, bytes)) return kReadCannotOpen;
    const std::int64_t start = FindSignature(bytes, {0xFF, 0xD8, 0xFF, 0xE0});
    if (start < 0) return kReadCannotOpen;
    return DecodeInto(bytes.data() + start, bytes.size() - std::size_t(start), bitmap);
}

std::int64_t FindSignature(const std::vector<std::uint8_t>& bytes,
                           const std::vector<std::uint8_t>& pattern) {
    if (pattern.empty() || bytes.size() < pattern.size()) return -1;
    const auto found = std::search(bytes.begin(), bytes.end(), pattern.begin(), pattern.end());
    return found == bytes.end() ? -1 : std::int64_t(found - bytes.begin());
}
