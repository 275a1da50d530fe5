#include "cli/video_commands.h"

#include <cstdio>

#include "app/logic/video/avi_to_gif.h"
#include "app/logic/video/gif_frames.h"

int RunVideoConversion(const CliOptions& options) {
    ConversionControl control;
    const std::string& input = options.inputs.front();
    ConversionOutcome outcome;
    switch (options.command) {
        case CliCommand::GifToFrames:
            outcome = SplitGifIntoFrames(input, options.output, control);
            break;
        case CliCommand::JoinGifs:
            outcome = JoinGifs(input, options.output, control);
            break;
        case CliCommand::AviToGif:
            outcome = ConvertAviToGif(input, options.output, control);
            break;
        default:
            return 2;
    }
    if (outcome.Succeeded()) return 0;
    std::fprintf(stderr, "%s\n", outcome.message.c_str());
    return 1;
}
