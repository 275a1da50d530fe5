// IP-phone images ("CIP"): an XML text whose first line is "<CiscoIPPhoneImage>", with the
// width, height and depth in their own elements and the pixels as hexadecimal text in the
// "<Data>" element: two bits per pixel, four pixels a byte with the lowest bits leftmost,
// greys from black (0) to white (3).
#pragma once

#include "readers/reader.h"

// 2 when the first line is not the opening tag or the size is 0 or more than the text can
// hold, 3 for a depth other than 2.
ReadResult ReadCip(const std::string& fileName, TQFile& file, TQBitmap& image);
