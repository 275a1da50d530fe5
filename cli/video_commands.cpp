/*
 * Dispatches the video commands to their conversion functions with one ConversionControl and turns
 * the outcome into an exit status, printing a failure's message on standard error. GifToAvi with
 * --codec and ListCodecs first decode the GIF to learn its screen size, because the codecs offered
 * depend on it. GifToAvi without --codec skips that step and uses rawvideo.
 */
#include "cli/video_commands.h"

#include <cstdio>
#include <optional>

#include "app/logic/video/avi_to_gif.h"
#include "app/logic/video/gif_frames.h"
#include "app/logic/video/gif_to_avi.h"
#include "core/file_names.h"
#include "core/mapped_file.h"
#include "readers/general/gif_decoder.h"

namespace {

// The codecs for a video of the GIF's size; nothing when the file is not a GIF.
std::optional<std::vector<AviCodec>> CodecsForGif(const std::string& gifName) {
    MappedFile file(PathFromUtf8(gifName), std::int64_t(1) << 31);
    // Any mapping status other than Ok is reported the same way as a file that is not a GIF.
    if (file.GetStatus() != MappedFile::Status::Ok) return std::nullopt;
    const auto animation = DecodeGif(file.Bytes().data(), file.Bytes().size(), 1);
    if (!animation) return std::nullopt;
    // Only the decoded animation's screen width and height are used.
    return ListAviCodecs(animation->screenWidth, animation->screenHeight);
}

std::string NotAGif(const std::string& gifName) {
    return "Image \"" + ExtractFileName(gifName) + "\" is not a valid GIF file";
}

ConversionOutcome GifToAvi(const CliOptions& options, ConversionControl& control) {
    const std::string& input = options.inputs.front();
    // Without --codec the GIF is not decoded here and rawvideo is used.
    if (options.codec.empty())
        return ConvertGifToAvi(input, options.output, AviCodec{"", "rawvideo"}, control);
    const auto codecs = CodecsForGif(input);
    if (!codecs) return ConversionOutcome::Failed(NotAGif(input));
    // A null result means no codec in the list for this size matches the name given.
    const AviCodec* codec = FindAviCodec(*codecs, options.codec);
    if (!codec)
        return ConversionOutcome::Failed("No codec \"" + options.codec +
                                         "\" for this GIF (see --list-codecs)");
    return ConvertGifToAvi(input, options.output, *codec, control);
}

}  // namespace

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
        case CliCommand::GifToAvi:
            outcome = GifToAvi(options, control);
            break;
        case CliCommand::ListCodecs: {
            const auto codecs = CodecsForGif(input);
            if (!codecs) {
                outcome = ConversionOutcome::Failed(NotAGif(input));
                break;
            }
            // Prints one Entry line per codec on standard output and returns 0 at once, bypassing
            // the outcome handling below.
            for (const AviCodec& codec : *codecs) std::printf("%s\n", codec.Entry().c_str());
            return 0;
        }
        default:
            // Other commands return 2, which is distinct from the 0 and 1 of a conversion.
            return 2;
    }
    if (outcome.Succeeded()) return 0;
    std::fprintf(stderr, "%s\n", outcome.message.c_str());
    return 1;
}
