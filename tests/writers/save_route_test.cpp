// The route by extension and the writer dispatch: which route a name takes, what the table
// knows, and that no failure — a missing writer, a writer that throws or writes nothing —
// creates or harms a file.
#include "writers/save_route.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <sstream>
#include <stdexcept>

#include "core/atomic_file.h"
#include "tests/support/temp_dir.h"
#include "writers/work_raster.h"
#include "writers/writer_table.h"

namespace {

const std::vector<std::uint8_t> kPrecious = {'p', 'r', 'e', 'c', 'i', 'o', 'u', 's'};

// Only the text after the last dot counts, even with a dot in a folder name or a second extension;
// letters are upper-cased, and a name with no dot gives the empty key.
TEST(SaveRoute, FormatKeyIsTheUpperCaseExtension) {
    EXPECT_EQ(FormatKey("/a.b/picture.b_w"), "B_W");
    EXPECT_EQ(FormatKey("x.Koa"), "KOA");
    EXPECT_EQ(FormatKey("archive.tar.gz"), "GZ");
    EXPECT_EQ(FormatKey("noextension"), "");
}

TEST(SaveRoute, WriterTableHoldsEveryKeyOnce) {
    std::set<std::string> keys;
    int count = 0;
    // A row's keys are one space-separated string; count grows by one per word and insert returns
    // false on a repeat, so a key listed twice, in one row or two, fails with its name.
    for (const WriterRow& row : WriterTable()) {
        std::istringstream words(row.keys);
        for (std::string key; words >> key; ++count) EXPECT_TRUE(keys.insert(key).second) << key;
    }
    // 93 is the number of words over all rows, so a key added or dropped shows here.
    EXPECT_EQ(count, 93);
    for (const char* key : {"KOA", "B_W", "VOLLABEL", "PBM", "TXT", "I99", "RP"})
        EXPECT_TRUE(WriterTableKnows(key)) << key;
    // The lookup is case-sensitive as tested: "koa" is unknown while "KOA" is known, and standard
    // extensions such as BMP are not table keys.
    for (const char* key : {"JPEG", "BMP", "koa", ""}) EXPECT_FALSE(WriterTableKnows(key)) << key;
}

TEST(SaveRoute, StandardRoutesIgnoreLetterCase) {
    TempDir dir;
    TBitmap32 picture(2, 2);
    picture.Fill(0xFF336699u);
    struct Case {
        const char* name;
        std::vector<std::uint8_t> signature;
    };
    // Each signature is the first bytes of its format: "BM", the JPEG start-of-image marker, the
    // start of the PNG signature and "GIF"; the names mix letter cases.
    for (const Case& c : {Case{"a.BMP", {'B', 'M'}}, Case{"b.Jpg", {0xFF, 0xD8}},
                          Case{"c.PNG", {0x89, 'P', 'N', 'G'}}, Case{"d.gif", {'G', 'I', 'F'}}}) {
        EXPECT_TRUE(CanSaveAs(c.name)) << c.name;
        SaveImageFile(dir.File(c.name), picture);
        const auto bytes = ReadWholeFile(dir.File(c.name));
        ASSERT_GE(bytes.size(), c.signature.size()) << c.name;
        EXPECT_TRUE(std::equal(c.signature.begin(), c.signature.end(), bytes.begin())) << c.name;
    }
}

TEST(SaveRoute, NoWriterCreatesNothingAndSaysSo) {
    TempDir dir;
    TBitmap32 picture(2, 2);
    // A ".jpeg" name has no route although ".jpg" does, and "bare" has no extension at all.
    for (const char* name : {"photo.jpeg", "x.xyz", "bare"}) {
        EXPECT_FALSE(CanSaveAs(name));
        try {
            SaveImageFile(dir.File(name), picture);
            ADD_FAILURE() << name << " was saved";
        } catch (const SaveError& error) {
            // rfind with position 0 only matches at the start, so this checks that the message
            // begins with the quoted name.
            EXPECT_EQ(std::string(error.what()).rfind("Cannot save \"" + std::string(name), 0), 0u)
                << error.what();
        }
        EXPECT_FALSE(FileExists(dir.File(name))) << name;
    }
    const std::string kept = dir.Write("kept.jpeg", std::string("precious"));
    EXPECT_THROW(SaveImageFile(kept, picture), SaveError);
    EXPECT_EQ(ReadWholeFile(kept), kPrecious);
}

// Fills the work raster and puts bytes into the output before throwing, so the test sees whether a
// partly written file can reach the target.
WriteResult ThrowingWriter(const TBitmap32& source, TQBitmap& work, TQFile& out) {
    CopyBitmap32ToQBitmap(source, work);
    out.WriteString("half a file");
    throw std::runtime_error("writer gave up");
}

// Claims success without writing a byte; SaveWithWriter treats the empty result as a failure, as
// the test below expects.
WriteResult SilentWriter(const TBitmap32&, TQBitmap&, TQFile&) {
    return WriteResult::Written;
}

// Refuses the picture after having started the file, as a writer may.
WriteResult RefusingWriter(const TBitmap32&, TQBitmap&, TQFile& out) {
    out.WriteString("header");
    return WriteResult::TooLarge;
}

// Resamples any source to 320x200 and writes both sizes as 16-bit words: 40 01 C8 00 is 320 =
// 0x0140 and 200 = 0x00C8, low byte first.
WriteResult FixedSizeWriter(const TBitmap32& source, TQBitmap& work, TQFile& out) {
    ResampleToQBitmap(source, work, 320, 200);
    out.WriteWord(std::uint16_t(work.Width()));
    out.WriteWord(std::uint16_t(work.Height()));
    return WriteResult::Written;
}

TEST(SaveRoute, FailingWriterLeavesTheOldFile) {
    TempDir dir;
    TBitmap32 picture(3, 3);
    const std::string kept = dir.Write("kept.abc", std::string("precious"));
    // The writer's own exception passes out as runtime_error, not wrapped in SaveError.
    EXPECT_THROW(SaveWithWriter(kept, "ABC", ThrowingWriter, picture), std::runtime_error);
    EXPECT_EQ(ReadWholeFile(kept), kPrecious);
    EXPECT_THROW(SaveWithWriter(kept, "ABC", SilentWriter, picture), SaveError);
    EXPECT_EQ(ReadWholeFile(kept), kPrecious);
    try {
        SaveWithWriter(kept, "ABC", RefusingWriter, picture);
        ADD_FAILURE() << "a refused picture was saved";
    } catch (const SaveError& error) {
        EXPECT_STREQ(error.what(), "The picture is too large for this format");
    }
    EXPECT_EQ(ReadWholeFile(kept), kPrecious);
    EXPECT_THROW(SaveWithWriter(dir.File("new.abc"), "ABC", RefusingWriter, picture), SaveError);
    EXPECT_FALSE(FileExists(dir.File("new.abc")));
    // Only the target itself remains in the folder: no temporary file is left behind.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.Path()),
                            std::filesystem::directory_iterator()),
              1);
}

TEST(SaveRoute, FixedSizeWriterGetsItsSizeFromAnySource) {
    TempDir dir;
    // Sources smaller than, larger than and equal to 320x200 must all give the same four bytes.
    for (auto [width, height] : {std::pair{1, 1}, std::pair{640, 480}, std::pair{320, 200}}) {
        TBitmap32 picture(width, height);
        picture.Fill(0xFF808080u);
        const std::string file = dir.File("fixed.abc");
        SaveWithWriter(file, "ABC", FixedSizeWriter, picture);
        EXPECT_EQ(ReadWholeFile(file), (std::vector<std::uint8_t>{0x40, 0x01, 0xC8, 0x00}));
    }
}

TEST(SaveRoute, ResampleToTheSameSizeCopiesExactly) {
    TBitmap32 picture(5, 4);
    for (std::size_t i = 0; i < picture.PixelCount(); ++i)
        picture.Bits()[i] = TPixel(i * 0x01030507u) | 0x80000000u;
    TQBitmap work;
    ResampleToQBitmap(picture, work, 5, 4);
    EXPECT_TRUE(std::equal(picture.Bits(), picture.Bits() + picture.PixelCount(), work.Bits()));
    ResampleToQBitmap(picture, work, 7, 2);
    EXPECT_EQ(work.Width(), 7);
    EXPECT_EQ(work.Height(), 2);
}

}  // namespace
