/*
 * Builds the colour writer tests' shared model: the small test pictures, byte helpers, a table of
 * how each key's file reads back, and the picture a reader must show. ExpectedPicture takes a
 * ReadBack, resamples the source to the size it names (or the source's own size), runs the
 * writer's reduction, maps each channel, masks to 5-6-5 bits for high-colour words and widens each
 * stored pixel. ReadBackOf finds a key's entry in that table and throws when the key is absent.
 * WriteWithKey runs a writer into an in-memory file.
 */
#include "tests/writers/colour/reference.h"

#include <algorithm>
#include <sstream>
#include <stdexcept>

#include "ops/common/to_gray.h"
#include "ops/dither/gray_levels.h"
#include "ops/dither/high_colour.h"
#include "writers/work_raster.h"
#include "writers/writer_table.h"

namespace colour_writer_tests {

namespace {

// Rows of ARGB values.
TBitmap32 PictureOf(const std::vector<std::vector<TPixel>>& rows) {
    // The width comes from the first row, so there must be at least one row and every row must be
    // that long.
    TBitmap32 bitmap(int(rows.front().size()), int(rows.size()));
    for (int y = 0; y < bitmap.Height(); ++y)
        for (int x = 0; x < bitmap.Width(); ++x) bitmap.ScanLine(y)[x] = rows[y][x];
    return bitmap;
}

// Red climbs 0 to 255 across and green 0 to 255 down. The max with 1 keeps a one-pixel side from
// dividing by zero: width 5, x 4 gives 4 * 255 / 4 = 255. Without `opaque`, alpha falls with x + y
// and wraps every 256.
TBitmap32 Gradient(int width, int height, bool opaque) {
    TBitmap32 bitmap(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            bitmap.ScanLine(y)[x] = PackARGB(std::uint8_t(x * 255 / std::max(width - 1, 1)),
                                             std::uint8_t(y * 255 / std::max(height - 1, 1)),
                                             std::uint8_t(255 - (x * 7 + y * 31) % 256),
                                             opaque ? 255 : std::uint8_t(255 - (x + y) % 256));
    return bitmap;
}

void Gray(TQBitmap& work) {
    ToGray(work);
}
void SixteenGrays(TQBitmap& work) {
    GrayLevelsFloyd(work, 16);
}
void HighColour233(TQBitmap& work) {
    HighColor(work, 233, true);
}
void HighColour565(TQBitmap& work) {
    HighColor(work, 565, true);
}

// Keeps the top six bits: 0x33 comes back as 0x30.
int SixBits(int value) {
    return value & 0xFC;
}
// Two decimal digits of hundredths, read back as hundredths of 255.
int Hundredths(int value) {
    // Integer steps truncate twice: 255 gives 99 hundredths, then 99 * 255 / 100 = 252; 128 gives
    // 50, then 127.
    return value * 100 / 256 * 255 / 100;
}
// The mantissa over 256 with the shared exponent, scaled to 255 and truncated.
int SharedExponent(int value) {
    // Full intensity comes back one short: 255 * 255 / 256 = 254.
    return value * 255 / 256;
}

// Fields go by position: key, width, height, reduce, channel, keepsAlpha, pixelWidth,
// highColourWord. Those left out keep their defaults, so {"PNM"} is the picture's own size with
// every channel unchanged.
const ReadBack kReadBacks[] = {
    {"PGM", 0, 0, Gray},
    // Stored inverted, and shown as stored again.
    {"RWL", 640, 400, Gray},
    {"B_W", 640, 480, Gray},
    {"VOLLABEL", 640, 480, Gray},
    {"M_G", 0, 0, Gray},
    {"CSV", 0, 0, Gray},
    // Atari mode 9 pixels are four screen pixels wide; LUM's are two.
    {"GR9", 80, 192, SixteenGrays, nullptr, false, 4},
    {"LUM", 80, 119, SixteenGrays, nullptr, false, 2},
    {"PNM"},
    {"640", 640, 480},
    {"HRZ", 256, 240, nullptr, SixBits},
    {"IPI"},
    {"IIM"},
    {"MTV"},
    {"VST"},
    {"PAT"},
    {"AAI"},
    {"AVS", 0, 0, nullptr, nullptr, true},
    {"B32", 0, 0, nullptr, nullptr, true},
    {"GBR"},
    {"I64", 0, 0, nullptr, nullptr, true},
    {"RAD", 0, 0, nullptr, SharedExponent},
    {"565", 640, 480, nullptr, nullptr, false, 1, true},
    {"XGA", 384, 480, nullptr, nullptr, false, 1, true},
    {"233", 0, 0, HighColour233},
    {"2B", 0, 0, HighColour565},
    {"3CH"},
    {"PSD"},
    {"PCX"},
    {"DIS"},
    {"HTM"},
    {"WRL"},
    {"HX3"},
    {"I99", 0, 0, nullptr, Hundredths},
    {"FPI"},
};

}  // namespace

Bytes HexBytes(std::string_view hex) {
    Bytes bytes;
    // A pair of digits is read every three characters, so pairs need exactly one separator between
    // them; a lone trailing digit is dropped, and a pair that is not hexadecimal makes stoi throw.
    for (std::size_t at = 0; at + 1 < hex.size(); at += 3)
        bytes.push_back(std::uint8_t(std::stoi(std::string(hex.substr(at, 2)), nullptr, 16)));
    return bytes;
}

Bytes TextBytes(std::string_view text) {
    return Bytes(text.begin(), text.end());
}

Bytes operator+(Bytes a, const Bytes& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

Bytes WriteWithKey(const std::string& key, const TBitmap32& picture) {
    const WriterFunction writer = FindWriter(key);
    // An unknown key throws, so it cannot be mistaken for the empty result that means the writer
    // refused.
    if (!writer) throw std::invalid_argument("no writer for " + key);
    TQBitmap work;
    TQFile out(TQFile::kMemoryName, "w");
    // Any result other than Written gives an empty file, the same as a refusal.
    if (writer(picture, work, out) != WriteResult::Written) return {};
    return Bytes(out.Bytes().begin(), out.Bytes().end());
}

std::string FirstByteDifference(const Bytes& expected, const Bytes& actual) {
    std::ostringstream text;
    if (expected.size() != actual.size())
        text << "size " << actual.size() << ", expected " << expected.size() << "; ";
    // The search stops at the shorter file, so when one file is a prefix of the other only the
    // size part of the message appears.
    const auto [e, a] =
        std::mismatch(expected.begin(), expected.end(), actual.begin(), actual.end());
    if (e != expected.end() && a != actual.end())
        text << "byte " << (e - expected.begin()) << " is " << int(*a) << ", expected " << int(*e);
    return text.str();
}

TBitmap32 RedBlue() {
    return PictureOf({{0xFFFF0000u, 0xFF0000FFu}});
}

std::vector<TestPicture> TestPictures() {
    std::vector<TestPicture> pictures;
    pictures.push_back({"red_blue_2x1", RedBlue()});
    pictures.push_back({"colours_3x2", PictureOf({{0xFF000000u, 0xFFFFFFFFu, 0xFF808080u},
                                                  {0xFF123456u, 0xFFFEDCBAu, 0xFF00FF00u}})});
    pictures.push_back({"opaque_5x3", Gradient(5, 3, true)});
    pictures.push_back({"gradient_alpha_257x13", Gradient(257, 13, false)});
    return pictures;
}

std::span<const ReadBack> ReadBacks() {
    return kReadBacks;
}

const ReadBack& ReadBackOf(const std::string& key) {
    for (const ReadBack& readBack : kReadBacks)
        if (key == readBack.key) return readBack;
    throw std::invalid_argument("no read-back view for " + key);
}

TQBitmap ExpectedPicture(const ReadBack& key, const TBitmap32& source) {
    TQBitmap stored;
    // A zero width or height in the entry means the source's own.
    ResampleToQBitmap(source, stored, key.width ? key.width : source.Width(),
                      key.height ? key.height : source.Height());
    if (key.reduce) key.reduce(stored);
    const auto channel = [&key](int value) { return key.channel ? key.channel(value) : value; };
    // Each stored pixel is drawn pixelWidth wide; for GR9, 80 stored pixels give 320, and shown x
    // 5 reads stored pixel 5 / 4 = 1.
    TQBitmap shown(stored.Width() * key.pixelWidth, stored.Height());
    for (int y = 0; y < shown.Height(); ++y)
        for (int x = 0; x < shown.Width(); ++x) {
            const TPixel p = stored.GetPixel(x / key.pixelWidth, y);
            int r = channel(RedOf(p)), g = channel(GreenOf(p)), b = channel(BlueOf(p));
            // Only the top 5, 6 and 5 bits survive: a blue of 0x37 comes back as 0x30, a green of
            // 0x67 as 0x64.
            if (key.highColourWord) {
                r &= 0xF8;
                g &= 0xFC;
                b &= 0xF8;
            }
            // Alpha is shown as 255 unless the entry keeps it.
            shown.SetPixel(x, y,
                           PackARGB(std::uint8_t(r), std::uint8_t(g), std::uint8_t(b),
                                    key.keepsAlpha ? AlphaOf(p) : 255));
        }
    return shown;
}

TQBitmap Opaque(const TQBitmap& picture) {
    TQBitmap copy(picture.Width(), picture.Height());
    for (int y = 0; y < picture.Height(); ++y)
        for (int x = 0; x < picture.Width(); ++x)
            copy.SetPixel(x, y, picture.GetPixel(x, y) | 0xFF000000u);
    return copy;
}

}  // namespace colour_writer_tests
