#include "readers/common/sgi_picture.h"

#include <algorithm>
#include <array>

#include "core/qfile.h"
#include "readers/common/byte_fields.h"
#include "readers/common/raster_limits.h"
#include "readers/common/run_length.h"

namespace {

// The 512-byte header, big-endian: 0 magic 474, 2 storage (0 plain, 1 run-length), 3 bytes
// per channel, 4 dimension, 6 width, 8 height, 10 channel count; the rest is not used. Plain
// files then hold each channel as a plane of rows; run-length files hold a table of row start
// offsets and a table of row lengths (channel after channel, height entries each), and the
// packed rows. Rows are stored bottom row first; 16-bit samples are big-endian.
constexpr std::uint16_t kMagic = 474;
constexpr std::size_t kHeaderSize = 512;
constexpr int kPlanes = 4;

// A packed row of up to 65535 pixels fits in about 1024 bytes, and rows may share it, paying
// only their 8 bytes in the two tables: at most 8192 pixels for each byte of a file.
constexpr std::int64_t kDensestPixelsPerByte = 8192;

// The packets of 16-bit files are 16-bit words: a control word whose low 7 bits count, with
// bit 7 set for that many words taken as they are, clear for one word repeated; a count of 0
// ends the row. Stops where either buffer does.
void UnpackSgiWords(std::span<const std::uint8_t> packed, std::span<std::uint8_t> unpacked) {
    std::size_t in = 0, out = 0;
    while (in + 2 <= packed.size() && out + 2 <= unpacked.size()) {
        const std::uint8_t control = packed[in + 1];
        in += 2;
        const std::size_t count = control & 0x7F;
        if (count == 0) return;
        const std::size_t room = (unpacked.size() - out) / 2;
        if (control & 0x80) {
            const std::size_t words = std::min({count, room, (packed.size() - in) / 2});
            std::copy_n(packed.begin() + std::ptrdiff_t(in), 2 * words,
                        unpacked.begin() + std::ptrdiff_t(out));
            in += 2 * count;
            out += 2 * words;
        } else {
            if (in + 2 > packed.size()) return;
            for (std::size_t k = 0; k < std::min(count, room); ++k, out += 2) {
                unpacked[out] = packed[in];
                unpacked[out + 1] = packed[in + 1];
            }
            in += 2;
        }
    }
}

// One stored row of every plane, unpacked or copied from the file; bytes a file does not hold
// stay 0.
class PlaneRows {
  public:
    PlaneRows(std::span<const std::uint8_t> bytes, const SgiHeader& header)
        : bytes_(bytes), header_(header), planes_(std::min(header.channels, kPlanes)) {
        for (auto& row : rows_) row.assign(std::size_t(header.width) * header.bytesPerChannel, 0);
    }

    void Load(int stored) {
        for (int plane = 0; plane < planes_; ++plane) {
            ByteArr& row = rows_[std::size_t(plane)];
            std::fill(row.begin(), row.end(), 0);
            const std::int64_t index = std::int64_t(plane) * header_.height + stored;
            if (!header_.runLength)
                CopyPlainRow(index, row);
            else if (header_.bytesPerChannel == 1)
                UnpackSgi(PackedRow(index), row, 1);
            else
                UnpackSgiWords(PackedRow(index), row);
        }
    }

    // The sample at `x` of a plane as 8 bits: the high byte of a 16-bit sample.
    std::uint8_t Sample(int plane, int x) const {
        return rows_[std::size_t(plane)][std::size_t(x) * header_.bytesPerChannel];
    }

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

bool ReadSgiHeader(std::span<const std::uint8_t> bytes, SgiHeader& header) {
    const std::uint8_t storage = ByteAt(bytes, 2), bytesPerChannel = ByteAt(bytes, 3);
    const std::uint16_t dimension = WordBEAt(bytes, 4);
    if (WordBEAt(bytes, 0) != kMagic || storage >= 2 || bytesPerChannel == 0 ||
        bytesPerChannel > 2 || dimension == 0 || dimension > 3)
        return false;
    header.runLength = storage == 1;
    header.bytesPerChannel = bytesPerChannel;
    header.width = WordBEAt(bytes, 6);
    header.height = WordBEAt(bytes, 8);
    header.channels = WordBEAt(bytes, 10);
    return true;
}

ReadResult DecodeSgiPicture(std::span<const std::uint8_t> bytes, const SgiHeader& header,
                            TQBitmap& image) {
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
        TPixel* row = image.ScanLine(header.height - 1 - stored);
        for (int x = 0; x < header.width; ++x) {
            const std::uint8_t red = planes.Sample(0, x);
            row[x] =
                PackARGB(red, grey ? red : planes.Sample(1, x), grey ? red : planes.Sample(2, x),
                         alpha ? planes.Sample(alphaPlane, x) : 255);
        }
    }
    return kReadOk;
}
