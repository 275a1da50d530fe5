#include "cli/commands.h"

#include <QString>
#include <cstdio>
#include <exception>

#include "app/logic/open_pipeline.h"
#include "core/file_names.h"
#include "writers/save_route.h"

namespace {

struct OpenedPicture {
    TBitmap32 bitmap;
    QString decodedBy;
};

// Opens `fileName` through the viewer's own open pipeline; on failure prints the viewer's
// message for it on standard error and returns false.
bool OpenPicture(const std::string& fileName, OpenedPicture& picture) {
    const QString name = QString::fromStdString(fileName);
    OpenPipeline pipeline;
    try {
        if (pipeline.OpenImage(name, true)) {
            picture.bitmap = std::move(pipeline.Bitmap());
            picture.decodedBy = pipeline.DecodedBy();
            return true;
        }
        std::fprintf(stderr, "%s\n", pipeline.StatusText().toStdString().c_str());
    } catch (const std::exception& error) {
        std::fprintf(stderr, "%s\n", OpenPipeline::ErrorMessage(error, name).toStdString().c_str());
    }
    return false;
}

}  // namespace

int RunInfo(const CliOptions& options) {
    int status = 0;
    for (const std::string& input : options.inputs) {
        OpenedPicture picture;
        if (!OpenPicture(input, picture)) {
            status = 1;
            continue;
        }
        const std::string extension = UpperCase(ExtractFileExt(input));
        std::printf("%s: %s %dx%d (%s)\n", input.c_str(),
                    extension.empty() ? "-" : extension.c_str() + 1, picture.bitmap.Width(),
                    picture.bitmap.Height(), picture.decodedBy.toStdString().c_str());
    }
    return status;
}

int RunConvert(const CliOptions& options) {
    OpenedPicture picture;
    if (!OpenPicture(options.inputs.front(), picture)) return 1;
    try {
        SaveImageFile(options.output, picture.bitmap);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "%s\n", error.what());
        return 1;
    }
    return 0;
}
