// The plan of a batch conversion, made before anything is written: every input's output name,
// and the inputs skipped because their output would overwrite another input of the run or an
// output written earlier in it.
#pragma once

#include <string>
#include <vector>

struct BatchJob {
    std::string input;
    std::string output;
    std::string skipped;  // why the input is not converted; empty when it is
};

// The output of `input`: its name with the extension `format`, in `directory` or, when that
// is empty, beside the input.
std::string BatchOutputName(const std::string& input, const std::string& directory,
                            const std::string& format);

// One job per input, in order. A file may be converted onto itself (it is read whole before
// the new file replaces it); an output that is another input of the run, or that an earlier
// job writes, is skipped with a message.
std::vector<BatchJob> PlanBatch(const std::vector<std::string>& inputs,
                                const std::string& directory, const std::string& format);
