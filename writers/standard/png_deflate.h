// The zlib stream of a PNG's image data, compressed strip by strip so that the strips can be
// compressed at the same time on several cores and no more than a few of them are held at
// once. Each strip becomes raw deflate blocks on its own (no history shared between strips);
// all but the last are made to continue into the next, so that joined in order behind the
// two-byte header and followed by the Adler-32 of all the data they form one valid stream.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

struct libdeflate_compressor;

struct DeflatedStrip {
    std::vector<std::uint8_t> bytes;  // raw deflate blocks
    std::uint32_t adler = 1;          // Adler-32 of the strip's own data
    std::size_t length = 0;           // bytes of data the strip holds
};

class StripDeflater {
  public:
    explicit StripDeflater(int level);
    ~StripDeflater();
    StripDeflater(const StripDeflater&) = delete;
    StripDeflater& operator=(const StripDeflater&) = delete;

    // Compresses `data`; unless `last`, the blocks end open for the next strip's. Throws
    // std::runtime_error should the compressor fail.
    void Compress(std::span<const std::uint8_t> data, bool last, DeflatedStrip& strip);

  private:
    libdeflate_compressor* compressor_;
};

// The zlib header (deflate, 32 KiB window) that goes before the first strip.
constexpr std::uint8_t kZlibHeader[2] = {0x78, 0x9C};

// The Adler-32 of two pieces of data one after the other, from each piece's own.
std::uint32_t CombineAdler(std::uint32_t first, std::uint32_t second, std::size_t secondLength);

// Turns a complete raw deflate stream into one that continues: the final-block flag of its
// last block is cleared and an empty stored block brings it to a whole byte. False, leaving
// `stream` as it may be, when the stream does not decode to exactly `length` bytes.
bool KeepDeflateStreamOpen(std::vector<std::uint8_t>& stream, std::size_t length);
