#include "cli/commands.h"

#include <cstdio>
#include <exception>

#include "core/atomic_file.h"
#include "readers/read_image.h"
#include "writers/png_encoder.h"

namespace {

// Opens `fileName` through the reader dispatch; on failure prints the viewer's message for it
// on standard error and returns false.
bool OpenPicture(const std::string& fileName, TQBitmap& image, ReadDetails& details) {
    try {
        const ReadResult result = ReadImage(fileName, "", image, &details);
        if (result == kReadOk) return true;
        std::fprintf(stderr, "%s\n", ReadResultMessage(result, fileName).c_str());
    } catch (const std::exception& error) {
        std::fprintf(stderr, "%s: %s\n", ReadResultMessage(-1, fileName).c_str(), error.what());
    }
    return false;
}

}  // namespace

int RunInfo(const CliOptions& options) {
    int status = 0;
    for (const std::string& input : options.inputs) {
        TQBitmap image;
        ReadDetails details;
        if (!OpenPicture(input, image, details)) {
            status = 1;
            continue;
        }
        std::printf("%s: %s %dx%d (%s)\n", input.c_str(),
                    details.key.empty() ? "-" : details.key.c_str(), image.Width(), image.Height(),
                    ReadRouteName(details.route));
    }
    return status;
}

int RunConvert(const CliOptions& options) {
    TQBitmap image;
    ReadDetails details;
    if (!OpenPicture(options.inputs.front(), image, details)) return 1;
    try {
        WriteFileAtomically(options.output, EncodePng(image));
    } catch (const std::exception& error) {
        std::fprintf(stderr, "%s\n", error.what());
        return 1;
    }
    return 0;
}
