// The effect table: ids and names are unique, lookups by name and by id agree, and an effect
// runs the operation its row names.
#include "ops/effect_table.h"

#include <gtest/gtest.h>

#include <set>

#include "ops/dither/gray_levels.h"
#include "ops/dither/high_colour.h"
#include "ops/pixel_art/scalers.h"

namespace {

TEST(EffectTable, IdsAndNamesAreUniqueAndLookupsAgree) {
    std::set<int> ids;
    std::set<std::string> names;
    for (const EffectRow& row : EffectTable()) {
        EXPECT_TRUE(ids.insert(row.id).second) << row.id;
        EXPECT_TRUE(names.insert(row.name).second) << row.name;
        EXPECT_GE(row.id, -7);
        EXPECT_LE(row.id, 107);
        EXPECT_EQ(FindEffect(row.id), &row);
        EXPECT_EQ(FindEffectByName(row.name), &row);
        EXPECT_EQ(FindEffectByName(std::to_string(row.id)), &row);
        EXPECT_TRUE(!row.TakesValue() || row.AcceptsValue(row.defaultValue)) << row.name;
        // Positive ids work on rasters, negative ones on the display bitmap.
        EXPECT_TRUE(row.id > 0 ? row.display == nullptr : row.raster == nullptr) << row.name;
    }
    EXPECT_EQ(FindEffect(0), nullptr);
    EXPECT_EQ(FindEffect(13), nullptr);
    EXPECT_EQ(FindEffectByName("12x"), nullptr);
    EXPECT_EQ(FindEffectByName(""), nullptr);
}

TEST(EffectTable, RunsTheNamedOperationWithItsValue) {
    TBitmap32 picture(16, 9);
    for (std::size_t i = 0; i < picture.PixelCount(); ++i)
        picture.Bits()[i] = 0xFF000000u | TPixel(i * 0x030507u);
    TQBitmap expected = Bitmap32ToQBitmap(picture);
    GrayLevelsFloyd(expected, 4);
    HighColor(expected, 444, true);
    ApplyEffect(37, picture, {4, 0, ""});
    ApplyEffect(77, picture, {444, 0, ""});
    EXPECT_TRUE(std::equal(picture.Bits(), picture.Bits() + picture.PixelCount(), expected.Bits()));
}

TEST(EffectTable, EveryPixelArtScalerRunsUnderItsOwnId) {
    for (const PixelArtScaler& scaler : PixelArtScalers()) {
        const EffectRow* row = FindEffect(scaler.effectId);
        ASSERT_NE(row, nullptr) << scaler.name;
        EXPECT_STREQ(row->operation, scaler.name);
        TQBitmap expected(3, 2), actual(3, 2);
        expected.SetPixel(1, 1, 0xFF102030u);
        actual.SetPixel(1, 1, 0xFF102030u);
        scaler.run(expected);
        ApplyRasterEffect(scaler.effectId, actual, {});
        EXPECT_EQ(actual.Width(), expected.Width()) << scaler.name;
        EXPECT_TRUE(
            std::equal(expected.Bits(), expected.Bits() + expected.PixelCount(), actual.Bits()))
            << scaler.name;
    }
}

// Every row has its operation now; an id without a row (13) and the resizes given no height
// must leave the picture as it was rather than make an empty one.
TEST(EffectTable, UnknownIdAndSizelessResizesLeaveThePicture) {
    TBitmap32 picture(3, 2);
    picture.Fill(0x80112233u);
    for (int id : {-1, 79, 13}) {
        ApplyEffect(id, picture, {45, 0, ""});
        EXPECT_EQ(picture.Width(), 3);
        EXPECT_EQ(picture.Pixel(2, 1), 0x80112233u) << id;
    }
}

}  // namespace
