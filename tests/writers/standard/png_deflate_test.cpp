// Strips compressed on their own and joined into one zlib stream: whatever the strips hold and
// wherever their last block ends within a byte, zlib decodes the joined stream to the data.
#include "writers/standard/png_deflate.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <cstdint>
#include <vector>

namespace {

using Bytes = std::vector<std::uint8_t>;

// The zlib stream of `data` cut into strips of `stripSize` bytes, as the PNG encoder joins them.
Bytes JoinedStream(const Bytes& data, std::size_t stripSize, int level) {
    StripDeflater deflater(level);
    Bytes stream(kZlibHeader, kZlibHeader + 2);
    std::uint32_t adler = 1;
    for (std::size_t at = 0; at < data.size(); at += stripSize) {
        const std::size_t size = std::min(stripSize, data.size() - at);
        DeflatedStrip strip;
        deflater.Compress({data.data() + at, size}, at + size == data.size(), strip);
        adler = at == 0 ? strip.adler : CombineAdler(adler, strip.adler, strip.length);
        stream.insert(stream.end(), strip.bytes.begin(), strip.bytes.end());
    }
    for (int shift : {24, 16, 8, 0}) stream.push_back(std::uint8_t(adler >> shift));
    return stream;
}

Bytes Inflated(const Bytes& stream, std::size_t size) {
    Bytes out(size + 1);
    uLongf length = uLongf(out.size());
    if (uncompress(out.data(), &length, stream.data(), uLong(stream.size())) != Z_OK) return {};
    out.resize(length);
    return out;
}

TEST(PngDeflate, JoinedStripsDecodeToTheData) {
    struct Content {
        const char* name;
        std::uint8_t (*byte)(std::size_t i);
    };
    const Content contents[] = {
        {"noise", [](std::size_t i) { return std::uint8_t((i * 2654435761u) >> 13); }},
        {"runs", [](std::size_t i) { return std::uint8_t(i / 300 % 3); }},
        {"text", [](std::size_t i) { return std::uint8_t("a PNG row "[i % 10]); }},
    };
    for (const Content& content : contents) {
        Bytes data(70001);
        for (std::size_t i = 0; i < data.size(); ++i) data[i] = content.byte(i);
        // Many strip sizes, so the last block of a strip ends at every bit of a byte.
        for (std::size_t strip : {1u, 7u, 333u, 4096u, 9999u, 70001u}) {
            for (int level : {1, 6, 12}) {
                SCOPED_TRACE(std::string(content.name) + " strip " + std::to_string(strip) +
                             " level " + std::to_string(level));
                EXPECT_EQ(Inflated(JoinedStream(data, strip, level), data.size()), data);
            }
        }
    }
}

TEST(PngDeflate, RefusesAStreamThatDoesNotDecodeToItsLength) {
    StripDeflater deflater(6);
    const Bytes data(1000, 'x');
    DeflatedStrip strip;
    deflater.Compress(data, true, strip);
    Bytes wrongLength = strip.bytes;
    EXPECT_FALSE(KeepDeflateStreamOpen(wrongLength, 999));
    Bytes truncated(strip.bytes.begin(), strip.bytes.end() - 1);
    EXPECT_FALSE(KeepDeflateStreamOpen(truncated, 1000));
    EXPECT_TRUE(KeepDeflateStreamOpen(strip.bytes, 1000));
}

}  // namespace
