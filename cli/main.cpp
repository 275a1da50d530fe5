// kezconv: the command-line converter over the viewer's readers and writers.
#include <QCoreApplication>
#include <cstdio>
#include <string>
#include <vector>

#include "cli/commands.h"
#include "cli/options.h"
#include "cli/video_commands.h"

// Exit status is 2 when the command line does not parse; otherwise it is whatever the chosen
// command returns.
int main(int argc, char** argv) {
    // The open pipeline keeps an animation timer, which wants an application object.
    QCoreApplication application(argc, argv);
    // The program name is dropped, so the parser sees only the user's arguments.
    const std::vector<std::string> arguments(argv + 1, argv + argc);
    CliOptions options;
    std::string error;
    if (!ParseCommandLine(arguments, options, error)) {
        std::fprintf(stderr, "kezconv: %s\nTry \"kezconv --help\" for the usage.\n", error.c_str());
        return 2;
    }
    // Every command value ParseCommandLine sets has a case here; the final return of 2 covers a
    // value matching none of them.
    switch (options.command) {
        case CliCommand::Help:
            // Help prints the usage to standard output and succeeds, unlike a parse error, which
            // goes to standard error.
            std::printf("%s", UsageText());
            return 0;
        case CliCommand::Version:
            return RunVersion();
        case CliCommand::Info:
            return RunInfo(options);
        case CliCommand::Convert:
            return RunConvert(options);
        case CliCommand::ConvertMany:
            return RunConvertMany(options);
        case CliCommand::ListFormats:
            return RunListFormats(options);
        case CliCommand::ListEffects:
            return RunListEffects();
        case CliCommand::DownloadImages:
            return RunDownloadImages(options);
        case CliCommand::ToPrg:
        case CliCommand::ToXex:
            return RunToProgram(options);
        // The five video commands share one entry, which receives the whole options, including the
        // command.
        case CliCommand::GifToFrames:
        case CliCommand::JoinGifs:
        case CliCommand::AviToGif:
        case CliCommand::GifToAvi:
        case CliCommand::ListCodecs:
            return RunVideoConversion(options);
    }
    return 2;
}
