// The reader dispatch: size checks, result codes, the fallbacks, and the general-formats
// decoders against pictures that ImageMagick writes and decodes.
#include "readers/read_image.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

#include "readers/extension_table.h"
#include "readers/supported_extensions.h"
#include "tests/support/peer_tools.h"
#include "tests/support/temp_dir.h"
#include "writers/save_route.h"

namespace {

// Writes a picture with ImageMagick; `source` is an ImageMagick input such as "rose:".
// `prefix` forces ImageMagick's output variant, e.g. "PNG8:".
std::string WriteWithPeer(const TempDir& dir, const std::string& name,
                          const std::vector<std::string>& arguments,
                          const std::string& prefix = "") {
    std::vector<std::string> command = {"convert"};
    command.insert(command.end(), arguments.begin(), arguments.end());
    command.push_back(prefix + dir.File(name));
    EXPECT_EQ(RunProgram(command), 0) << "convert failed for " << name;
    return dir.File(name);
}

std::string SizedFile(const TempDir& dir, const std::string& name, std::size_t size) {
    const std::string path = dir.File(name);
    std::ofstream out(path, std::ios::binary);
    out.seekp(std::streamoff(size) - 1);
    out.put('\0');
    return path;
}

TEST(ReadImageChecks, MissingFileAndFolderGive22) {
    TempDir dir;
    TQBitmap image;
    EXPECT_EQ(ReadImage(dir.File("nothing.png"), "", image), kReadMissing);
    EXPECT_EQ(ReadImage(dir.Path(), "", image), kReadMissing);
}

TEST(ReadImageChecks, EmptyFileGives21WhateverTheExtension) {
    TempDir dir;
    TQBitmap image;
    EXPECT_EQ(ReadImage(dir.Write("empty.xyz", std::string()), "", image), kReadEmpty);
    EXPECT_EQ(ReadImage(dir.Write("empty.png", std::string()), "", image), kReadEmpty);
}

// Above one gibibyte a file is refused by its size alone; below it our readers decode it, so
// a photo of a few dozen megabytes never leaves the program for a plug-in.
TEST(ReadImageChecks, SizeLimitIsOneGibibyte) {
    TempDir dir;
    TQBitmap image;
    EXPECT_EQ(ReadImage(SizedFile(dir, "over.xyz", std::size_t(1) << 30 | 1), "", image),
              kReadFileTooBig);
    EXPECT_EQ(ReadImage(SizedFile(dir, "sixteen.xyz", 16 << 20), "", image),
              kReadUnsupportedFormat);

    TBitmap32 picture(2100, 2000);  // a 16.8 MB BMP file
    for (int y = 0; y < picture.Height(); ++y)
        for (int x = 0; x < picture.Width(); ++x)
            picture.ScanLine(y)[x] = PackARGB(std::uint8_t(x), std::uint8_t(y), 7, 255);
    const std::string bmp = dir.File("large.bmp");
    SaveImageFile(bmp, picture);
    ASSERT_GT(std::filesystem::file_size(bmp), 16u << 20);
    ReadDetails details;
    ASSERT_EQ(ReadImage(bmp, "", image, &details), kReadOk);
    EXPECT_EQ(details.route, ReadRoute::TableReader);
    EXPECT_EQ(FirstDifference(Bitmap32ToQBitmap(picture), image), "");
}

TEST(ReadImageChecks, FailureLeavesAOneByOneRaster) {
    TempDir dir;
    TQBitmap image(40, 30);
    EXPECT_NE(ReadImage(dir.Write("junk.xyz", std::string(100, 'x')), "", image), kReadOk);
    EXPECT_EQ(image.Width(), 1);
    EXPECT_EQ(image.Height(), 1);
}

struct FailureCase {
    const char* name;
    std::string bytes;
    ReadResult expected;
};

TEST(ReadImageFailures, CodeTellsWhatWentWrong) {
    const std::string koala = "\x00\x60" + std::string(10001, '\x55');
    const FailureCase cases[] = {
        // No reader and no general decoder: an unknown extension.
        {"unknown.xyz", "hello", kReadUnsupportedFormat},
        // No table reader, but the general decoders know the extension: damaged data.
        {"koala.tif", koala, kReadCannotOpen},
        {"broken.png", "\x89PNG\r\n\x1a\n garbage", kReadCannotOpen},
        // A table reader that refuses the file (a NEO screen is 32128 bytes), no JPEG inside.
        {"koala.neo", koala, kReadCannotOpen},
        // JPEG signature found, but no JPEG follows.
        {"fake.xyz", "\xFF\xD8 not really", kReadUnsupportedFormat},
    };
    TempDir dir;
    for (const FailureCase& c : cases) {
        TQBitmap image;
        EXPECT_EQ(ReadImage(dir.Write(c.name, c.bytes), "", image), c.expected) << c.name;
    }
}

TEST(ReadImageFallbacks, JpegFoundBySignatureWhateverTheName) {
    TempDir dir;
    const std::string jpeg = WriteWithPeer(dir, "source.jpg", {"-size", "40x30", "plasma:"});
    const std::vector<std::uint8_t> bytes = ReadWholeFile(jpeg);
    TQBitmap expected;
    ASSERT_TRUE(PeerDecode(jpeg, expected));
    for (const char* name : {"noextension", "picture.koa", "picture.tif", "picture.xyz"}) {
        TQBitmap image;
        ReadDetails details;
        ASSERT_EQ(ReadImage(dir.Write(name, bytes), "", image, &details), kReadOk) << name;
        EXPECT_EQ(details.route, ReadRoute::JpegSignature) << name;
        EXPECT_EQ(FirstDifference(expected, image, 1), "") << name;
    }
}

TEST(ReadImageFallbacks, SmallJpegUnderOneKilobyteIsFound) {
    TempDir dir;
    const std::string jpeg =
        WriteWithPeer(dir, "tiny.jpg", {"-size", "8x8", "xc:orange", "-quality", "50"});
    const auto bytes = ReadWholeFile(jpeg);
    ASSERT_LT(bytes.size(), 1024u);
    TQBitmap image;
    ASSERT_EQ(ReadImage(dir.Write("tiny.bin", bytes), "", image), kReadOk);
    EXPECT_EQ(image.Width(), 8);
}

TEST(ReadImageFallbacks, TypeOverrideChoosesTheKey) {
    TempDir dir;
    const std::string png = WriteWithPeer(dir, "a.png", {"-size", "5x4", "xc:red"});
    TQBitmap image;
    ReadDetails details;
    ASSERT_EQ(ReadImage(png, "gif", image, &details), kReadOk);
    EXPECT_EQ(details.key, "GIF");
    // The GIF reader fails on a PNG; the general decoders go by the real extension.
    EXPECT_EQ(details.route, ReadRoute::GeneralPack);
}

// Peer conformance for the general decoders: ImageMagick writes each variant, and its own
// decode must equal ours.
struct PeerCase {
    const char* name;
    std::vector<std::string> arguments;
    // Samples stored with 16 bits come out of ImageMagick truncated, ours rounded.
    int tolerance = 0;
    std::string prefix = "";
};

class ReadImagePeer : public testing::TestWithParam<PeerCase> {};

// The test's name is the fixture's file name without its extension.
std::string CaseName(const testing::TestParamInfo<PeerCase>& info) {
    const std::string name = info.param.name;
    return name.substr(0, name.find('.'));
}

TEST_P(ReadImagePeer, DecodesLikeImageMagick) {
    const PeerCase& c = GetParam();
    TempDir dir;
    const std::string file = WriteWithPeer(dir, c.name, c.arguments, c.prefix);
    TQBitmap expected, image;
    ASSERT_TRUE(PeerDecode(file, expected, {"-alpha", "on"}));
    ASSERT_EQ(ReadImage(file, "", image), kReadOk);
    EXPECT_EQ(FirstDifference(expected, image, c.tolerance), "");
}

std::vector<std::string> Photo(std::vector<std::string> more) {
    std::vector<std::string> arguments = {"-seed", "7", "-size", "67x45", "plasma:"};
    arguments.insert(arguments.end(), more.begin(), more.end());
    return arguments;
}
const std::vector<std::string> kAlphaRamp = {"-size",
                                             "33x21",
                                             "gradient:red-blue",
                                             "(",
                                             "-size",
                                             "33x21",
                                             "gradient:white-black",
                                             ")",
                                             "-alpha",
                                             "off",
                                             "-compose",
                                             "copy_opacity",
                                             "-composite"};

INSTANTIATE_TEST_SUITE_P(
    Png, ReadImagePeer,
    testing::Values(PeerCase{"rgb8.png", Photo({"-depth", "8"}), 0, "PNG24:"},
                    PeerCase{"rgb16.png", Photo({"-depth", "16"}), 1},
                    PeerCase{"gray1.png", Photo({"-monochrome", "-define", "png:bit-depth=1"}), 0},
                    PeerCase{"gray8.png", Photo({"-colorspace", "gray", "-depth", "8"}), 0},
                    PeerCase{"gray16.png", Photo({"-colorspace", "gray", "-depth", "16"}), 1},
                    PeerCase{"palette4.png", Photo({"-colors", "12"}), 0, "PNG8:"},
                    PeerCase{"palette8.png", Photo({"-colors", "200"}), 0, "PNG8:"},
                    PeerCase{"rgba8.png",
                             [] {
                                 auto a = kAlphaRamp;
                                 a.insert(a.end(), {"-depth", "8"});
                                 return a;
                             }(),
                             0, "PNG32:"},
                    PeerCase{"rgba16.png",
                             [] {
                                 auto a = kAlphaRamp;
                                 a.insert(a.end(), {"-depth", "16"});
                                 return a;
                             }(),
                             1, "PNG64:"},
                    PeerCase{"interlaced.png", Photo({"-depth", "8", "-interlace", "PNG"}), 0},
                    PeerCase{"graytrns.png",
                             {"-size", "9x7", "xc:gray50", "-fill", "black", "-draw", "point 3,3",
                              "-transparent", "black", "-define", "png:color-type=0", "-define",
                              "png:bit-depth=8"},
                             0}),
    CaseName);

INSTANTIATE_TEST_SUITE_P(
    Tiff, ReadImagePeer,
    testing::Values(PeerCase{"rgb8.tif", Photo({"-depth", "8"}), 0},
                    PeerCase{"rgb16.tif", Photo({"-depth", "16"}), 1},
                    PeerCase{"gray8.tif", Photo({"-colorspace", "gray", "-depth", "8"}), 0},
                    PeerCase{"bilevel.tif", Photo({"-monochrome"}), 0},
                    PeerCase{"lzw.tif", Photo({"-depth", "8", "-compress", "lzw"}), 0},
                    PeerCase{"zip.tif", Photo({"-depth", "8", "-compress", "zip"}), 0},
                    PeerCase{"packbits.tif", Photo({"-depth", "8", "-compress", "rle"}), 0},
                    PeerCase{"palette.tif", Photo({"-colors", "16", "-type", "palette"}), 1},
                    PeerCase{"fax.tif", Photo({"-monochrome", "-compress", "group4"}), 0}),
    CaseName);

INSTANTIATE_TEST_SUITE_P(
    Jpeg, ReadImagePeer,
    testing::Values(PeerCase{"colour.jpg", Photo({"-quality", "90"}), 0},
                    PeerCase{"gray.jpg", Photo({"-colorspace", "gray"}), 0},
                    PeerCase{"progressive.jpg", Photo({"-interlace", "JPEG"}), 0},
                    PeerCase{"subsampled.jpg", Photo({"-sampling-factor", "2x2"}), 0}),
    CaseName);

// Two- and four-bit gray PNGs, written by netpbm (ImageMagick cannot write them reliably).
TEST(ReadImagePng, LowDepthGrayDecodesLikeNetpbm) {
    for (const char* depth : {"1", "2", "4"}) {
        TempDir dir;
        const std::string pgm =
            WriteWithPeer(dir, "gray.pgm", Photo({"-colorspace", "gray", "-depth", depth}));
        const std::string png = dir.File("gray.png");
        ASSERT_EQ(RunProgram({"pnmtopng", pgm}, png), 0);
        ASSERT_EQ(ReadWholeFile(png)[24], std::atoi(depth)) << "bit depth in the header";
        TQBitmap expected, image;
        ASSERT_TRUE(PeerDecode(pgm, expected));
        ASSERT_EQ(ReadImage(png, "", image), kReadOk) << depth;
        EXPECT_EQ(FirstDifference(expected, image), "") << depth;
    }
}

// A TIFF with partly transparent pixels: the colour comes back un-premultiplied.
TEST(ReadImageTiff, AlphaIsKeptApartFromColour) {
    TempDir dir;
    auto arguments = kAlphaRamp;
    arguments.insert(arguments.end(), {"-depth", "8"});
    const std::string file = WriteWithPeer(dir, "alpha.tif", arguments);
    TQBitmap expected, image;
    ASSERT_TRUE(PeerDecode(file, expected));
    ASSERT_EQ(ReadImage(file, "", image), kReadOk);
    ASSERT_EQ(image.Width(), expected.Width());
    for (int y = 0; y < image.Height(); ++y) {
        for (int x = 0; x < image.Width(); ++x) {
            const TPixel e = expected.GetPixel(x, y), a = image.GetPixel(x, y);
            ASSERT_EQ(AlphaOf(a), AlphaOf(e)) << x << "," << y;
            // Premultiplied storage loses precision where alpha is small.
            const int tolerance = AlphaOf(e) < 16 ? 255 : 2 + 255 / AlphaOf(e);
            ASSERT_NEAR(RedOf(a), RedOf(e), tolerance) << x << "," << y;
            ASSERT_NEAR(BlueOf(a), BlueOf(e), tolerance) << x << "," << y;
        }
    }
}

// Headers that ask for enormous pictures are refused before anything is allocated.
TEST(ReadImageHostile, HugeDimensionsAreRefused) {
    TempDir dir;
    // A PNG header of 100000 x 100000 RGBA pixels with a single empty IDAT.
    const std::string png = WriteWithPeer(dir, "small.png", {"-size", "1x1", "xc:red"});
    std::vector<std::uint8_t> bytes = ReadWholeFile(png);
    ASSERT_GT(bytes.size(), 24u);
    const std::uint8_t huge[8] = {0, 1, 0x86, 0xA0, 0, 1, 0x86, 0xA0};
    std::copy(huge, huge + 8, bytes.begin() + 16);  // width and height of IHDR (CRC now wrong)
    TQBitmap image;
    EXPECT_NE(ReadImage(dir.Write("huge.png", bytes), "", image), kReadOk);

    // A baseline JPEG header claiming 65000 x 65000.
    const std::string jpeg = WriteWithPeer(dir, "small.jpg", {"-size", "8x8", "xc:red"});
    std::vector<std::uint8_t> jpegBytes = ReadWholeFile(jpeg);
    for (std::size_t i = 0; i + 9 < jpegBytes.size(); ++i) {
        if (jpegBytes[i] == 0xFF && jpegBytes[i + 1] == 0xC0) {
            jpegBytes[i + 5] = 0xFD, jpegBytes[i + 6] = 0xE8;  // height
            jpegBytes[i + 7] = 0xFD, jpegBytes[i + 8] = 0xE8;  // width
            break;
        }
    }
    EXPECT_NE(ReadImage(dir.Write("huge.jpg", jpegBytes), "", image), kReadOk);
}

TEST(ReadImageTable, EveryKeyHasOneRow) {
    std::set<std::string> seen;
    for (const ReaderRow& row : ReaderTable()) {
        std::istringstream keys(row.keys);
        std::string key;
        while (keys >> key) {
            EXPECT_TRUE(seen.insert(key).second) << key << " appears in two rows";
            EXPECT_EQ(FindReader(key), row.reader) << key;
        }
    }
    EXPECT_EQ(FindReader("PNG"), nullptr);
    EXPECT_EQ(FindReader(""), nullptr);
}

TEST(ReadImageTable, SupportedListHas338Entries) {
    const auto list = SupportedExtensions();
    EXPECT_EQ(list.size(), 338u);
    EXPECT_STREQ(list.front(), "16");
    EXPECT_STREQ(list.back(), "YUV");
}

}  // namespace
