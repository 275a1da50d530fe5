// kezconv --to-prg and --to-xex: the program written beside the picture, the same messages as
// the viewer's commands on a wrong file, and no output for any failure.
#include <gtest/gtest.h>

#include <filesystem>

#include "core/qfile.h"
#include "tests/cli/kezconv_run.h"
#include "tests/support/temp_dir.h"

namespace {

// Only the size of an input matters to these tests. Every byte is 0x3C, and one byte less than an
// accepted size (10003 versus 10002) is enough to reject it.
std::vector<std::uint8_t> Filler(std::size_t size) {
    return std::vector<std::uint8_t>(size, 0x3C);
}

// The files in the folder, but for kezconv's captured output.
std::vector<std::string> Names(const TempDir& dir) {
    // Kezconv captures output into stdout.txt and stderr.txt in this same folder, so those are
    // left out to see only the input and what kezconv wrote.
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(dir.Path())) {
        const std::string name = entry.path().filename().string();
        if (name != "stdout.txt" && name != "stderr.txt") names.push_back(name);
    }
    return names;
}

// With no output path, the program takes the input's name with its last extension replaced and the
// stem's case kept (PIC.ART becomes PIC.prg). Its size depends only on the input format: a
// 10003-byte .koa gives 16146 bytes.
TEST(KezconvPrograms, WritesTheProgramBesideThePicture) {
    const struct {
        const char* option;
        const char* input;
        std::size_t size;
        const char* output;
        std::size_t outputSize;
    } cases[] = {{"--to-prg", "pic.koa", 10003, "pic.prg", 16146},
                 {"--to-prg", "PIC.ART", 9003, "PIC.prg", 9087},
                 {"--to-xex", "screen.gr8", 7680, "screen.xex", 8347},
                 {"--to-xex", "screen.bin", 7680, "screen.xex", 8347}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.input);
        TempDir dir;
        const Outcome run = Kezconv(dir, {c.option, dir.Write(c.input, Filler(c.size))});
        EXPECT_EQ(run.status, 0) << run.err;
        EXPECT_EQ(run.err, "");
        EXPECT_EQ(ReadWholeFile(dir.File(c.output)).size(), c.outputSize);
    }
}

// Each input one byte short of its accepted size is rejected with a message naming the format. A
// .gr8 given to --to-prg is refused by its extension, and an input named .xex would be overwritten
// by its own output.
TEST(KezconvPrograms, FailuresSayWhyAndWriteNothing) {
    const struct {
        const char* option;
        const char* input;
        std::size_t size;
        const char* message;
    } cases[] = {
        {"--to-prg", "pic.koa", 10002, "Input file is not a valid .KOA image\n"},
        {"--to-prg", "pic.art", 9002, "Input file is not a valid .ART image\n"},
        {"--to-xex", "pic.gr8", 7679, "Input file is not a valid .GR8 image\n"},
        {"--to-prg", "pic.gr8", 10003,
         "--to-prg takes a Koala (.koa) or Art Studio (.art) picture, not \"{}\"\n"},
        {"--to-xex", "pic.xex", 7680, "The output would replace the input file\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.input);
        TempDir dir;
        const std::string input = dir.Write(c.input, Filler(c.size));
        const Outcome run = Kezconv(dir, {c.option, input});
        EXPECT_EQ(run.status, 1);
        std::string message = c.message;
        // The {} placeholder becomes the full input path, since the message quotes the path
        // exactly as kezconv was given it.
        if (const auto name = message.find("{}"); name != std::string::npos)
            message.replace(name, 2, input);
        EXPECT_EQ(run.err, message);
        // The folder must hold only the input, so nothing partial was left behind.
        EXPECT_EQ(Names(dir), std::vector<std::string>{c.input});
    }
    // A missing input is a failure with status 1, while a missing or extra argument is a usage
    // error with status 2.
    TempDir dir;
    const Outcome missing = Kezconv(dir, {"--to-xex", dir.File("missing.gr8")});
    EXPECT_EQ(missing.status, 1);
    EXPECT_EQ(missing.err, "Cannot open file \"" + dir.File("missing.gr8") + "\"\n");
    EXPECT_EQ(Kezconv(dir, {"--to-prg"}).status, 2);
    EXPECT_EQ(Kezconv(dir, {"--to-xex", "a.gr8", "b.gr8"}).status, 2);
}

}  // namespace
