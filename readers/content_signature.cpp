#include "readers/content_signature.h"

#include <cstring>
#include <string_view>

#include "readers/common/byte_fields.h"

namespace {

struct Signature {
    std::string_view container;  // what the file starts with when the signature lies further in
    std::size_t offset;
    std::string_view bytes;
    const char* extension;
};

// Signatures long enough that a picture of another format does not start like them. RIFF
// and FORM hold other things than pictures: the form type decides.
constexpr Signature kSignatures[] = {
    {"", 0, "\x89PNG\r\n\x1A\n", ".png"},
    {"", 0, "GIF87a", ".gif"},
    {"", 0, "GIF89a", ".gif"},
    {"", 0, "\xFF\xD8\xFF", ".jpg"},
    {"", 0, std::string_view("II*\0", 4), ".tif"},
    {"", 0, std::string_view("MM\0*", 4), ".tif"},
    {"", 0, "8BPS", ".psd"},
    {"", 0, "\x59\xA6\x6A\x95", ".ras"},
    {"", 0, "%PDF-", ".pdf"},
    {"RIFF", 8, "WEBP", ".webp"},
    {"FORM", 8, "ILBM", ".iff"},
    {"FORM", 8, "PBM ", ".iff"},
    {"FORM", 8, "ACBM", ".iff"},
    {"", 0, "KezsViewerThumbnails", ".tdb"},
};

bool HasAt(const std::uint8_t* data, std::size_t size, std::size_t offset, std::string_view bytes) {
    return size >= offset + bytes.size() &&
           std::memcmp(data + offset, bytes.data(), bytes.size()) == 0;
}

// "BM" alone is too short to trust: the header size that follows must be one a bitmap has.
bool LooksLikeBitmap(const std::uint8_t* data, std::size_t size) {
    if (!HasAt(data, size, 0, "BM")) return false;
    const std::uint32_t header = DWordAt({data, size}, 14);
    for (const std::uint32_t known : {12u, 16u, 40u, 52u, 56u, 64u, 108u, 124u})
        if (header == known) return true;
    return false;
}

// Netpbm pictures start with P1 to P7 and a white-space character.
bool LooksLikeNetpbm(const std::uint8_t* data, std::size_t size) {
    return size >= 3 && data[0] == 'P' && data[1] >= '1' && data[1] <= '7' &&
           (data[2] == '\n' || data[2] == '\r' || data[2] == ' ' || data[2] == '\t');
}

}  // namespace

std::string ExtensionFromContent(const std::uint8_t* data, std::size_t size) {
    for (const Signature& signature : kSignatures)
        if (HasAt(data, size, 0, signature.container) &&
            HasAt(data, size, signature.offset, signature.bytes))
            return signature.extension;
    if (LooksLikeBitmap(data, size)) return ".bmp";
    if (LooksLikeNetpbm(data, size)) return data[1] == '7' ? ".pam" : ".pnm";
    return std::string();
}
