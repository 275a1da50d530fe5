/*
 * Both stages share OpenSmallFile and DecodeInto. OpenSmallFile refuses a file that is empty or
 * too large and turns a failure to open it into the same refusal. DecodeInto decodes a byte range
 * with the JPEG codec and converts the raster into the caller's bitmap. LoadJpegDirect decodes
 * from the first byte, while ScanEmbeddedJpeg first locates the signature with FindSignature and
 * decodes from there.
 */
#include "app/logic/jpeg_stages.h"

#include <algorithm>
#include <exception>
#include <memory>
#include <utility>

#include "core/file_names.h"
#include "core/qfile.h"
#include "readers/common/jpeg_decoder.h"

bool IsJpegExtension(const std::string& upperExtension) {
    for (const char* jpeg : {"JPE", "JPG", "JPEG", "JFIF", "JFI"})
        if (upperExtension == jpeg) return true;
    return false;
}

namespace {

// Opens the file when it exists and is no larger than the stages accept; its bytes are
// decoded where they lie.
std::unique_ptr<TQFile> OpenSmallFile(const std::string& fileName) {
    const std::int64_t size = ImageFileSize(fileName);
    // A size of zero or less, and any size above kMaxJpegStageFileSize, is refused before the file
    // is opened.
    if (size <= 0 || size > kMaxJpegStageFileSize) return nullptr;
    try {
        return std::make_unique<TQFile>(fileName, "r");
    } catch (const std::exception&) {
        return nullptr;
    }
}

ReadResult DecodeInto(ByteView bytes, TBitmap32& bitmap) {
    TQBitmap raster;
    if (!DecodeJpeg(bytes.data(), bytes.size(), raster)) return kReadCannotOpen;
    // The bitmap is assigned only after a successful decode, so on failure the caller's bitmap is
    // left as it was.
    bitmap = QBitmapToBitmap32(std::move(raster));
    return kReadOk;
}

}  // namespace

ReadResult LoadJpegDirect(const std::string& fileName, const std::string& upperExtension,
                          TBitmap32& bitmap) {
    if (!IsJpegExtension(upperExtension)) return kReadCannotOpen;
    const std::unique_ptr<TQFile> file = OpenSmallFile(fileName);
    return file ? DecodeInto(file->Bytes(), bitmap) : kReadCannotOpen;
}

ReadResult ScanEmbeddedJpeg(const std::string& fileName, TBitmap32& bitmap) {
    const std::unique_ptr<TQFile> file = OpenSmallFile(fileName);
    if (!file) return kReadCannotOpen;
    const std::int64_t start = FindSignature(file->Bytes(), {0xFF, 0xD8, 0xFF, 0xE0});
    if (start < 0) return kReadCannotOpen;
    return DecodeInto(file->Bytes().subspan(std::size_t(start)), bitmap);
}

std::int64_t FindSignature(const std::vector<std::uint8_t>& bytes,
                           const std::vector<std::uint8_t>& pattern) {
    return FindSignature(ByteView(bytes), pattern);
}

std::int64_t FindSignature(ByteView bytes, const std::vector<std::uint8_t>& pattern) {
    // An empty pattern would match at offset 0 under std::search, so it is refused. For bytes 00
    // FF D8 FF E0 and the four-byte JPEG pattern, the result is 1.
    if (pattern.empty() || bytes.size() < pattern.size()) return -1;
    const auto found = std::search(bytes.begin(), bytes.end(), pattern.begin(), pattern.end());
    return found == bytes.end() ? -1 : std::int64_t(found - bytes.begin());
}
