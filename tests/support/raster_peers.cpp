/*
 * Builds fixtures with ImageMagick and netpbm inside a test's TempDir, decodes them with netpbm's
 * own readers, and runs the program's readers, found by key, on bytes held in memory. A failure to
 * write a fixture is recorded as a gtest failure, but the path is still returned, so the test goes
 * on to its own assertions. CheckTruncatedDecode compares a file with a cut copy of itself to
 * check that the reader keeps the pixels it has and marks the rest as missing.
 */
#include "tests/support/raster_peers.h"

#include <gtest/gtest.h>

#include <sstream>

#include "core/qfile.h"
#include "readers/extension_table.h"
#include "tests/support/peer_tools.h"

// The seed is fixed at 7, so every call with the same size draws the same picture; `more` follows
// plasma: and so acts on that picture.
std::vector<std::string> Plasma(int width, int height, std::vector<std::string> more) {
    std::vector<std::string> arguments = {
        "-seed", "7", "-size", std::to_string(width) + "x" + std::to_string(height), "plasma:"};
    arguments.insert(arguments.end(), more.begin(), more.end());
    return arguments;
}

std::string WriteWithConvert(const TempDir& dir, const std::string& name,
                             const std::vector<std::string>& arguments, const std::string& prefix) {
    std::vector<std::string> command = {"convert"};
    command.insert(command.end(), arguments.begin(), arguments.end());
    // `prefix`, such as "pam:", picks convert's output format and is left off the returned path.
    command.push_back(prefix + dir.File(name));
    EXPECT_EQ(RunProgram(command), 0) << "convert failed for " << name;
    return dir.File(name);
}

std::string WriteWithNetpbm(const TempDir& dir, const std::string& name,
                            const std::vector<std::string>& command) {
    // netpbm programs write the picture to standard output, which becomes the file.
    EXPECT_EQ(RunProgram(command, dir.File(name)), 0) << command.front() << " failed";
    return dir.File(name);
}

bool NetpbmDecode(const std::string& program, const std::string& file, TQBitmap& image) {
    TempDir temp;
    const std::string output = temp.File("peer.pnm");
    if (RunProgram({program, file}, output) != 0) return false;
    // Bilevel output (PBM) is widened to 8-bit gray, which ReadNetpbm reads.
    const std::string wide = temp.File("peer.pgm");
    if (RunProgram({"pamdepth", "255", output}, wide) != 0) return false;
    return ReadNetpbm(wide, image);
}

ReadResult ReadBytesWithKey(const std::vector<std::uint8_t>& bytes, const std::string& key,
                            TQBitmap& image) {
    const ReaderFunction reader = FindReader(key);
    if (!reader) {
        ADD_FAILURE() << "no reader for " << key;
        return kReadUnsupportedFormat;
    }
    // Cleared first so a picture from an earlier call on the same bitmap cannot survive a failed
    // read.
    image = TQBitmap();
    TQFile file(ByteArr(bytes.begin(), bytes.end()));
    return reader("picture." + key, file, image);
}

ReadResult ReadWithKey(const std::string& file, const std::string& key, TQBitmap& image) {
    return ReadBytesWithKey(ReadWholeFile(file), key, image);
}

std::string CheckTruncatedDecode(const std::vector<std::uint8_t>& bytes, const std::string& key,
                                 std::size_t keep, TPixel missing) {
    TQBitmap whole, cut;
    // The cut copy must still decode and keep the size, and each of its pixels must equal either
    // the whole file's pixel or `missing`, with at least one of each: for 16 pixels, 11 kept and 5
    // lost passes, while 16 kept and 0 lost fails.
    if (ReadBytesWithKey(bytes, key, whole) != kReadOk) return "the whole file does not decode";
    // The cut copy lives in a buffer of exactly its own size, so that AddressSanitizer sees
    // any read past its end.
    const std::vector<std::uint8_t> shorter(bytes.begin(), bytes.begin() + std::ptrdiff_t(keep));
    const ReadResult result = ReadBytesWithKey(shorter, key, cut);
    std::ostringstream fault;
    if (result != kReadOk) {
        fault << "cut to " << keep << " bytes gives " << int(result);
        return fault.str();
    }
    if (cut.Width() != whole.Width() || cut.Height() != whole.Height()) return "size changed";
    std::size_t kept = 0, lost = 0;
    for (int y = 0; y < whole.Height(); ++y) {
        for (int x = 0; x < whole.Width(); ++x) {
            const TPixel p = cut.GetPixel(x, y);
            if (p == whole.GetPixel(x, y))
                ++kept;
            else if (p == missing)
                ++lost;
            else {
                fault << std::hex << "pixel (" << std::dec << x << ", " << y << ") is 0x"
                      << std::hex << p << ", neither the whole file's 0x" << whole.GetPixel(x, y)
                      << " nor 0x" << missing;
                return fault.str();
            }
        }
    }
    if (kept == 0 || lost == 0) {
        fault << "cut to " << keep << " bytes keeps " << kept << " pixels and loses " << lost;
        return fault.str();
    }
    return {};
}

// ImageMagick arguments that add an alpha channel rising with the column: -fx i/w sets alpha to x
// divided by the width.
const std::vector<std::string> kTranslucent = {"-alpha", "set", "-channel", "A",
                                               "-fx",    "i/w", "+channel"};

std::vector<std::string> With(std::vector<std::string> a, const std::vector<std::string>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}
