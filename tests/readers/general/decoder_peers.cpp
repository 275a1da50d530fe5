/*
 * Runs in-memory bytes through the general-formats fallback reader, with a made-up file name whose
 * extension picks the decoder. `DecodeDamagedCopies` repeats that over shortened and byte-altered
 * copies of one file. Each read first resets the output bitmap to an empty one, so nothing from an
 * earlier call is left in it.
 */
#include "tests/readers/general/decoder_peers.h"

#include <algorithm>

#include "core/qfile.h"
#include "readers/general/general_pack.h"
#include "tests/support/temp_dir.h"

// Reads the whole file into memory and decodes it from there, under the file's own name.
ReadResult ReadThroughPack(const std::string& file, TQBitmap& image) {
    const std::vector<std::uint8_t> bytes = ReadWholeFile(file);
    TQFile stream(ByteArr(bytes.begin(), bytes.end()));
    image = TQBitmap();
    return ReadWithGeneralPack(file, stream, image);
}

ReadResult ReadBytesThroughPack(const std::vector<std::uint8_t>& bytes,
                                const std::string& extension, TQBitmap& image) {
    TQFile stream(ByteArr(bytes.begin(), bytes.end()));
    image = TQBitmap();
    return ReadWithGeneralPack("picture" + extension, stream, image);
}

int DecodeDamagedCopies(const std::vector<std::uint8_t>& bytes, const std::string& extension,
                        int steps, std::size_t headerBytes) {
    int decoded = 0;
    TQBitmap image;
    for (int step = 0; step < steps; ++step) {
        // Lengths are size × step / steps, so for 1000 bytes and 4 steps they are 0, 250, 500 and
        // 750: the empty file is always tried and the whole file never is.
        const std::size_t keep = bytes.size() * std::size_t(step) / std::size_t(steps);
        const std::vector<std::uint8_t> cut(bytes.begin(), bytes.begin() + std::ptrdiff_t(keep));
        if (ReadBytesThroughPack(cut, extension, image) == kReadOk) ++decoded;
    }
    // The `min` keeps the altered position inside files shorter than `headerBytes`.
    for (std::size_t at = 0; at < std::min(headerBytes, bytes.size()); ++at) {
        for (std::uint8_t value : {std::uint8_t(0), std::uint8_t(0xFF)}) {
            std::vector<std::uint8_t> changed = bytes;
            changed[at] = value;
            // The result is ignored on purpose; only a crash or a sanitizer report counts here.
            ReadBytesThroughPack(changed, extension, image);
        }
    }
    return decoded;
}
