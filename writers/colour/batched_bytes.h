// The colour encoders write into blocks of memory that are handed on whole to a ByteSink, so
// that a file of millions of small pixel records costs a few thousand appends.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "core/byte_sink.h"
#include "core/qfile.h"

// A sink that appends to a writer's output stream.
class QFileSink : public ByteSink {
  public:
    explicit QFileSink(TQFile& out) : out_(out) {}
    using ByteSink::Append;
    void Append(const std::uint8_t* bytes, std::size_t count) override {
        out_.WriteBytes(bytes, count);
    }

  private:
    TQFile& out_;
};

class BatchedBytes {
  public:
    static constexpr std::size_t kBlockSize = std::size_t(1) << 16;

    explicit BatchedBytes(ByteSink& sink) : sink_(sink), block_(kBlockSize) {}

    // Room for `count` more bytes, which the caller fills and then claims with Advance.
    std::uint8_t* Space(std::size_t count) {
        if (used_ + count > block_.size()) {
            Flush();
            if (count > block_.size()) block_.resize(count);
        }
        return block_.data() + used_;
    }
    void Advance(std::size_t count) { used_ += count; }

    void Put(std::uint8_t byte) {
        *Space(1) = byte;
        ++used_;
    }

    // Hands the bytes gathered so far to the sink; needed once at the end.
    void Flush() {
        if (used_ > 0) sink_.Append(block_.data(), used_);
        used_ = 0;
    }

  private:
    ByteSink& sink_;
    std::vector<std::uint8_t> block_;
    std::size_t used_ = 0;
};

// Pictures are encoded in runs of at most this many pixels, so no single request for room
// grows with the width of the picture.
inline constexpr int kPixelsPerPiece = 4096;
