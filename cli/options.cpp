#include "cli/options.h"

#include <charconv>
#include <span>

const char* UsageText() {
    return "Usage:\n"
           "  kezconv INPUT OUTPUT              convert one picture; OUTPUT's extension picks\n"
           "                                    the format\n"
           "  kezconv [-o DIR] -f EXT INPUT...  convert many pictures to the format EXT, each\n"
           "                                    named as its input, in DIR or beside the input\n"
           "  kezconv --info INPUT...           print the reader key and size of each picture\n"
           "  kezconv --list-formats            print the extensions read and written\n"
           "  kezconv --list-effects            print the effects -e applies\n"
           "  kezconv --help                    show this text\n"
           "  kezconv --version                 show the version\n"
           "\n"
           "Options of the conversions:\n"
           "  -e NAME[=VALUE]   apply an effect before writing (repeatable, applied in order);\n"
           "                    NAME is the effect's name or id, see --list-effects\n"
           "\n"
           "INPUT may be any picture the viewer opens. Exit status: 0 when every file\n"
           "succeeded, 1 when any failed, 2 for a usage error.\n";
}

namespace {

// Commands that take the whole command line: the first argument names them.
bool ParseCommand(std::span<const std::string> arguments, CliOptions& options, std::string& error) {
    const std::string& first = arguments[0];
    const auto noMore = [&](CliCommand command) {
        options.command = command;
        if (arguments.size() == 1) return true;
        error = first + " takes no other arguments";
        return false;
    };
    if (first == "--help" || first == "-h") return noMore(CliCommand::Help);
    if (first == "--version") return noMore(CliCommand::Version);
    if (first == "--list-formats") return noMore(CliCommand::ListFormats);
    if (first == "--list-effects") return noMore(CliCommand::ListEffects);
    options.command = CliCommand::Info;
    options.inputs.assign(arguments.begin() + 1, arguments.end());
    if (!options.inputs.empty()) return true;
    error = "--info needs at least one input";
    return false;
}

bool IsCommand(const std::string& argument) {
    return argument == "--help" || argument == "-h" || argument == "--version" ||
           argument == "--list-formats" || argument == "--list-effects" || argument == "--info";
}

// NAME or NAME=VALUE of -e, checked against the effect table.
bool ParseEffect(const std::string& text, CliEffect& effect, std::string& error) {
    const auto equals = text.find('=');
    const std::string name = text.substr(0, equals);
    const EffectRow* row = FindEffectByName(name);
    if (!row) {
        error = "unknown effect \"" + name + "\" (see --list-effects)";
        return false;
    }
    if (!row->Available()) {
        error = "effect \"" + name + "\" is not available yet";
        return false;
    }
    effect.id = row->id;
    effect.arguments.value = row->defaultValue;
    if (equals == std::string::npos) return true;
    if (!row->TakesValue()) {
        error = "effect \"" + name + "\" takes no value";
        return false;
    }
    const std::string valueText = text.substr(equals + 1);
    int value = 0;
    const char* end = valueText.data() + valueText.size();
    const auto parsed = std::from_chars(valueText.data(), end, value);
    if (valueText.empty() || parsed.ec != std::errc() || parsed.ptr != end) {
        error = "effect \"" + name + "\" needs a whole number, not \"" + valueText + "\"";
        return false;
    }
    if (!row->AcceptsValue(value)) {
        error = "value " + valueText + " of effect \"" + name + "\" is out of range " +
                std::to_string(row->minimum) + ".." + std::to_string(row->maximum);
        if (!row->choices.empty()) error += " or not one of its layouts";
        return false;
    }
    effect.arguments.value = value;
    return true;
}

}  // namespace

bool ParseCommandLine(const std::vector<std::string>& arguments, CliOptions& options,
                      std::string& error) {
    options = CliOptions();
    if (arguments.empty()) {
        error = "no input given";
        return false;
    }
    if (IsCommand(arguments[0])) return ParseCommand(arguments, options, error);

    std::vector<std::string> positional;
    bool many = false;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        if (argument == "-e") {
            CliEffect effect;
            if (i + 1 == arguments.size()) {
                error = "-e needs an effect";
                return false;
            }
            if (!ParseEffect(arguments[++i], effect, error)) return false;
            options.effects.push_back(effect);
        } else if (argument == "-o" || argument == "-f") {
            if (i + 1 == arguments.size() || arguments[i + 1].empty()) {
                error = argument + " needs a value";
                return false;
            }
            std::string value = arguments[++i];
            if (argument == "-o") {
                options.outputDirectory = value;
            } else {
                if (value.front() == '.') value.erase(0, 1);
                options.format = value;
            }
            many = true;
        } else if (argument == "--") {
            positional.insert(positional.end(), arguments.begin() + long(i) + 1, arguments.end());
            break;
        } else if (argument.size() > 1 && argument[0] == '-') {
            error = "unknown option " + argument;
            return false;
        } else {
            positional.push_back(argument);
        }
    }
    if (many) {
        if (options.format.empty()) {
            error = "-o needs -f EXT to name the output format";
            return false;
        }
        if (positional.empty()) {
            error = "no input given";
            return false;
        }
        options.command = CliCommand::ConvertMany;
        options.inputs = positional;
        return true;
    }
    if (positional.size() != 2) {
        error = "expected INPUT and OUTPUT";
        return false;
    }
    options.command = CliCommand::Convert;
    options.inputs = {positional[0]};
    options.output = positional[1];
    return true;
}
