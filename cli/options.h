// The command line of kezconv, parsed.
#pragma once

#include <string>
#include <vector>

#include "ops/effect_table.h"

enum class CliCommand { Convert, ConvertMany, Info, ListFormats, ListEffects, Help, Version };

// One -e: the effect id and what it runs with.
struct CliEffect {
    int id = 0;
    EffectArguments arguments;
};

struct CliOptions {
    CliCommand command = CliCommand::Help;
    std::vector<std::string> inputs;
    std::string output;              // Convert: the output file
    std::string outputDirectory;     // ConvertMany: where outputs go; empty = beside each input
    std::string format;              // ConvertMany: the output extension without the dot
    std::vector<CliEffect> effects;  // applied in order before writing
};

// Parses the arguments (without the program name). Returns false and fills `error` with a
// one-line explanation on a usage error.
bool ParseCommandLine(const std::vector<std::string>& arguments, CliOptions& options,
                      std::string& error);

// The text of --help.
const char* UsageText();
