// PCL raster files in the layout the program writes, built command by command: the size
// command, the rows from the bottom up with each row's command between them, and refusals.
#include "readers/portable/pcl.h"

#include <gtest/gtest.h>

#include "tests/readers/portable/reference.h"

namespace {

using namespace portable_reference;

// A reset, five set-up commands, the size, five raster commands, then rows of RGB bytes each
// followed by the next row's 7-byte transfer command.
Bytes PclFile(int width, int height, const Bytes& rows) {
    const std::string escape = "\x1B";
    std::string header = escape + "E" + escape + "&l0O" + escape + "&u300D" + escape + "*t300R" +
                         escape + "*v6W" + escape + "*r" + std::to_string(width) + "s" +
                         std::to_string(height) + "T" + escape + "*r3A" + escape + "*b0M" + escape +
                         "*p0X" + escape + "*p0Y" + escape + "*b" + std::to_string(width * 3) + "W";
    return Text("\x1B" + header) + rows;
}

TEST(Pcl, RowsFromTheBottomUp) {
    const int width = 3, height = 2;
    const Bytes bottom = {1, 2, 3, 4, 5, 6, 7, 8, 9};
    const Bytes top = {10, 20, 30, 40, 50, 60, 70, 80, 90};
    const Bytes command = Text("\x1B*b009W");
    const Bytes file = PclFile(width, height, bottom + command + top + command);
    const TQBitmap expected = Raster(3, 2, [&](int x, int y) {
        const Bytes& row = y == 0 ? top : bottom;
        return Rgb(row[std::size_t(3 * x)], row[std::size_t(3 * x + 1)],
                   row[std::size_t(3 * x + 2)]);
    });
    TQBitmap image;
    ASSERT_EQ(ReadBytesWithKey(file, "PCL", image), kReadOk);
    EXPECT_EQ(FirstDifference(expected, image), "");
    EXPECT_EQ(CheckTruncatedDecode(file, "PCL", file.size() - 10), "");
}

TEST(Pcl, RefusedSizes) {
    TQBitmap image;
    EXPECT_EQ(ReadBytesWithKey(PclFile(3001, 1, Bytes(9010)), "PCL", image), kReadTooBig);
    EXPECT_EQ(ReadBytesWithKey(PclFile(1, 3001, Bytes(100)), "PCL", image), kReadTooBig);
    EXPECT_EQ(ReadBytesWithKey(PclFile(0, 1, Bytes(10)), "PCL", image), kReadCannotOpen);
    EXPECT_EQ(ReadBytesWithKey(Text("\x1B\x1B*r1s1T"), "PCL", image), kReadCannotOpen);
}

}  // namespace
