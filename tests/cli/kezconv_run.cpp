/*
 * Runs the kezconv binary with the arguments, collecting its exit status and both output streams
 * from files in the test folder.
 */
#include "tests/cli/kezconv_run.h"

#include "tests/support/peer_tools.h"

std::string FileText(const std::string& path) {
    const auto bytes = ReadWholeFile(path);
    return std::string(bytes.begin(), bytes.end());
}

Outcome Kezconv(const TempDir& dir, std::vector<std::string> arguments, const std::string& input) {
    // The program path goes first, as the command name.
    arguments.insert(arguments.begin(), KEZCONV_PATH);
    const std::string out = dir.File("stdout.txt"), err = dir.File("stderr.txt");
    Outcome run;
    run.status = RunProgram(arguments, out, err, input);
    run.out = FileText(out);
    run.err = FileText(err);
    return run;
}
