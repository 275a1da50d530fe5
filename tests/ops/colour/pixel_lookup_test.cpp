// Every colour effect, run through the shared per-pixel core: the rows split over threads give
// the very pixels one thread gives, and the smallest pictures (one pixel, no rows) are fine.
#include "ops/colour/pixel_lookup.h"

#include <gtest/gtest.h>

#include "ops/effect_table.h"
#include "tests/ops/ops_fixtures.h"

namespace {

using namespace ops_fixtures;

// Sepia, contrast, invert, brightness, the swaps, enhance, the looks and the extractions.
std::vector<int> ColourEffectIds() {
    std::vector<int> ids = {3, 4, 7, 15, 16, 17, 18, 19, 20, 21};
    for (int id = 45; id <= 66; ++id) ids.push_back(id);
    return ids;
}

EffectArguments DefaultArguments(int id) {
    return {FindEffect(id)->defaultValue, 0, ""};
}

TEST(PixelLookup, SplitOverThreadsGivesTheOneThreadResult) {
    const TQBitmap photo = NoisePicture(4000, 3000);
    // One effect of each way a lookup is built, and the two that work pixels out otherwise.
    for (int id : {3, 4, 18, 21, 59, 66}) {
        TQBitmap single = CopyOf(photo), split = CopyOf(photo);
        {
            ScopedRowThreads one(1);
            ApplyRasterEffect(id, single, DefaultArguments(id));
        }
        {
            ScopedRowThreads several(3);
            ApplyRasterEffect(id, split, DefaultArguments(id));
        }
        ASSERT_TRUE(std::equal(single.Bits(), single.Bits() + single.PixelCount(), split.Bits()))
            << id;
        ASSERT_FALSE(std::equal(single.Bits(), single.Bits() + 4000, photo.Bits())) << id;
    }
}

TEST(PixelLookup, OnePixelAndEmptyPicturesWork) {
    for (int id : ColourEffectIds()) {
        ASSERT_TRUE(FindEffect(id) && FindEffect(id)->raster) << id;
        for (auto [width, height] : {std::pair{1, 1}, std::pair{5, 0}, std::pair{0, 4}}) {
            TQBitmap picture = Uniform(width, height, 0x80402010u);
            ApplyRasterEffect(id, picture, DefaultArguments(id));
            EXPECT_EQ(picture.Width(), width);
            EXPECT_EQ(picture.Height(), height);
        }
    }
}

}  // namespace
