/*
 * Inflates the gzip file into a buffer sized exactly for the fixed layout, checks the signature at
 * its start, reads the 256-colour palette and converts the 640 x 480 index bytes. The constants
 * chain the layout's offsets, each section beginning where the previous one ends. A stream that
 * stops early still yields the rows that arrived.
 */
#include "readers/workstation/ngf.h"

#include <zlib.h>

#include <algorithm>
#include <span>
#include <vector>

#include "readers/common/byte_fields.h"
#include "readers/common/pixel_rows.h"

namespace {

constexpr std::uint8_t kSignature[] = {0x4E, 0x47, 0x46, 0x02, 0x00};
constexpr int kWidth = 640, kHeight = 480;
// Five signature bytes plus four more put the small palette at 9, the small picture at 129, the
// main palette at 129 + 24366 = 24495, and the index bytes at 25263.
constexpr std::size_t kSmallPalette = 5 + 4;
constexpr std::size_t kSmallPicture = kSmallPalette + 40 * 3;
constexpr std::size_t kPalette = kSmallPicture + 186 * 131;
constexpr std::size_t kPicture = kPalette + 256 * 3;
constexpr std::size_t kLayoutSize = kPicture + std::size_t(kWidth) * kHeight;

// Inflates the gzip stream into `out` until it is full or the stream ends or breaks; returns
// how many bytes arrived.
std::size_t Gunzip(std::span<const std::uint8_t> packed, std::span<std::uint8_t> out) {
    z_stream stream{};
    // 16 + 15: a gzip wrapper and the largest window.
    if (inflateInit2(&stream, 16 + MAX_WBITS) != Z_OK) return 0;
    stream.next_in = const_cast<Bytef*>(packed.data());
    // avail_in is a 32-bit count, so larger input is clamped to that limit.
    stream.avail_in = uInt(std::min<std::size_t>(packed.size(), 0xFFFFFFFFu));
    stream.next_out = out.data();
    stream.avail_out = uInt(out.size());
    // Any status other than Z_OK, including Z_STREAM_END and every error, stops the loop; the
    // bytes already written still count, so a damaged stream gives a partial picture.
    while (stream.avail_out > 0) {
        const int status = inflate(&stream, Z_NO_FLUSH);
        if (status != Z_OK) break;
    }
    const std::size_t written = out.size() - stream.avail_out;
    inflateEnd(&stream);
    return written;
}

}  // namespace

ReadResult ReadNgf(const std::string&, TQFile& file, TQBitmap& image) {
    std::vector<std::uint8_t> layout(kLayoutSize);
    const std::size_t unpacked = Gunzip(file.Bytes(), layout);
    // Fewer unpacked bytes than the signature, or a mismatch, means the file is not in this
    // format.
    if (unpacked < sizeof kSignature ||
        !std::equal(std::begin(kSignature), std::end(kSignature), layout.begin()))
        return kReadCannotOpen;
    // The span is cut to the unpacked length, so palette reads see only bytes that actually
    // arrived.
    const std::span<const std::uint8_t> bytes(layout.data(), unpacked);
    Palette256 palette{};
    for (std::size_t i = 0; i < 256; ++i) {
        const std::size_t at = kPalette + 3 * i;
        palette[i] = PackARGB(ByteAt(bytes, at), ByteAt(bytes, at + 1), ByteAt(bytes, at + 2), 255);
    }
    image.SetSize(kWidth, kHeight);
    for (int y = 0; y < kHeight; ++y) {
        const std::int64_t at = std::int64_t(kPicture) + std::int64_t(y) * kWidth;
        // WholePixels limits a row to the bytes that arrived, and the first row with none ends
        // decoding.
        const int count = WholePixels(std::int64_t(unpacked) - at, 8, kWidth);
        if (count == 0) break;
        ConvertIndexRow(layout.data() + at, palette, image.ScanLine(y), count);
    }
    return kReadOk;
}
