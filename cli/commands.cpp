/*
 * Carries out each command on options the parser has already checked. Single and batch conversions
 * both go through ConvertOne, which opens a picture, runs the -e effects in order on its bitmap
 * and writes the result. --info and batches hand their per-input work to RunTasks through a
 * TaskRun made of a count, a thread number, a progress flag and two callbacks indexed by input.
 * Each callback returns a TaskOutcome whose err text, ending in a newline, reports a failure. The
 * listing commands print to standard output, as plain lines or, for formats, as JSON.
 */
#include "cli/commands.h"

#include <QtGlobal>
#include <cstdio>
#include <filesystem>
#include <system_error>

#include "app/logic/converter_effect.h"
#include "app/logic/format_list.h"
#include "cli/batch_plan.h"
#include "cli/picture_files.h"
#include "cli/task_runner.h"
#include "core/file_names.h"
#include "core/library_versions.h"
#include "writers/executables/conversions.h"
#include "writers/save_route.h"
#include "writers/writer_table.h"

#ifdef _WIN32
#include <io.h>
// The Windows C runtime spells these with a leading underscore; the macros let ShowProgress use
// one spelling on both platforms.
#define isatty _isatty
#define fileno _fileno
#else
#include <unistd.h>
#endif

namespace {

// A failed outcome with no standard-output text; the newline is added here, so callers pass bare
// messages.
TaskOutcome Failure(const std::string& message) {
    return {false, {}, message + "\n"};
}

// Opens `input`, applies the effects and writes it as `output`.
TaskOutcome ConvertOne(const std::string& input, const std::string& output,
                       const std::string& format, const std::vector<CliEffect>& effects) {
    OpenedPicture picture;
    std::string message;
    // A picture that will not open fails with OpenPicture's own message.
    if (!OpenPicture(input, picture, message)) return Failure(message);
    try {
        for (const CliEffect& effect : effects) {
            // Built-in effects change the bitmap in place. An effect with a converter name runs
            // the external program, and the bitmap is replaced with that program's result.
            if (effect.converter.empty()) {
                ApplyEffect(effect.id, picture.bitmap, effect.arguments);
                continue;
            }
            // A missing converter fails here, where the window would do nothing: the user
            // asked for the effect by name.
            const QString converter = FindConverter();
            TBitmap32 result;
            if (converter.isEmpty())
                return Failure("Effect failed on \"" + input + "\": " + effect.converter +
                               " needs ImageMagick's convert, which is not installed");
            if (!ApplyConverterEffect(converter, effect.converter, picture.bitmap, result))
                return Failure("Effect failed on \"" + input + "\": " + effect.converter);
            picture.bitmap = std::move(result);
        }
    } catch (const std::exception& error) {
        return Failure("Effect failed on \"" + input + "\": " + error.what());
    }
    if (!WritePicture(output, format, picture.bitmap, message)) return Failure(message);
    // Success returns a default outcome, with empty texts for both streams.
    return {};
}

int Threads(const CliOptions& options) {
    // A positive -j value wins; otherwise DefaultThreadCount decides.
    return options.jobs > 0 ? options.jobs : DefaultThreadCount();
}

// The progress line is for a person watching a terminal.
bool ShowProgress(const CliOptions& options) {
    // A single input gets no progress line. Neither does a run whose standard error is not a
    // terminal, so logs and pipes stay free of it.
    return !options.quiet && options.inputs.size() > 1 && isatty(fileno(stderr));
}

// Only quotes and backslashes get a backslash put before them.
std::string JsonString(const std::string& text) {
    std::string quoted = "\"";
    for (const char c : text) {
        if (c == '"' || c == '\\') quoted += '\\';
        quoted += c;
    }
    return quoted + "\"";
}

template <typename List, typename Format>
std::string JsonArray(const List& items, Format format) {
    std::string text = "[";
    // Items are joined by a comma and a space; an empty list gives [].
    for (std::size_t i = 0; i < items.size(); ++i) text += (i ? ", " : "") + format(items[i]);
    return text + "]";
}

}  // namespace

int RunInfo(const CliOptions& options) {
    TaskRun tasks;
    tasks.count = int(options.inputs.size());
    tasks.threads = Threads(options);
    tasks.progress = ShowProgress(options);
    tasks.name = [&](int i) { return options.inputs[std::size_t(i)]; };
    tasks.run = [&](int i) {
        const std::string& input = options.inputs[std::size_t(i)];
        OpenedPicture picture;
        std::string message;
        if (!OpenPicture(input, picture, message)) return Failure(message);
        // ExtractFileExt keeps the dot, hence substr(1). "pic.koa" prints as "pic.koa: KOA WxH
        // (reader)", and a name without an extension prints - in place of the key.
        const std::string extension = UpperCase(ExtractFileExt(input));
        TaskOutcome outcome;
        outcome.out = input + ": " + (extension.empty() ? "-" : extension.substr(1)) + " " +
                      std::to_string(picture.bitmap.Width()) + "x" +
                      std::to_string(picture.bitmap.Height()) + " (" +
                      picture.decodedBy.toStdString() + ")\n";
        return outcome;
    };
    return RunTasks(tasks);
}

int RunConvert(const CliOptions& options) {
    const std::string& output = options.output;
    // A file output names its format by its extension. Standard output has none, so -f supplies
    // the format, which the parser already required and checked for a writer.
    const std::string format = output == kStandardStream ? options.format : FormatKey(output);
    if (output != kStandardStream && !CanSaveAs(output)) {
        std::fprintf(stderr, "%s\n", NoWriterMessage(output).c_str());
        return 1;
    }
    const TaskOutcome outcome =
        ConvertOne(options.inputs.front(), output, LowerCase(format), options.effects);
    std::fputs(outcome.err.c_str(), stderr);
    return outcome.succeeded ? 0 : 1;
}

int RunConvertMany(const CliOptions& options) {
    // The folder is made before planning, so a folder that cannot be made fails the whole run
    // before any picture is converted.
    if (!options.outputDirectory.empty()) {
        std::error_code error;
        std::filesystem::create_directories(PathFromUtf8(options.outputDirectory), error);
        if (error) {
            std::fprintf(stderr, "Cannot create folder \"%s\": %s\n",
                         options.outputDirectory.c_str(), error.message().c_str());
            return 1;
        }
    }
    const std::vector<BatchJob> jobs =
        PlanBatch(options.inputs, options.outputDirectory, options.format);
    TaskRun tasks;
    tasks.count = int(jobs.size());
    tasks.threads = Threads(options);
    tasks.progress = ShowProgress(options);
    tasks.name = [&](int i) { return jobs[std::size_t(i)].input; };
    tasks.run = [&](int i) {
        const BatchJob& job = jobs[std::size_t(i)];
        // A skipped job reports its planned message as a failure, so it counts like any failed
        // conversion.
        if (!job.skipped.empty()) return Failure(job.skipped);
        return ConvertOne(job.input, job.output, options.format, options.effects);
    };
    return RunTasks(tasks);
}

int RunListFormats(const CliOptions& options) {
    const FormatList formats = ListReadableFormats();
    // The written formats are the four listed here, then every key WritableKeys returns.
    std::vector<std::string> written = {"BMP", "JPG", "PNG", "GIF"};
    for (const std::string& key : WritableKeys()) written.push_back(key);
    if (options.json) {
        const auto key = [](const std::string& k) { return JsonString(k); };
        const auto plugin = [](const PluginFormat& format) {
            return "{\"extension\": " + JsonString(format.key) +
                   ", \"program\": " + JsonString(format.program) + "}";
        };
        // Four arrays: read, readWithPlugins (objects of extension and program), notYet and write.
        std::printf(
            "{\"read\": %s,\n \"readWithPlugins\": %s,\n \"notYet\": %s,\n \"write\": %s}\n",
            JsonArray(formats.native, key).c_str(), JsonArray(formats.plugin, plugin).c_str(),
            JsonArray(formats.notYet, key).c_str(), JsonArray(written, key).c_str());
        return 0;
    }
    const auto line = [](const char* title, const std::vector<std::string>& keys) {
        std::printf("%s", title);
        for (const std::string& key : keys) std::printf(" %s", key.c_str());
        std::printf("\n");
    };
    line("read:", formats.native);
    std::printf("read with plug-ins:");
    for (const PluginFormat& format : formats.plugin)
        std::printf(" %s(%s)", format.key.c_str(), format.program.c_str());
    std::printf("\n");
    line("not yet:", formats.notYet);
    line("write:", written);
    return 0;
}

int RunListEffects() {
    // Rows that are not Available are left out. Ids -1 and 79 are the two resizes, which take a
    // size plus a method or an anchor, as ParseResizeEffect reads them.
    for (const EffectRow& row : EffectTable()) {
        if (!row.Available()) continue;
        std::printf("%4d  %s", row.id, row.name);
        if (row.id == -1) std::printf("=WxH[:METHOD]");
        if (row.id == 79) std::printf("=WxH[:ANCHOR]");
        // A row that takes a value shows its range, or else its list of allowed choices, followed
        // by its default, as "=VALUE  (MIN..MAX; default D)".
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
    // Converter effects have no id, so a dash fills the id column.
    for (const ConverterEffectName& effect : kConverterEffectNames)
        std::printf("   -  %s  (through ImageMagick's convert)\n", effect.cliName);
    return 0;
}

int RunToProgram(const CliOptions& options) {
    const std::string& input = options.inputs.front();
    // A Commodore 64 program is made from a Koala or an Art Studio picture, told apart by the
    // extension; an Atari executable from a Graphics 8 screen whatever its name.
    const ExecutableConversion* conversion = FindExecutableConversion(ExtractFileExt(input));
    if (options.command == CliCommand::ToXex) {
        conversion = FindExecutableConversion(".gr8");
    } else if (!conversion || std::string_view(conversion->outputExtension) != ".prg") {
        std::fprintf(stderr,
                     "--to-prg takes a Koala (.koa) or Art Studio (.art) picture, not \"%s\"\n",
                     input.c_str());
        return 1;
    }
    // Only a failure prints anything: its message, on standard error.
    const ConversionOutcome outcome = ConvertPictureFile(*conversion, input);
    if (outcome.succeeded) return 0;
    std::fprintf(stderr, "%s\n", outcome.message.c_str());
    return 1;
}

int RunVersion() {
    std::printf("kezconv %s\n%s, Qt %s\n", KEZ_VERSION, CodecLibraryVersions().c_str(), qVersion());
    return 0;
}
