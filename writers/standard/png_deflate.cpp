#include "writers/standard/png_deflate.h"

#include <libdeflate.h>
#include <zlib.h>

#include <new>
#include <stdexcept>

StripDeflater::StripDeflater(int level) : compressor_(libdeflate_alloc_compressor(level)) {
    if (!compressor_) throw std::bad_alloc();
}

StripDeflater::~StripDeflater() {
    libdeflate_free_compressor(compressor_);
}

void StripDeflater::Compress(std::span<const std::uint8_t> data, bool last, DeflatedStrip& strip) {
    // Room for the empty stored block that keeps the stream open.
    strip.bytes.resize(libdeflate_deflate_compress_bound(compressor_, data.size()) + 8);
    const std::size_t size = libdeflate_deflate_compress(compressor_, data.data(), data.size(),
                                                         strip.bytes.data(), strip.bytes.size());
    if (size == 0) throw std::runtime_error("PNG compression failed");
    strip.bytes.resize(size);
    strip.length = data.size();
    strip.adler = libdeflate_adler32(1, data.data(), data.size());
    if (!last && !KeepDeflateStreamOpen(strip.bytes, data.size()))
        throw std::runtime_error("PNG compression failed");
}

std::uint32_t CombineAdler(std::uint32_t first, std::uint32_t second, std::size_t secondLength) {
    return std::uint32_t(adler32_combine(first, second, z_off_t(secondLength)));
}

namespace {

// Where a complete raw deflate stream's last block starts and where it ends, as bit offsets
// from the stream's start (bits are taken from the low end of each byte first). Found by
// decoding the stream block by block; the bytes it decodes to are only counted.
struct LastBlock {
    std::size_t headerBit = 0;
    std::size_t endBit = 0;
};

bool FindLastBlock(const std::vector<std::uint8_t>& stream, std::size_t length, LastBlock& last) {
    z_stream z{};
    if (inflateInit2(&z, -15) != Z_OK) return false;
    z.next_in = const_cast<Bytef*>(stream.data());
    z.avail_in = uInt(stream.size());
    std::vector<Bytef> scratch(std::size_t(1) << 16);
    std::size_t decoded = 0;
    bool found = false;
    for (;;) {
        z.next_out = scratch.data();
        z.avail_out = uInt(scratch.size());
        const int result = inflate(&z, Z_BLOCK);
        decoded += scratch.size() - z.avail_out;
        if (result != Z_OK && result != Z_BUF_ERROR) break;  // errors, and a stream end we missed
        // Between two blocks the low bits count those not used of the last byte read.
        if (z.data_type & 128) {
            const std::size_t bit =
                std::size_t(z.next_in - stream.data()) * 8 - std::size_t(z.data_type & 63);
            if (z.data_type & 64) {  // the block just ended was the final one
                last.endBit = bit;
                found = true;
                break;
            }
            last.headerBit = bit;
        }
        if (result == Z_BUF_ERROR && z.avail_out != 0) break;  // no progress: the data ends early
    }
    inflateEnd(&z);
    return found && decoded == length;
}

}  // namespace

bool KeepDeflateStreamOpen(std::vector<std::uint8_t>& stream, std::size_t length) {
    LastBlock last;
    if (!FindLastBlock(stream, length, last)) return false;
    const std::size_t totalBits = stream.size() * 8;
    if (last.endBit > totalBits || totalBits - last.endBit >= 8) return false;
    stream[last.headerBit / 8] &= std::uint8_t(~(1u << (last.headerBit % 8)));
    // The next block header begins in the unused bits of the last byte, cleared here: 0 for
    // "not final" and 00 for "stored". A stored block's length starts at the next whole byte,
    // so when fewer than the header's three bits are left, one zero byte completes the header
    // first. LEN 0 and its complement NLEN end the empty block.
    const int spareBits = int(totalBits - last.endBit);
    if (spareBits > 0) stream.back() &= std::uint8_t((1u << (8 - spareBits)) - 1);
    if (spareBits < 3) stream.push_back(0x00);
    stream.insert(stream.end(), {0x00, 0x00, 0xFF, 0xFF});
    return true;
}
