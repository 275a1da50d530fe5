#include "cli/commands.h"

#include <QString>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <set>

#include "app/logic/open_pipeline.h"
#include "core/file_names.h"
#include "readers/supported_extensions.h"
#include "writers/save_route.h"
#include "writers/writer_table.h"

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

namespace {

// Opens `input`, applies the effects and writes it as `output`; messages go to standard
// error.
bool ConvertOne(const std::string& input, const std::string& output,
                const std::vector<CliEffect>& effects) {
    OpenedPicture picture;
    if (!OpenPicture(input, picture)) return false;
    try {
        for (const CliEffect& effect : effects)
            ApplyEffect(effect.id, picture.bitmap, effect.arguments);
        SaveImageFile(output, picture.bitmap);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "%s\n", error.what());
        return false;
    }
    return true;
}

// The output of `input` in a batch: its name with the new extension, in `directory` or, when
// that is empty, beside the input.
std::string BatchOutputName(const std::string& input, const std::string& directory,
                            const std::string& format) {
    const std::filesystem::path source = PathFromUtf8(input);
    std::filesystem::path output =
        directory.empty() ? source.parent_path() : PathFromUtf8(directory);
    output /= source.stem();
    output += "." + format;
    const std::u8string text = output.u8string();
    return std::string(text.begin(), text.end());
}

}  // namespace

int RunConvert(const CliOptions& options) {
    if (!CanSaveAs(options.output)) {
        std::fprintf(stderr, "%s\n", NoWriterMessage(options.output).c_str());
        return 1;
    }
    return ConvertOne(options.inputs.front(), options.output, options.effects) ? 0 : 1;
}

int RunConvertMany(const CliOptions& options) {
    const std::string probe = "x." + options.format;
    if (!CanSaveAs(probe)) {
        std::fprintf(stderr, "%s\n", NoWriterMessage(probe).c_str());
        return 1;
    }
    int status = 0;
    std::set<std::string> written;
    for (const std::string& input : options.inputs) {
        const std::string output = BatchOutputName(input, options.outputDirectory, options.format);
        // Two inputs of the same name would write one output twice: keep the first.
        if (!written.insert(output).second) {
            std::fprintf(stderr, "Skipped \"%s\": its output \"%s\" was written already\n",
                         input.c_str(), output.c_str());
            status = 1;
            continue;
        }
        if (!ConvertOne(input, output, options.effects)) status = 1;
    }
    return status;
}

int RunListFormats() {
    std::printf("read:");
    std::set<std::string> seen;
    for (const char* key : SupportedExtensions())
        if (seen.insert(key).second) std::printf(" %s", key);
    std::printf("\nwrite: BMP JPG PNG GIF");
    for (const std::string& key : WritableKeys()) std::printf(" %s", key.c_str());
    std::printf("\n");
    return 0;
}

int RunListEffects() {
    for (const EffectRow& row : EffectTable()) {
        if (!row.Available()) continue;
        std::printf("%4d  %s", row.id, row.name);
        if (row.TakesValue()) {
            std::printf("=VALUE  (");
            if (row.choices.empty()) {
                std::printf("%d..%d", row.minimum, row.maximum);
            } else {
                for (std::size_t i = 0; i < row.choices.size(); ++i)
                    std::printf("%s%d", i ? ", " : "", row.choices[i]);
            }
            std::printf("; default %d)", row.defaultValue);
        }
        std::printf("\n");
    }
    return 0;
}
