// The gray working picture every binary and gray-level operation starts from.
#include "ops/common/to_gray.h"

#include <gtest/gtest.h>

namespace {

struct GrayCase {
    TPixel in, out;
};

// Worked case 0x12304050: channels 48, 64 and 80 sum to 192, a third of that is 64 = 0x40 on all
// three channels, and alpha 0x12 is carried over.
TEST(ToGray, TruncatedMeanOfTheChannelsWithAlphaKept) {
    const GrayCase cases[] = {
        {0xFF000000, 0xFF000000}, {0xFFFFFFFF, 0xFFFFFFFF},
        {0xFF010102, 0xFF010101},  // 4 / 3 truncates to 1
        {0xFFFFFFFE, 0xFFFEFEFE},  // 764 / 3 = 254.67 truncates to 254
        {0x80FF0000, 0x80555555},  // alpha kept; 255 / 3 = 85
        {0x00000000, 0x00000000}, {0x12304050, 0x12404040},
    };
    // One row with a pixel per case, so a single ToGray call covers every case.
    TQBitmap picture(std::size(cases), 1);
    for (std::size_t i = 0; i < std::size(cases); ++i) picture.SetPixel(int(i), 0, cases[i].in);
    ToGray(picture);
    for (std::size_t i = 0; i < std::size(cases); ++i)
        EXPECT_EQ(picture.GetPixel(int(i), 0), cases[i].out) << std::hex << cases[i].in;
}

TEST(ToGray, EmptyPictureIsFine) {
    TQBitmap picture(0, 0);
    ToGray(picture);
    EXPECT_EQ(picture.PixelCount(), 0u);
}

}  // namespace
