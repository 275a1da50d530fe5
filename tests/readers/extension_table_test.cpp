// The dispatch rows of the PC and workstation raster formats: every key reaches its reader.
#include "readers/extension_table.h"

#include <gtest/gtest.h>

#include <sstream>

#include "readers/pc/bmp.h"
#include "readers/pc/bmp_2bp.h"
#include "readers/pc/pcx.h"
#include "readers/pc/sgi.h"
#include "readers/pc/sun_raster.h"
#include "readers/pc/targa.h"

namespace {

// Each row lists keys, separated by spaces, that must all lead to the same reader function; the
// functions are compared as pointers.
TEST(ExtensionTable, PcRasterKeysReachTheirReaders) {
    const struct {
        const char* keys;
        ReaderFunction reader;
    } expected[] = {
        {"2BP", Read2Bp},
        {"PCX", ReadPcx},
        {"BW RGBA SGI RGB IRIS INT INTA", ReadSgi},
        {"TARGA TGA TPIC VDA ICB VST WIN BPX IVB", ReadTga},
        {"OZT", ReadOzt},
        {"SYS BMP RL4 RL8 VGA RLE BUM", ReadBmp},
        {"WZL", ReadWzl},
        {"OZB", ReadOzb},
        {"RAS SUN RAST RS SR IM1 IM8 IM24 IM32", ReadSunRaster},
    };
    for (const auto& row : expected) {
        // The stream splits on whitespace, so each key is looked up on its own, and the key is
        // named on failure.
        std::istringstream keys(row.keys);
        std::string key;
        while (keys >> key) EXPECT_EQ(FindReader(key), row.reader) << key;
    }
}

}  // namespace
