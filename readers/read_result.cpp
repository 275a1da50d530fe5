#include "readers/read_result.h"

#include "core/file_names.h"

std::string ReadResultMessage(int code, const std::string& fileName) {
    const std::string name = ExtractFileName(fileName);
    switch (code) {
        case kReadUnsupportedFormat:
            return "Image \"" + name + "\" is in unsupported format";
        case kReadCannotOpen:
            return "Image \"" + name + "\" can't be opened";
        case kReadUnsupportedSubformat:
            return "Image \"" + name + "\" is in unsupported subformat";
        case kReadTooBig:
            return "Image \"" + name + "\" is too big. Max supported is 3000x3000";
        case kReadFileTooBig:
            return "Image \"" + name + "\" is too big";
        case kReadEmpty:
            return "File \"" + name + "\" is empty";
        case kReadMissing:
            return "File \"" + name + "\" does not exist";
        default:
            return "Failed to open \"" + name + "\"";
    }
}
