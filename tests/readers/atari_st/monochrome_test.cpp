// One-bit screens: netpbm's PI3 files, each layout encoded here at its offset, the checks that
// refuse other files, column-packed "PAC" screens, "BRU" brushes and "ICN" icons.
#include "readers/atari_st/monochrome.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/readers/atari_st/reference.h"
#include "tests/support/peer_tools.h"
#include "tests/support/raster_peers.h"

namespace {

using namespace st_reference;

// The index picture with only the values 0 and 1, so each pixel is one bit. For example, at (0, 0)
// the diagonal stripe adds 1, so Pattern gives (0 + 0 + 1 + 0) % 2 = 1.
int Bit(int x, int y) {
    return Pattern(x, y, 2);
}

// Index 0 is white and index 1 is black, the same mapping Pbm uses when it writes 1 as black.
TQBitmap BlackOnWhite(int width, int height) {
    return Coloured(Bit, width, height, {kWhite, kBlack});
}

// Each layout is a file of random bytes of the listed size, with its signature at 0 and one plane
// of 80 bytes a row at its data offset. Bytes outside those two stay random, so they must not
// affect the result. For example, the 40000-byte GFB file ends with 7976 random bytes after 24 +
// 32000.
TEST(AtariStMonochrome, EveryLayoutDecodesTheIndexPicture) {
    const struct {
        const char* key;
        std::size_t size;
        std::string head;
        int height;
        std::size_t data;
    } layouts[] = {
        {"PI3", 32034, std::string("\0\2", 2), 400, 34},
        {"PI3", 32066, std::string("\0\2", 2), 400, 34},
        {"DOO", 32000, "", 400, 0},
        {"SUH", 32034, "", 400, 34},
        {"SD2", 32128, "", 400, 48},
        {"DA4", 64000, "", 800, 0},
        {"GFB", 32024, "GF25", 400, 24},
        {"GFB", 40000, "GF25", 400, 24},
        {"PA3", 32079, "PABLO PACKED PICTURE", 400, 79},
        {"PSC", 32015, "tm89PS", 400, 15},
    };
    // Each layout gets its own seed, so no two files share the same filler.
    std::uint32_t seed = 1;
    for (const auto& c : layouts) {
        SCOPED_TRACE(std::string(c.key) + " of " + std::to_string(c.size) + " bytes");
        Bytes file = RandomBytes(c.size, seed++);
        // An empty head writes nothing, so for those layouts only the file size can identify them.
        Put(file, 0, Bytes(c.head.begin(), c.head.end()));
        // Put needs c.data + 80 * height to fit in c.size. SD2 uses 48 + 32000 of its 32128 bytes,
        // and DOO fills its 32000 bytes exactly.
        Put(file, c.data, Interleaved(Bit, 640, c.height, 1));
        TQBitmap image;
        ASSERT_EQ(ReadBytesWithKey(file, c.key, image), kReadOk);
        EXPECT_EQ(FirstDifference(BlackOnWhite(640, c.height), image), "");
    }
}

// Needs netpbm's pbmtopi3 and pi3topbm. The result must match both netpbm's own decode and the
// model picture, so agreeing with netpbm on a wrong picture still fails.
TEST(AtariStMonochrome, NetpbmPi3DecodesAsNetpbmReadsIt) {
    TempDir dir;
    const std::string picture = dir.Write("two.pbm", Pbm(Bit, 640, 400));
    const std::string file = WriteWithNetpbm(dir, "x.pi3", {"pbmtopi3", picture});
    TQBitmap expected, image;
    ASSERT_TRUE(NetpbmDecode("pi3topbm", file, expected));
    ASSERT_EQ(ReadWithKey(file, "PI3", image), kReadOk);
    EXPECT_EQ(FirstDifference(expected, image), "");
    EXPECT_EQ(FirstDifference(BlackOnWhite(640, 400), image), "");
}

// Each file has a size one byte off an accepted one, or a signature changed in its last character.
// The 0x33 filler keeps every byte nonzero, so no accidental zero signature word appears.
TEST(AtariStMonochrome, FilesTheChecksRefuse) {
    const auto with = [](std::size_t size, const std::string& head) {
        Bytes file(size, 0x33);
        Put(file, 0, Bytes(head.begin(), head.end()));
        return file;
    };
    const struct {
        const char* key;
        Bytes file;
    } cases[] = {
        {"PI3", with(32033, "")},       {"PI3", with(32128, "")},
        {"DOO", with(31999, "")},       {"DOO", with(32001, "")},
        {"SUH", with(32066, "")},       {"SD2", with(32034, "")},
        {"DA4", with(63999, "")},       {"GFB", with(32024, "GF26")},
        {"GFB", with(3, "GF2")},        {"PA3", with(32079, "PABLO PACKED PICTURe")},
        {"PSC", with(32015, "tm89PT")}, {"PAC", with(100, "pM85")},
        {"BRU", with(63, "")},          {"BRU", with(65, "")},
        {"ICN", with(100, "PIC")},
    };
    for (const auto& c : cases) {
        TQBitmap image;
        EXPECT_EQ(ReadBytesWithKey(c.file, c.key, image), kReadCannotOpen)
            << c.key << " of " << c.file.size() << " bytes";
    }
}

// Signature-only layouts read what a short file holds; the rest stays white.
TEST(AtariStMonochrome, ShortSignedFilesDecodeWhatTheyHold) {
    // Only the signature is set, and the screen bytes are random.
    Bytes file = RandomBytes(32079, 12);
    const std::string signature = "PABLO PACKED PICTURE";
    Put(file, 0, Bytes(signature.begin(), signature.end()));
    // 79 is the PA3 data offset. 16001 = 200 * 80 + 1 reaches one byte into row 200, so the cut
    // falls inside a row rather than on a row edge.
    EXPECT_EQ(CheckTruncatedDecode(file, "PA3", 79 + 16001, kWhite), "");
}

// The test's own "PAC" packer: runs of the pack byte take the identifier form, other runs of
// three or more and bytes equal to either escape byte take the special form, runs at most 256
// long; other bytes stand for themselves.
struct PacEscapes {
    // identifier introduces a run of packByte. special introduces a run of the value that follows
    // it.
    std::uint8_t identifier, packByte, special;
};

Bytes PackPac(const Bytes& stream, PacEscapes escapes) {
    // The header is "pM86" followed by the three escape bytes, in the order the tests hand-pack
    // them.
    Bytes file = {'p', 'M', '8', '6', escapes.identifier, escapes.packByte, escapes.special};
    for (std::size_t i = 0; i < stream.size();) {
        std::size_t run = 1;
        while (i + run < stream.size() && run < 256 && stream[i + run] == stream[i]) ++run;
        const std::uint8_t value = stream[i];
        // Runs of the pack byte take two bytes, identifier and run - 1, even when the run is 1.
        // For example, 256 bytes of 0xFF with packByte 0xFF become {identifier, 255}.
        if (value == escapes.packByte) {
            file.insert(file.end(), {escapes.identifier, std::uint8_t(run - 1)});
        } else if (run >= 3 || value == escapes.identifier || value == escapes.special) {
            // A lone byte equal to an escape also goes here, so it is never read as an escape.
            // With identifier 0x01 and special 0x02, a single 0x01 becomes {0x02, 0x01, 0}.
            file.insert(file.end(), {escapes.special, value, std::uint8_t(run - 1)});
        } else {
            file.push_back(value);
            // A run of two ordinary bytes is written as literals. Resetting run advances i by one,
            // so the second byte is handled on the next pass.
            run = 1;
        }
        i += run;
    }
    return file;
}

// The screen's bytes in "PAC" order: byte column 0 of rows 0..399, then column 1, ...
Bytes ByColumns(const Bytes& rows) {
    // Output position k = column * 400 + y. Row 1 of column 0 lands at 1, and row 0 of column 1
    // lands at 400.
    Bytes columns;
    for (std::size_t column = 0; column < 80; ++column)
        for (std::size_t y = 0; y < 400; ++y) columns.push_back(rows[y * 80 + column]);
    return columns;
}

TEST(AtariStMonochrome, PacUnpacksByColumns) {
    // The index picture with white and black bands, so that runs of both kinds occur.
    const auto bit = [](int x, int y) { return y % 100 < 40 ? (y % 100 < 20 ? 0 : 1) : Bit(x, y); };
    const Bytes columns = ByColumns(Interleaved(bit, 640, 400, 1));
    const TQBitmap expected = Coloured(bit, 640, 400, {kWhite, kBlack});
    // packByte 0x00 makes the white bands take the identifier form, and 0xFF does the same for the
    // black bands. With 0xAA neither band is the pack byte, so both take the special form.
    // Identifier 0x00 then also forces every lone white byte into the special form.
    for (const PacEscapes escapes : {PacEscapes{0xCB, 0x00, 0xCC}, PacEscapes{0x01, 0xFF, 0x02},
                                     PacEscapes{0x00, 0xAA, 0xFF}}) {
        SCOPED_TRACE(int(escapes.identifier));
        TQBitmap image;
        ASSERT_EQ(ReadBytesWithKey(PackPac(columns, escapes), "PAC", image), kReadOk);
        EXPECT_EQ(FirstDifference(expected, image), "");
    }
}

TEST(AtariStMonochrome, PacRunsAndTheirEnds) {
    const PacEscapes escapes = {0x01, 0xFF, 0x02};
    const Bytes head = {'p', 'M', '8', '6', escapes.identifier, escapes.packByte, escapes.special};
    const auto file = [&](const Bytes& packed) {
        Bytes bytes = head;
        bytes.insert(bytes.end(), packed.begin(), packed.end());
        return bytes;
    };
    // Column 0 holds `values` from row 0 down; everything else is white.
    const auto columnZero = [](const Bytes& values) {
        // Byte column 0 covers pixels 0..7, with bit 7 leftmost. 0x55 gives white at x = 0 and
        // black at x = 1.
        return Raster(640, 400, [&](int x, int y) {
            const std::uint8_t byte =
                x < 8 && std::size_t(y) < values.size() ? values[std::size_t(y)] : 0;
            return (byte << (x % 8)) & 0x80 ? kBlack : kWhite;
        });
    };
    // Identifier with count 255 expands to 256 pack bytes. The 0x55 after it must land on row 256,
    // which pins the count.
    Bytes run256(256, 0xFF);
    run256.push_back(0x55);
    // Count 3 means four 0x3C values, and then 0x66 must land on row 4.
    Bytes special(4, 0x3C);
    special.push_back(0x66);
    const struct {
        const char* name;
        Bytes file;
        TQBitmap expected;
    } cases[] = {
        {"identifier, count 255: 256 pack bytes", file({0x01, 255, 0x55}), columnZero(run256)},
        {"special, value, count 3: 4 values", file({0x02, 0x3C, 3, 0x66}), columnZero(special)},
        {"a run cut short by the end", file({0x55, 0x02, 0x3C}), columnZero({0x55})},
        {"an identifier at the end", file({0x55, 0x01}), columnZero({0x55})},
        {"nothing packed", file({}), columnZero({})},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TQBitmap image;
        // Streams cut inside a special or after an identifier still read as kReadOk, with only the
        // complete bytes placed.
        ASSERT_EQ(ReadBytesWithKey(c.file, "PAC", image), kReadOk);
        EXPECT_EQ(FirstDifference(c.expected, image), "");
    }
}

// The screen holds 32000 bytes; a file that unpacks to more (up to 40000) loses the rest.
TEST(AtariStMonochrome, PacBytesPastTheLastColumnAreDropped) {
    const PacEscapes escapes = {0x01, 0xFF, 0x02};
    Bytes packed = PackPac(ByColumns(Interleaved(Bit, 640, 400, 1)), escapes);
    // Each group unpacks to 512 bytes: 256 bytes of 0xFF, then 256 of 0x5A. The 40 groups add
    // 20480 bytes after the full 32000-byte screen, and the expected picture shows none of them.
    for (int i = 0; i < 40; ++i) packed.insert(packed.end(), {0x01, 255, 0x02, 0x5A, 255});
    TQBitmap image;
    ASSERT_EQ(ReadBytesWithKey(packed, "PAC", image), kReadOk);
    EXPECT_EQ(FirstDifference(BlackOnWhite(640, 400), image), "");
}

TEST(AtariStMonochrome, BruShowsBitZeroOfEachByte) {
    // 64 bytes make an 8 x 8 brush, one byte a pixel at y * 8 + x. The 63- and 65-byte brushes are
    // refused above.
    const Bytes file = RandomBytes(64, 3);
    TQBitmap image;
    ASSERT_EQ(ReadBytesWithKey(file, "BRU", image), kReadOk);
    EXPECT_EQ(FirstDifference(Raster(8, 8,
                                     [&](int x, int y) {
                                         // Bit 0 set gives white and clear gives black, and the
                                         // other seven bits are ignored.
                                         return file[std::size_t(y * 8 + x)] & 1 ? kWhite : kBlack;
                                     }),
                              image),
              "");
}

// "ICN" icons are the word bitmap that "PIC" files may hold too.
TEST(AtariStMonochrome, IcnIsTheWordBitmapOfPic) {
    // Twenty header bytes, five skipped bytes, then 7 rows of two 16-bit words (4 bytes a row).
    // The size fields below are little-endian.
    Bytes file = RandomBytes(20 + 5 + 4 * 7, 8);
    // These six bytes are a signature that both the ICN and PIC keys accept. The rest of the
    // header stays random.
    Put(file, 0, {0x50, 0x49, 0x43, 0xDC, 0x30, 0x30});
    Put(file, 10, {21, 0, 7, 0});  // 21 x 7: two words a row
    Put(file, 16, {5, 0, 0, 0});   // five bytes skipped
    TQBitmap icon, picture;
    ASSERT_EQ(ReadBytesWithKey(file, "ICN", icon), kReadOk);
    ASSERT_EQ(ReadBytesWithKey(file, "PIC", picture), kReadOk);
    // Two reads that agree on a wrong width would still match each other, so the width is checked
    // directly.
    ASSERT_EQ(icon.Width(), 21);
    EXPECT_EQ(FirstDifference(picture, icon), "");
}

}  // namespace
