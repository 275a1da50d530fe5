// The tests' own view of the gray and colour formats: the pictures the tests save, and what a
// reader (ours or a peer's) must show for a file we wrote: the picture at the size the file
// holds, reduced as the format reduces it, with each channel as the format keeps it.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/bitmap32.h"
#include "core/qbitmap.h"

namespace colour_writer_tests {

using Bytes = std::vector<std::uint8_t>;

// "00 18 0E" as bytes; the text's characters as bytes; the two joined.
Bytes HexBytes(std::string_view hex);
Bytes TextBytes(std::string_view text);
Bytes operator+(Bytes a, const Bytes& b);

// The file our writer for `key` makes of `picture`, or nothing when it refuses the picture.
Bytes WriteWithKey(const std::string& key, const TBitmap32& picture);

// Where two files first differ, as text for a failure message; empty when they are equal.
std::string FirstByteDifference(const Bytes& expected, const Bytes& actual);

struct TestPicture {
    std::string name;
    TBitmap32 bitmap;
};

// Pure red and pure blue, opaque.
TBitmap32 RedBlue();

// Pure red and pure blue, opaque; a 3 x 2 of black, white, gray and three colours; an opaque
// 5 x 3 gradient (odd width); and a 257 x 13 gradient with alpha, no two pixels alike.
std::vector<TestPicture> TestPictures();

// What a reader shows for a picture saved under a key.
struct ReadBack {
    const char* key;
    int width = 0, height = 0;            // the size the file holds; 0 x 0: the picture's own
    void (*reduce)(TQBitmap&) = nullptr;  // the writer's colour reduction, if any
    int (*channel)(int) = nullptr;        // how a channel comes back, when not unchanged
    bool keepsAlpha = false;
    int pixelWidth = 1;  // the reader draws each stored pixel this many pixels wide
    // Only red, green and blue's top 5, 6 and 5 bits are kept.
    bool highColourWord = false;
};

// Every key's view in our readers.
std::span<const ReadBack> ReadBacks();
const ReadBack& ReadBackOf(const std::string& key);

// The picture a reader shows for `source` saved under the key.
TQBitmap ExpectedPicture(const ReadBack& key, const TBitmap32& source);

// The same with every pixel opaque, for peers that take a stored byte as alpha.
TQBitmap Opaque(const TQBitmap& picture);

}  // namespace colour_writer_tests
