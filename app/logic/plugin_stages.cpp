/*
 * Opens pictures by running external converter programs. Each ProgramStage row describes one
 * program: where to find it, which extensions it takes, how to build its command line and where
 * its output lands. RunStage checks the extension, locates the program through PluginRunner, runs
 * it with an absolute input path and a temporary base name, then finds the file it wrote and
 * decodes it according to its Output kind. The public stage functions wrap single rows.
 * PluginProgramFor and PluginOnlyExtensions describe the same rows to the rest of the viewer.
 */
#include "app/logic/plugin_stages.h"

#include <QDir>
#include <stdexcept>

#include "app/logic/plugin_extensions.h"
#include "app/logic/plugin_runner.h"
#include "app/logic/temporary_folder.h"
#include "core/file_names.h"
#include "core/qfile.h"
#include "readers/common/jpeg_decoder.h"
#include "readers/common/png_decoder.h"
#include "readers/extension_table.h"
#include "readers/portable/portable_map.h"

namespace {

// How the picture a program wrote is read back.
enum class Output { Ppm, Bmp, Png, Jpeg };

// One plug-in program and its command line. `arguments` receives the input file and the
// temporary name T (a path without extension in a private folder); the program's output is
// found as T + `outputSuffix`, or as the first file matching T + `outputPattern`.
struct ProgramStage {
    // Also passed to FindProgram, which tries it bare and with ".exe" in each plug-in folder.
    const char* pluginName;  // file name in the plug-in folder (".exe" optional)
    // An empty name keeps the search inside the plug-in folders.
    const char* systemName;  // name on the search path, or "" when that name is ambiguous
    bool (*accepts)(const std::string& upperExtension);  // nullptr: every extension
    QStringList (*arguments)(const QString& input, const QString& temp);
    // When this is empty, outputPattern is used instead.
    const char* outputSuffix;
    // A wildcard appended to T's file name and searched in T's folder.
    const char* outputPattern;
    // RunStage then redirects standard output to T + outputSuffix.
    bool outputOnStdout;  // the program writes the picture to standard output
    Output output;
};

QString FindOutput(const QString& temp, const ProgramStage& stage) {
    // With a fixed suffix only that exact file counts; with a pattern, the first match in name
    // order is taken, so for kPdf any file named T followed by "-" and more text qualifies.
    if (stage.outputSuffix[0] != '\0') {
        const QString file = temp + stage.outputSuffix;
        return QFileInfo::exists(file) ? file : QString();
    }
    const QFileInfo info(temp);
    const QStringList matches =
        info.dir().entryList({info.fileName() + stage.outputPattern}, QDir::Files, QDir::Name);
    return matches.isEmpty() ? QString() : info.dir().filePath(matches.front());
}

bool ReadEncodedFile(const QString& file,
                     bool (*decode)(const std::uint8_t*, std::size_t, TQBitmap&),
                     TBitmap32& bitmap) {
    // Any std::exception from reading or converting the file becomes a plain failure.
    try {
        TQFile stream(file.toStdString(), "r");
        TQBitmap raster;
        if (!decode(stream.Data(), std::size_t(stream.Size()), raster)) return false;
        bitmap = QBitmapToBitmap32(std::move(raster));
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

// BMP output comes from converters the user installed; one the BMP reader rejects is an error
// the open shows, as for any reader error.
bool ReadBmpFile(const QString& file, TBitmap32& bitmap) {
    // Neither this reader's rejection nor an exception from TQFile is caught, so both leave
    // RunStage as exceptions instead of kReadCannotOpen.
    const std::string name = file.toStdString();
    TQFile stream(name, "r");
    TQBitmap raster;
    const ReaderFunction reader = FindReader("BMP");
    if (!reader || reader(name, stream, raster) != kReadOk)
        throw std::runtime_error("The converter's picture \"" + ExtractFileName(name) +
                                 "\" can't be opened");
    bitmap = QBitmapToBitmap32(std::move(raster));
    return true;
}

// Portable maps of any kind (plain or raw, 8 or 16 bits a sample) go through the program's own
// portable-map reader.
bool ReadPortableMapFile(const QString& file, TBitmap32& bitmap) {
    try {
        const std::string name = file.toStdString();
        TQFile stream(name, "r");
        TQBitmap raster;
        if (ReadPortableMap(name, stream, raster) != kReadOk) return false;
        // 16-bit and plain maps are read by ReadPortableMap itself; only a result other than
        // kReadOk or an exception counts as failure.
        bitmap = QBitmapToBitmap32(raster);
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

bool ReadOutput(const QString& file, Output output, TBitmap32& bitmap) {
    switch (output) {
        case Output::Ppm:
            return ReadPortableMapFile(file, bitmap);
        case Output::Bmp:
            return ReadBmpFile(file, bitmap);
        case Output::Png:
            return ReadEncodedFile(file, DecodePng, bitmap);
        case Output::Jpeg:
            return ReadEncodedFile(file, DecodeJpeg, bitmap);
    }
    // Reached only for a value outside the four enumerators.
    return false;
}

ReadResult RunStage(const ProgramStage& stage, const std::string& fileName, TBitmap32& bitmap) {
    const std::string extension = UpperCase(ExtractFileExt(fileName));
    // The extension comes with its dot, which is dropped before the check: "photo.cr2" gives
    // ".CR2", then "CR2". A name without an extension passes "" to accepts.
    if (stage.accepts && !stage.accepts(extension.empty() ? extension : extension.substr(1)))
        return kReadCannotOpen;
    PluginRunner& runner = PluginRunner::Instance();
    const QString program = runner.FindProgram(stage.pluginName, stage.systemName);
    // A missing program means the format cannot be opened, the same as a rejected extension.
    if (program.isEmpty()) return kReadCannotOpen;
    TemporaryFolder temporary;
    if (!temporary.folder.isValid()) return kReadCannotOpen;
    const QString temp = temporary.TempName();
    // Always a full path: a relative name could start with "-" and pass for an option, or, for
    // the converter, with "|" and be run as a command.
    const QString input = QFileInfo(QString::fromStdString(fileName)).absoluteFilePath();
    const QString stdoutFile = stage.outputOnStdout ? temp + stage.outputSuffix : QString();
    // The exit code is not asked for: success depends on the output file being present and
    // readable.
    if (!runner.RunAndWait(program, stage.arguments(input, temp), stdoutFile))
        return kReadCannotOpen;
    const QString output = FindOutput(temp, stage);
    if (output.isEmpty() || !ReadOutput(output, stage.output, bitmap)) return kReadCannotOpen;
    return kReadOk;
}

// The command lines, argument by argument.
const ProgramStage kPdf = {"pdftoppm",
                           "pdftoppm",
                           nullptr,
                           [](const QString& in, const QString& t) {
                               // Page 1 to page 1 at 150 dpi. T is passed as a prefix, so the
                               // program picks the rest of the name, which is why kPdf finds its
                               // file by pattern.
                               return QStringList{"-f", "1", "-l", "1", "-r", "150", in, t};
                           },
                           "",
                           "-*",
                           false,
                           Output::Ppm};
const ProgramStage kFlif = {
    "flif",  "flif",
    nullptr, [](const QString& in, const QString& t) { return QStringList{in, "-d", t + ".ppm"}; },
    ".ppm",  "",
    false,   Output::Ppm};
const ProgramStage kWebp = {"dwebp",
                            "dwebp",
                            nullptr,
                            [](const QString& in, const QString& t) {
                                return QStringList{in, "-ppm", "-o", t + ".ppm"};
                            },
                            ".ppm",
                            "",
                            false,
                            Output::Ppm};
const ProgramStage kBpg = {
    "bpgdec", "bpgdec",
    nullptr,  [](const QString& in, const QString& t) { return QStringList{"-o", t + ".ppm", in}; },
    ".ppm",   "",
    false,    Output::Ppm};
// The raw developer writes the picture to standard output (-c), which lands in T.ppm.
const ProgramStage kCameraRaw = {"dcraw",
                                 "dcraw",
                                 CameraRawAccepts,
                                 [](const QString& in, const QString&) {
                                     // T is not passed, because the picture arrives through
                                     // standard output.
                                     return QStringList{"-c", in};
                                 },
                                 ".ppm",
                                 "",
                                 true,
                                 Output::Ppm};
// The output prefix is glued to "-O" as a single argument, and the empty system name keeps this
// program to the plug-in folder.
const ProgramStage kBmf = {
    "bmf",   "",
    nullptr, [](const QString& in, const QString& t) { return QStringList{"-O" + t, in}; },
    ".bmp",  "",
    false,   Output::Bmp};
// "nc" is a network tool on most systems: this converter is only taken from the plug-in folder.
const ProgramStage kBmpConverter = {"nc",
                                    "",
                                    nullptr,
                                    [](const QString& in, const QString& t) {
                                        // T is given without an extension; the format argument
                                        // selects BMP, and the result is expected as T.bmp.
                                        return QStringList{"-o", t, "-out", "bmp", in};
                                    },
                                    ".bmp",
                                    "",
                                    false,
                                    Output::Bmp};
// Chosen only for extensions GeneralConverterAccepts lets through; the output format follows from
// the ".bmp" name.
const ProgramStage kGeneralConverter = {"convert",
                                        "convert",
                                        GeneralConverterAccepts,
                                        [](const QString& in, const QString& t) {
                                            return QStringList{in, t + ".bmp"};
                                        },
                                        ".bmp",
                                        "",
                                        false,
                                        Output::Bmp};
const ProgramStage kLepton = {
    "lepton", "lepton",
    nullptr,  [](const QString& in, const QString& t) { return QStringList{in, t + ".jpg"}; },
    ".jpg",   "",
    false,    Output::Jpeg};
// "-ss" comes before "-i", and "-vframes 1" asks for a single frame.
const ProgramStage kVideoAt55Seconds = {
    "ffmpeg",
    "ffmpeg",
    nullptr,
    [](const QString& in, const QString& t) {
        return QStringList{"-ss", "00:00:55.000", "-i", in, "-vframes", "1", t + ".bmp"};
    },
    ".bmp",
    "",
    false,
    Output::Bmp};
const ProgramStage kVideoFirstFrame = {
    "ffmpeg",
    "ffmpeg",
    nullptr,
    [](const QString& in, const QString& t) {
        return QStringList{"-i", in, "-vframes", "1", t + ".bmp"};
    },
    ".bmp",
    "",
    false,
    Output::Bmp};
// The plug-in folder copy and the search-path copy go by different names.
const ProgramStage kRetroFormat = {"recoil",
                                   "recoil2png",
                                   RetroFormatAccepts,
                                   [](const QString& in, const QString& t) {
                                       return QStringList{"-o", t + ".png", in};
                                   },
                                   ".png",
                                   "",
                                   false,
                                   Output::Png};
// The output name is not fixed: the first PNG whose name starts with T's name, in name order, is
// read.
const ProgramStage kArchiveExtractor = {"deark",
                                        "deark",
                                        nullptr,
                                        [](const QString& in, const QString& t) { return QStringList{"-o", t, "-get", "0", in}; },
                                        "",
                                        "*.png",
                                        false,
                                        Output::Png};

}  // namespace

// Each wrapper runs its own table row; only VideoFrameStage combines two.
ReadResult PdfStage(const std::string& f, TBitmap32& b) {
    return RunStage(kPdf, f, b);
}
ReadResult FlifStage(const std::string& f, TBitmap32& b) {
    return RunStage(kFlif, f, b);
}
ReadResult WebpStage(const std::string& f, TBitmap32& b) {
    return RunStage(kWebp, f, b);
}
ReadResult BpgStage(const std::string& f, TBitmap32& b) {
    return RunStage(kBpg, f, b);
}
ReadResult CameraRawStage(const std::string& f, TBitmap32& b) {
    return RunStage(kCameraRaw, f, b);
}
ReadResult BmfStage(const std::string& f, TBitmap32& b) {
    return RunStage(kBmf, f, b);
}
ReadResult BmpConverterStage(const std::string& f, TBitmap32& b) {
    return RunStage(kBmpConverter, f, b);
}
ReadResult GeneralConverterStage(const std::string& f, TBitmap32& b) {
    return RunStage(kGeneralConverter, f, b);
}
ReadResult LeptonStage(const std::string& f, TBitmap32& b) {
    return RunStage(kLepton, f, b);
}
ReadResult RetroFormatStage(const std::string& f, TBitmap32& b) {
    return RunStage(kRetroFormat, f, b);
}
ReadResult ArchiveExtractorStage(const std::string& f, TBitmap32& b) {
    return RunStage(kArchiveExtractor, f, b);
}

// A frame at 55 seconds shows more than a black lead-in; shorter videos give their first frame.
ReadResult VideoFrameStage(const std::string& f, TBitmap32& b) {
    // Any failure of the first run leads to the second, including a missing program, which is then
    // looked up again.
    if (RunStage(kVideoAt55Seconds, f, b) == kReadOk) return kReadOk;
    return RunStage(kVideoFirstFrame, f, b);
}

namespace {

// The stages chosen by their extension alone.
struct DedicatedStage {
    const char* upperExtension;
    const ProgramStage* stage;
};
// Matched by exact, upper-case extension without the dot; a match here ends the search in
// PluginProgramFor even when its program is not installed.
constexpr DedicatedStage kDedicatedStages[] = {
    {"PDF", &kPdf}, {"WEBP", &kWebp},  {"FLIF", &kFlif},
    {"BPG", &kBpg}, {"LEP", &kLepton}, {"BMF", &kBmf},
};

QString InstalledProgram(const ProgramStage& stage) {
    const QString path = PluginRunner::Instance().FindProgram(stage.pluginName, stage.systemName);
    // Only the file name is returned: "/opt/plugins/dwebp.exe" gives "dwebp.exe". An empty result
    // means not installed.
    return path.isEmpty() ? QString() : QFileInfo(path).fileName();
}

}  // namespace

QString PluginProgramFor(const std::string& upperExtension) {
    for (const DedicatedStage& dedicated : kDedicatedStages)
        if (upperExtension == dedicated.upperExtension) return InstalledProgram(*dedicated.stage);
    // These three are tried in this order, and the first one that accepts the extension and is
    // installed wins; each has a non-null accepts.
    for (const ProgramStage* stage : {&kRetroFormat, &kCameraRaw, &kGeneralConverter}) {
        if (!stage->accepts(upperExtension)) continue;
        const QString program = InstalledProgram(*stage);
        if (!program.isEmpty()) return program;
    }
    return QString();
}

std::vector<std::string> PluginOnlyExtensions() {
    std::vector<std::string> extensions;
    for (const DedicatedStage& dedicated : kDedicatedStages)
        extensions.emplace_back(dedicated.upperExtension);
    // The general and retro converters add nothing here; only the dedicated extensions and the
    // camera raw list are counted as plug-in only.
    for (const char* raw : CameraRawExtensions()) extensions.emplace_back(raw);
    return extensions;
}
