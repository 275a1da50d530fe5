/*
 * Turns a picture into text, one character a pixel. A table built once at start-up maps each R + G
 * + B sum straight to its ramp character, and WriteAsciiArtFile writes the finished text to a
 * file.
 */
#include "writers/text/ascii_art.h"

#include <array>

#include "core/atomic_file.h"
#include "core/file_names.h"

namespace {

// The character for every sum R + G + B (0 to 765), so a pixel costs one look-up.
const std::array<char, 766> kCharacterOfSum = [] {
    std::array<char, 766> table{};
    for (int sum = 0; sum < int(table.size()); ++sum)
        table[std::size_t(sum)] = AsciiArtCharacter(sum / 3);
    return table;
}();

}  // namespace

std::string AsciiArtText(const TBitmap32& picture) {
    const std::size_t width = std::size_t(picture.Width());
    const std::size_t lineLength = width + 2;
    // Every byte of the buffer is overwritten below, so no NUL fill is left; a width of 0 gives
    // lines of just CR LF.
    std::string text(lineLength * std::size_t(picture.Height()), '\0');
    char* line = text.data();
    for (int y = 0; y < picture.Height(); ++y, line += lineLength) {
        const TPixel* row = picture.ScanLine(y);
        for (std::size_t x = 0; x < width; ++x) {
            const TPixel p = row[x];
            line[x] = kCharacterOfSum[((p >> 16) & 0xFF) + ((p >> 8) & 0xFF) + (p & 0xFF)];
        }
        line[width] = '\r';
        line[width + 1] = '\n';
    }
    return text;
}

std::string WriteAsciiArtFile(const std::string& chosenName, const TBitmap32& picture) {
    const std::string fileName = ChangeFileExt(chosenName, ".txt");
    const std::string text = AsciiArtText(picture);
    WriteFileAtomically(fileName,
                        {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()});
    return fileName;
}
