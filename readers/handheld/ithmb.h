// Thumbnail cache files of a portable player ("ITHMB"). The file size tells the layout of the
// raw pictures the player writes; a file of any other size is searched for an embedded JPEG.
#pragma once

#include <cstddef>
#include <cstdint>

#include "readers/reader.h"

enum class ThumbnailEncoding : std::uint8_t {
    kRgb565,         // 16-bit little-endian words
    kRgb555,         // 16-bit little-endian words, top bit unused
    kInterlaced422,  // Cb Y0 Cr Y1 groups, the even rows first, then the odd rows
    kPlanar420,      // a luminance plane, then Cb and Cr planes of half width and height
};

struct ThumbnailLayout {
    std::int64_t fileSize;
    int width, height;
    ThumbnailEncoding encoding;
    std::size_t dataAt;
};

inline constexpr ThumbnailLayout kThumbnailLayouts[] = {
    // file size, width, height, encoding, where the picture starts
    {49572, 176, 132, ThumbnailEncoding::kRgb565, 1},
    {537088, 512, 512, ThumbnailEncoding::kRgb565, 0},
    {671600, 640, 480, ThumbnailEncoding::kRgb555, 18798},
    {794040, 720, 480, ThumbnailEncoding::kInterlaced422, 0},
    {871780, 720, 480, ThumbnailEncoding::kInterlaced422, 0},
    {1543380, 720, 480, ThumbnailEncoding::kInterlaced422, 0},
    {842240, 480, 864, ThumbnailEncoding::kRgb565, 0},
    {852992, 720, 480, ThumbnailEncoding::kPlanar420, 0},
    {1006592, 720, 480, ThumbnailEncoding::kPlanar420, 0},
};

// A file of none of the sizes above: the JPEG whose "JFIF" marker text comes first (its
// start-of-image marker six bytes before the text). 2 when there is none, 1 when the JPEG
// decoder rejects the data.
ReadResult ReadIthmb(const std::string& fileName, TQFile& file, TQBitmap& image);
