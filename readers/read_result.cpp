/*
 * Turns a failure code into the status message by a linear search of a table, placing each pair of
 * texts around the file name stripped of its folder.
 */
#include "readers/read_result.h"

#include "core/file_names.h"

namespace {

// The text before and after the file name for each failure code.
struct FailureText {
    int code;
    const char* before;
    const char* after;
};

constexpr FailureText kFailureTexts[] = {
    {kReadUnsupportedFormat, "Image \"", "\" is in unsupported format"},
    {kReadCannotOpen, "Image \"", "\" can't be opened"},
    {kReadUnsupportedSubformat, "Image \"", "\" is in unsupported subformat"},
    {kReadTooBig, "Image \"", "\" is too big. Max supported is 3000x3000"},
    {kReadFileTooBig, "Image \"", "\" is too big"},
    {kReadEmpty, "File \"", "\" is empty"},
    {kReadMissing, "File \"", "\" does not exist"},
};

}  // namespace

std::string ReadResultMessage(int code, const std::string& fileName) {
    const std::string name = ExtractFileName(fileName);
    for (const FailureText& text : kFailureTexts)
        if (text.code == code) return text.before + name + text.after;
    // Codes outside the table, kReadOk included, get this general message.
    return "Failed to open \"" + name + "\"";
}
