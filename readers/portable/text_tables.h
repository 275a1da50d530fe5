// Pictures kept as tables of text: comma-separated grey levels and HTML tables of coloured
// cells. Both give 4 for a width or height above 3000.
#pragma once

#include "readers/reader.h"

// "CSV": only digits, commas and line ends (anything else gives 2). Each line is a row, each
// value a grey level (its low eight bits); the first line sets the width. Values a shorter row
// lacks are black.
ReadResult ReadCsv(const std::string& fileName, TQFile& file, TQBitmap& image);

// "HTM", "HTML": a "<table>" whose "<tr>" rows give the height and whose cells before the
// second row give the width. The hexadecimal digits after each "#" up to the next ">" are
// collected, and every six of them are one pixel's red, green and blue, row by row.
ReadResult ReadHtmlTable(const std::string& fileName, TQFile& file, TQBitmap& image);
