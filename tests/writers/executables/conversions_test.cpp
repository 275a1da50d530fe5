// The three picture-to-program conversions: the bytes of each output against a model built
// here from the documented layouts, the Atari load file walked segment by segment, the size
// check, and the file-level conversion's refusals, none of which may leave an output behind.
#include "writers/executables/conversions.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

#include "readers/read_image.h"
#include "tests/support/temp_dir.h"

namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;

// Parses whitespace-separated hexadecimal words into bytes, for example "FF FF 10" becomes {0xFF,
// 0xFF, 0x10}. Each value is truncated to its low byte.
Bytes Hex(const std::string& text) {
    Bytes bytes;
    std::istringstream words(text);
    for (std::string word; words >> word;)
        bytes.push_back(std::uint8_t(std::stoul(word, nullptr, 16)));
    return bytes;
}

// Joins the parts in the order given.
Bytes Concat(std::initializer_list<Bytes> parts) {
    Bytes all;
    for (const Bytes& part : parts) all.insert(all.end(), part.begin(), part.end());
    return all;
}

// Picture bytes that differ from their neighbours, so that a shifted copy shows.
Bytes Picture(std::size_t size) {
    // i*7 alone would repeat every 256 bytes. Adding i/251 bumps the pattern every 251 bytes, so a
    // copy shifted by a whole period still fails to match. For example, byte 0 is 3, byte 1 is 10,
    // and byte 251 is (1757 + 1 + 3) mod 256 = 225.
    Bytes bytes(size);
    for (std::size_t i = 0; i < size; ++i) bytes[i] = std::uint8_t(i * 7 + i / 251 + 3);
    return bytes;
}

// Compared whole. From the sizes asserted below, it is 101 bytes long: 16146 - 6042 - 10003.
const Bytes kKoalaViewer =
    Hex("01 08 0B 08 D8 07 9E 32 30 36 31 00 00 00 A9 0B 8D 11 D0 A9 00 8D 20 D0 AD 10 47 8D 21 D0 "
        "A2 00 BD 40 3F 9D 00 04 BD 40 40 9D 00 05 BD 40 41 9D 00 06 BD 40 42 9D 00 07 BD 28 43 9D "
        "00 D8 BD 28 44 9D 00 D9 BD 28 45 9D 00 DA BD 28 46 9D 00 DB E8 D0 CD A9 3B 8D 11 D0 A9 18 "
        "8D 18 D0 A9 D8 8D 16 D0 4C 61 08");
// 86 bytes, since 9087 - 9001 = 86. That is why the Art Studio data starts at program offset 86.
const Bytes kArtStudioViewer =
    Hex("01 08 0B 08 00 00 9E 32 30 36 31 00 00 00 78 A9 55 85 50 A9 27 85 51 A2 20 A0 00 B9 95 27 "
        "99 00 04 B9 95 28 99 00 05 B9 95 29 99 00 06 B9 95 2A 99 00 07 C8 D0 E5 B1 50 99 00 3F C8 "
        "D0 F8 C6 51 CE 39 08 CA D0 F0 8C 20 D0 A9 3B 8D 11 D0 A9 18 8D 18 D0 4C 52 08");
// The display list segment spans 4000..414A, which is 331 bytes. The list takes the first 202
// bytes, so these are the 129 bytes that follow it.
const Bytes kScreen8Code =
    Hex("A5 14 C5 14 F0 FC 78 A9 00 8D 0E D4 A9 FE 8D 01 D3 A9 00 8D 02 D4 A9 40 8D 03 D4 A9 20 8D "
        "27 41 A9 41 8D 28 41 A9 21 8D FA FF A9 41 8D FB FF A9 C0 8D 0E D4 AD 0B D4 D0 FB AD 0F D2 "
        "29 04 D0 F9 AD 0B D4 D0 FB A9 FF 8D 01 D3 A9 40 8D 0E D4 58 A9 FF 8D FC 02 60 40 2C 0F D4 "
        "10 03 4C 20 41 8D 0F D4 48 8A 48 98 48 A9 22 8D 00 D4 A9 00 8D 1A D0 A9 0E 8D 17 D0 A9 00 "
        "8D 18 D0 68 A8 68 AA 68 40");

// first and last are inclusive addresses, so a segment holds last - first + 1 bytes.
struct Segment {
    int first = 0, last = 0;
    Bytes bytes;
};

// Walks an Atari load file: FF FF, then segments of first and last address (little-endian)
// and last - first + 1 bytes, where another FF FF may stand before any segment.
std::vector<Segment> ParseLoadFile(const Bytes& file) {
    std::vector<Segment> segments;
    // Reads a little-endian 16-bit word at the given offset.
    const auto word = [&](std::size_t at) { return file[at] | file[at + 1] << 8; };
    EXPECT_TRUE(file.size() >= 2 && word(0) == 0xFFFF);
    std::size_t at = 2;
    // A segment header needs four bytes. Trailing bytes too few for a header end the loop and are
    // reported by the check after it.
    while (at + 4 <= file.size()) {
        // At most one FF FF marker is skipped before each header.
        if (word(at) == 0xFFFF) at += 2;
        Segment segment{word(at), word(at + 2), {}};
        at += 4;
        EXPECT_LE(segment.first, segment.last);
        // For example, 2010..3F4F gives 0x1F40, which is 8000 bytes.
        const std::size_t length = std::size_t(segment.last - segment.first + 1);
        EXPECT_LE(at + length, file.size()) << "segment cut short";
        // Stops before assign could be given an end beyond the file.
        if (at + length > file.size()) break;
        segment.bytes.assign(file.begin() + long(at), file.begin() + long(at + length));
        at += length;
        segments.push_back(std::move(segment));
    }
    EXPECT_EQ(at, file.size()) << "bytes after the last segment";
    return segments;
}

// A 10003-byte input gives the 101-byte viewer, 6042 zero bytes, then the whole Koala file
// unchanged, 16146 bytes in all.
TEST(ExecutableConversions, KoalaProgramIsViewerGapAndWholeFile) {
    const Bytes koala = Picture(10003);
    const auto program = KoalaToPrg(koala);
    ASSERT_TRUE(program);
    ASSERT_EQ(program->size(), 16146u);
    EXPECT_EQ(*program, Concat({kKoalaViewer, Bytes(6042, 0x00), koala}));
    // Offset 6143 is 101 + 6042. Loaded at 0801 without its two address bytes, file byte 6143
    // lands at 0x0801 + 6141 = 0x1FFE. The Koala data after its own two-byte address therefore
    // starts at 0x2000.
    EXPECT_TRUE(std::equal(koala.begin(), koala.end(), program->begin() + 6143));
}

TEST(ExecutableConversions, ArtStudioProgramDropsTheLoadAddress) {
    const Bytes art = Picture(9003);
    const auto program = ArtStudioToPrg(art);
    ASSERT_TRUE(program);
    // 86 viewer bytes plus 9003 - 2 = 9001 bytes, because the input's first two bytes are left
    // out.
    ASSERT_EQ(program->size(), 9087u);
    // Program byte 86 is the input's byte 2, showing that exactly two leading bytes were dropped.
    EXPECT_EQ((*program)[86], art[2]);
    EXPECT_EQ(*program, Concat({kArtStudioViewer, Bytes(art.begin() + 2, art.end())}));
}

// Both viewers start with a BASIC line whose SYS names the address right after it.
TEST(ExecutableConversions, BasicLineStartsTheCodeThatFollowsIt) {
    for (const auto& [name, program] : {std::pair{"Koala", *KoalaToPrg(Picture(10003))},
                                        std::pair{"Art Studio", *ArtStudioToPrg(Picture(9003))}}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(program[0] | program[1] << 8, 0x0801);  // load address
        // Bytes 2 and 3 are the link to the next BASIC line, which must sit at 080B.
        const int nextLine = program[2] | program[3] << 8;
        EXPECT_EQ(nextLine, 0x080B);
        EXPECT_EQ(program[6], 0x9E);  // SYS
        // The SYS target is four ASCII digits at bytes 7..10, read below as a decimal number.
        const std::string target(program.begin() + 7, program.begin() + 11);
        EXPECT_EQ(program[11], 0x00);  // end of the line
        // The link at 080B is 0000, the end of the program; the code starts after it.
        const std::size_t link = std::size_t(nextLine - 0x0801 + 2);
        EXPECT_EQ(program[link] | program[link + 1] << 8, 0);
        // The code starts after the two-byte end link, at 0x080D = 2061, so the digits must read
        // "2061".
        EXPECT_EQ(std::stoi(target), nextLine + 2);
    }
}

// Loaded at its address, the program holds the Koala file where the viewer reads it, and
// that picture is the input's.
TEST(ExecutableConversions, KoalaProgramLoadedShowsTheInputPicture) {
    const Bytes koala = Picture(10003);
    const Bytes program = *KoalaToPrg(koala);
    // A zero-filled 64 KB memory image; anything the program does not cover stays 00.
    Bytes memory(0x10000, 0x00);
    const int load = program[0] | program[1] << 8;
    // Koala loads at 0801: 2049 + 16144 ends well inside 64 KB.
    ASSERT_LE(load + program.size() - 2, memory.size());
    // The two load address bytes are not part of memory, so the copy starts at program byte 2.
    std::copy(program.begin() + 2, program.end(), memory.begin() + load);
    const auto area = [&](int first, int length) {
        return Bytes(memory.begin() + first, memory.begin() + first + length);
    };
    // The rebuilt file is the two bytes 00 60, then 8000 + 1000 + 1000 + 1 bytes from the areas
    // the viewer reads. That is 10003 bytes, the Koala size. The areas are adjacent: 2000 + 8000 =
    // 3F40, 3F40 + 1000 = 4328, and 4328 + 1000 = 4710. They are compared as decoded pictures,
    // because the first two bytes differ from the input's.
    const Bytes shown = Concat({{0x00, 0x60},
                                area(0x2000, 8000),
                                area(0x3F40, 1000),
                                area(0x4328, 1000),
                                area(0x4710, 1)});
    // Both files go through the same KOA reader, so any difference shows up in the pixels.
    const auto decode = [](const Bytes& bytes) {
        TQFile file{ByteArr(bytes)};
        TQBitmap image;
        EXPECT_EQ(ReadImageFromStream("x.koa", "KOA", file, image), kReadOk);
        return image;
    };
    const TQBitmap expected = decode(koala), actual = decode(shown);
    ASSERT_EQ(actual.Width(), expected.Width());
    ASSERT_EQ(actual.Height(), expected.Height());
    EXPECT_TRUE(std::equal(actual.Bits(), actual.Bits() + actual.PixelCount(), expected.Bits()));
}

// 7680 bytes give 8347: 2 for the FF FF marker, 4 + 8000, 4 + 331 and 4 + 2 for the three
// segments. So no further FF FF markers appear.
TEST(ExecutableConversions, AtariLoadFileHasScreenViewerAndRunAddress) {
    const Bytes screen = Picture(7680);
    const auto file = Gr8ToXex(screen);
    ASSERT_TRUE(file);
    ASSERT_EQ(file->size(), 8347u);
    // The FF FF marker, then the first segment's range 2010..3F4F, little-endian.
    EXPECT_EQ(Bytes(file->begin(), file->begin() + 6), Hex("FF FF 10 20 4F 3F"));
    // The last segment covers 02E0..02E1 and holds 40CA, the address where the code starts.
    EXPECT_EQ(Bytes(file->end() - 6, file->end()), Hex("E0 02 E1 02 CA 40"));

    const std::vector<Segment> segments = ParseLoadFile(*file);
    ASSERT_EQ(segments.size(), 3u);
    EXPECT_EQ((std::pair{segments[0].first, segments[0].last}), (std::pair{0x2010, 0x3F4F}));
    EXPECT_EQ((std::pair{segments[1].first, segments[1].last}), (std::pair{0x4000, 0x414A}));
    EXPECT_EQ((std::pair{segments[2].first, segments[2].last}), (std::pair{0x02E0, 0x02E1}));
    // 7680 screen bytes, one 0E byte and 319 zeros fill the segment's 8000 bytes exactly.
    EXPECT_EQ(segments[0].bytes, Concat({screen, {0x0E}, Bytes(319, 0x00)}));

    // The display list: blank lines, then mode F lines whose screen address runs on by 40
    // bytes a line from 2010, reloaded (LMS) where it reaches 3000; a jump back to 4000 ends it.
    const Bytes& list = segments[1].bytes;
    std::size_t at = 0;
    int blankInstructions = 0, modeFLines = 0, address = -1;
    std::vector<int> loads;
    for (;;) {
        ASSERT_LT(at, list.size()) << "display list without its jump";
        const std::uint8_t instruction = list[at++];
        // Blank line instructions are counted only before the first mode F line.
        if (instruction == 0x70) {
            EXPECT_EQ(modeFLines, 0) << "blank lines only before the picture";
            ++blankInstructions;
            continue;
        }
        // The jump carries the two-byte address 4000, which is the segment's own start, and ends
        // the list.
        if (instruction == 0x41) {
            EXPECT_EQ(list[at] | list[at + 1] << 8, 0x4000);
            at += 2;
            break;
        }
        // Anything else must be a mode F line. Its low nibble is F, and the only other bit allowed
        // is 0x40, which means an address follows.
        ASSERT_EQ(instruction & 0x0F, 0x0F) << "at " << at - 1;
        ASSERT_EQ(instruction & ~0x4F, 0) << "at " << at - 1;
        // A reloaded address must equal the running one, so the reload moves no data; 2010 is
        // accepted as the first.
        if (instruction & 0x40) {
            const int loaded = list[at] | list[at + 1] << 8;
            at += 2;
            EXPECT_TRUE(address < 0 || loaded == address) << "screen not contiguous";
            loads.push_back(loaded);
            address = loaded;
        }
        // A 40-byte line must not run past a 4 KB boundary. From 2010, 102 lines of 40 bytes reach
        // exactly 3000, which is where the second reload must stand.
        EXPECT_LE((address & 0x0FFF) + 40, 0x1000) << "line crosses 4 KB at " << address;
        address += 40;
        ++modeFLines;
    }
    EXPECT_EQ(blankInstructions, 3);
    // 192 lines of 40 bytes cover the 7680 screen bytes, so the address ends at 2010 + 7680.
    EXPECT_EQ(modeFLines, 192);
    EXPECT_EQ(loads, (std::vector<int>{0x2010, 0x3000}));
    EXPECT_EQ(address, 0x2010 + 7680);
    // The code follows the list at once, and the run address points to it.
    EXPECT_EQ(0x4000 + int(at), 0x40CA);
    EXPECT_EQ(Bytes(list.begin() + long(at), list.end()), kScreen8Code);
    EXPECT_EQ(segments[2].bytes, Hex("CA 40"));
}

// Each conversion accepts only its exact input size. One byte short or long is refused, and so are
// 0 and the size another conversion expects.
TEST(ExecutableConversions, OnlyTheExactSizeIsConverted) {
    const struct {
        std::optional<ByteArr> (*convert)(ByteView);
        std::size_t size;
    } cases[] = {{KoalaToPrg, 10002},    {KoalaToPrg, 10004},    {KoalaToPrg, 0},
                 {ArtStudioToPrg, 9002}, {ArtStudioToPrg, 9004}, {Gr8ToXex, 7679},
                 {Gr8ToXex, 7681},       {Gr8ToXex, 10003}};
    for (const auto& c : cases) EXPECT_FALSE(c.convert(Picture(c.size))) << c.size;
}

// Lookup takes the extension with its dot and ignores letter case. The table order is Koala, Art
// Studio, then Gr8.
TEST(ExecutableConversions, TableFindsEachConversionByExtension) {
    ASSERT_EQ(ExecutableConversions().size(), 3u);
    EXPECT_EQ(FindExecutableConversion(".KOA"), &ExecutableConversions()[0]);
    EXPECT_EQ(FindExecutableConversion(".art"), &ExecutableConversions()[1]);
    EXPECT_EQ(FindExecutableConversion(".Gr8"), &ExecutableConversions()[2]);
    // An extension close to a known one, and the empty extension, find nothing.
    EXPECT_EQ(FindExecutableConversion(".kla"), nullptr);
    EXPECT_EQ(FindExecutableConversion(""), nullptr);
}

// --- The conversion of a file ---------------------------------------------------------------

std::vector<std::string> FolderNames(const TempDir& dir) {
    // Sorted so the lists can be compared to fixed vectors regardless of the directory's order.
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(dir.Path()))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

// Entry 0 is the Koala conversion, as the table test above shows.
const ExecutableConversion& Koala() {
    return ExecutableConversions()[0];
}

TEST(ConvertPictureFile, WritesTheProgramBesideTheInput) {
    const struct {
        const char* input;
        int conversion;
        std::size_t size;
        const char* output;
    } cases[] = {{"pic.koa", 0, 10003, "pic.prg"},
                 {"PIC.KOA", 0, 10003, "PIC.prg"},
                 {"studio.art", 1, 9003, "studio.prg"},
                 {"screen.gr8", 2, 7680, "screen.xex"},
                 {"no_extension", 2, 7680, "no_extension.xex"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.input);
        TempDir dir;
        const Bytes input = Picture(c.size);
        const ExecutableConversion& conversion = ExecutableConversions()[std::size_t(c.conversion)];
        const ConversionOutcome outcome = ConvertPictureFile(conversion, dir.Write(c.input, input));
        EXPECT_TRUE(outcome.succeeded) << outcome.message;
        EXPECT_EQ(outcome.outputName, dir.File(c.output));
        // The file must hold exactly what BuildExecutable returns for the same input.
        EXPECT_EQ(ReadWholeFile(dir.File(c.output)), *BuildExecutable(conversion, input));
        EXPECT_EQ(FolderNames(dir).size(), 2u);  // no temporary file left
    }
}

// The message names the conversion's extension in capitals.
TEST(ConvertPictureFile, WrongSizeGivesTheMessageAndNoOutput) {
    const struct {
        int conversion;
        std::size_t size;
        const char* message;
    } cases[] = {{0, 10002, "Input file is not a valid .KOA image"},
                 {0, 10004, "Input file is not a valid .KOA image"},
                 {1, 9002, "Input file is not a valid .ART image"},
                 {2, 7679, "Input file is not a valid .GR8 image"},
                 {2, 0, "Input file is not a valid .GR8 image"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.size);
        TempDir dir;
        const ConversionOutcome outcome =
            ConvertPictureFile(ExecutableConversions()[std::size_t(c.conversion)],
                               dir.Write("in.bin", Picture(c.size)));
        EXPECT_FALSE(outcome.succeeded);
        EXPECT_EQ(outcome.message, c.message);
        // Only the input is left; no output or partial file is created.
        EXPECT_EQ(FolderNames(dir), std::vector<std::string>{"in.bin"});
    }
}

// A wrong input leaves a program already there as it was.
TEST(ConvertPictureFile, FailureKeepsAnEarlierOutput) {
    TempDir dir;
    const std::string kept = dir.Write("pic.prg", std::string("earlier program"));
    // 10002 bytes is one short of the Koala size, so the conversion fails before touching pic.prg.
    EXPECT_FALSE(ConvertPictureFile(Koala(), dir.Write("pic.koa", Picture(10002))).succeeded);
    EXPECT_EQ(ReadWholeFile(kept),
              Bytes({'e', 'a', 'r', 'l', 'i', 'e', 'r', ' ', 'p', 'r', 'o', 'g', 'r', 'a', 'm'}));
}

// A 10003-byte "x.prg" given to the Koala conversion would become its own program.
TEST(ConvertPictureFile, RefusesToReplaceItsInput) {
    TempDir dir;
    const Bytes input = Picture(10003);
    const std::string name = dir.Write("x.prg", input);
    // The input name already ends in .prg, so the output name would be the input's own path.
    const ConversionOutcome outcome = ConvertPictureFile(Koala(), name);
    EXPECT_FALSE(outcome.succeeded);
    EXPECT_EQ(outcome.message, "The output would replace the input file");
    EXPECT_EQ(ReadWholeFile(name), input);
    EXPECT_EQ(FolderNames(dir), std::vector<std::string>{"x.prg"});
}

// Failures to read and failures to write both come back as messages, not exceptions.
TEST(ConvertPictureFile, UnreadableInputOrUnwritableOutputSaysSo) {
    TempDir dir;
    // Missing, and a folder in the input's place.
    fs::create_directory(dir.File("folder.koa"));
    // A path that does not exist and a folder in the input's place both give "Cannot open file"
    // with the full path in quotes.
    for (const char* name : {"missing.koa", "folder.koa"}) {
        const ConversionOutcome outcome = ConvertPictureFile(Koala(), dir.File(name));
        EXPECT_FALSE(outcome.succeeded) << name;
        EXPECT_EQ(outcome.message, "Cannot open file \"" + dir.File(name) + "\"");
    }
    // The output's name is taken by a folder: nothing is written, no temporary file stays.
    fs::create_directory(dir.File("taken.prg"));
    const ConversionOutcome outcome =
        ConvertPictureFile(Koala(), dir.Write("taken.koa", Picture(10003)));
    EXPECT_FALSE(outcome.succeeded);
    EXPECT_NE(outcome.message.find("taken.prg"), std::string::npos) << outcome.message;
    EXPECT_EQ(FolderNames(dir), (std::vector<std::string>{"folder.koa", "taken.koa", "taken.prg"}));
    // The folder is left empty, so nothing was written into it.
    EXPECT_TRUE(fs::is_empty(dir.File("taken.prg")));
}

}  // namespace
