// The quantizer: palettes chosen for a picture, and pictures mapped onto palettes.
#include "ops/common/quantizer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "tests/ops/ops_fixtures.h"
#include "tests/support/peer_tools.h"
#include "tests/support/temp_dir.h"

namespace {

using namespace ops_fixtures;

// Mean absolute difference per colour channel.
double MeanError(const TQBitmap& a, const TQBitmap& b) {
    // Sums the absolute red, green and blue differences of pixels at the same index, ignoring
    // alpha, and divides by three values per pixel; b is read with a's indices, so it must hold at
    // least a's pixel count. Example: one pixel off by 3 in red only gives 3 / 3 = 1.0.
    double sum = 0;
    for (std::size_t i = 0; i < a.PixelCount(); ++i) {
        const TPixel p = a.Bits()[i], q = b.Bits()[i];
        sum += std::abs(RedOf(p) - RedOf(q)) + std::abs(GreenOf(p) - GreenOf(q)) +
               std::abs(BlueOf(p) - BlueOf(q));
    }
    return sum / (3.0 * double(a.PixelCount()));
}

// Builds a picture of the same size and lets MapToPaletteColours write into its bits, so the test
// sees palette colours in the input's layout.
TQBitmap Mapped(const TQBitmap& picture, const TPalette& palette, Dither dither) {
    TQBitmap result(picture.Width(), picture.Height());
    MapToPaletteColours(picture, palette, dither, result.Bits());
    return result;
}

// For each limit: no more entries than allowed, at least min(most, 2) on this noise, no
// duplicates, every entry opaque, and neither mapping uses more colours than the limit.
TEST(BuildPalette, NeverMoreColoursThanAllowed) {
    const TQBitmap picture = NoisePicture(97, 61);
    for (const int most : {1, 2, 3, 4, 16, 64, 128, 236, 256}) {
        const TPalette palette = BuildPalette(picture, most);
        EXPECT_LE(int(palette.size()), most);
        EXPECT_GE(int(palette.size()), std::min(most, 2)) << most;
        EXPECT_EQ(DistinctColours(palette).size(), palette.size()) << "duplicates at " << most;
        for (TPixel colour : palette) EXPECT_EQ(AlphaOf(colour), 255);
        for (const Dither dither : {Dither::None, Dither::FloydSteinberg})
            EXPECT_LE(int(DistinctColours(Mapped(picture, palette, dither)).size()), most);
    }
}

TEST(BuildPalette, CountsOutOfRangeAreClamped) {
    const TQBitmap picture = NoisePicture(40, 40);
    // Zero and negative limits give one entry; limits above 256 give 256.
    EXPECT_EQ(BuildPalette(picture, 0).size(), 1u);
    EXPECT_EQ(BuildPalette(picture, -5).size(), 1u);
    EXPECT_EQ(BuildPalette(picture, 100000).size(), 256u);
}

// A picture that already fits gets its own colours, so both mappings give it back (opaque).
TEST(BuildPalette, PictureWithFewerColoursComesBackUnchanged) {
    for (const int colours : {1, 2, 4, 16, 200, 256}) {
        TQBitmap picture(64, 48);
        for (std::size_t i = 0; i < picture.PixelCount(); ++i) {
            // 7919 is prime and above 256, so i * 7919 runs through every residue of colours
            // within the first colours pixels, and the 3072 pixels use every n.
            const auto n = static_cast<std::uint32_t>((i * 7919) % std::size_t(colours));
            // Colours a step apart, so that no two can merge; alpha varies and is ignored.
            picture.Bits()[i] = ((n * 40503u) & 0xFFFFFF) | (TPixel(i % 256) << 24);
        }
        const TPalette palette = BuildPalette(picture, colours);
        EXPECT_EQ(int(palette.size()), colours);
        // Palette entries are opaque, so the expected result is the picture with alpha forced to
        // 255.
        TQBitmap opaque = CopyOf(picture);
        for (std::size_t i = 0; i < opaque.PixelCount(); ++i) opaque.Bits()[i] |= 0xFF000000u;
        for (const Dither dither : {Dither::None, Dither::FloydSteinberg}) {
            EXPECT_EQ(FirstDifference(opaque, Mapped(picture, palette, dither)), "")
                << colours << " colours";
        }
    }
}

TEST(BuildPalette, FixedColoursComeFirstAndCountTowardTheLimit) {
    // Three distinct colours after dropping the repeat; the transparent red must come back as
    // opaque red in third place, and the picture fills the other 13 slots.
    const TPixel fixed[] = {0xFF000000, 0xFFFFFFFF, 0x00FF0000, 0xFF000000};  // one repeated
    const TQBitmap noisy = NoisePicture(50, 50);
    const TPalette palette = BuildPalette(noisy, 16, fixed);
    ASSERT_EQ(palette.size(), 16u);
    EXPECT_EQ(palette[0], 0xFF000000u);
    EXPECT_EQ(palette[1], 0xFFFFFFFFu);
    EXPECT_EQ(palette[2], 0xFFFF0000u);  // made opaque
    EXPECT_EQ(DistinctColours(palette).size(), 16u);

    // The room left is what decides whether a picture fits exactly.
    const TQBitmap fourColours = [] {
        TQBitmap p(4, 1);
        const TPixel colours[] = {0xFF102030, 0xFF405060, 0xFF708090, 0xFFA0B0C0};
        for (int x = 0; x < 4; ++x) p.SetPixel(x, 0, colours[x]);
        return p;
    }();
    // The three fixed colours leave 4 of 7 slots, exactly the picture's four colours, so mapping
    // reproduces it; with 6 only 3 slots remain, yet the palette still reaches 6 entries.
    const TPalette roomy = BuildPalette(fourColours, 7, fixed);
    EXPECT_EQ(roomy.size(), 7u);
    EXPECT_EQ(FirstDifference(fourColours, Mapped(fourColours, roomy, Dither::None)), "");
    const TPalette cramped = BuildPalette(fourColours, 6, fixed);
    EXPECT_EQ(cramped.size(), 6u);
    // Too many fixed colours for the limit: only the first ones are kept.
    EXPECT_EQ(BuildPalette(noisy, 2, fixed), (TPalette{0xFF000000, 0xFFFFFFFF}));
}

TEST(BuildPalette, EmptyPictureGivesTheFixedColoursAlone) {
    const TPixel fixed[] = {0xFF123456};
    // With no pixels the palette holds only the fixed colours, so none fixed gives an empty
    // palette.
    EXPECT_TRUE(BuildPalette(TQBitmap(0, 0), 16).empty());
    EXPECT_EQ(BuildPalette(TQBitmap(0, 5), 16, fixed), TPalette{0xFF123456});
}

TEST(MapToPalette, NearestColourIsTheNearestEntry) {
    const TQBitmap picture = NoisePicture(31, 23);
    // The palette comes from a gradient, not from this picture, so most pixels fall between
    // entries.
    const TPalette palette = BuildPalette(GradientPicture(16, 16), 12);
    const std::vector<std::uint8_t> indices = MapToPalette(picture, palette, Dither::None);
    ASSERT_EQ(indices.size(), picture.PixelCount());
    for (std::size_t i = 0; i < indices.size(); ++i) {
        const TPixel p = picture.Bits()[i];
        const auto distance = [&](TPixel q) {
            const int dr = RedOf(p) - RedOf(q), dg = GreenOf(p) - GreenOf(q),
                      db = BlueOf(p) - BlueOf(q);
            return dr * dr + dg * dg + db * db;
        };
        ASSERT_LT(indices[i], palette.size());
        // Ties are accepted: the chosen entry only has to be no farther, by squared distance, than
        // every other entry.
        for (TPixel entry : palette) ASSERT_LE(distance(palette[indices[i]]), distance(entry));
    }
}

// Dithering keeps the average: a flat dark gray on black and white comes out with about a
// quarter of its pixels white.
TEST(MapToPalette, FloydSteinbergKeepsTheAverage) {
    const TPalette blackAndWhite = {0xFF000000, 0xFFFFFFFF};
    // Level 0x40 is 64, so about 64 / 255, roughly 0.251, of the pixels should be white; indices
    // are 0 or 1, so their sum counts the white ones.
    const TQBitmap picture = Uniform(64, 64, 0xFF404040);
    const std::vector<std::uint8_t> indices =
        MapToPalette(picture, blackAndWhite, Dither::FloydSteinberg);
    double white = 0;
    for (std::uint8_t index : indices) white += index;
    EXPECT_NEAR(white / double(indices.size()), 64.0 / 255.0, 0.01);
    // Without dithering every pixel goes to black, since 64 is nearer 0 than 255.
    for (std::uint8_t index : MapToPalette(picture, blackAndWhite, Dither::None))
        ASSERT_EQ(index, 0);
}

TEST(MapToPalette, IndicesAndColoursAgreeAndMayShareTheInput) {
    const TQBitmap picture = NoisePicture(45, 30);
    const TPalette palette = BuildPalette(picture, 32);
    for (const Dither dither : {Dither::None, Dither::FloydSteinberg}) {
        const std::vector<std::uint8_t> indices = MapToPalette(picture, palette, dither);
        TQBitmap inPlace = CopyOf(picture);
        // Output and input are the same buffer, and for both dither modes the colours written must
        // still equal palette[index] from the separate index mapping.
        MapToPaletteColours(inPlace, palette, dither, inPlace.Bits());
        for (std::size_t i = 0; i < indices.size(); ++i)
            ASSERT_EQ(inPlace.Bits()[i], palette[indices[i]]) << i;
    }
}

TEST(MapToPalette, EdgeCases) {
    const TQBitmap picture = NoisePicture(8, 8);
    // An empty palette, or a picture with no pixels, gives no indices.
    EXPECT_TRUE(MapToPalette(picture, {}, Dither::None).empty());
    EXPECT_TRUE(MapToPalette(TQBitmap(0, 3), TPalette{0xFF000000}, Dither::None).empty());
    // More than 256 entries: indices only reach the first 256.
    TPalette large;
    // i * 16411 stays below 2^24 for i below 1000, so each entry stays opaque and differs from the
    // others.
    for (int i = 0; i < 1000; ++i) large.push_back(0xFF000000u | TPixel(i * 16411));
    for (std::uint8_t index : MapToPalette(picture, large, Dither::FloydSteinberg))
        ASSERT_LT(index, 256);
    // Colours may use all of them.
    TQBitmap colours = CopyOf(picture);
    // The colour mapping is not limited to 256 entries, so the only check is that each output
    // pixel is some palette entry.
    MapToPaletteColours(colours, large, Dither::None, colours.Bits());
    const auto allowed = DistinctColours(large);
    for (std::size_t i = 0; i < colours.PixelCount(); ++i)
        ASSERT_TRUE(allowed.count(colours.Bits()[i]));
    // An empty palette leaves the output alone.
    TQBitmap untouched = CopyOf(picture);
    MapToPaletteColours(untouched, {}, Dither::FloydSteinberg, untouched.Bits());
    EXPECT_EQ(FirstDifference(picture, untouched), "");
}

// The palette is chosen as well as ImageMagick's: on photograph-like pictures, mapped without
// dithering, our mean error stays within 10 % of the error of `convert -colors N +dither`.
TEST(Quantizer, MeanErrorCloseToImageMagick) {
    // The comparison needs ImageMagick's convert both to make the pictures and to quantize them.
    if (!HaveProgram("convert")) GTEST_SKIP() << "ImageMagick's convert is not installed";
    TempDir folder;
    const struct {
        const char* name;
        std::vector<std::string> make;
    } pictures[] = {
        {"plasma", {"-seed", "7", "-size", "256x256", "plasma:"}},
        {"rose", {"rose:", "-resize", "400%"}},
    };
    for (const auto& source : pictures) {
        const std::string file = folder.File(std::string(source.name) + ".ppm");
        // For the plasma source this runs convert -seed 7 -size 256x256 plasma: -depth 8 followed
        // by the output file, so both sides read the same 8-bit file.
        std::vector<std::string> make = {"convert"};
        make.insert(make.end(), source.make.begin(), source.make.end());
        make.insert(make.end(), {"-depth", "8", file});
        ASSERT_EQ(RunProgram(make), 0) << source.name;
        TQBitmap picture;
        ASSERT_TRUE(ReadNetpbm(file, picture)) << source.name;
        for (const int colours : {4, 16, 64, 256}) {
            TQBitmap theirs;
            // ImageMagick quantizes the file itself with dithering off; ours builds a palette from
            // the decoded picture and maps it without dithering, so both errors are measured
            // against the same original.
            ASSERT_TRUE(PeerDecode(file, theirs, {"+dither", "-colors", std::to_string(colours)}));
            const TQBitmap ours = Mapped(picture, BuildPalette(picture, colours), Dither::None);
            const double theirError = MeanError(picture, theirs);
            const double ourError = MeanError(picture, ours);
            // Our error may exceed ImageMagick's by at most 10 %; being better passes.
            EXPECT_LE(ourError, 1.10 * theirError)
                << source.name << ", " << colours << " colours: ours " << ourError
                << ", ImageMagick's " << theirError;
        }
    }
}

}  // namespace
