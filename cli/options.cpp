#include "cli/options.h"

#include "writers/save_route.h"

const char* UsageText() {
    return "Usage:\n"
           "  kezconv INPUT OUTPUT         convert one picture to .png, .bmp, .jpg or .gif\n"
           "  kezconv --info INPUT...      print the reader key and size of each picture\n"
           "  kezconv --help               show this text\n"
           "  kezconv --version            show the version\n"
           "\n"
           "INPUT may be any picture the viewer opens. Exit status: 0 when every file\n"
           "succeeded, 1 when any failed, 2 for a usage error.\n";
}

bool ParseCommandLine(const std::vector<std::string>& arguments, CliOptions& options,
                      std::string& error) {
    options = CliOptions();
    if (arguments.empty()) {
        error = "no input given";
        return false;
    }
    const std::string& first = arguments[0];
    if (first == "--help" || first == "-h") {
        options.command = CliCommand::Help;
        return true;
    }
    if (first == "--version") {
        options.command = CliCommand::Version;
        return true;
    }
    if (first == "--info") {
        options.command = CliCommand::Info;
        options.inputs.assign(arguments.begin() + 1, arguments.end());
        if (options.inputs.empty()) {
            error = "--info needs at least one input";
            return false;
        }
        return true;
    }
    for (const std::string& argument : arguments) {
        if (argument.size() > 1 && argument[0] == '-') {
            error = "unknown option " + argument;
            return false;
        }
    }
    if (arguments.size() != 2) {
        error = "expected INPUT and OUTPUT";
        return false;
    }
    options.command = CliCommand::Convert;
    options.inputs = {arguments[0]};
    options.output = arguments[1];
    if (!CanSaveAs(options.output)) {
        error = "cannot write \"" + options.output + "\": the output must end in .png, .bmp, " +
                ".jpg or .gif";
        return false;
    }
    return true;
}
