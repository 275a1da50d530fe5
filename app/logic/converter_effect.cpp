/*
 * Runs one of a fixed table of converter effects on a picture. The name picks a row, and the row's
 * size rule is checked against the raster limit. The picture is then written as a BMP into a
 * temporary folder, the converter runs on it with the row's options, and the portable map it
 * writes is read back. Every failure along the way becomes false, and the caller's result is
 * assigned only at the very end.
 */
#include "app/logic/converter_effect.h"

#include <QDir>
#include <QFileInfo>
#include <exception>
#include <utility>

#include "app/logic/plugin_runner.h"
#include "app/logic/temporary_folder.h"
#include "core/atomic_file.h"
#include "core/pixel_buffer.h"
#include "core/qfile.h"
#include "readers/portable/portable_map.h"
#include "writers/standard/standard_encoders.h"

namespace {

struct ConverterEffectRow {
    const char* name;
    QStringList options;  // what stands between the input and the output file
    // The size the result will have, so that one past the raster limit is refused before
    // the program runs.
    int widthFactor, heightFactor;  // 0: fixed size below
    int fixedWidth, fixedHeight;
};

// Example: a 300 x 200 picture is checked as 600 x 400 for mesh, and as 500 x 500 for seam_carving
// whatever its size.
const ConverterEffectRow kConverterEffects[] = {
    {"despeckle", {"-despeckle"}, 1, 1, 0, 0},
    {"mesh", {"-adaptive-resize", "200%"}, 2, 2, 0, 0},
    {"seam_carving", {"-liquid-rescale", "500x500!"}, 0, 0, 500, 500},
};

const ConverterEffectRow* FindConverterEffect(const std::string& name) {
    for (const ConverterEffectRow& row : kConverterEffects)
        if (name == row.name) return &row;
    return nullptr;
}

bool ResultFits(const ConverterEffectRow& row, const TBitmap32& picture) {
    if (row.widthFactor == 0) return RasterFits(row.fixedWidth, row.fixedHeight);
    // The sizes are widened to 64 bits before multiplying, so that a huge width times its factor
    // cannot overflow int before the limit check.
    return RasterFits(std::int64_t(picture.Width()) * row.widthFactor,
                      std::int64_t(picture.Height()) * row.heightFactor);
}

bool WriteBmpFile(const QString& file, const TBitmap32& picture) {
    try {
        // Commit is reached only after the whole encode; an exception from the writer or the
        // encoder is turned into false.
        AtomicFileWriter writer(file.toStdString());
        EncodeBmp(picture, writer);
        writer.Commit();
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

bool ReadPortableMapFile(const QString& file, TBitmap32& bitmap) {
    // A program that exited with 0 but wrote no output is answered here without opening anything.
    if (!QFileInfo::exists(file)) return false;
    try {
        const std::string name = file.toStdString();
        TQFile stream(name, "r");
        TQBitmap raster;
        if (ReadPortableMap(name, stream, raster) != kReadOk) return false;
        bitmap = QBitmapToBitmap32(std::move(raster));
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

}  // namespace

QString FindConverter() {
    return PluginRunner::Instance().FindProgram("convert", "convert");
}

bool IsConverterEffect(const std::string& name) {
    return FindConverterEffect(name) != nullptr;
}

QStringList ConverterArguments(const std::string& name, const QString& input,
                               const QString& output) {
    const ConverterEffectRow* row = FindConverterEffect(name);
    if (!row) return {};
    return QStringList{input} + row->options + QStringList{output};
}

bool ApplyConverterEffect(const QString& program, const std::string& name, const TBitmap32& picture,
                          TBitmap32& result) {
    const ConverterEffectRow* row = FindConverterEffect(name);
    if (!row || program.isEmpty() || picture.Empty() || !ResultFits(*row, picture)) return false;
    TemporaryFolder temporary;
    if (!temporary.folder.isValid()) return false;
    const QString input = temporary.TempName() + ".bmp";
    const QString output = temporary.TempName() + ".ppm";
    if (!WriteBmpFile(input, picture)) return false;
    int exitCode = -1;
    // A status other than 0 counts as a failure even though the program ran to its end.
    if (!PluginRunner::Instance().RunAndWait(program, ConverterArguments(name, input, output),
                                             QString(), &exitCode) ||
        exitCode != 0)
        return false;
    TBitmap32 converted;
    if (!ReadPortableMapFile(output, converted)) return false;
    // The map is read into a local first, so that `result` stays untouched when reading fails.
    result = std::move(converted);
    return true;
}
