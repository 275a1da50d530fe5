// True-colour pictures of the Falcon and of Atari paint and scanner programs: 16-bit Falcon
// pixels (big-endian, red in bits 11-15, green 5-10, blue 0-4) or 24-bit red, green, blue
// bytes, rows top to bottom. Each format is a row of the table below, read by one generic
// reader.
#pragma once

#include <string_view>

#include "readers/atari_st/file_check.h"
#include "readers/common/layout_rows.h"
#include "readers/reader.h"

enum class StPixelFormat : std::uint8_t {
    kFalcon16,  // one big-endian word a pixel
    kRgb24,     // red, green, blue bytes
};

// Where a picture's size comes from.
enum class StSizeSource : std::uint8_t {
    kFixed,  // width x height; a file of the check's other size holds otherWidth x otherHeight
    kHeaderWords,  // big-endian words at widthAt and heightAt
};

struct StTrueColourSize {
    StSizeSource source;
    int width, height, otherWidth, otherHeight;  // kFixed
    std::size_t widthAt, heightAt;               // kHeaderWords
};

constexpr StTrueColourSize FixedSize(int width, int height, int otherWidth = 0,
                                     int otherHeight = 0) {
    return {StSizeSource::kFixed, width, height, otherWidth, otherHeight, 0, 0};
}

constexpr StTrueColourSize SizeFromHeader(std::size_t widthAt, std::size_t heightAt) {
    return {StSizeSource::kHeaderWords, 0, 0, 0, 0, widthAt, heightAt};
}

struct StTrueColourLayout {
    std::string_view keys;
    StFileCheck check;
    StTrueColourSize size;
    StPixelFormat format;
    std::size_t data;
};

inline constexpr StTrueColourLayout kStTrueColourLayouts[] = {
    // keys, check, size, pixels, data
    {"XGA", SizeIs(368640, 153600), FixedSize(384, 480, 320, 240), StPixelFormat::kFalcon16, 0},
    {"FTC", SizeIs(184320), FixedSize(384, 240), StPixelFormat::kFalcon16, 0},
    // The first word is 1024.
    {"GOD", StartsWith(std::string_view("\x04\0", 2)), SizeFromHeader(2, 4),
     StPixelFormat::kFalcon16, 6},
    // A word that does not count follows the size.
    {"TG1", StartsWith("COKE format."), SizeFromHeader(12, 14), StPixelFormat::kFalcon16, 18},
    {"ESM", StartsWith("TMS"), SizeFromHeader(6, 8), StPixelFormat::kRgb24, 812},
    {"IIM", StartsWith("IS_IMAGE"), SizeFromHeader(12, 14), StPixelFormat::kRgb24, 16},
};

// The generic reader. A file the row's check refuses, a width or height of 0, or a size of
// more pixels than the whole file has bytes give 2; a file merely cut short decodes what it
// holds and leaves the rest 0.
ReadResult ReadStTrueColourLayout(const StTrueColourLayout& layout, TQFile& file, TQBitmap& image);

// One reader function per row, for the extension table.
template <LayoutRowKeys Keys>
ReadResult ReadStTrueColour(const std::string&, TQFile& file, TQBitmap& image) {
    static constexpr const StTrueColourLayout& layout =
        FindLayoutRow(kStTrueColourLayouts, Keys.View());
    return ReadStTrueColourLayout(layout, file, image);
}
