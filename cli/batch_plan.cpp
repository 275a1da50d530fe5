/*
 * Turns a batch's inputs into output names and decides, before anything is written, which inputs
 * to skip. Paths are compared through Identity, which maps each spelling to one absolute,
 * normalised path. PlanBatch first gathers the identity of every input. It then walks the inputs
 * in order, and each output it accepts is claimed so that a later input aiming at the same file is
 * skipped.
 */
#include "cli/batch_plan.h"

#include <filesystem>
#include <set>
#include <system_error>

#include "core/file_names.h"

namespace fs = std::filesystem;

namespace {

// Copies the path's UTF-8 text from char8_t into a plain std::string, byte for byte.
std::string Utf8(const fs::path& path) {
    const std::u8string text = path.u8string();
    return std::string(text.begin(), text.end());
}

// One spelling per file, so that "./a.bmp", "a.bmp" and a link to it compare equal; a file
// that does not exist yet is named by its absolute, normalised path.
std::string Identity(const std::string& name) {
    std::error_code error;
    const fs::path path = fs::weakly_canonical(fs::absolute(PathFromUtf8(name), error), error);
    return error ? name : Utf8(path);
}

}  // namespace

std::string BatchOutputName(const std::string& input, const std::string& directory,
                            const std::string& format) {
    const fs::path source = PathFromUtf8(input);
    fs::path output = directory.empty() ? source.parent_path() : PathFromUtf8(directory);
    // stem drops only the last extension: "shots/a.tar.gz" with format png and no directory
    // becomes "shots/a.tar.png".
    output /= source.stem();
    output += "." + format;
    return Utf8(output);
}

std::vector<BatchJob> PlanBatch(const std::vector<std::string>& inputs,
                                const std::string& directory, const std::string& format) {
    std::set<std::string> inputIdentities;
    for (const std::string& input : inputs) inputIdentities.insert(Identity(input));
    std::vector<BatchJob> jobs;
    std::set<std::string> claimed;
    for (const std::string& input : inputs) {
        BatchJob job{input, BatchOutputName(input, directory, format), {}};
        const std::string output = Identity(job.output);
        if (claimed.count(output)) {
            job.skipped = "Skipped \"" + input + "\": its output \"" + job.output +
                          "\" is written by an earlier input";
        } else if (output != Identity(input) && inputIdentities.count(output)) {
            job.skipped = "Skipped \"" + input + "\": its output \"" + job.output +
                          "\" is another input of this run";
        } else {
            claimed.insert(output);
        }
        jobs.push_back(std::move(job));
    }
    return jobs;
}
