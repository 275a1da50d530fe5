// The byte stream: fixed-width and text reads (also at the end of the data), writes, the copies
// between streams, and the disk side (whole-file reads, direct writes, open failures).
#include "core/qfile.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <new>
#include <string>
#include <vector>

#include "tests/support/temp_dir.h"

namespace {

// Copies the view's characters one by one, which keeps embedded NUL bytes when the string was
// built with an explicit length.
ByteArr Bytes(std::string_view text) {
    return ByteArr(text.begin(), text.end());
}

// The stream's bytes as an array, to compare with one.
ByteArr Content(const TQFile& stream) {
    return ByteArr(stream.Bytes().begin(), stream.Bytes().end());
}

// Every mode listed, including the empty one, gives an empty memory stream. ReadByte at the end
// returns 0 and leaves the position at 0.
TEST(QFile, MemoryStreamStartsEmpty) {
    for (const char* mode : {"w", "rw", ""}) {
        TQFile stream(":memory", mode);
        EXPECT_EQ(stream.Size(), 0);
        EXPECT_EQ(stream.Position(), 0);
        EXPECT_TRUE(stream.Eof());
        EXPECT_FALSE(stream.IsDiskWriter());
        EXPECT_EQ(stream.FileName(), ":memory");
        EXPECT_EQ(stream.ReadByte(), 0);
        EXPECT_EQ(stream.Position(), 0);
    }
}

// Each case writes into an empty memory stream and compares the bytes.
struct WriteCase {
    const char* name;
    std::function<void(TQFile&)> write;
    ByteArr expected;
};

// WriteWord and WriteDWord put the low byte first and the BE variants the high byte first, so
// 0x1234 gives 34 12 and 12 34.
TEST(QFile, WritesProduceTheirBytesInOrder) {
    const WriteCase cases[] = {
        {"WordBEThenWord",
         [](TQFile& f) {
             f.WriteWordBE(0x1234);
             f.WriteWord(0x1234);
         },
         {0x12, 0x34, 0x34, 0x12}},
        {"DWord", [](TQFile& f) { f.WriteDWord(0x12345678u); }, {0x78, 0x56, 0x34, 0x12}},
        {"DWordBE", [](TQFile& f) { f.WriteDWordBE(0x12345678u); }, {0x12, 0x34, 0x56, 0x78}},
        {"ByteAndString",
         [](TQFile& f) {
             f.WriteByte(0xFF);
             // The explicit length keeps the NUL inside the string, and WriteString writes every
             // byte of it.
             f.WriteString(std::string("P6\0\n", 4));
         },
         {0xFF, 'P', '6', 0x00, '\n'}},
        {"EmptyStringWritesNothing", [](TQFile& f) { f.WriteString(""); }, {}},
        {"SeekPastEndFillsGapWithZeros",
         [](TQFile& f) {
             // Seeking past the end writes nothing; the following write fills the three skipped
             // bytes with zeros.
             f.Seek(3);
             f.WriteByte(7);
         },
         {0, 0, 0, 7}},
        {"SeekBackOverwritesWithoutGrowing",
         [](TQFile& f) {
             f.WriteString("abcdef");
             f.Seek(1);
             // Overwrites "bc" in place, and the size stays 6.
             f.WriteWordBE(0x5859);
         },
         Bytes("aXYdef")},
        {"OverwriteAcrossTheEndGrows",
         [](TQFile& f) {
             f.WriteString("abc");
             f.Seek(2);
             // Starting at 2 in a 3-byte stream, one byte is overwritten and two are appended,
             // giving 5.
             f.WriteString("XYZ");
         },
         Bytes("abXYZ")},
    };
    for (const WriteCase& c : cases) {
        SCOPED_TRACE(c.name);
        TQFile stream(":memory", "w");
        c.write(stream);
        EXPECT_EQ(Content(stream), c.expected);
        EXPECT_EQ(stream.Size(), std::int64_t(c.expected.size()));
    }
}

// Seeking to kMaxMemorySize is allowed and does not grow the stream. The write there would make
// the size one byte over the limit, so it throws bad_alloc and the size stays 0.
TEST(QFile, WriteBeyondTheMemoryLimitThrows) {
    TQFile stream(":memory", "w");
    stream.Seek(TQFile::kMaxMemorySize);
    EXPECT_THROW(stream.WriteByte(1), std::bad_alloc);
    EXPECT_EQ(stream.Size(), 0);
}

// Each case reads one value from the given bytes; `position` is where the read must leave the
// stream. The cases at the end of the data consume what is left and fill the rest with zeros.
struct FixedReadCase {
    const char* name;
    ByteArr bytes;
    std::function<double(TQFile&)> read;
    double expected;
    // The position after the read; at the end of the data it counts only the bytes that were
    // really there.
    std::int64_t position;
};

class FixedRead : public ::testing::TestWithParam<FixedReadCase> {};

TEST_P(FixedRead, ReturnsValueAndConsumesItsWidth) {
    const FixedReadCase& c = GetParam();
    // This constructor makes a memory stream over the given bytes, positioned at 0.
    TQFile stream(c.bytes);
    // Comparing as double lets every reader share one signature, since a double holds every 32-bit
    // unsigned value and every float exactly.
    EXPECT_EQ(c.read(stream), c.expected);
    EXPECT_EQ(stream.Position(), c.position);
}

auto ReadByteOf = [](TQFile& f) { return double(f.ReadByte()); };
auto ReadWordOf = [](TQFile& f) { return double(f.ReadWord()); };
auto ReadWordBEOf = [](TQFile& f) { return double(f.ReadWordBE()); };
auto ReadTripleOf = [](TQFile& f) { return double(f.ReadTriple()); };
auto ReadDWordOf = [](TQFile& f) { return double(f.ReadDWord()); };
auto ReadDWordBEOf = [](TQFile& f) { return double(f.ReadDWordBE()); };
auto ReadSingleOf = [](TQFile& f) { return double(f.ReadSingle()); };
auto ReadSingleBEOf = [](TQFile& f) { return double(f.ReadSingleBE()); };
// ReadVarInt takes 7 bits from each byte, most significant group first, and goes on while bit 7 is
// set. So 0x81 0x80 0x01 gives 1 * 16384 + 0 * 128 + 1 = 16385, and a cut-off 0x81 reads the
// missing byte as 0, giving 128.
auto ReadVarIntOf = [](TQFile& f) { return double(f.ReadVarInt()); };

// Reads at the end use the bytes left and put zeros where the rest would be: WordBE on 0xAB gives
// 0xAB00, and DWordBE on 01 02 gives 0x01020000. VarInt stops after four bytes whatever bit 7
// says, so 81 81 81 81 gives 2^21 + 2^14 + 2^7 + 1 = 0x204081 with the fifth byte unread, and four
// 7-bit groups make 0x0FFFFFFF the largest value.
INSTANTIATE_TEST_SUITE_P(
    QFile, FixedRead,
    ::testing::Values(
        FixedReadCase{"Byte", {0xAB, 0x01}, ReadByteOf, 0xAB, 1},
        FixedReadCase{"Word", {0x34, 0x12, 0xFF}, ReadWordOf, 0x1234, 2},
        FixedReadCase{"WordBE", {0x12, 0x34, 0xFF}, ReadWordBEOf, 0x1234, 2},
        FixedReadCase{"TripleIsLittleEndian",
                      {0x01, 0x02, 0x03, 0xFF},
                      ReadTripleOf,
                      3 * 65536 + 2 * 256 + 1,
                      3},
        FixedReadCase{"DWord", {0x78, 0x56, 0x34, 0x12}, ReadDWordOf, 0x12345678, 4},
        FixedReadCase{"DWordIsUnsigned", {0xFF, 0xFF, 0xFF, 0xFF}, ReadDWordOf, 4294967295.0, 4},
        FixedReadCase{"DWordBE", {0x12, 0x34, 0x56, 0x78}, ReadDWordBEOf, 0x12345678, 4},
        FixedReadCase{"SingleBE", {0x3F, 0x80, 0x00, 0x00}, ReadSingleBEOf, 1.0, 4},
        FixedReadCase{"Single", {0x00, 0x00, 0x80, 0x3F}, ReadSingleOf, 1.0, 4},
        FixedReadCase{"SingleNegative", {0x00, 0x00, 0x20, 0xC1}, ReadSingleOf, -10.0, 4},
        FixedReadCase{"VarIntThreeBytes", {0x81, 0x80, 0x01, 0x55}, ReadVarIntOf, 16385, 3},
        FixedReadCase{"VarIntTwoBytes", {0x81, 0x00, 0x55}, ReadVarIntOf, 128, 2},
        FixedReadCase{"VarIntOneByte", {0x7F, 0x55}, ReadVarIntOf, 127, 1},
        FixedReadCase{"VarIntFourthByteBit7Ignored",
                      {0x81, 0x81, 0x81, 0x81, 0x05},
                      ReadVarIntOf,
                      0x204081,
                      4},
        FixedReadCase{"VarIntLargest", {0xFF, 0xFF, 0xFF, 0xFF}, ReadVarIntOf, 0x0FFFFFFF, 4},
        FixedReadCase{"ByteAtEnd", {}, ReadByteOf, 0, 0},
        FixedReadCase{"WordBEAtEnd", {0xAB}, ReadWordBEOf, 0xAB00, 1},
        FixedReadCase{"TripleAtEnd", {0x01, 0x02}, ReadTripleOf, 0x0201, 2},
        FixedReadCase{"DWordAtEnd", {0x01, 0x02, 0x03}, ReadDWordOf, 0x030201, 3},
        FixedReadCase{"DWordBEAtEnd", {0x01, 0x02}, ReadDWordBEOf, 0x01020000, 2},
        FixedReadCase{"SingleAtEnd", {}, ReadSingleOf, 0.0, 0},
        FixedReadCase{"VarIntCutShort", {0x81}, ReadVarIntOf, 128, 1}),
    [](const ::testing::TestParamInfo<FixedReadCase>& info) { return info.param.name; });

// ReadWord takes 01 02 as 0x0201, and ReadDWordBE takes the next four as 0x03040506. The last
// ReadDWord finds one byte, returns 0x07 and reaches the end.
TEST(QFile, ConsecutiveReadsAdvanceThroughTheStream) {
    TQFile stream(ByteArr{0x01, 0x02, 0x03, 0x04, 0x05, 0x06, 0x07});
    EXPECT_EQ(stream.ReadWord(), 0x0201);
    EXPECT_EQ(stream.ReadDWordBE(), 0x03040506u);
    EXPECT_EQ(stream.Remaining(), 1);
    EXPECT_FALSE(stream.Eof());
    EXPECT_EQ(stream.ReadDWord(), 0x07u);
    EXPECT_TRUE(stream.Eof());
    EXPECT_EQ(stream.Remaining(), 0);
}

TEST(QFile, SeekSkipAndPeek) {
    TQFile stream(Bytes("abcdef"));
    // A negative seek clamps to 0.
    stream.Seek(-4);
    EXPECT_EQ(stream.Position(), 0);
    stream.Skip(2);
    char peeked[8] = {};
    // Peek copies at most the bytes left, 4 of the 8 asked, and leaves the position at 2. Because
    // peeked was zeroed, the string ends right after those four bytes.
    EXPECT_EQ(stream.Peek(peeked, 8), 4u);
    EXPECT_EQ(std::string(peeked), "cdef");
    EXPECT_EQ(stream.Position(), 2);
    // A seek past the end is kept as it is; every read below returns nothing or zero, and the
    // position stays at 100.
    stream.Seek(100);
    EXPECT_TRUE(stream.Eof());
    EXPECT_EQ(stream.Remaining(), 0);
    EXPECT_EQ(stream.Peek(peeked, 8), 0u);
    EXPECT_EQ(stream.Read(peeked, 8), 0u);
    EXPECT_EQ(stream.ReadDWordBE(), 0u);
    EXPECT_EQ(stream.ReadString(4), "");
    EXPECT_EQ(stream.ReadLine(4096), "");
    EXPECT_EQ(stream.Position(), 100);
}

// Text reads: each case calls the same read repeatedly and expects these results, after which
// the stream must be at its end.
enum class TextRead { Line, Token, Until };

struct TextReadCase {
    const char* name;
    std::string input;
    TextRead kind;
    int argument;  // MaxLen for lines and tokens, the delimiter for ReadUntil
    // The expected results of successive calls, in order.
    std::vector<std::string> results;
};

class TextReads : public ::testing::TestWithParam<TextReadCase> {};

// The final Eof check means the listed results must consume the whole input.
TEST_P(TextReads, ReturnsEachPieceThenReachesTheEnd) {
    const TextReadCase& c = GetParam();
    TQFile stream(Bytes(c.input));
    for (const std::string& expected : c.results) {
        switch (c.kind) {
            case TextRead::Line:
                EXPECT_EQ(stream.ReadLine(c.argument), expected);
                break;
            case TextRead::Token:
                EXPECT_EQ(stream.ReadToken(c.argument), expected);
                break;
            case TextRead::Until:
                EXPECT_EQ(stream.ReadUntil(static_cast<char>(c.argument)), expected);
                break;
        }
    }
    EXPECT_TRUE(stream.Eof());
}

// CR and LF each end a line, so CR LF ends one line and then gives an empty one. With MaxLen 3, a
// 3-byte chunk without a terminator is dropped: abc and def are lost, then g with its LF gives
// "g", and at the end of the data the last chunk is returned. Tokens end at a space, CR or LF,
// while ReadUntil ends only at its delimiter, NUL included, or at the end of the data.
INSTANTIATE_TEST_SUITE_P(
    QFile, TextReads,
    ::testing::Values(
        TextReadCase{"CrLfGivesAnEmptyLine", "ab\r\ncd", TextRead::Line, 4096, {"ab", "", "cd"}},
        TextReadCase{"LfOnly", "one\ntwo\n", TextRead::Line, 4096, {"one", "two"}},
        TextReadCase{"CrOnly", "a\rb", TextRead::Line, 4096, {"a", "b"}},
        TextReadCase{"EmptyStream", "", TextRead::Line, 4096, {"", ""}},
        TextReadCase{"NulAndHighBytesKept",
                     std::string("a\0\xFF\n", 4),
                     TextRead::Line,
                     4096,
                     {std::string("a\0\xFF", 3)}},
        // A chunk without a terminator is dropped and the next one replaces it.
        TextReadCase{
            "SmallChunkTerminatorInLaterChunk", "abcdefg\nxy", TextRead::Line, 3, {"g", "xy"}},
        TextReadCase{"SmallChunkAtEndReturnsLastChunk", "abcdefgh", TextRead::Line, 3, {"gh"}},
        TextReadCase{"LineAsLongAsTheChunk", "abc\nd", TextRead::Line, 3, {"", "d"}},
        TextReadCase{"ZeroMaxLenStillAdvances", "ab\ncd", TextRead::Line, 0, {"", "d"}},
        TextReadCase{"TokenEndsAtSpace", "P6 12", TextRead::Token, 4096, {"P6", "12"}},
        TextReadCase{"TokenEndsAtLineEnds",
                     "P6\n3 2\r255\n",
                     TextRead::Token,
                     4096,
                     {"P6", "3", "2", "255"}},
        TextReadCase{
            "UntilDelimiter", "key=value=rest", TextRead::Until, '=', {"key", "value", "rest"}},
        TextReadCase{"UntilIgnoresLineEnds", "a\nb;c", TextRead::Until, ';', {"a\nb", "c"}},
        TextReadCase{
            "UntilNulDelimiter", std::string("abc\0def", 7), TextRead::Until, 0, {"abc", "def"}}),
    [](const ::testing::TestParamInfo<TextReadCase>& info) { return info.param.name; });

// The separating space is consumed, so after "P6" the position is 3 and the next byte is '1'
// (0x31).
TEST(QFile, ReadTokenStopsJustPastTheSpace) {
    TQFile stream(ByteArr{0x50, 0x36, 0x20, 0x31, 0x32});
    EXPECT_EQ(stream.ReadToken(4096), "P6");
    EXPECT_EQ(stream.Position(), 3);
    EXPECT_EQ(stream.ReadByte(), 0x31);
}

// On CR LF the line ends after the CR, at position 3, and the LF then ends an empty line at 4.
TEST(QFile, ReadLineStopsJustPastTheTerminator) {
    TQFile stream(Bytes("ab\r\ncd"));
    EXPECT_EQ(stream.ReadLine(4096), "ab");
    EXPECT_EQ(stream.Position(), 3);
    EXPECT_EQ(stream.ReadLine(4096), "");
    EXPECT_EQ(stream.Position(), 4);
}

struct ReadStringCase {
    std::int64_t start, count;
    std::string expected;
    // The expected position after the read.
    std::int64_t position;
};

// A count of 0 or less means Size + count bytes, cut to what is left after the position. From 2, a
// count of 0 asks for 6 and gets the 4 left, while -6 and -100 ask for none. From 9, past the end,
// the result is empty and the position stays 9.
TEST(QFile, ReadStringCountsBelowOneAreRelativeToTheSize) {
    const ReadStringCase cases[] = {
        {0, 0, "abcdef", 6},                    // the whole stream
        {0, -2, "abcd", 4},                     // Size - 2 bytes
        {2, 3, "cde", 5},    {4, 10, "ef", 6},  // past the end: what is left
        {2, 0, "cdef", 6},   {0, -6, "", 0},   {0, -100, "", 0}, {6, 3, "", 6}, {9, 2, "", 9},
    };
    for (const ReadStringCase& c : cases) {
        TQFile stream(Bytes("abcdef"));
        stream.Seek(c.start);
        EXPECT_EQ(stream.ReadString(c.count), c.expected) << c.start << ", " << c.count;
        EXPECT_EQ(stream.Position(), c.position) << c.start << ", " << c.count;
    }
}

// Bytes past the end come back as zeros but do not move the position: from 1, five bytes give b, c
// and three zeros, and the position stops at 3.
TEST(QFile, ReadBytesFillsZerosBeyondTheEnd) {
    TQFile stream(Bytes("abc"));
    stream.Seek(1);
    EXPECT_EQ(stream.ReadBytes(5), (ByteArr{'b', 'c', 0, 0, 0}));
    EXPECT_EQ(stream.Position(), 3);
    EXPECT_EQ(stream.ReadBytes(0), ByteArr{});
    stream.Seek(50);
    EXPECT_EQ(stream.ReadBytes(2), (ByteArr{0, 0}));
}

// A negative count, or one above kMaxMemorySize, throws bad_alloc before reading, so the position
// stays 0.
TEST(QFile, ReadBytesRefusesImpossibleCounts) {
    TQFile stream(Bytes("abc"));
    EXPECT_THROW(stream.ReadBytes(-1), std::bad_alloc);
    EXPECT_THROW(stream.ReadBytes(TQFile::kMaxMemorySize + 1), std::bad_alloc);
    EXPECT_EQ(stream.Position(), 0);
}

// ReadBuffer into a six-byte buffer of 0xEE from the stream "ABCD"; the buffer is exactly six
// bytes so that the sanitizer build catches a write past it.
struct ReadBufferCase {
    const char* name;
    // streamPosition is where the stream is sought before the call; count and offset are passed to
    // ReadBuffer.
    std::int64_t streamPosition, count, offset;
    // The value ReadBuffer must return.
    bool result;
    ByteArr buffer;
    std::int64_t position;
};

// ReadBuffer copies to buffer[offset] the smallest of count, the room after offset and the bytes
// left in the stream, so count 10 at offset 4 copies 2 (A, B). It returns false and changes
// nothing when offset is outside the buffer, count is below 1 or the stream is at its end.
TEST(QFile, ReadBufferStaysInsideTheCallersBuffer) {
    constexpr std::uint8_t E = 0xEE;
    const ReadBufferCase cases[] = {
        {"Middle", 0, 2, 1, true, {E, 'A', 'B', E, E, E}, 2},
        {"CountLargerThanRoom", 0, 10, 4, true, {E, E, E, E, 'A', 'B'}, 2},
        {"CountLargerThanStream", 0, 10, 0, true, {'A', 'B', 'C', 'D', E, E}, 4},
        {"StreamNearEnd", 3, 4, 0, true, {'D', E, E, E, E, E}, 4},
        {"OffsetAtBufferEnd", 0, 2, 6, false, {E, E, E, E, E, E}, 0},
        {"NegativeOffset", 0, 2, -1, false, {E, E, E, E, E, E}, 0},
        {"ZeroCount", 0, 0, 0, false, {E, E, E, E, E, E}, 0},
        {"NegativeCount", 0, -3, 0, false, {E, E, E, E, E, E}, 0},
        {"StreamAtEnd", 4, 2, 0, false, {E, E, E, E, E, E}, 4},
    };
    for (const ReadBufferCase& c : cases) {
        SCOPED_TRACE(c.name);
        TQFile stream(Bytes("ABCD"));
        stream.Seek(c.streamPosition);
        ByteArr buffer(6, E);
        EXPECT_EQ(stream.ReadBuffer(buffer, c.count, c.offset), c.result);
        EXPECT_EQ(buffer, c.buffer);
        EXPECT_EQ(stream.Position(), c.position);
    }
}

// CopyFrom reads from the source's current position and writes at the target's; both advance by
// the count, 3.
TEST(QFile, CopyFromCopiesFromTheSourcePosition) {
    TQFile source(Bytes("0123456789"));
    source.Seek(2);
    TQFile target(":memory", "w");
    target.WriteString("ab");
    target.CopyFrom(source, 3);
    EXPECT_EQ(Content(target), Bytes("ab234"));
    EXPECT_EQ(target.Position(), 5);
    EXPECT_EQ(source.Position(), 5);
}

TEST(QFile, CopyFromWithPositionSeeksTheTargetFirst) {
    TQFile source(Bytes("XY"));
    TQFile target(Bytes("abcdef"));
    // The third argument, 3, seeks the target first, so XY overwrites d and e and the position
    // ends at 5.
    target.CopyFrom(source, 2, 3);
    EXPECT_EQ(Content(target), Bytes("abcXYf"));
    EXPECT_EQ(target.Position(), 5);

    // Position 0 (like -1) leaves the target where it is.
    TQFile source2(Bytes("XY"));
    TQFile target2(Bytes("abcd"));
    target2.Seek(4);
    // Position 0 leaves the target at 4, its end, so XY is appended.
    target2.CopyFrom(source2, 2, 0);
    EXPECT_EQ(Content(target2), Bytes("abcdXY"));
}

// A count of 0 neither writes nor reads, and the source stays at 0.
TEST(QFile, CopyFromCountZeroCopiesNothing) {
    TQFile source(Bytes("XY"));
    TQFile target(":memory", "w");
    target.CopyFrom(source, 0);
    EXPECT_EQ(target.Size(), 0);
    EXPECT_EQ(source.Position(), 0);
}

TEST(QFile, CopyFromShortSourceThrowsAfterCopyingWhatItHad) {
    TQFile source(Bytes("0123456789"));
    source.Seek(6);
    TQFile target(":memory", "w");
    // Ten bytes are asked with four left from 6, so the four are copied and then TQFileReadError
    // is thrown.
    EXPECT_THROW(target.CopyFrom(source, 10, -1), TQFileReadError);
    EXPECT_EQ(Content(target), Bytes("6789"));
    EXPECT_TRUE(source.Eof());

    EXPECT_THROW(target.CopyFrom(source, 1), TQFileReadError);  // nothing left at all
    // With the source at its end, count 1 and count -1 both throw and write nothing more.
    EXPECT_THROW(target.CopyFrom(source, -1), TQFileReadError);
    EXPECT_EQ(Content(target), Bytes("6789"));
}

// A stream opened with "w" has no bytes to read back: copying from it must report a short
// source like any other, not read memory it does not have. Run in a child process so that a
// crash fails this test instead of ending the whole run.
TEST(QFileDeathTest, CopyFromAWriteOnlyFileReportsAShortSource) {
    TempDir temp;
    const std::string name = temp.File("written.bin");
    EXPECT_EXIT(
        {
            TQFile written(name, "w");
            written.WriteString("abcdef");
            written.Seek(0);
            TQFile target(":memory", "w");
            try {
                target.CopyFrom(written, 4);
            } catch (const TQFileReadError&) {
                // The child exits with 0 only when TQFileReadError is caught. A normal return
                // exits with 1 and a crash ends the child, and both fail ExitedWithCode(0).
                std::exit(0);
            }
            std::exit(1);
        },
        ::testing::ExitedWithCode(0), "");
}

// Replicate reads count bytes from the source once and writes them times over. Bytes past the
// source's end count as zero, but the source moves only over real bytes, so "A" with count 3
// leaves it at 1.
TEST(QFile, ReplicateWritesThePatternTimesOver) {
    struct Case {
        const char* name;
        std::string source;
        std::int64_t count, times;
        ByteArr expected;
        std::int64_t sourcePosition;
    };
    const Case cases[] = {
        {"Pattern", "ABC", 2, 3, Bytes("ABABAB"), 2},
        {"PastSourceEndCountsAsZero", "A", 3, 2, {'A', 0, 0, 'A', 0, 0}, 1},
        {"TimesZero", "AB", 2, 0, {}, 0},
        {"CountZero", "AB", 0, 5, {}, 0},
        {"Once", "AB", 2, 1, Bytes("AB"), 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TQFile source(Bytes(c.source));
        TQFile target(":memory", "w");
        target.Replicate(source, c.count, c.times);
        EXPECT_EQ(Content(target), c.expected);
        EXPECT_EQ(target.Position(), std::int64_t(c.expected.size()));
        EXPECT_EQ(source.Position(), c.sourcePosition);
    }
}

// 2^20 x 2^20 is 2^40 bytes; the call throws before writing anything, so the size stays 0.
TEST(QFile, ReplicateRefusesAnOversizedResultUpFront) {
    TQFile source(Bytes("AB"));
    TQFile target(":memory", "w");
    EXPECT_THROW(target.Replicate(source, 1 << 20, 1 << 20), std::bad_alloc);
    EXPECT_EQ(target.Size(), 0);
}

// Traced: "hello" then J at 0 gives "Jello", and '!' at 7 leaves zeros at 5 and 6 (size 8). "xyz"
// brings it to 11 and the two zero bytes to 13. The bytes are on disk once the stream is
// destroyed.
TEST(QFile, WriteModeFileIsOnDiskAfterDestruction) {
    TempDir temp;
    const std::string name = temp.Write("out.bin", "old content that must go");
    {
        TQFile file(name, "w");
        EXPECT_TRUE(file.IsDiskWriter());
        EXPECT_EQ(file.Size(), 0);  // truncated
        file.WriteString("hello");
        file.Seek(0);
        file.WriteByte('J');
        file.Seek(7);
        file.WriteByte('!');
        EXPECT_EQ(file.Size(), 8);
        TQFile source(Bytes("xyz"));
        file.CopyFrom(source, 3);
        file.Replicate(source, 1, 2);  // source is at its end: two zero bytes
        EXPECT_EQ(file.Size(), 13);
    }
    const std::string expected("Jello\0\0!xyz\0\0", 13);
    EXPECT_EQ(ReadWholeFile(name), Bytes(expected));
}

TEST(QFile, ReadModeLoadsTheWholeFileAndReleasesIt) {
    TempDir temp;
    const std::string name = temp.Write("in.bin", ByteArr{0x50, 0x36, 0x0A, 0x00, 0xFF});
    TQFile file(name, "r");
    EXPECT_EQ(file.FileName(), name);
    EXPECT_FALSE(file.IsDiskWriter());
    EXPECT_EQ(file.Size(), 5);
    EXPECT_EQ(file.Position(), 0);
    // The file is no longer needed once opened.
    ASSERT_TRUE(std::filesystem::remove(name));
    // ReadLine stops after the LF at position 3. ReadWordBE then reads 00 FF as 0x00FF and reaches
    // the end.
    EXPECT_EQ(file.ReadLine(4096), "P6");
    EXPECT_EQ(file.ReadWordBE(), 0x00FF);
    EXPECT_TRUE(file.Eof());
}

// Large files are mapped rather than copied: the bytes are the file's, they outlive the file's
// name, and a write to the stream changes the stream only.
TEST(QFile, ReadModeOnALargeFileMapsIt) {
    TempDir temp;
    ByteArr content(3 << 20);
    // Adding i >> 12 shifts the pattern every 4096 bytes, so a block read from the wrong offset
    // would not match.
    for (std::size_t i = 0; i < content.size(); ++i) content[i] = std::uint8_t(i * 7 + (i >> 12));
    const std::string name = temp.Write("large.bin", content);
    const std::string kept = temp.Write("kept.bin", content);
    {
        TQFile file(name, "r");
        ASSERT_TRUE(std::filesystem::remove(name));
        EXPECT_EQ(Content(file), content);
        file.Seek(file.Size() - 2);
        // Read little-endian, the last byte is the high one; the ReadByte after it is at the end
        // and gives 0.
        EXPECT_EQ(file.ReadWord(), content[content.size() - 2] | content.back() << 8);
        EXPECT_EQ(file.ReadByte(), 0);
    }
    // kept.bin holds the same content. Writes to its stream, in place and one byte past the end,
    // change Content only, and the file on disk still reads as the original.
    TQFile file(kept, "r");
    file.Seek(1);
    file.WriteString("xy");
    file.Seek(file.Size());
    file.WriteByte('!');
    ByteArr expected = content;
    expected[1] = 'x';
    expected[2] = 'y';
    expected.push_back('!');
    EXPECT_EQ(Content(file), expected);
    EXPECT_EQ(ReadWholeFile(kept), content);
}

// Another program truncates a mapped file meanwhile: what was lost reads as zeros, rather than
// the program ending on the bus error the system raises for pages past a file's end.
TEST(QFile, MappedFileThatShrinksReadsZerosWhereBytesWereLost) {
    TempDir temp;
    const ByteArr content(3 << 20, 0xAB);
    const std::string name = temp.Write("shrinking.bin", content);
    TQFile file(name, "r");
    // The file shrinks to 4096 bytes after opening. Size still reports the size at open, bytes
    // within the first 4096 keep 0xAB, and bytes beyond now read as zeros.
    std::filesystem::resize_file(name, 4096);
    ASSERT_EQ(file.Size(), std::int64_t(content.size()));
    file.Seek(file.Size() - 4);
    EXPECT_EQ(file.ReadDWord(), 0u);
    EXPECT_EQ(file.Bytes()[100], 0xAB);
    EXPECT_EQ(file.Bytes()[5000], 0);
}

// A zero-byte file opens as an empty stream already at its end.
TEST(QFile, ReadModeOnAnEmptyFileGivesAnEmptyStream) {
    TempDir temp;
    TQFile file(temp.Write("empty.bin", ""), "r");
    EXPECT_EQ(file.Size(), 0);
    EXPECT_TRUE(file.Eof());
}

// Each failure throws TQFileOpenError, and its message must contain the full path passed in.
TEST(QFile, OpenFailuresNameTheFile) {
    TempDir temp;
    const struct {
        const char* name;
        std::string file;
        const char* mode;
    } cases[] = {
        {"MissingFile", temp.File("missing.koa"), "r"},
        {"Folder", temp.Path(), "r"},
        {"CreateInMissingFolder", temp.File("no-such-folder/out.koa"), "w"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        try {
            TQFile file(c.file, c.mode);
            ADD_FAILURE() << "no exception";
        } catch (const TQFileOpenError& error) {
            EXPECT_NE(std::string(error.what()).find(c.file), std::string::npos) << error.what();
        }
    }
}

// SwapDWord reverses the four bytes. SwapSingle does the same and reads the result as a float, so
// 0x0000803F becomes 0x3F800000, which is 1.0f.
TEST(QFile, SwapDWordAndSwapSingle) {
    EXPECT_EQ(SwapDWord(0x12345678u), 0x78563412u);
    EXPECT_EQ(SwapDWord(0xFF000001u), 0x010000FFu);
    EXPECT_EQ(SwapSingle(0x0000803Fu), 1.0f);
    EXPECT_EQ(SwapSingle(0x000020C1u), -10.0f);
}

// FileExists is true for regular files, empty ones included, and false for folders and for missing
// paths, including when a parent folder is missing.
TEST(QFile, FileExistsOnlyForPlainFiles) {
    TempDir temp;
    const std::string file = temp.Write("a.koa", "x");
    const std::string empty = temp.Write("empty.koa", "");
    std::filesystem::create_directory(temp.File("folder.koa"));
    const std::pair<std::string, bool> cases[] = {
        {file, true},
        {empty, true},
        {temp.File("folder.koa"), false},
        {temp.Path(), false},
        {temp.File("missing.koa"), false},
        {temp.File("missing/a.koa"), false},
        {"", false},
    };
    for (const auto& [name, exists] : cases) EXPECT_EQ(FileExists(name), exists) << name;
}

}  // namespace
