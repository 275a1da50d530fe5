/*
 * Decodes pocket computer screens of 240 x 64 one-bit pixels, which take 30 bytes per row and 1920
 * in all. PGF files must be exactly that size and are decoded directly. PGC files and each type-0
 * PGX record are first unpacked by UnpackPortfolio into a zeroed 1920-byte buffer and then decoded
 * the same way.
 */
#include "readers/handheld/pocket_screens.h"

#include <array>

#include "readers/common/byte_fields.h"
#include "readers/common/portfolio_unpack.h"
#include "readers/handheld/bit_rows.h"

namespace {

constexpr int kScreenWidth = 240;
constexpr int kScreenHeight = 64;
constexpr std::size_t kScreenBytes = 1920;

void DecodeScreen(FileBytes screen, TQBitmap& image) {
    image.SetSize(kScreenWidth, kScreenHeight);
    DecodeBitRows(screen, 0, BitRowBytes(kScreenWidth), kOpaqueWhite, kOpaqueBlack, image);
}

// Bytes the packed data does not reach stay 0, which shows as white.
void DecodePackedScreen(FileBytes packed, TQBitmap& image) {
    std::array<std::uint8_t, kScreenBytes> screen{};
    UnpackPortfolio(packed, screen);
    DecodeScreen(screen, image);
}

}  // namespace

ReadResult ReadPgf(const std::string&, TQFile& file, TQBitmap& image) {
    // A file of any other size is refused.
    if (file.Size() != std::int64_t(kScreenBytes)) return kReadCannotOpen;
    DecodeScreen(file.Bytes(), image);
    return kReadOk;
}

ReadResult ReadPgc(const std::string&, TQFile& file, TQBitmap& image) {
    constexpr std::size_t kHeader = 3;
    const FileBytes bytes = file.Bytes();
    if (!StartsWith(bytes, "PG\x01")) return kReadCannotOpen;
    // The packed data starts right after the three signature bytes.
    DecodePackedScreen(bytes.subspan(kHeader), image);
    return kReadOk;
}

ReadResult ReadPgx(const std::string&, TQFile& file, TQBitmap& image) {
    constexpr std::size_t kHeader = 8;
    constexpr std::size_t kRecord = 8;
    constexpr int kMaxRecords = 100;
    constexpr std::uint8_t kScreenRecord = 0;
    constexpr std::uint8_t kLastRecord = 255;
    const FileBytes bytes = file.Bytes();
    if (!StartsWith(bytes, "PGX")) return kReadCannotOpen;
    std::size_t at = kHeader;
    // The loop stops after 100 records or once the offset passes the end of the file.
    for (int record = 0; record < kMaxRecords && at < bytes.size(); ++record) {
        const std::uint8_t type = bytes[at];
        if (type == kLastRecord) break;
        // The length sits at byte 1 of the 8-byte record and counts only the data that follows the
        // record.
        const std::size_t length = WordAt(bytes, at + 1);
        at += kRecord;
        if (type == kScreenRecord) {
            const FileBytes data = BytesFrom(bytes, at);
            // The screen data is cut to the bytes the file holds.
            DecodePackedScreen(data.first(std::min(length, data.size())), image);
        }
        // A length that runs past the end of the file ends the loop on the next check.
        at += length;
    }
    // The result is success even when no screen record was found.
    return kReadOk;
}
