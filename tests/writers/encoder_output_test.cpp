// Every encoder's output for fixed pictures, held against fingerprints of the files the
// encoders wrote before they were rewritten for speed: BMP, GIF and every black-and-white
// format must stay byte for byte the same; PNG must decode to exactly the picture and JPEG to
// exactly the pixels it decoded to before (the compressed bytes of those two may change).
#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "core/bitmap32.h"
#include "readers/read_image.h"
#include "tests/support/peer_tools.h"
#include "tests/support/temp_dir.h"
#include "writers/one_bit/formats.h"
#include "writers/save_route.h"
#include "writers/standard/jpeg_thumbnail.h"

namespace {

// FNV-1a over the bytes, printed in hexadecimal with the length.
std::string Fingerprint(const std::uint8_t* bytes, std::size_t size) {
    // The 64-bit FNV-1a offset basis; each byte is XORed in and then multiplied by the 64-bit FNV
    // prime, wrapping modulo 2^64. The result reads like "12114:8ba3d3346fd36faf", the byte count
    // followed by the hash as 16 hex digits.
    std::uint64_t hash = 0xCBF29CE484222325ull;
    for (std::size_t i = 0; i < size; ++i) hash = (hash ^ bytes[i]) * 0x100000001B3ull;
    // 40 characters are enough: a 64-bit size takes at most 20 digits, and the colon, 16 hex
    // digits and the terminator bring the total to 38.
    char text[40];
    std::snprintf(text, sizeof text, "%zu:%016llx", size, static_cast<unsigned long long>(hash));
    return text;
}

// Fingerprint of a whole file read into memory, as used for the encoders' byte-exact outputs.
std::string Fingerprint(const std::vector<std::uint8_t>& bytes) {
    return Fingerprint(bytes.data(), bytes.size());
}

// The width and height come first, so two rasters with the same bytes but different shapes still
// differ. The pixel bytes are PixelCount() * sizeof(TPixel). For example, "67x45/12060" is 3015
// pixels at 4 bytes each.
std::string Fingerprint(const TQBitmap& raster) {
    return std::to_string(raster.Width()) + "x" + std::to_string(raster.Height()) + "/" +
           Fingerprint(reinterpret_cast<const std::uint8_t*>(raster.Bits()),
                       raster.PixelCount() * sizeof(TPixel));
}

// A scrambled integer, so the pictures hold fine detail that is the same on every machine.
std::uint32_t Scramble(std::uint32_t v) {
    // Only fixed-width unsigned arithmetic is used, so the shifts and the wrapping multiplies give
    // the same value on every machine and compiler.
    v ^= v >> 16;
    v *= 0x7FEB352Du;
    v ^= v >> 15;
    v *= 0x846CA68Bu;
    return v ^ (v >> 16);
}

// Smooth ramps with noise on top; `translucent` makes alpha vary across the picture.
TBitmap32 TestPicture(int width, int height, bool translucent) {
    // Each pixel is derived only from its x, y and the picture size, so a fixture is identical on
    // every run.
    TBitmap32 picture(width, height);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            // The seed is the pixel's index in row order, so neighbouring pixels get unrelated
            // noise.
            const std::uint32_t noise = Scramble(std::uint32_t(y * width + x));
            // Red runs from 0 in the left column to 255 in the right. std::max keeps the divisor
            // at least 1, so the 1x1 fixture divides by 1 rather than 0 and gets red 0.
            const int red = x * 255 / std::max(width - 1, 1);
            const int green = y * 255 / std::max(height - 1, 1);
            // noise % 41 is 0..40, so the offset is -20..20. Blue can therefore fall below 0 or
            // above 255, which is why it is clamped below.
            const int blue = (red + green) / 2 + int(noise % 41) - 20;
            // Alpha falls along the diagonal and stays above 55, because x + y < width + height.
            // For 33x7, the last pixel (32, 6) gives 255 - 38*200/40 = 65.
            const int alpha = translucent ? 255 - (x + y) * 200 / (width + height) : 255;
            // Red gets noise from the top four bits of noise: (0..15) - 8 = -8..7, then clamped.
            // Green needs no clamp, since y*255/(height-1) stays within 0..255.
            picture.ScanLine(y)[x] =
                PackARGB(std::uint8_t(ClampToByte(red + int(noise >> 28) - 8)), std::uint8_t(green),
                         std::uint8_t(ClampToByte(blue)), std::uint8_t(alpha));
        }
    }
    return picture;
}

// The name is the first half of each key in kExpected and kExpectedJpegPixels, so renaming a
// fixture orphans its recorded fingerprints.
struct Fixture {
    const char* name;
    TBitmap32 picture;
};

// The three fixtures cover an opaque picture, a picture with varying alpha, and the smallest
// picture of 1x1.
std::vector<Fixture> Fixtures() {
    std::vector<Fixture> fixtures;
    fixtures.push_back({"photo", TestPicture(67, 45, false)});
    fixtures.push_back({"translucent", TestPicture(33, 7, true)});
    fixtures.push_back({"pixel", TestPicture(1, 1, false)});
    return fixtures;
}

// The file that SaveImageFile writes for the picture under the extension.
std::vector<std::uint8_t> Saved(const TempDir& dir, const TBitmap32& picture,
                                const std::string& extension) {
    // Every format is written as "out.<extension>" in the same folder, so the extension is all
    // that tells the encoders apart here. A later save with the same extension overwrites the
    // earlier file.
    const std::string file = dir.File("out." + extension);
    SaveImageFile(file, picture);
    return ReadWholeFile(file);
}

// Fingerprints of the files written before the encoders were rewritten, by fixture and
// extension.
const std::map<std::string, std::string> kExpected = {
    {"photo.bmp", "12114:8ba3d3346fd36faf"},
    {"photo.gif", "3775:41e39d5d906dd627"},
    {"photo.PBM", "414:9b475b1304af073b"},
    {"photo.DRG", "6400:404102d9ed58b8b1"},
    {"photo.DOO", "32000:53b09eec9f92d177"},
    {"photo.CUT", "1188:aecd8d15f6e9dc47"},
    {"photo.GP", "7690:de7f164f752ef4f7"},
    {"photo.DA4", "64000:4b7264378491b93a"},
    {"photo.PI3", "32034:0bf172a1b3b3e51d"},
    {"photo.KFX", "420:9c174686d613b874"},
    {"photo.GFB", "32024:f7b9aff8f42f3c1b"},
    {"photo.MAX", "6154:a5d26450a6569769"},
    {"photo.P41", "6155:40a214df424eb13d"},
    {"photo.PSC", "32016:de1ba5d41be901bf"},
    {"photo.VBM", "413:44b49018fa0d5b6e"},
    {"photo.GHG", "8003:3e3a1746d259b9b0"},
    {"photo.MBG", "16384:6d5a4e0c96372a38"},
    {"photo.PSA", "574:3cd53f9004d41773"},
    {"photo.PSB", "272:9518bf0dbe817d1e"},
    {"photo.NLM", "7698:c8199d4da5a04815"},
    {"photo.OTB", "7692:17245ebf09b2658d"},
    {"photo.MON", "8002:1a94aff975d8446b"},
    {"photo.FGS", "8002:73ec55dceb1ef343"},
    {"photo.GCD", "8002:1a94aff975d8446b"},
    {"photo.GIH", "8002:1a94aff975d8446b"},
    {"photo.HBM", "8002:1a94aff975d8446b"},
    {"photo.HIR", "8002:1a94aff975d8446b"},
    {"photo.IPH", "9002:19131ae6d00cabb3"},
    {"photo.ISH", "9194:673686b4e7e14cb3"},
    {"photo.HED", "9218:8982afc968e4add3"},
    {"photo.DD", "9218:de4f2c6c96b018c3"},
    {"photo.PG", "32001:0d0bc37c0ba496e8"},
    {"photo.BB4", "10240:b16774b24dfa3b38"},
    {"photo.HGB", "16384:9274b4c36d4d154c"},
    {"photo.SKP", "7680:1d8ff65eedee98ed"},
    {"photo.BRU", "64:4204034ffc74bc64"},
    {"photo.NGG", "311056:9ff3866b13c814ed"},
    {"photo.NOL", "311060:dedf4af554c5b8df"},
    {"photo.SIF", "480:c2a095b56cc998b1"},
    {"photo.XBM", "2605:4ff8f0ab387679d1"},
    {"translucent.bmp", "978:d7a126f96b8c5617"},
    {"translucent.gif", "1059:8f52c90e24094b44"},
    {"translucent.PBM", "43:9591f77f152aba66"},
    {"translucent.DRG", "6400:fdad4efa57882cff"},
    {"translucent.DOO", "32000:47db4ec87e6fb06c"},
    {"translucent.CUT", "1188:234eb31800ae3eb1"},
    {"translucent.GP", "7690:4f98e85c93db6dcd"},
    {"translucent.DA4", "64000:0dc9a42c3c77c6a6"},
    {"translucent.PI3", "32034:119ce0a8f2c30996"},
    {"translucent.KFX", "420:34bec8c6f71ec725"},
    {"translucent.GFB", "32024:7f78e8dfea2564b8"},
    {"translucent.MAX", "6154:6da5565c18e05a53"},
    {"translucent.P41", "6155:8f102533ad02bae3"},
    {"translucent.PSC", "32016:504d71cdc739c132"},
    {"translucent.VBM", "43:54126e8701c51cee"},
    {"translucent.GHG", "8003:8c2b651de82939df"},
    {"translucent.MBG", "16384:d87a175b7648355a"},
    {"translucent.PSA", "574:cb26381144fd216a"},
    {"translucent.PSB", "272:2c30f70e3e95bd4c"},
    {"translucent.NLM", "7698:91db21260f39c503"},
    {"translucent.OTB", "7692:d9f283b68dc9b23b"},
    {"translucent.MON", "8002:a8de3dc0168b8210"},
    {"translucent.FGS", "8002:f9e1788bb4b25e0c"},
    {"translucent.GCD", "8002:a8de3dc0168b8210"},
    {"translucent.GIH", "8002:a8de3dc0168b8210"},
    {"translucent.HBM", "8002:a8de3dc0168b8210"},
    {"translucent.HIR", "8002:a8de3dc0168b8210"},
    {"translucent.IPH", "9002:44696caf45f23aa8"},
    {"translucent.ISH", "9194:4004d981539a6aa8"},
    {"translucent.HED", "9218:1a02683799e7f9a8"},
    {"translucent.DD", "9218:36db3ee13d86eca8"},
    {"translucent.PG", "32001:511c86e9f62f7801"},
    {"translucent.BB4", "10240:1448df8b6bbb2a1f"},
    {"translucent.HGB", "16384:da404ad4159a589e"},
    {"translucent.SKP", "7680:186320e39be35753"},
    {"translucent.BRU", "64:58f6b62a44010aa7"},
    {"translucent.NGG", "311056:0db86cda4d18c14e"},
    {"translucent.NOL", "311060:4ef8d5cf4187d0e8"},
    {"translucent.SIF", "72:fb1721f72544c066"},
    {"translucent.XBM", "292:fd15c9a1465f1863"},
    {"pixel.bmp", "58:d5ca81039f4f2864"},
    {"pixel.gif", "35:d1b8edcf9f4052b7"},
    {"pixel.PBM", "8:55d48072cdf39bfc"},
    {"pixel.DRG", "6400:7501636cb8119725"},
    {"pixel.DOO", "32000:c37d1e43e4ed8c25"},
    {"pixel.CUT", "1188:588000c311580875"},
    {"pixel.GP", "7690:72d1e4884ad867d5"},
    {"pixel.DA4", "64000:9c9baa40cbccf525"},
    {"pixel.PI3", "32034:e46fe5a3dcdaf107"},
    {"pixel.KFX", "420:805e5df2842b8c75"},
    {"pixel.GFB", "32024:93142a2d8b0349e9"},
    {"pixel.MAX", "6154:1d4860a5c78e75cb"},
    {"pixel.P41", "6155:750f8387726f90e3"},
    {"pixel.PSC", "32016:f7022758afd1f2b9"},
    {"pixel.VBM", "9:4074556e95374e5d"},
    {"pixel.GHG", "8003:42607fe4f8763178"},
    {"pixel.MBG", "16384:9c1bda7f8c872325"},
    {"pixel.PSA", "574:f1effbcf88258621"},
    {"pixel.PSB", "272:7df725c5e80111a7"},
    {"pixel.NLM", "7698:e7a1e02ac9f87cd2"},
    {"pixel.OTB", "7692:92b2838534b9874a"},
    {"pixel.MON", "8002:5602055f856147ad"},
    {"pixel.FGS", "8002:f20535133f36e8ed"},
    {"pixel.GCD", "8002:5602055f856147ad"},
    {"pixel.GIH", "8002:5602055f856147ad"},
    {"pixel.HBM", "8002:5602055f856147ad"},
    {"pixel.HIR", "8002:5602055f856147ad"},
    {"pixel.IPH", "9002:ca9101aa93c98a35"},
    {"pixel.ISH", "9194:8b58e28db06c3135"},
    {"pixel.HED", "9218:a01eebde0db61715"},
    {"pixel.DD", "9218:33c3d572aa259d15"},
    {"pixel.PG", "32001:bc34747ca8426a86"},
    {"pixel.BB4", "10240:9213f0ec13614325"},
    {"pixel.HGB", "16384:9c1bda7f8c872325"},
    {"pixel.SKP", "7680:282e145144b17b25"},
    {"pixel.BRU", "64:b9b23f3a46fd0825"},
    {"pixel.NGG", "311056:51620cdeeabbc99d"},
    {"pixel.NOL", "311060:d5e8c040d0a4be03"},
    {"pixel.SIF", "31:2cdaf3a3c1ee21bc"},
    {"pixel.XBM", "79:aea3a4945e211445"},
};

// Compares whole-file fingerprints for BMP, GIF and each one-bit format, across every fixture.
TEST(EncoderOutput, BytesStayTheSame) {
    TempDir dir;
    std::vector<std::string> extensions = {"bmp", "gif"};
    // The format keys are the upper-case extensions, such as "PBM", that also appear in the keys
    // of kExpected.
    for (const OneBitFormat& format : OneBitFormats()) extensions.push_back(format.key);
    std::string actual;
    for (const Fixture& fixture : Fixtures()) {
        for (const std::string& extension : extensions) {
            const std::string key = std::string(fixture.name) + "." + extension;
            const std::string print = Fingerprint(Saved(dir, fixture.picture, extension));
            // Every fingerprint is collected in the same form as the entries of kExpected, whether
            // or not it matches.
            actual += "    {\"" + key + "\", \"" + print + "\"},\n";
            const auto expected = kExpected.find(key);
            // A format added to OneBitFormats without a recorded entry fails here instead of
            // passing unchecked.
            if (expected == kExpected.end())
                ADD_FAILURE() << key << " has no recorded fingerprint";
            else
                EXPECT_EQ(print, expected->second) << key;
        }
    }
    // On any mismatch, the full table for this build is printed so the differing entries can be
    // compared side by side.
    if (HasFailure()) std::printf("Fingerprints of this build:\n%s", actual.c_str());
}

// Decoded JPEG pixels, by fixture: the Save As route and the folder browser's thumbnail.
const std::map<std::string, std::string> kExpectedJpegPixels = {
    {"photo.jpg", "67x45/12060:b62a0efc2056092b"},
    {"photo-thumb.jpg", "100x80/32000:6c2c2365b02927b1"},
    {"translucent.jpg", "33x7/924:32bf1b1a738b839c"},
    {"translucent-thumb.jpg", "100x80/32000:cea68a516b9aa150"},
    {"pixel.jpg", "1x1/4:4d25077f9dcd5758"},
    {"pixel-thumb.jpg", "100x80/32000:82eb873f5dbf4525"},
};

// PNG must round-trip exactly; for JPEG only the decoded pixels are fingerprinted, so the
// compressed bytes are free to change.
TEST(EncoderOutput, JpegAndPngDecodeToTheSamePixels) {
    TempDir dir;
    std::string actual;
    for (const Fixture& fixture : Fixtures()) {
        // The comparisons take place in the reader's raster form, so the source is converted once
        // per fixture.
        const TQBitmap source = Bitmap32ToQBitmap(fixture.picture);
        const std::string png = dir.File(std::string(fixture.name) + ".png");
        SaveImageFile(png, fixture.picture);
        TQBitmap decoded;
        // ASSERT stops the test here, because a failed read would leave decoded meaningless for
        // the comparisons that follow.
        ASSERT_EQ(ReadImage(png, "", decoded), kReadOk) << fixture.name;
        // An empty string from FirstDifference means no pixel differs.
        EXPECT_EQ(FirstDifference(source, decoded), "") << fixture.name;

        const std::string jpeg = dir.File(std::string(fixture.name) + ".jpg");
        SaveImageFile(jpeg, fixture.picture);
        // The thumbnail is always requested at 100x80. The recorded entries show it decoding to
        // 100x80 even for the 1x1 fixture, which is 8000 pixels or 32000 bytes.
        const std::string thumbnail =
            dir.Write(std::string(fixture.name) + "-thumb.jpg", MakeJpegThumbnail(source, 100, 80));
        // decoded is reused for both reads; each ReadImage call must fill it anew for the
        // fingerprint to be meaningful.
        for (const auto& [suffix, file] : {std::pair{".jpg", jpeg}, {"-thumb.jpg", thumbnail}}) {
            const std::string key = std::string(fixture.name) + suffix;
            ASSERT_EQ(ReadImage(file, "", decoded), kReadOk) << key;
            // The decoded raster is hashed, not the file bytes, so any change in JPEG compression
            // that leaves the pixels unchanged still passes.
            const std::string print = Fingerprint(decoded);
            actual += "    {\"" + key + "\", \"" + print + "\"},\n";
            const auto expected = kExpectedJpegPixels.find(key);
            if (expected == kExpectedJpegPixels.end())
                ADD_FAILURE() << key << " has no recorded fingerprint";
            else
                EXPECT_EQ(print, expected->second) << key;
        }
    }
    if (HasFailure()) std::printf("Fingerprints of this build:\n%s", actual.c_str());
}

}  // namespace
