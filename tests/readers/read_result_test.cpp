// The status-panel messages for reader result codes.
#include "readers/read_result.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Checks that ReadResultMessage turns a reader result code into a status-panel sentence that names
// the file without its folder, with one fallback sentence for every other code. Each table row
// pairs a code with its text, and the loop checks a full path and a bare name against it.
struct MessageCase {
    int code;
    const char* message;
};

TEST(ReadResult, MessagesNameTheFileWithoutItsFolder) {
    const MessageCase cases[] = {
        {1, "Image \"x.koa\" is in unsupported format"},
        {2, "Image \"x.koa\" can't be opened"},
        {3, "Image \"x.koa\" is in unsupported subformat"},
        {4, "Image \"x.koa\" is too big. Max supported is 3000x3000"},
        {20, "Image \"x.koa\" is too big"},
        {21, "File \"x.koa\" is empty"},
        {22, "File \"x.koa\" does not exist"},
        // Codes nobody produces still get a message rather than an empty status line.
        {0, "Failed to open \"x.koa\""},
        {5, "Failed to open \"x.koa\""},
        {7, "Failed to open \"x.koa\""},
        {19, "Failed to open \"x.koa\""},
        {23, "Failed to open \"x.koa\""},
        {255, "Failed to open \"x.koa\""},
        {-1, "Failed to open \"x.koa\""},
    };
    for (const MessageCase& c : cases) {
        // The streamed code tells failing rows apart, since the fallback rows expect identical
        // text.
        EXPECT_EQ(ReadResultMessage(c.code, "/home/kez/pictures/x.koa"), c.message) << c.code;
        EXPECT_EQ(ReadResultMessage(c.code, "x.koa"), c.message) << c.code;
    }
}

TEST(ReadResult, FileNamesAreShownAsGiven) {
    // Upper-case extension, UTF-8 bytes and inner quotes pass through unescaped.
    EXPECT_EQ(ReadResultMessage(2, "/p/Bild \xC3\xA4 \"1\".KOA"),
              "Image \"Bild \xC3\xA4 \"1\".KOA\" can't be opened");
    EXPECT_EQ(ReadResultMessage(21, ""), "File \"\" is empty");
}

}  // namespace
