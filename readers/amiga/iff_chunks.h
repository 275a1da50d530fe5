// The container of Amiga interchange files: the text "FORM", a big-endian 32-bit length (not
// relied on), a four-character form type, then chunks to the end of the file. Each chunk is a
// four-character identifier, a big-endian 32-bit data length, the data, and a pad byte when the
// length is odd.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

using IffBytes = std::span<const std::uint8_t>;

// The four characters at `at`, or fewer when the file ends first.
std::string_view IffTag(IffBytes bytes, std::size_t at);

// True when the file starts with "FORM".
bool IsIffForm(IffBytes bytes);

// The form type after "FORM" and its length.
inline std::string_view IffFormType(IffBytes bytes) {
    return IffTag(bytes, 8);
}

struct IffChunk {
    std::string_view id;
    std::uint32_t length;  // as the chunk header gives it
    IffBytes data;         // the data the file really holds: cut at its end
};

// Walks the chunks after the form type. Positions are 64-bit, so a length near 2^32 ends the
// walk at the end of the file instead of wrapping around to an earlier chunk.
class IffChunkWalker {
  public:
    explicit IffChunkWalker(IffBytes bytes) : bytes_(bytes) {}

    // The next chunk; false once the walk has passed the end of the file.
    bool Next(IffChunk& chunk);

  private:
    IffBytes bytes_;
    std::uint64_t next_ = 12;
};
