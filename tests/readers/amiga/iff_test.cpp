// Amiga interchange pictures: netpbm's ILBM files must decode as ilbmtoppm decodes them (plane
// rows word-aligned at every width, ByteRun1 or plain, mask planes skipped, 24-plane true
// colour); chunky and contiguous-plane forms, which no peer here writes, are built byte by byte
// and checked against colours worked out in the test; damaged files give a result code.
#include "readers/amiga/iff.h"

#include <gtest/gtest.h>

#include <functional>
#include <random>
#include <sstream>

#include "readers/amiga/deep.h"
#include "readers/amiga/pic.h"
#include "readers/extension_table.h"
#include "tests/readers/amiga/iff_fixtures.h"
#include "tests/support/peer_tools.h"
#include "tests/support/raster_peers.h"
#include "tests/support/temp_dir.h"

namespace {

using namespace iff_fixtures;

// Where ppmtoilbm's BMHD puts the plane count and the compression: after "FORM", its length,
// "ILBM", "BMHD" and the chunk length, at 8 and 10 into the chunk's data.
constexpr std::size_t kPlanesAt = 28;
constexpr std::size_t kCompressionAt = 30;

TEST(IffKeys, EveryKeyReachesItsReader) {
    const struct {
        const char* keys;
        ReaderFunction reader;
    } expected[] = {
        {"LBM ACBM IFF ILBM BL1 BL2 BL3 BLK HRES16 LRES32 LRES64 HI64 SIGNED I24 IFF24 ILBM3 DP2 "
         "ILBM24 LO HI 16 32 8 DEF DP3 ECS ENG MON OPT UNFIN AGA",
         ReadIff},
        {"PIC", ReadPicKey},
        {"DEEP", ReadDeep},
    };
    for (const auto& row : expected) {
        std::istringstream keys(row.keys);
        std::string key;
        while (keys >> key) EXPECT_EQ(FindReader(key), row.reader) << key;
    }
}

// The plasma reduced to `colours` colours (netpbm's quantiser: far quicker than ImageMagick's).
std::string FewColours(const TempDir& dir, const std::string& source, const std::string& colours) {
    const std::string name = source.substr(source.rfind('/') + 1) + "." + colours;
    const std::string map = WriteWithNetpbm(dir, name + ".map", {"pnmcolormap", colours, source});
    return WriteWithNetpbm(dir, name + ".ppm", {"pnmremap", "-mapfile=" + map, source});
}

bool IlbmToPpm(const std::string& file, TQBitmap& image) {
    TempDir temp;
    const std::string output = temp.File("peer.ppm");
    return RunProgram({"ilbmtoppm", file}, output) == 0 && ReadNetpbm(output, image);
}

// Widths 24 and 13 have an odd number of bytes per plane row, which the files pad to a whole
// word; 1 leaves a word for one pixel.
TEST(IffFromNetpbm, DecodesLikeIlbmtoppm) {
    TempDir dir;
    const struct {
        int planes;
        const char* colours;
    } depths[] = {{1, "2"}, {4, "16"}, {5, "32"}, {8, "256"}};
    const char* keys[] = {"ILBM", "LBM", "IFF", "LRES32"};
    for (int width : {320, 24, 13, 1}) {
        const std::string tag = std::to_string(width);
        const std::string colour =
            WriteWithConvert(dir, tag + ".ppm", Plasma(width, 9, {"-depth", "8"}));
        for (const auto& depth : depths) {
            const std::string few = FewColours(dir, colour, depth.colours);
            for (bool packed : {true, false}) {
                const std::string name = tag + "x" + std::to_string(depth.planes) +
                                         (packed ? "-packed" : "-plain") + ".iff";
                const std::string file =
                    WriteWithNetpbm(dir, name,
                                    {"ppmtoilbm", "-fixplanes", std::to_string(depth.planes),
                                     packed ? "-compress" : "-nocompress", few});
                const Bytes bytes = ReadWholeFile(file);
                ASSERT_EQ(bytes.at(kPlanesAt), depth.planes) << name;
                ASSERT_EQ(bytes.at(kCompressionAt), packed ? 1 : 0) << name;
                TQBitmap peer, image;
                ASSERT_TRUE(IlbmToPpm(file, peer)) << name;
                ASSERT_EQ(ReadWithKey(file, keys[depth.planes % 4], image), kReadOk) << name;
                EXPECT_EQ(FirstDifference(peer, image), "") << name;
            }
        }
        const std::string name = tag + "x24.iff";
        const std::string file = WriteWithNetpbm(dir, name, {"ppmtoilbm", "-24force", colour});
        ASSERT_EQ(ReadWholeFile(file).at(kPlanesAt), 24) << name;
        TQBitmap peer, image;
        ASSERT_TRUE(IlbmToPpm(file, peer)) << name;
        ASSERT_EQ(ReadWithKey(file, "ILBM24", image), kReadOk) << name;
        EXPECT_EQ(FirstDifference(peer, image), "") << name;
    }
}

// A mask plane follows the colour planes in every row; it is skipped, not shown.
TEST(IffFromNetpbm, MaskPlaneIsSkipped) {
    TempDir dir;
    for (int width : {24, 13}) {
        const std::string tag = std::to_string(width);
        const std::string few = FewColours(
            dir, WriteWithConvert(dir, tag + ".ppm", Plasma(width, 9, {"-depth", "8"})), "16");
        std::string maskText = "P1\n" + tag + " 9\n";
        for (int i = 0; i < width * 9; ++i) maskText += i % 3 ? "1 " : "0 ";
        const std::string mask = dir.Write(tag + "-mask.pbm", maskText);
        for (const char* compression : {"-compress", "-nocompress"}) {
            const std::string file = WriteWithNetpbm(
                dir, tag + compression + ".iff",
                {"ppmtoilbm", "-fixplanes", "4", compression, "-maskfile", mask, few});
            ASSERT_EQ(ReadWholeFile(file).at(kPlanesAt + 1), 1) << "masking: a mask plane";
            TQBitmap peer, image;
            ASSERT_TRUE(IlbmToPpm(file, peer)) << file;
            ASSERT_EQ(ReadWithKey(file, "ILBM", image), kReadOk) << file;
            EXPECT_EQ(FirstDifference(peer, image), "") << file;
        }
    }
}

Bytes RandomBytes(std::size_t count, std::uint32_t seed) {
    std::mt19937 random(seed);
    Bytes bytes(count);
    for (std::uint8_t& byte : bytes) byte = std::uint8_t(random());
    return bytes;
}

// 256 distinct colours: entry i is (i, 255 - i, 7i).
Bytes TestColourMap(int entries = 256) {
    Bytes map;
    for (int i = 0; i < entries; ++i)
        map.insert(map.end(), {std::uint8_t(i), std::uint8_t(255 - i), std::uint8_t(7 * i)});
    return map;
}

TPixel TestColour(std::uint32_t index) {
    return PackARGB(std::uint8_t(index), std::uint8_t(255 - index), std::uint8_t(7 * index), 255);
}

// "PBM " rows are padded to an even length, except in files whose data is exactly width x
// height bytes; either may be ByteRun1-packed. Indices keep only the low (planes) bits.
TEST(IffChunky, PaddedAndUnpaddedRowsAtOddWidths) {
    for (int width : {3, 5, 6}) {
        for (bool padded : {true, false}) {
            for (int compression : {0, 1}) {
                for (int planes : {8, 4}) {
                    const int height = 4;
                    const std::size_t rowBytes = std::size_t(width + (padded ? width & 1 : 0));
                    const Bytes plain = RandomBytes(rowBytes * height, std::uint32_t(width));
                    const Bytes body = compression ? PackByteRun1(plain) : plain;
                    const Bytes file =
                        Form("PBM ", {Bmhd(width, height, planes, compression),
                                      Chunk("CMAP", TestColourMap()), Chunk("BODY", body)});
                    std::ostringstream name;
                    name << width << (padded ? " padded" : " unpadded") << " compression "
                         << compression << " planes " << planes;
                    TQBitmap image;
                    ASSERT_EQ(ReadBytesWithKey(file, "LBM", image), kReadOk) << name.str();
                    ASSERT_EQ(image.Width(), width);
                    for (int y = 0; y < height; ++y)
                        for (int x = 0; x < width; ++x) {
                            const std::uint32_t index =
                                plain[std::size_t(y) * rowBytes + std::size_t(x)] &
                                ((1u << planes) - 1);
                            ASSERT_EQ(image.GetPixel(x, y), TestColour(index))
                                << name.str() << " at " << x << ", " << y;
                        }
                }
            }
        }
    }
}

// "ACBM" keeps each plane whole in its ABIT chunk, one plane after another, rows word-aligned.
TEST(IffContiguousPlanes, AbitPlanesOneAfterAnother) {
    const int width = 20, height = 3, planes = 5;
    const std::size_t rowBytes = PlaneRowBytes(width);
    const std::size_t planeBytes = rowBytes * height;
    const Bytes abit = RandomBytes(planeBytes * planes, 5);
    const Bytes file = Form("ACBM", {Bmhd(width, height, planes, 0), Chunk("CMAP", TestColourMap()),
                                     Chunk("ABIT", abit)});
    TQBitmap image;
    ASSERT_EQ(ReadBytesWithKey(file, "ACBM", image), kReadOk);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            ASSERT_EQ(image.GetPixel(x, y),
                      TestColour(PlanarValue(abit, y * rowBytes, planeBytes, planes, x)))
                << x << ", " << y;
}

// Planes beyond 8 are true colour: planes 0-7 red, 8-15 green, 16-23 blue; fewer than 24 leave
// the missing channels 0.
TEST(IffTrueColour, PlanesGiveRedGreenBlue) {
    const int width = 17, height = 2;
    const std::size_t rowBytes = PlaneRowBytes(width);
    for (int planes : {24, 12, 32}) {
        const Bytes body = RandomBytes(rowBytes * std::size_t(planes) * height, 24);
        const Bytes file = Form("ILBM", {Bmhd(width, height, planes, 0), Chunk("BODY", body)});
        TQBitmap image;
        ASSERT_EQ(ReadBytesWithKey(file, "ILBM24", image), kReadOk) << planes;
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) {
                const std::uint32_t value =
                    PlanarValue(body, y * rowBytes * std::size_t(planes), rowBytes, planes, x);
                ASSERT_EQ(image.GetPixel(x, y),
                          PackARGB(std::uint8_t(value), std::uint8_t(value >> 8),
                                   std::uint8_t(value >> 16), 255))
                    << planes << " planes at " << x << ", " << y;
            }
    }
}

// A small plain 4-plane ILBM for the damage cases: 16 x 4, one word per plane row.
Bytes SmallIlbmBody() {
    return RandomBytes(2 * 4 * 4, 9);
}

Bytes SmallIlbm(const std::vector<Bytes>& before = {}, const std::vector<Bytes>& after = {}) {
    std::vector<Bytes> chunks = before;
    for (const Bytes& chunk :
         {Bmhd(16, 4, 4, 0), Chunk("CMAP", TestColourMap(16)), Chunk("BODY", SmallIlbmBody())})
        chunks.push_back(chunk);
    chunks.insert(chunks.end(), after.begin(), after.end());
    return Form("ILBM", chunks);
}

// Chunks the reader does not know are skipped with their pad byte: an odd-length annotation
// before the header changes nothing, and CMAP entries past 256 are dropped.
TEST(IffChunks, UnknownChunksAndLongColourMaps) {
    TQBitmap plain, annotated;
    ASSERT_EQ(ReadBytesWithKey(SmallIlbm(), "IFF", plain), kReadOk);
    ASSERT_EQ(
        ReadBytesWithKey(SmallIlbm({Chunk("ANNO", {'h', 'e', 'l', 'l', 'o'})}), "IFF", annotated),
        kReadOk);
    EXPECT_EQ(FirstDifference(plain, annotated), "");

    // 1000 bytes of CMAP: entries 0-255 are kept, the rest ignored; every pixel index 255.
    Bytes map = TestColourMap();
    map.resize(1000, 0x55);
    const Bytes file =
        Form("ILBM", {Bmhd(16, 1, 8, 0), Chunk("CMAP", map), Chunk("BODY", Bytes(16, 0xFF))});
    TQBitmap image;
    ASSERT_EQ(ReadBytesWithKey(file, "IFF", image), kReadOk);
    EXPECT_EQ(image.GetPixel(15, 0), TestColour(255));

    // A CMAP of 4 bytes gives a second entry of one byte, the rest 0.
    const Bytes shortMap =
        Form("ILBM", {Bmhd(16, 1, 1, 0), Chunk("CMAP", {1, 2, 3, 4}), Chunk("BODY", {0x7F, 0xFF})});
    ASSERT_EQ(ReadBytesWithKey(shortMap, "IFF", image), kReadOk);
    EXPECT_EQ(image.GetPixel(0, 0), PackARGB(1, 2, 3, 255));
    EXPECT_EQ(image.GetPixel(1, 0), PackARGB(4, 0, 0, 255));
}

TEST(IffFailures, FormsHeadersAndChunkLengths) {
    TempDir dir;
    const std::string source =
        FewColours(dir, WriteWithConvert(dir, "plasma.ppm", Plasma(24, 9, {"-depth", "8"})), "16");
    const Bytes mapOnly =
        ReadWholeFile(WriteWithNetpbm(dir, "map.iff", {"ppmtoilbm", "-cmaponly", source}));
    const Bytes endless = Chunk("ANNO", {1, 2}, 0xFFFFFFFF);
    struct Case {
        const char* name;
        Bytes bytes;
        ReadResult expected;
    };
    const Case cases[] = {
        {"not FORM", Bytes{'R', 'I', 'F', 'F', 0, 0, 0, 4, 'W', 'A', 'V', 'E'}, kReadCannotOpen},
        {"audio form", Form("8SVX", {Chunk("VHDR", Bytes(20, 0))}), kReadUnsupportedSubformat},
        {"colour map only (ppmtoilbm -cmaponly)", mapOnly, kReadCannotOpen},
        {"header without a body", Form("ILBM", {Bmhd(16, 4, 4, 0)}), kReadCannotOpen},
        {"body before the header",
         Form("ILBM", {Chunk("BODY", SmallIlbmBody()), Bmhd(16, 4, 4, 0)}), kReadCannotOpen},
        {"65535 x 65535", Form("ILBM", {Bmhd(65535, 65535, 1, 1), Chunk("BODY", {0x81, 0})}),
         kReadCannotOpen},
        {"width 0", Form("ILBM", {Bmhd(0, 4, 1, 0), Chunk("BODY", {0, 0})}), kReadCannotOpen},
        {"40 planes", Form("ILBM", {Bmhd(16, 1, 40, 0), Chunk("BODY", Bytes(80, 1))}),
         kReadCannotOpen},
        {"33 planes", Form("ILBM", {Bmhd(16, 1, 33, 0), Chunk("BODY", Bytes(66, 1))}),
         kReadCannotOpen},
        {"length FFFFFFFF before the header", SmallIlbm({endless}), kReadCannotOpen},
        {"length FFFFFFFF after the body", SmallIlbm({}, {endless}), kReadOk},
        {"cut inside the form type", Bytes{'F', 'O', 'R', 'M', 0, 0, 0, 4, 'I', 'L'},
         kReadUnsupportedSubformat},
    };
    for (const Case& c : cases) {
        TQBitmap image;
        EXPECT_EQ(ReadBytesWithKey(c.bytes, "ILBM", image), c.expected) << c.name;
    }
}

// A BODY cut short by the end of the file decodes what it holds; the rest reads as index 0.
// Packed data that unpacks past the picture is cut at its end.
TEST(IffFailures, ShortAndOverlongBodies) {
    const int width = 40, height = 6, planes = 8;
    const std::size_t lineBytes = PlaneRowBytes(width) * planes;
    const Bytes plain = RandomBytes(lineBytes * height, 3);
    const Bytes map = TestColourMap();
    const Bytes whole =
        Form("ILBM", {Bmhd(width, height, planes, 0), Chunk("CMAP", map), Chunk("BODY", plain)});
    // Whole lines kept: the pixels of the lines lost are colour 0.
    EXPECT_EQ(CheckTruncatedDecode(whole, "ILBM", whole.size() - 2 * lineBytes, TestColour(0)), "");

    Bytes overlong = PackByteRun1(plain);
    for (int i = 0; i < 4000; ++i) overlong.insert(overlong.end(), {0x81, 0xAB});
    TQBitmap expected, image;
    ASSERT_EQ(ReadBytesWithKey(whole, "ILBM", expected), kReadOk);
    ASSERT_EQ(ReadBytesWithKey(Form("ILBM", {Bmhd(width, height, planes, 1), Chunk("CMAP", map),
                                             Chunk("BODY", overlong)}),
                               "ILBM", image),
              kReadOk);
    EXPECT_EQ(FirstDifference(expected, image), "");

    // Cut anywhere, a packed file still gives a result and reads nothing past its buffer.
    const Bytes packed = Form("ILBM", {Bmhd(width, height, planes, 1), Chunk("CMAP", map),
                                       Chunk("BODY", PackByteRun1(plain))});
    for (std::size_t keep = 0; keep < packed.size(); keep += 7) {
        const Bytes cut(packed.begin(), packed.begin() + std::ptrdiff_t(keep));
        const ReadResult result = ReadBytesWithKey(cut, "ILBM", image);
        EXPECT_TRUE(result == kReadOk || result == kReadCannotOpen ||
                    result == kReadUnsupportedSubformat)
            << keep;
    }
}

}  // namespace
