#include "readers/sgi.h"

#include <algorithm>
#include <array>

#include "readers/common/byte_fields.h"
#include "readers/common/raster_limits.h"
#include "readers/run_length.h"

namespace {

// The 512-byte header, big-endian: 0 magic 474, 2 storage (0 plain, 1 run-length), 3 bytes
// per channel, 4 dimension, 6 width, 8 height, 10 channel count; the rest is not used. Plain
// files then hold each channel as a plane of rows; run-length files hold a table of row start
// offsets and a table of row lengths (channel after channel, height entries each), and the
// packed rows. Rows are stored bottom row first.
constexpr std::uint16_t kMagic = 474;
constexpr std::size_t kHeaderSize = 512;
constexpr int kPlanes = 4;

// A packed row of up to 65535 pixels fits in about 1024 bytes, and rows may share it, paying
// only their 8 bytes in the two tables: at most 8192 pixels for each byte of a file.
constexpr std::int64_t kDensestPixelsPerByte = 8192;

struct SgiHeader {
    bool runLength;
    int width, height, channels;
};

// One stored row of every plane, unpacked or copied from the file; bytes a file does not hold
// stay 0.
class PlaneRows {
  public:
    PlaneRows(std::span<const std::uint8_t> bytes, const SgiHeader& header)
        : bytes_(bytes), header_(header), planes_(std::min(header.channels, kPlanes)) {
        for (auto& row : rows_) row.assign(std::size_t(header.width), 0);
    }

    void Load(int stored) {
        for (int plane = 0; plane < planes_; ++plane) {
            ByteArr& row = rows_[std::size_t(plane)];
            std::fill(row.begin(), row.end(), 0);
            const std::int64_t index = std::int64_t(plane) * header_.height + stored;
            if (header_.runLength)
                UnpackSgi(PackedRow(index), row, 1);
            else
                CopyPlainRow(index, row);
        }
    }

    const std::uint8_t* Row(int plane) const { return rows_[std::size_t(plane)].data(); }

  private:
    std::span<const std::uint8_t> PackedRow(std::int64_t index) const {
        const std::int64_t tableEntries = std::int64_t(header_.height) * header_.channels;
        const std::size_t startAt = kHeaderSize + 4 * std::size_t(index);
        const std::size_t lengthAt = startAt + 4 * std::size_t(tableEntries);
        const std::span<const std::uint8_t> from = BytesFrom(bytes_, DWordBEAt(bytes_, startAt));
        return from.first(std::min<std::size_t>(from.size(), DWordBEAt(bytes_, lengthAt)));
    }

    void CopyPlainRow(std::int64_t index, ByteArr& row) const {
        const std::span<const std::uint8_t> from =
            BytesFrom(bytes_, kHeaderSize + std::size_t(index) * row.size());
        std::copy_n(from.begin(), std::min(from.size(), row.size()), row.begin());
    }

    std::span<const std::uint8_t> bytes_;
    SgiHeader header_;
    int planes_;
    std::array<ByteArr, kPlanes> rows_;
};

}  // namespace

ReadResult ReadSgi(const std::string&, TQFile& file, TQBitmap& image) {
    const std::span<const std::uint8_t> bytes(file.Data(), std::size_t(file.Size()));
    const std::uint8_t storage = ByteAt(bytes, 2), bytesPerChannel = ByteAt(bytes, 3);
    const std::uint16_t dimension = WordBEAt(bytes, 4);
    if (WordBEAt(bytes, 0) != kMagic || storage >= 2 || bytesPerChannel == 0 ||
        bytesPerChannel > 2 || dimension == 0 || dimension > 3)
        return kReadCannotOpen;
    if (bytesPerChannel == 2) return kReadUnsupportedFormat;
    const SgiHeader header{storage == 1, WordBEAt(bytes, 6), WordBEAt(bytes, 8),
                           WordBEAt(bytes, 10)};
    if (!RasterDescribable(header.width, header.height, std::int64_t(bytes.size()),
                           kDensestPixelsPerByte))
        return kReadCannotOpen;
    image.SetSize(header.width, header.height);

    // One channel is grey, two are grey and alpha; otherwise channels 0-2 are red, green and
    // blue, and a fourth one, when it is the last, is alpha.
    PlaneRows planes(bytes, header);
    const bool grey = header.channels <= 2;
    const bool alpha = header.channels == 2 || header.channels == 4;
    const int alphaPlane = header.channels == 2 ? 1 : 3;
    for (int stored = 0; stored < header.height; ++stored) {
        planes.Load(stored);
        const std::uint8_t* red = planes.Row(0);
        const std::uint8_t* green = grey ? red : planes.Row(1);
        const std::uint8_t* blue = grey ? red : planes.Row(2);
        const std::uint8_t* alphas = planes.Row(alphaPlane);
        TPixel* row = image.ScanLine(header.height - 1 - stored);
        for (int x = 0; x < header.width; ++x)
            row[x] = PackARGB(red[x], green[x], blue[x], alpha ? alphas[x] : 255);
    }
    return kReadOk;
}
