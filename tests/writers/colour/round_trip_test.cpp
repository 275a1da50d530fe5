// Every gray and colour file we write must open again in our own readers and show the picture
// we saved, as the format keeps it (see reference.h). A key whose reader family is not decoded
// yet is skipped, so each check switches itself on as its reader lands.
#include <gtest/gtest.h>

#include <cctype>

#include "core/file_names.h"
#include "readers/extension_table.h"
#include "readers/read_image.h"
#include "tests/support/peer_tools.h"
#include "tests/support/temp_dir.h"
#include "tests/writers/colour/reference.h"
#include "writers/save_route.h"

namespace {

using namespace colour_writer_tests;

class ColourRoundTrip : public testing::TestWithParam<ReadBack> {};

TEST_P(ColourRoundTrip, OurReaderShowsThePictureSaved) {
    const ReadBack& key = GetParam();
    TempDir dir;
    const std::string file = dir.File("picture." + LowerCase(key.key));
    for (const TestPicture& picture : TestPictures()) {
        SCOPED_TRACE(picture.name);
        SaveImageFile(file, picture.bitmap);
        TQBitmap decoded;
        const ReadResult result = ReadImage(file, "", decoded);
        if (result != kReadOk && !ReaderDecodes(key.key))
            GTEST_SKIP() << "no reader decodes " << key.key << " yet";
        ASSERT_EQ(result, kReadOk);
        EXPECT_EQ(FirstDifference(ExpectedPicture(key, picture.bitmap), decoded), "");
    }
}

INSTANTIATE_TEST_SUITE_P(AllKeys, ColourRoundTrip, testing::ValuesIn(ReadBacks()),
                         [](const testing::TestParamInfo<ReadBack>& info) {
                             const std::string key = info.param.key;
                             return std::isdigit(static_cast<unsigned char>(key[0])) ? "K" + key
                                                                                     : key;
                         });

}  // namespace
