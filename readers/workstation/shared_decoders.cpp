/*
 * Checks the signature and, for PSD, the colour mode of a file held in memory, then passes the
 * whole byte buffer to a general decoder that fills the bitmap. Both readers work on the span from
 * file.Bytes(). A wrong signature gives kReadCannotOpen, and a refused mode gives
 * kReadUnsupportedSubformat before any decoding starts.
 */
#include "readers/workstation/shared_decoders.h"

#include <new>
#include <span>

#include "readers/common/byte_fields.h"
#include "readers/general/cel_decoder.h"
#include "readers/general/psd_decoder.h"

namespace {

using Bytes = std::span<const std::uint8_t>;

enum PsdMode : std::uint16_t {
    kIndexed = 2,
    kMode5 = 5,
    kMode6 = 6,
    kMultichannel = 7,
    kDuotone = 8,
    kLab = 9,
};

}  // namespace

ReadResult ReadPsd(const std::string&, TQFile& file, TQBitmap& image) {
    constexpr std::size_t kChannelsAt = 12, kDepthAt = 22, kModeAt = 24;
    const Bytes bytes = file.Bytes();
    if (DWordBEAt(bytes, 0) != 0x38425053) return kReadCannotOpen;  // "8BPS"
    const std::uint16_t mode = WordBEAt(bytes, kModeAt);
    // Modes named here and every mode above kLab are refused, so only the remaining modes up to
    // kLab reach DecodePsd.
    if (mode == kIndexed || mode == kMode5 || mode == kMode6 || mode == kDuotone || mode > kLab)
        return kReadUnsupportedSubformat;
    // A multichannel picture passes only when channels times depth is exactly 8. One 8-bit channel
    // gives 1 x 8 = 8, while two 8-bit channels give 16 and are refused.
    if (mode == kMultichannel && WordBEAt(bytes, kChannelsAt) * WordBEAt(bytes, kDepthAt) != 8)
        return kReadUnsupportedSubformat;
    // An allocation failure inside the decoder is caught and reported as kReadCannotOpen, the same
    // result as a decode that returns false.
    try {
        if (DecodePsd(bytes.data(), bytes.size(), image)) return kReadOk;
    } catch (const std::bad_alloc&) {
    }
    return kReadCannotOpen;
}

ReadResult ReadCel(const std::string&, TQFile& file, TQBitmap& image) {
    constexpr std::uint16_t kMagic = 0x9119;
    const Bytes bytes = file.Bytes();
    if (WordAt(bytes, 0) != kMagic) return kReadCannotOpen;
    return DecodeCel(bytes.data(), bytes.size(), image) ? kReadOk : kReadCannotOpen;
}
