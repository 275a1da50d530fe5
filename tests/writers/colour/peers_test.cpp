// Gray and colour files we write, opened by netpbm and ImageMagick: the peer must show the
// picture we stored, compared on red, green and blue: peers take AAI's fourth byte as alpha,
// where our files keep 00 as our reader expects.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "core/file_names.h"
#include "tests/support/peer_tools.h"
#include "tests/support/raster_peers.h"
#include "tests/support/temp_dir.h"
#include "tests/writers/colour/reference.h"
#include "writers/save_route.h"

namespace {

using namespace colour_writer_tests;

struct PeerCase {
    const char* key;
    const char* peer;  // a netpbm program, or "convert" for ImageMagick
    // ImageMagick keeps a Targa file's bottom-left origin as a tag rather than in the row
    // order, so VST rows are compared after turning them the way the tag says.
    bool autoOrient = false;
};

const PeerCase kPeerCases[] = {
    {"PGM", "pnmtopnm"}, {"PGM", "convert"},       {"PNM", "pnmtopnm"}, {"PNM", "convert"},
    {"DIS", "qrttoppm"}, {"MTV", "mtvtoppm"},      {"MTV", "convert"},  {"PSD", "convert"},
    {"PCX", "convert"},  {"VST", "convert", true}, {"HRZ", "convert"},  {"AAI", "convert"},
    {"AVS", "convert"},
};

class ColourPeers : public testing::TestWithParam<PeerCase> {};

TEST_P(ColourPeers, PeerShowsThePictureWeStored) {
    const PeerCase& c = GetParam();
    if (!HaveProgram(c.peer)) GTEST_SKIP() << c.peer << " is not installed";
    TempDir dir;
    const std::string file = dir.File("peer." + LowerCase(c.key));
    for (const TestPicture& picture : TestPictures()) {
        if (picture.bitmap.Width() < 5) continue;  // the larger pictures say it all
        SCOPED_TRACE(picture.name);
        SaveImageFile(file, picture.bitmap);
        TQBitmap peer;
        if (std::string(c.peer) == "convert")
            ASSERT_TRUE(PeerDecode(file, peer,
                                   c.autoOrient ? std::vector<std::string>{"-auto-orient"}
                                                : std::vector<std::string>{}));
        else
            ASSERT_TRUE(NetpbmDecode(c.peer, file, peer));
        const TQBitmap expected = ExpectedPicture(ReadBackOf(c.key), picture.bitmap);
        EXPECT_EQ(FirstDifference(Opaque(expected), Opaque(peer)), "");
    }
}

INSTANTIATE_TEST_SUITE_P(Formats, ColourPeers, testing::ValuesIn(kPeerCases),
                         [](const testing::TestParamInfo<PeerCase>& info) {
                             return std::string(info.param.key) + "_" + info.param.peer;
                         });

// netpbm's header check: the portable maps' CR line ends are white space to it.
TEST(ColourPeers, PamfileReadsThePortableMapHeaders) {
    if (!HaveProgram("pamfile")) GTEST_SKIP() << "pamfile is not installed";
    TempDir dir;
    const std::vector<TestPicture> pictures = TestPictures();
    const TBitmap32& picture = pictures[2].bitmap;  // 5 x 3
    for (const auto& [name, expected] : {std::pair{"peer.pgm", "PGM raw, 5 by 3  maxval 255"},
                                         std::pair{"peer.pnm", "PPM raw, 5 by 3  maxval 255"}}) {
        SaveImageFile(dir.File(name), picture);
        const std::string report = dir.File("report.txt");
        ASSERT_EQ(RunProgram({"pamfile", dir.File(name)}, report), 0) << name;
        std::ifstream text(report);
        std::stringstream line;
        line << text.rdbuf();
        EXPECT_NE(line.str().find(expected), std::string::npos) << line.str();
    }
}

}  // namespace
