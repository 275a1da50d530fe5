// Where an encoder's output goes, piece by piece and in order: a buffer in memory, or a file
// being written (see atomic_file.h). Encoders that write through a sink never hold the whole
// file image at once.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

class ByteSink {
  public:
    virtual ~ByteSink() = default;
    virtual void Append(const std::uint8_t* bytes, std::size_t count) = 0;
    void Append(std::span<const std::uint8_t> bytes) { Append(bytes.data(), bytes.size()); }
};

// Appends to a vector the caller owns.
class VectorSink : public ByteSink {
  public:
    explicit VectorSink(std::vector<std::uint8_t>& out) : out_(out) {}
    using ByteSink::Append;
    void Append(const std::uint8_t* bytes, std::size_t count) override {
        out_.insert(out_.end(), bytes, bytes + count);
    }

  private:
    std::vector<std::uint8_t>& out_;
};
