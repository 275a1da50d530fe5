// Running kezconv from the tests as a user does, catching what it prints.
#pragma once

#include <string>
#include <vector>

#include "tests/support/temp_dir.h"

struct Outcome {
    int status;
    std::string out;
    std::string err;
};

// Runs kezconv with the arguments; standard input comes from the file `input` when given.
Outcome Kezconv(const TempDir& dir, std::vector<std::string> arguments,
                const std::string& input = "");

// The whole file as text.
std::string FileText(const std::string& path);
