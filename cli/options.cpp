/*
 * Turns the argument list into a CliOptions, or into an error message with false. When the first
 * argument is a command word, ParseCommand reads the whole line. Otherwise a loop takes the
 * options -e, -o, -f, -j, -q and --codec, collects the remaining words as positional arguments,
 * and ChooseConversion then sorts them into a single conversion, a conversion to standard output,
 * a batch or a video conversion, rejecting combinations that do not fit. Each -e is parsed at once
 * into a CliEffect against the effect table, so a bad effect name, value or palette file stops the
 * command before any picture is opened.
 */
#include "cli/options.h"

#include <charconv>
#include <span>

#include "ops/palette/built_in_palettes.h"
#include "ops/palette/palette_reduction.h"
#include "ops/palette/palette_text.h"
#include "ops/resize/resize_image.h"
#include "writers/save_route.h"

// A string literal, so the pointer stays valid for the whole run; main prints it for --help and
// -h.
const char* UsageText() {
    return "Usage:\n"
           "  kezconv [OPTION...] INPUT OUTPUT       convert one picture; OUTPUT's extension\n"
           "                                         picks the format\n"
           "  kezconv [OPTION...] [-o DIR] -f EXT INPUT...\n"
           "                                         convert many pictures to the format EXT,\n"
           "                                         each named as its input, in DIR (made\n"
           "                                         when missing) or beside the input\n"
           "  kezconv --info INPUT...                print the reader key and size of each\n"
           "                                         picture\n"
           "  kezconv --list-formats [--json]        print the extensions read and written\n"
           "  kezconv --list-effects                 print the effects -e applies\n"
           "  kezconv --to-prg INPUT.koa|INPUT.art   make a Commodore 64 program (.prg)\n"
           "                                         showing the picture, beside it\n"
           "  kezconv --to-xex INPUT.gr8             make an Atari executable (.xex)\n"
           "                                         showing the screen, beside it\n"
           "  kezconv --download-images URL FOLDER   save every picture of the web page URL\n"
           "                                         into FOLDER (made when missing, one\n"
           "                                         level); a line per picture address\n"
           "  kezconv --frames INPUT.gif PATTERN     write every frame of an animated GIF;\n"
           "                                         [NUM] in PATTERN becomes the frame number\n"
           "                                         from 1, its extension picks the format\n"
           "  kezconv --join-gifs FOLDER OUTPUT.gif  join the GIF files of a folder, in name\n"
           "                                         order, into one looping animation\n"
           "  kezconv INPUT.avi OUTPUT.gif           every second frame of a video (at most\n"
           "                                         1000) as an animated GIF\n"
           "  kezconv [--codec CODEC] INPUT.gif OUTPUT.avi\n"
           "                                         an animated GIF as a video; CODEC is a\n"
           "                                         four-character code or encoder name of\n"
           "                                         --list-codecs INPUT.gif (default: no\n"
           "                                         compression)\n"
           "  kezconv --list-codecs INPUT.gif        print the codecs for a video of the GIF's\n"
           "                                         size\n"
           "  kezconv --help                         show this text\n"
           "  kezconv --version                      show the versions of kezconv and its\n"
           "                                         libraries\n"
           "\n"
           "Options of the conversions:\n"
           "  -e NAME[=VALUE]   apply an effect before writing (repeatable, applied in order);\n"
           "                    NAME is the effect's name or id, see --list-effects\n"
           "  -e palette=NAME, -e palette-floyd=NAME\n"
           "                    map onto a palette of the viewer's list (e.g. pico-8), to the\n"
           "                    nearest colour or with Floyd-Steinberg dithering\n"
           "  -e palette-file=PATH, -e palette-file-floyd=PATH\n"
           "                    the same with a paint.net (.txt), GIMP (.gpl) or JASC (.pal)\n"
           "                    palette file\n"
           "  -e resize-image=WxH[:METHOD]\n"
           "                    resample to W x H pixels; METHOD is one of the Resize window's\n"
           "                    (Nearest Neighbor, Cubic, ..., Lanczos, the default)\n"
           "  -e resize-canvas=WxH[:ANCHOR]\n"
           "                    grow or crop the canvas to W x H, white where it grows; ANCHOR\n"
           "                    TL, T, TR, L, C (default), R, BL, B or BR\n"
           "  -e despeckle, -e mesh, -e seam-carving\n"
           "                    remove speckles, enlarge to 200% by adaptive resizing, or\n"
           "                    resize to 500x500 by seam carving, through ImageMagick's\n"
           "                    convert (a \"convert\" in the plug-in folder, else on PATH)\n"
           "  -j N, --jobs N    convert N pictures at once (default: one per processor)\n"
           "  -q, --quiet       no progress line while a batch runs\n"
           "\n"
           "INPUT may be any picture the viewer opens; - reads standard input and recognises\n"
           "the format by content. OUTPUT - writes standard output in the format -f EXT:\n"
           "  kezconv -f png - - < picture.koa > picture.png\n"
           "A batch never writes over one of its own inputs: such an input is skipped with a\n"
           "message (converting a file onto itself stays allowed).\n"
           "\n"
           "Exit status: 0 when every file succeeded, 1 when any failed, 2 for a usage error.\n";
}

namespace {

// Commands that take the whole command line: the first argument names them.
bool ParseCommand(std::span<const std::string> arguments, CliOptions& options, std::string& error) {
    // arguments is never empty here, because ParseCommandLine rejects an empty line before
    // calling.
    const std::string& first = arguments[0];
    // The command is set even on failure. "--version x" gives the error "--version takes no other
    // arguments".
    const auto noMore = [&](CliCommand command) {
        options.command = command;
        if (arguments.size() == 1) return true;
        error = first + " takes no other arguments";
        return false;
    };
    if (first == "--help" || first == "-h") return noMore(CliCommand::Help);
    if (first == "--version") return noMore(CliCommand::Version);
    if (first == "--list-effects") return noMore(CliCommand::ListEffects);
    // Everything after the word is taken as input, but only a single input is accepted.
    if (first == "--to-prg" || first == "--to-xex") {
        options.command = first == "--to-prg" ? CliCommand::ToPrg : CliCommand::ToXex;
        options.inputs.assign(arguments.begin() + 1, arguments.end());
        if (options.inputs.size() == 1) return true;
        error = first + " takes one input";
        return false;
    }
    if (first == "--download-images") {
        options.command = CliCommand::DownloadImages;
        // Exactly a page address and a folder, in that order.
        if (arguments.size() == 3) {
            options.inputs = {arguments[1]};
            options.output = arguments[2];
            return true;
        }
        error = first + " takes a page address and a folder";
        return false;
    }
    if (first == "--list-codecs") {
        options.command = CliCommand::ListCodecs;
        options.inputs.assign(arguments.begin() + 1, arguments.end());
        if (options.inputs.size() == 1) return true;
        error = first + " takes one input";
        return false;
    }
    if (first == "--frames" || first == "--join-gifs") {
        options.command = first == "--frames" ? CliCommand::GifToFrames : CliCommand::JoinGifs;
        if (arguments.size() != 3) {
            error = first + (first == "--frames" ? " takes INPUT.gif and PATTERN"
                                                 : " takes FOLDER and OUTPUT.gif");
            return false;
        }
        options.inputs = {arguments[1]};
        options.output = arguments[2];
        return true;
    }
    if (first == "--list-formats") {
        // --json is the only extra word allowed. "--list-formats --json" sets json;
        // "--list-formats x" leaves json false, and noMore then fails because there are two
        // arguments.
        options.json = arguments.size() == 2 && arguments[1] == "--json";
        if (options.json) {
            options.command = CliCommand::ListFormats;
            return true;
        }
        return noMore(CliCommand::ListFormats);
    }
    // --info is the one word of IsCommand not handled above, so it reaches this point; every
    // argument after it is an input.
    options.command = CliCommand::Info;
    options.inputs.assign(arguments.begin() + 1, arguments.end());
    if (!options.inputs.empty()) return true;
    error = "--info needs at least one input";
    return false;
}

// Must name the same words ParseCommand handles. A word missing here reaches the option loop as an
// unknown option, and a word added here but not handled there would be read as --info.
bool IsCommand(const std::string& argument) {
    return argument == "--help" || argument == "-h" || argument == "--version" ||
           argument == "--list-formats" || argument == "--list-effects" || argument == "--info" ||
           argument == "--to-prg" || argument == "--to-xex" || argument == "--download-images" ||
           argument == "--frames" || argument == "--join-gifs" || argument == "--list-codecs";
}

// The whole text must be a number that fits in an int: "12px", " 12" and an overflowing
// "99999999999" all fail. from_chars takes a leading minus but not a plus.
bool ParseWholeNumber(const std::string& text, int& value) {
    const char* end = text.data() + text.size();
    const auto parsed = std::from_chars(text.data(), end, value);
    return !text.empty() && parsed.ec == std::errc() && parsed.ptr == end;
}

// The names joined with commas, for the unknown-palette message.
std::string BuiltInPaletteNames() {
    std::string names;
    for (const BuiltInPalette& palette : BuiltInPalettes())
        names += (names.empty() ? "" : ", ") + std::string(palette.name);
    return names;
}

// The palette effects take a name or a file where the others take a number: palette=NAME
// and palette-floyd=NAME run effects -6 and -7 with a built-in palette; palette-file=PATH
// and palette-file-floyd=PATH (also -6=PATH and -7=PATH) read the file here, once for every
// picture, and hand its colours on.
bool ParsePaletteEffect(const EffectRow& row, const std::string& name, bool named,
                        const std::string& value, CliEffect& effect, std::string& error) {
    // The id is set before the value is checked; on failure the caller discards the effect anyway.
    effect.id = row.id;
    if (value.empty()) {
        // The message asks for a name or a path, depending on which spelling of the effect was
        // used.
        error = "effect \"" + name + "\" needs " +
                (named ? "a palette name: " + name + "=NAME" : "a palette file: " + name + "=PATH");
        return false;
    }
    if (named) {
        // A negative result means the name is not among the built-in palettes.
        if (FindBuiltInPalette(value) < 0) {
            error = "unknown palette \"" + value + "\"; the palettes are " + BuiltInPaletteNames();
            return false;
        }
        effect.arguments = {kNamedPaletteArgument, 0, value};
        return true;
    }
    TPalette palette;
    // The file is read now, once, so an unreadable palette fails the command line rather than
    // every picture; its colours travel on as PaletteText's text.
    if (!ReadPaletteFile(value, palette)) {
        error = "Invalid Palette File \"" + value + "\"";
        return false;
    }
    effect.arguments = {kPaletteColoursArgument, 0, PaletteText(palette)};
    return true;
}

// The resizes take a size where the others take a number: resize-image=WxH[:METHOD] (any
// of the Resize window's methods, Lanczos when left out) and resize-canvas=WxH[:ANCHOR]
// (TL, T, TR, L, C, R, BL, B, BR; C when left out).
bool ParseResizeEffect(const EffectRow& row, const std::string& name, const std::string& value,
                       CliEffect& effect, std::string& error) {
    // The usage hint ends in [:METHOD] for id -1 and [:ANCHOR] for id 79.
    const std::string usage = "effect \"" + name + "\" needs a size: " + name + "=WIDTHxHEIGHT" +
                              (row.id == -1 ? "[:METHOD]" : "[:ANCHOR]");
    const auto cross = value.find('x');
    const auto colon = value.find(':');
    const std::string size = value.substr(0, colon);
    int width = 0, height = 0;
    // The x must lie before any colon. "640x480:Cubic" gives size "640x480", cross 3, width 640
    // and height 480; "640:x" gives size "640" with cross 4, past its end, and so fails.
    if (cross == std::string::npos || cross > size.size() ||
        !ParseWholeNumber(size.substr(0, cross), width) ||
        !ParseWholeNumber(size.substr(cross + 1), height)) {
        error = usage;
        return false;
    }
    // Both sides are checked against the resize limit, not just parsed.
    if (!ResizeSideFits(width) || !ResizeSideFits(height)) {
        error = "The new size must be between 1 and " + std::to_string(kMaxResizeSide) + " pixels";
        return false;
    }
    effect.id = row.id;
    // The method or anchor text is passed on unchecked, empty when left out; the effect itself
    // supplies the default.
    effect.arguments = {width, height, colon == std::string::npos ? "" : value.substr(colon + 1)};
    return true;
}

// NAME or NAME=VALUE of -e, checked against the effect table.
bool ParseEffect(const std::string& text, CliEffect& effect, std::string& error) {
    // Names are tried in this order: converter effects, then the two palette names, then the
    // effect table.
    const auto equals = text.find('=');
    const std::string name = text.substr(0, equals);
    for (const ConverterEffectName& converter : kConverterEffectNames) {
        if (name != converter.cliName) continue;
        if (equals != std::string::npos) {
            error = "effect \"" + name + "\" takes no value";
            return false;
        }
        effect.converter = converter.effectName;
        return true;
    }
    // palette and palette-floyd are looked up by id, -6 and -7. The palette-file names, or
    // whatever else FindEffectByName maps to those rows, take the file path.
    const bool named = name == "palette" || name == "palette-floyd";
    const EffectRow* row = named ? FindEffect(name == "palette" ? -6 : -7) : FindEffectByName(name);
    // This runs before the null check because row is tested inside the condition; with a file
    // spelling, named is false.
    if (row && (row->id == -6 || row->id == -7))
        return ParsePaletteEffect(*row, name, named,
                                  equals == std::string::npos ? "" : text.substr(equals + 1),
                                  effect, error);
    if (!row) {
        error = "unknown effect \"" + name + "\" (see --list-effects)";
        return false;
    }
    // The resizes are parsed before the Available check, so they never reach that check.
    if (row->id == -1 || row->id == 79)
        return ParseResizeEffect(
            *row, name, equals == std::string::npos ? "" : text.substr(equals + 1), effect, error);
    if (!row->Available()) {
        error = "effect \"" + name + "\" is not available yet";
        return false;
    }
    effect.id = row->id;
    // The row's default is stored first, so NAME without =VALUE uses it.
    effect.arguments.value = row->defaultValue;
    if (equals == std::string::npos) return true;
    if (!row->TakesValue()) {
        error = "effect \"" + name + "\" takes no value";
        return false;
    }
    const std::string valueText = text.substr(equals + 1);
    int value = 0;
    if (!ParseWholeNumber(valueText, value)) {
        error = "effect \"" + name + "\" needs a whole number, not \"" + valueText + "\"";
        return false;
    }
    // AcceptsValue tests the range, or the list of choices when the row has one; the message
    // mentions layouts only for rows with choices.
    if (!row->AcceptsValue(value)) {
        error = "value " + valueText + " of effect \"" + name + "\" is out of range " +
                std::to_string(row->minimum) + ".." + std::to_string(row->maximum);
        if (!row->choices.empty()) error += " or not one of its layouts";
        return false;
    }
    effect.arguments.value = value;
    return true;
}

// Sorts the positional arguments into one conversion or a batch, given whether -o or -f
// was seen.
bool ChooseConversion(const std::vector<std::string>& positional, CliOptions& options,
                      std::string& error) {
    // -f or -o asks for a batch. -o without -f is refused, and -f's format must have a writer,
    // which is checked by asking CanSaveAs about a file named "x." plus the format.
    const bool many = !options.format.empty() || !options.outputDirectory.empty();
    if (many && !options.codec.empty()) {
        error = "--codec applies to INPUT.gif OUTPUT.avi only";
        return false;
    }
    if (many && options.format.empty()) {
        error = "-o needs -f EXT to name the output format";
        return false;
    }
    if (many && !CanSaveAs("x." + options.format)) {
        error = "there is no writer for " + FormatKey("x." + options.format) +
                " files (see --list-formats)";
        return false;
    }
    if (positional.empty()) {
        error = "no input given";
        return false;
    }
    // Standard output is picked either by INPUT - or, with -f, by a lone -: "kezconv -f png - -"
    // and "kezconv -f png -" both read standard input and write standard output in png. With -o,
    // neither form applies, and the batch path below refuses the -.
    const bool toStandardOutput =
        (positional.size() == 2 && positional[1] == kStandardStream) ||
        (many && positional.size() == 1 && positional[0] == kStandardStream);
    if (toStandardOutput && options.outputDirectory.empty()) {
        // Reached only without -f, from "INPUT -".
        if (options.format.empty()) {
            error = "standard output needs -f EXT to name the format written";
            return false;
        }
        options.command = CliCommand::Convert;
        options.inputs = {positional[0]};
        options.output = kStandardStream;
        return true;
    }
    if (many) {
        // A batch may not read standard input; the message shows the single-conversion form.
        for (const std::string& input : positional) {
            if (input != kStandardStream) continue;
            error = "standard input (-) is converted alone: kezconv -f EXT - OUTPUT";
            return false;
        }
        options.command = CliCommand::ConvertMany;
        options.inputs = positional;
        return true;
    }
    // Without -f or -o, the only form left is exactly INPUT and OUTPUT.
    if (positional.size() != 2) {
        error = "expected INPUT and OUTPUT";
        return false;
    }
    options.command = CliCommand::Convert;
    options.inputs = {positional[0]};
    options.output = positional[1];
    // Videos go through the video converters.
    const std::string from = FormatKey(positional[0]), to = FormatKey(positional[1]);
    // FormatKey compares the two extensions: AVI to GIF and GIF to AVI become video commands, and
    // everything else stays a picture conversion.
    if (from == "AVI" && to == "GIF") options.command = CliCommand::AviToGif;
    if (from == "GIF" && to == "AVI") options.command = CliCommand::GifToAvi;
    // --codec only makes sense when writing AVI, and effects only apply to picture conversions.
    if (options.command != CliCommand::GifToAvi && !options.codec.empty()) {
        error = "--codec applies to INPUT.gif OUTPUT.avi only";
        return false;
    }
    if (options.command != CliCommand::Convert && !options.effects.empty()) {
        error = "-e does not apply to video conversions";
        return false;
    }
    return true;
}

}  // namespace

bool ParseCommandLine(const std::vector<std::string>& arguments, CliOptions& options,
                      std::string& error) {
    // options is reset, so nothing from an earlier parse survives.
    options = CliOptions();
    if (arguments.empty()) {
        error = "no input given";
        return false;
    }
    // Command words count only in first position; later, the loop reports that they must come
    // first.
    if (IsCommand(arguments[0])) return ParseCommand(arguments, options, error);

    std::vector<std::string> positional;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        const bool takesValue = argument == "-e" || argument == "-o" || argument == "-f" ||
                                argument == "-j" || argument == "--jobs" || argument == "--codec";
        // A missing or empty value is refused here, which also keeps -f's value from being empty
        // when its first character is read.
        if (takesValue && (i + 1 == arguments.size() || arguments[i + 1].empty())) {
            error = argument + " needs a value";
            return false;
        }
        if (argument == "-e") {
            CliEffect effect;
            // ++i consumes the value, so the loop resumes after it.
            if (!ParseEffect(arguments[++i], effect, error)) return false;
            options.effects.push_back(effect);
        } else if (argument == "--codec") {
            options.codec = arguments[++i];
        } else if (argument == "-o") {
            options.outputDirectory = arguments[++i];
        } else if (argument == "-f") {
            std::string value = arguments[++i];
            // One leading dot is dropped: "-f .png" gives png, while "-f ." leaves nothing and is
            // refused.
            if (value.front() == '.') value.erase(0, 1);
            if (value.empty()) {
                error = "-f needs a value";
                return false;
            }
            options.format = value;
        } else if (argument == "-j" || argument == "--jobs") {
            const std::string& value = arguments[++i];
            // A number below 1 is refused, and so is anything that is not a whole number.
            if (!ParseWholeNumber(value, options.jobs) || options.jobs < 1) {
                error = argument + " needs a number of at least 1, not \"" + value + "\"";
                return false;
            }
        } else if (argument == "-q" || argument == "--quiet") {
            options.quiet = true;
        } else if (argument == "--") {
            // Everything after -- is positional, even when it starts with a dash.
            positional.insert(positional.end(), arguments.begin() + long(i) + 1, arguments.end());
            break;
        } else if (argument.size() > 1 && argument[0] == '-') {
            error = IsCommand(argument) ? argument + " comes first, on its own"
                                        : "unknown option " + argument;
            return false;
        } else {
            positional.push_back(argument);
        }
    }
    return ChooseConversion(positional, options, error);
}
