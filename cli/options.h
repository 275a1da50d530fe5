// The command line of kezconv, parsed.
#pragma once

#include <string>
#include <vector>

#include "ops/effect_table.h"

enum class CliCommand {
    Convert,
    ConvertMany,
    Info,
    ListFormats,
    ListEffects,
    Help,
    Version,
    ToPrg,           // a Koala or Art Studio picture to a Commodore 64 program
    ToXex,           // an Atari Graphics 8 screen to an Atari executable
    DownloadImages,  // every picture of a web page into a folder
    GifToFrames,     // --frames: every frame of an animated GIF as a picture of its own
    JoinGifs,        // --join-gifs: the GIF files of a folder as one animation
    AviToGif,        // INPUT.avi OUTPUT.gif: every second video frame as an animated GIF
    GifToAvi,        // INPUT.gif OUTPUT.avi: the frames of an animated GIF as a video
    ListCodecs,      // --list-codecs: the codecs GifToAvi offers for a GIF
};

// The name that stands for standard input (as INPUT) and standard output (as OUTPUT).
inline constexpr const char* kStandardStream = "-";

// One -e: the effect id and what it runs with, or an effect of the converter program.
struct CliEffect {
    int id = 0;
    EffectArguments arguments;
    std::string converter;  // when not empty: "despeckle", "mesh" or "seam_carving"; id unused
};

// The effects of the converter program, by their -e names; they have no effect id.
struct ConverterEffectName {
    const char* cliName;
    const char* effectName;  // its name for ApplyConverterEffect
};
inline constexpr ConverterEffectName kConverterEffectNames[] = {
    {"despeckle", "despeckle"}, {"mesh", "mesh"}, {"seam-carving", "seam_carving"}};

struct CliOptions {
    CliCommand command = CliCommand::Help;
    std::vector<std::string> inputs;
    std::string output;              // Convert: the output file, or "-" for standard output;
                                     // DownloadImages: the folder
    std::string outputDirectory;     // ConvertMany: where outputs go; empty = beside each input
    std::string format;              // the output extension without the dot (-f)
    std::vector<CliEffect> effects;  // applied in order before writing
    int jobs = 0;                    // conversions at once; 0 = one per processor
    bool quiet = false;              // no progress line
    bool json = false;               // --list-formats as JSON
    std::string codec;               // GifToAvi: the codec's four-character code or name
};

// Parses the arguments (without the program name). Returns false and fills `error` with a
// one-line explanation on a usage error.
bool ParseCommandLine(const std::vector<std::string>& arguments, CliOptions& options,
                      std::string& error);

// The text of --help.
const char* UsageText();
