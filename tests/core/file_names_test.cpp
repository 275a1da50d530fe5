// File-name helpers: name and extension splitting, ASCII case mapping, and file sizes.
#include "core/file_names.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "tests/support/temp_dir.h"

namespace {

// A path together with the file name and extension expected from it.
struct NameCase {
    std::string path, fileName, extension;
};

TEST(FileNames, ExtractFileNameAndExtension) {
    // The extension starts at the last dot of the file name, dot included. ".hidden" is all
    // extension, "name." has just ".", and a path ending in a slash has an empty name. Non-ASCII
    // UTF-8 bytes pass through untouched.
    const NameCase cases[] = {
        {"/pictures/c64/x.koa", "x.koa", ".koa"},
        {"x.koa", "x.koa", ".koa"},
        {"x.tar.gz", "x.tar.gz", ".gz"},             // only the last dot counts
        {"a.b/c", "c", ""},                          // a dot in the folder is not an extension
        {"/pictures.d/pic.PNG", "pic.PNG", ".PNG"},  // case is kept
        {"noext", "noext", ""},
        {"name.", "name.", "."},
        {".hidden", ".hidden", ".hidden"},
        {"/folder/", "", ""},
        {"/", "", ""},
        {"", "", ""},
        {"rel/dir/bild-\xC3\xA4.iff", "bild-\xC3\xA4.iff", ".iff"},
    };
    for (const NameCase& c : cases) {
        EXPECT_EQ(ExtractFileName(c.path), c.fileName) << c.path;
        EXPECT_EQ(ExtractFileExt(c.path), c.extension) << c.path;
    }
}

// Only the file name's last extension is replaced, whatever its case ("x.KOA" becomes "x.prg"). A
// name without one has ".prg" appended, and a trailing dot is replaced along with the rest.
TEST(FileNames, ChangeFileExtReplacesOnlyTheLastExtension) {
    const struct {
        std::string path, changed;
    } cases[] = {
        {"/pictures/c64/x.KOA", "/pictures/c64/x.prg"},
        {"x.tar.gz", "x.tar.prg"},
        {"a.b/c", "a.b/c.prg"},  // a dot in the folder is kept
        {"name.", "name.prg"},
        {"noext", "noext.prg"},
    };
    for (const auto& c : cases) EXPECT_EQ(ChangeFileExt(c.path, ".prg"), c.changed) << c.path;
}

// Only a-z and A-Z change. Their neighbours @ [ ` {, UTF-8 and Latin-1 bytes and an embedded NUL
// all stay, and the NUL case shows the whole length is processed.
TEST(FileNames, CaseMappingTouchesOnlyAscii) {
    const struct {
        std::string text, upper, lower;
    } cases[] = {
        {"koa", "KOA", "koa"},
        {"Pic.Png", "PIC.PNG", "pic.png"},
        {"a-z_0-9@[`{", "A-Z_0-9@[`{", "a-z_0-9@[`{"},  // neighbours of the letter ranges
        {"\xC3\xA4\xC3\x84", "\xC3\xA4\xC3\x84", "\xC3\xA4\xC3\x84"},  // UTF-8 umlauts kept
        {"\xE9\xC9\xFF", "\xE9\xC9\xFF", "\xE9\xC9\xFF"},              // Latin-1 bytes kept
        {std::string("a\0b", 3), std::string("A\0B", 3), std::string("a\0b", 3)},
        {"", "", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(UpperCase(c.text), c.upper) << c.text;
        EXPECT_EQ(LowerCase(c.text), c.lower) << c.text;
    }
}

// The size is -1 for a missing file, even inside a missing folder, and 0 for an empty one. The
// last case checks a UTF-8 name.
TEST(FileNames, ImageFileSize) {
    TempDir temp;
    const std::string unicodeName = temp.Write("bild-\xC3\xA4.koa", std::string(10003, 'k'));
    const struct {
        std::string name;
        std::int64_t size;
    } cases[] = {
        {temp.File("missing.koa"), -1},
        {temp.File("missing/x.koa"), -1},
        {temp.Write("empty.koa", ""), 0},
        {temp.Write("one.koa", "x"), 1},
        {temp.Write("big.koa", std::string(1234567, 'x')), 1234567},
        {unicodeName, 10003},
    };
    for (const auto& c : cases) EXPECT_EQ(ImageFileSize(c.name), c.size) << c.name;
}

// A UTF-8 path with non-ASCII folder and file names must come back byte for byte, both whole and
// through filename().
TEST(FileNames, Utf8NamesSurviveThePathRoundTrip) {
    const std::string name = "/tmp/\xE7\x94\xBB\xE5\x83\x8F/bild-\xC3\xA4.koa";
    const std::filesystem::path path = PathFromUtf8(name);
    EXPECT_EQ(Utf8FromPath(path), name);
    EXPECT_EQ(Utf8FromPath(path.filename()), "bild-\xC3\xA4.koa");
}

}  // namespace
