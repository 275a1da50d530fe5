// "KPS" pictures with their palette from a ".pal" or ".kpll" file beside them (red, blue,
// green order), with neither (grey), and only from the picture's own folder and name.
#include "readers/workstation/kps.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "core/qfile.h"
#include "readers/extension_table.h"
#include "tests/readers/workstation/reference.h"
#include "tests/support/raster_peers.h"
#include "tests/support/temp_dir.h"

namespace {

using namespace workstation_reference;

ReadResult ReadFromDisk(const std::string& path, TQBitmap& image) {
    TQFile file(path, "r");
    return FindReader("KPS")(path, file, image);
}

const Bytes kPicture = Text("DFIMAG00") + Word(3) + Word(1) + Bytes(20, 0) + Bytes{0, 1, 255};

// Entry i holds red i, blue 2i, green 3i and a spare byte.
Bytes Entries() {
    Bytes entries;
    for (int i = 0; i < 256; ++i)
        entries = entries + Bytes{std::uint8_t(i), std::uint8_t(2 * i), std::uint8_t(3 * i), 9};
    return entries;
}

TEST(KpsCompanions, PaletteFilesBesideThePicture) {
    struct Case {
        const char* name;
        std::vector<std::pair<std::string, Bytes>> companions;
        TPixel second;  // the colour of index 1
    };
    const Case cases[] = {
        {"pal", {{"picture.pal", Entries()}}, Rgb(1, 3, 2)},
        {"kpll after 8 bytes", {{"picture.kpll", Bytes(8, 0xEE) + Entries()}}, Rgb(1, 3, 2)},
        {"pal before kpll",
         {{"picture.PAL", Entries()}, {"picture.kpll", Bytes(1032, 0)}},
         Rgb(1, 3, 2)},
        {"none: grey", {}, Grey(1)},
        {"another name's palette is not ours", {{"other.pal", Entries()}}, Grey(1)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        const std::string path = dir.Write("picture.kps", kPicture);
        for (const auto& [name, bytes] : c.companions) dir.Write(name, bytes);
        TQBitmap image;
        ASSERT_EQ(ReadFromDisk(path, image), kReadOk);
        EXPECT_EQ(image.GetPixel(1, 0), c.second);
    }
    // A short palette file gives the entries it holds; the rest stay grey.
    TempDir dir;
    const std::string path = dir.Write("picture.kps", kPicture);
    const Bytes entries = Entries();
    dir.Write("picture.pal", Bytes(entries.begin(), entries.begin() + 8));
    TQBitmap image;
    ASSERT_EQ(ReadFromDisk(path, image), kReadOk);
    EXPECT_EQ(image.GetPixel(1, 0), Rgb(1, 3, 2));
    EXPECT_EQ(image.GetPixel(2, 0), Grey(255));
}

TEST(KpsFailures, SignatureAndSizes) {
    TQBitmap image;
    Bytes wrong = kPicture;
    wrong[7] = '1';
    EXPECT_EQ(ReadBytesWithKey(wrong, "KPS", image), kReadCannotOpen);
    EXPECT_EQ(
        ReadBytesWithKey(Text("DFIMAG00") + Word(60000) + Word(60000) + Bytes(30, 0), "KPS", image),
        kReadCannotOpen);
}

}  // namespace
