// PAM files of every tuple type, written by netpbm and ImageMagick at 8 and 16 bits, must
// decode as netpbm decodes them (alpha included); hand-built headers pin what the tuple type,
// depth and maximum value decide.
#include "readers/portable/pam.h"

#include <gtest/gtest.h>

#include "tests/readers/portable/reference.h"

namespace {

using namespace portable_reference;

// netpbm's decode at 8 bits, alpha kept.
TQBitmap PeerPam(const TempDir& dir, const std::string& file) {
    // pamdepth 255 brings any maximum value down to 8 bits. The tests' own netpbm reader then
    // decodes it, so the expected picture is netpbm's view of the file, alpha included.
    const std::string wide = WriteWithNetpbm(dir, "peer.pam", {"pamdepth", "255", file});
    return SourceRaster(wide);
}

// pamtopam reads only its standard input.
std::string PamToPam(const TempDir& dir, const std::string& name, const std::string& input) {
    // EXPECT rather than ASSERT: a failed run is recorded, and the path is still returned so the
    // later read reports the damage.
    EXPECT_EQ(RunProgram({"pamtopam"}, dir.File(name), "", input), 0);
    return dir.File(name);
}

TEST(Pam, PeerFilesOfEveryTupleTypeDecodeAsNetpbmDoes) {
    TempDir dir;
    const std::string colour = WriteSource(dir, "source.ppm", 11, 6);
    const std::string grey = WriteWithNetpbm(dir, "grey.pgm", {"ppmtopgm", colour});
    const std::string bits = WriteWithNetpbm(dir, "bits.pbm", {"pamthreshold", grey});
    // Made exactly like `bits`, so the BLACKANDWHITE_ALPHA case stacks a bitmap with an alpha
    // plane of the same shape.
    const std::string mask = WriteWithNetpbm(dir, "mask.pgm", {"pamthreshold", grey});
    struct Case {
        const char* name;
        std::string file;
        // Defaults to 0. The two 16-bit cases allow a difference of one level, from reducing
        // 16-bit samples to 8 bits.
        int tolerance = 0;
    };
    const Case cases[] = {
        {"RGB", PamToPam(dir, "rgb.pam", colour)},
        {"GRAYSCALE", PamToPam(dir, "grey.pam", grey)},
        {"BLACKANDWHITE", PamToPam(dir, "bits.pam", bits)},
        {"RGB_ALPHA",
         WriteWithNetpbm(dir, "rgba.pam", {"pamstack", "-tupletype=RGB_ALPHA", colour, grey})},
        {"GRAYSCALE_ALPHA",
         WriteWithNetpbm(dir, "greya.pam", {"pamstack", "-tupletype=GRAYSCALE_ALPHA", grey, grey})},
        {"BLACKANDWHITE_ALPHA",
         WriteWithNetpbm(dir, "bitsa.pam",
                         {"pamstack", "-tupletype=BLACKANDWHITE_ALPHA", bits, mask})},
        {"16-bit RGB",
         WriteWithNetpbm(dir, "rgb16.pam", {"pamdepth", "65535", dir.File("rgb.pam")}), 1},
        {"ImageMagick, 16-bit with alpha",
         WriteWithConvert(
             dir, "im.pam",
             {colour, "-alpha", "set", "-channel", "A", "-fx", "i/w", "+channel", "-depth", "16"}),
         1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TQBitmap image;
        ASSERT_EQ(ReadWithKey(c.file, "PAM", image), kReadOk);
        // The expected picture is rebuilt per case from the same file, with that case's tolerance.
        EXPECT_EQ(FirstDifference(PeerPam(dir, c.file), image, c.tolerance), "");
    }
}

// Wraps header lines between the P7 magic and ENDHDR; each line passed in must end with its own
// newline.
std::string Header(const std::string& lines) {
    return "P7\n" + lines + "ENDHDR\n";
}

TEST(Pam, HeaderDecidesTheLayout) {
    struct Case {
        const char* name;
        std::string header;
        Bytes data;
        TQBitmap expected;
    };
    // Worked values: depth 2 without a tuple type gives grey 10 with alpha 20. MAXVAL 15 scales 7
    // to 7*255/15 = 119 and 15 to 255. BLACKANDWHITE takes 0 as black and 1 as white with no
    // MAXVAL given. With GRAYSCALE at depth 2, the second sample of each pixel (20 and 40) is
    // skipped.
    const Case cases[] = {
        {"no tuple type, depth 2 is grey and alpha",
         Header("WIDTH 2\nHEIGHT 1\nDEPTH 2\nMAXVAL 255\n"),
         {10, 20, 30, 40},
         Row({PackARGB(10, 10, 10, 20), PackARGB(30, 30, 30, 40)})},
        {"no tuple type, depth 3 is RGB",
         Header("WIDTH 1\nHEIGHT 1\nDEPTH 3\nMAXVAL 255\n"),
         {1, 2, 3},
         Row({Rgb(1, 2, 3)})},
        {"samples beyond the tuple type's are passed over",
         Header("WIDTH 2\nHEIGHT 1\nDEPTH 2\nMAXVAL 255\nTUPLTYPE GRAYSCALE\n"),
         {10, 20, 30, 40},
         Row({Grey(10), Grey(30)})},
        {"maximum value scales",
         Header("WIDTH 2\nHEIGHT 1\nDEPTH 1\nMAXVAL 15\nTUPLTYPE GRAYSCALE\n"),
         {7, 15},
         Row({Grey(119), Grey(255)})},
        {"black and white is 0 and 1",
         Header("WIDTH 2\nHEIGHT 1\nDEPTH 1\nTUPLTYPE BLACKANDWHITE\n"),
         {0, 1},
         Row({kBlack, kWhite})},
        {"comments, CR LF and a lower-case tuple type",
         "P7\r\n# made by hand\r\nWIDTH 1\r\nHEIGHT\t1\r\n#\r\nTUPLTYPE rgb\r\nENDHDR\r\n",
         {4, 5, 6},
         Row({Rgb(4, 5, 6)})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TQBitmap image;
        ASSERT_EQ(ReadBytesWithKey(Text(c.header) + c.data, "PAM", image), kReadOk);
        EXPECT_EQ(FirstDifference(c.expected, image), "");
    }
}

TEST(Pam, RefusedHeaders) {
    struct Case {
        const char* name;
        std::string file;
        ReadResult result;
    };
    // Damaged headers expect kReadCannotOpen and recognised but undecoded layouts expect
    // kReadUnsupportedSubformat. Depth 5 is refused even though depths 2 and 3 without a tuple
    // type read above. 40000x40000 is 1.6e9 pixels against three data bytes.
    const Case cases[] = {
        {"not P7", "P6\nWIDTH 1\nHEIGHT 1\nDEPTH 3\nENDHDR\n...", kReadCannotOpen},
        {"no ENDHDR", "P7\nWIDTH 1\nHEIGHT 1\nDEPTH 3\n", kReadCannotOpen},
        {"unknown tuple type", Header("WIDTH 1\nHEIGHT 1\nDEPTH 3\nTUPLTYPE CMYK\n") + "...",
         kReadUnsupportedSubformat},
        {"depth too small for the tuple type",
         Header("WIDTH 1\nHEIGHT 1\nDEPTH 1\nTUPLTYPE RGB\n") + "...", kReadUnsupportedSubformat},
        {"depth 5 without a tuple type", Header("WIDTH 1\nHEIGHT 1\nDEPTH 5\n") + ".....",
         kReadUnsupportedSubformat},
        {"maximum above 65535", Header("WIDTH 1\nHEIGHT 1\nDEPTH 1\nMAXVAL 65536\n") + "..",
         kReadCannotOpen},
        {"no width", Header("HEIGHT 1\nDEPTH 1\n") + ".", kReadCannotOpen},
        {"more pixels than the file could hold",
         Header("WIDTH 40000\nHEIGHT 40000\nDEPTH 1\n") + "...", kReadCannotOpen},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TQBitmap image;
        EXPECT_EQ(ReadBytesWithKey(Text(c.file), "PAM", image), c.result);
    }
}

}  // namespace
