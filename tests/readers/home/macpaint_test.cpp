// MacPaint documents against netpbm and ImageMagick, with and without the 128-byte wrapper,
// and the bounds of the unpacked page.
#include "readers/home/macpaint.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "readers/read_image.h"
#include "tests/readers/home/reference.h"
#include "tests/support/peer_tools.h"
#include "tests/support/raster_peers.h"

namespace {

using namespace home_reference;

// A wrapper of file information: the file's name and its type "PNTG" at 65.
Bytes Wrapped(const Bytes& document) {
    Bytes wrapper(128, 0);
    const std::string_view nameAndType = "\x04page", type = "PNTGMPNT";
    std::copy(nameAndType.begin(), nameAndType.end(), wrapper.begin() + 1);
    std::copy(type.begin(), type.end(), wrapper.begin() + 65);
    return wrapper + document;
}

// `plain` packed as copies of up to 128 bytes each, after a header of patterns.
Bytes Document(const Bytes& plain) {
    Bytes file = RandomBytes(512, 4);
    file[65] = 'X';  // not a wrapper
    for (std::size_t at = 0; at < plain.size(); at += 128) {
        const std::size_t count = std::min<std::size_t>(128, plain.size() - at);
        file.push_back(std::uint8_t(count - 1));
        file.insert(file.end(), plain.begin() + std::ptrdiff_t(at),
                    plain.begin() + std::ptrdiff_t(at + count));
    }
    return file;
}

TQBitmap Page(const Bytes& plain) {
    return BitRaster(
        plain, 576, 720, [](int x, int y) { return std::size_t(y * 72 + x / 8); }, kWhite, kBlack);
}

TEST(MacPaint, ReadsWhatNetpbmWritesAndAgreesWithBothPeers) {
    TempDir dir;
    const std::string source =
        WriteWithConvert(dir, "page.pbm", Plasma(576, 720, {"-threshold", "50%"}));
    const std::string document = WriteWithNetpbm(dir, "page.mac", {"pbmtomacp", source});
    TQBitmap expected, ours, wrapped, magick, netpbm;
    ASSERT_TRUE(NetpbmDecode("pnmtopnm", source, expected));
    ASSERT_EQ(ReadImage(document, "", ours), kReadOk);
    EXPECT_EQ(FirstDifference(expected, ours), "");

    const std::string withWrapper = dir.Write("wrapped.mac", Wrapped(ReadWholeFile(document)));
    ASSERT_EQ(ReadImage(withWrapper, "", wrapped), kReadOk);
    EXPECT_EQ(FirstDifference(ours, wrapped), "");

    // ImageMagick takes every document to carry the wrapper, so it is given the wrapped form;
    // netpbm tells the two apart.
    ASSERT_TRUE(PeerDecode(withWrapper, magick));
    EXPECT_EQ(FirstDifference(magick, ours), "");
    ASSERT_TRUE(NetpbmDecode("macptopbm", document, netpbm));
    EXPECT_EQ(FirstDifference(netpbm, ours), "");
    ASSERT_TRUE(NetpbmDecode("macptopbm", withWrapper, netpbm));
    EXPECT_EQ(FirstDifference(netpbm, ours), "");
}

TEST(MacPaint, UnpackedPageMustHoldEveryRowAndStopsAt60000Bytes) {
    const Bytes plain = RandomBytes(70000, 5);
    const struct {
        const char* name;
        std::size_t unpacked;
        ReadResult result;
    } kCases[] = {
        {"a page short by one byte", 51839, kReadCannotOpen},
        {"exactly a page", 51840, kReadOk},
        {"as much padding as a page may carry", 60000, kReadOk},
        {"more data than that is left unread", 70000, kReadOk},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        const Bytes file =
            Document(Bytes(plain.begin(), plain.begin() + std::ptrdiff_t(c.unpacked)));
        TQBitmap image;
        ASSERT_EQ(ReadBytesWithKey(file, "MAC", image), c.result);
        if (c.result == kReadOk) {
            EXPECT_EQ(FirstDifference(Page(plain), image), "");
        }
    }
    TQBitmap image;
    EXPECT_EQ(ReadBytesWithKey(RandomBytes(511, 6), "PNTG", image), kReadCannotOpen);
    // A run cut short by the end of the file writes nothing more and reads nothing beyond.
    Bytes cut = Document(Bytes(plain.begin(), plain.begin() + 51840));
    cut.push_back(0x90);
    EXPECT_EQ(ReadBytesWithKey(cut, "PAINT", image), kReadOk);
}

}  // namespace
