/*
 * Reads the IFF container in pieces. IffTag cuts up to four characters out of the bytes, and
 * IsIffForm uses it to test the start. IffChunkWalker::Next steps from one chunk header to the
 * next, cutting each chunk's data at the end of the file and skipping the pad byte after an odd
 * length.
 */
#include "readers/amiga/iff_chunks.h"

#include <algorithm>

#include "readers/common/byte_fields.h"

std::string_view IffTag(IffBytes bytes, std::size_t at) {
    if (at >= bytes.size()) return {};
    return {reinterpret_cast<const char*>(bytes.data() + at),
            std::min<std::size_t>(4, bytes.size() - at)};
}

bool IsIffForm(IffBytes bytes) {
    return IffTag(bytes, 0) == "FORM";
}

bool IffChunkWalker::Next(IffChunk& chunk) {
    if (next_ >= bytes_.size()) return false;
    const std::size_t at = std::size_t(next_);
    chunk.id = IffTag(bytes_, at);
    chunk.length = DWordBEAt(bytes_, at + 4);
    const std::uint64_t dataAt = next_ + 8;
    const std::uint64_t dataEnd = std::min<std::uint64_t>(dataAt + chunk.length, bytes_.size());
    chunk.data = dataAt < dataEnd
                     ? bytes_.subspan(std::size_t(dataAt), std::size_t(dataEnd - dataAt))
                     : IffBytes();
    // The next position follows the header's length, not the cut data, so a 5-byte chunk at 12
    // puts the next one at 12 + 8 + 5 + 1 = 26.
    next_ = dataAt + chunk.length + (chunk.length & 1);
    return true;
}
