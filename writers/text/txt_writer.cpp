/*
 * Turns a picture into 160-column text. TxtRowCount fixes the number of rows, the picture is
 * resampled and dithered to four grays in the work raster, and each pixel's red byte then picks a
 * ramp character.
 */
#include "writers/text/txt_writer.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "core/pixel_buffer.h"
#include "ops/dither/gray_levels.h"
#include "writers/text/ascii_art.h"
#include "writers/work_raster.h"

namespace {

double RoundHalfEven(double value) {
    const double below = std::floor(value);
    const double fraction = value - below;
    if (fraction != 0.5) return fraction < 0.5 ? below : below + 1.0;
    // Exact halves go to the even neighbour, so 2.5 gives 2 and 3.5 gives 4.
    return std::fmod(below, 2.0) == 0.0 ? below : below + 1.0;
}

}  // namespace

int TxtRowCount(int width, int height) {
    if (width <= 0 || height <= 0) return 1;
    // For example, a 640 x 480 picture gives 480 * 0.37 / 4 = 44.4, so 44 rows.
    const double rows = RoundHalfEven(height * 0.37 / (width / double(kTxtColumns)));
    const double most = double(MaxRasterPixels() / kTxtColumns);
    return int(std::clamp(rows, 1.0, most));
}

WriteResult WriteTxt(const TBitmap32& source, TQBitmap& work, TQFile& out) {
    const int rows = TxtRowCount(source.Width(), source.Height());
    ResampleToQBitmap(source, work, kTxtColumns, rows);
    GrayLevelsFloyd(work, 4);
    // Four levels leave every red byte at 0, 64, 128 or 192.
    constexpr std::size_t kLineLength = kTxtColumns + 2;
    std::string text(kLineLength * std::size_t(rows), '\0');
    char* line = text.data();
    for (int y = 0; y < rows; ++y, line += kLineLength) {
        const TPixel* row = work.ScanLine(y);
        for (int x = 0; x < kTxtColumns; ++x) line[x] = AsciiArtCharacter((row[x] >> 16) & 0xFF);
        line[kTxtColumns] = '\r';
        line[kTxtColumns + 1] = '\n';
    }
    out.WriteString(text);
    // The row count is clamped to the raster limit, so this writer never returns TooLarge.
    return WriteResult::Written;
}
