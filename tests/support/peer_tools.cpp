/*
 * Starts peer programs directly with posix_spawnp, with their standard streams redirected to
 * files, and waits for their exit status; the other helpers build on RunProgram. PeerDecode has
 * ImageMagick's convert write a picture as an 8-bit PAM file in a temporary folder, which
 * ReadNetpbm parses into a TQBitmap, and FirstDifference compares two such rasters channel by
 * channel.
 */
#include "tests/support/peer_tools.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <sstream>

#include "core/qfile.h"
#include "tests/support/temp_dir.h"

// Passed to each spawned program so it inherits this process's environment, PATH included.
extern char** environ;

bool HaveProgram(const std::string& program) {
    const char* path = std::getenv("PATH");
    std::stringstream folders(path ? path : "");
    std::string folder;
    // Empty PATH entries are skipped, and an unset PATH finds nothing.
    while (std::getline(folders, folder, ':')) {
        if (!folder.empty() && ::access((folder + "/" + program).c_str(), X_OK) == 0) return true;
    }
    return false;
}

int RunProgram(const std::vector<std::string>& arguments, const std::string& stdoutFile,
               const std::string& stderrFile, const std::string& stdinFile) {
    std::vector<char*> argv;
    // argv points into the strings of `arguments`, so it is valid only while they live; the cast
    // suits posix_spawn's non-const parameter, and the list must end with a null pointer.
    for (const std::string& argument : arguments)
        argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    const char* out = stdoutFile.empty() ? "/dev/null" : stdoutFile.c_str();
    // The opens happen in the child before the program starts; an empty file name means /dev/null.
    posix_spawn_file_actions_addopen(&actions, 1, out, O_WRONLY | O_CREAT | O_TRUNC, 0644);
    const char* err = stderrFile.empty() ? "/dev/null" : stderrFile.c_str();
    posix_spawn_file_actions_addopen(&actions, 2, err, O_WRONLY | O_CREAT | O_TRUNC, 0644);
    const char* in = stdinFile.empty() ? "/dev/null" : stdinFile.c_str();
    posix_spawn_file_actions_addopen(&actions, 0, in, O_RDONLY, 0);
    pid_t pid = 0;
    const int error = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (error != 0) return -1;
    int status = 0;
    if (waitpid(pid, &status, 0) < 0) return -1;
    // A program ended by a signal also gives -1, like one that failed to start.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

bool ReadNetpbm(const std::string& file, TQBitmap& image) {
    TQFile in(file, "r");
    const std::string magic = in.ReadLine(100);
    int width = 0, height = 0, depth = 0, maxval = 0;
    // P7 reads name and value lines until ENDHDR; other header lines such as TUPLTYPE are ignored,
    // and the channel count comes from DEPTH.
    if (magic == "P7") {
        for (;;) {
            const std::string line = in.ReadLine(4096);
            if (line == "ENDHDR" || in.Eof()) break;
            std::istringstream fields(line);
            std::string name;
            fields >> name;
            if (name == "WIDTH") fields >> width;
            if (name == "HEIGHT") fields >> height;
            if (name == "DEPTH") fields >> depth;
            if (name == "MAXVAL") fields >> maxval;
        }
    } else if (magic == "P6" || magic == "P5") {
        depth = magic == "P6" ? 3 : 1;
        auto number = [&in] {
            std::string token;
            while (token.empty() && !in.Eof()) {
                token = in.ReadToken(4096);
                // A token starting with '#' begins a comment, so the rest of its line is skipped
                // and the next token is read.
                if (!token.empty() && token[0] == '#') {
                    in.ReadLine(4096);
                    token.clear();
                }
            }
            return std::atoi(token.c_str());
        };
        width = number();
        height = number();
        maxval = number();
    } else {
        return false;
    }
    // Only 8-bit samples and one to four channels are taken: a file with a maxval of 65535 fails
    // here.
    if (maxval != 255 || depth < 1 || depth > 4 || width <= 0 || height <= 0) return false;
    image.SetSize(width, height);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            // Alpha starts at 255 so three-channel pixels come out opaque; depth 2 is grey with
            // alpha, and depth 4 is RGBA.
            std::uint8_t s[4] = {0, 0, 0, 255};
            in.Read(s, std::size_t(depth));
            if (depth == 1) image.SetRGBA(x, y, s[0], s[0], s[0], 255);
            if (depth == 2) image.SetRGBA(x, y, s[0], s[0], s[0], s[1]);
            if (depth >= 3) image.SetRGBA(x, y, s[0], s[1], s[2], s[3]);
        }
    }
    return true;
}

bool WritePlasma(const std::string& file, int width, int height, int seed) {
    return RunProgram({"convert", "-seed", std::to_string(seed), "-size",
                       std::to_string(width) + "x" + std::to_string(height), "plasma:", "-depth",
                       "8", file}) == 0;
}

std::string PeerIdentify(const std::string& file, const std::string& format) {
    // identify prints to standard output, which is captured in a file beside the input and removed
    // once read.
    const std::string printed = file + ".identify.txt";
    if (RunProgram({"identify", "-format", format, file}, printed) != 0) return std::string();
    const auto text = ReadWholeFile(printed);
    std::filesystem::remove(printed);
    return std::string(text.begin(), text.end());
}

bool PeerDecode(const std::string& file, TQBitmap& image,
                const std::vector<std::string>& extraArguments) {
    TempDir temp;
    const std::string output = temp.File("peer.pam");
    std::vector<std::string> arguments = {"convert", file};
    arguments.insert(arguments.end(), extraArguments.begin(), extraArguments.end());
    // The pam: prefix fixes the output format whatever the file name, and -depth 8 gives the
    // maxval of 255 that ReadNetpbm requires.
    arguments.insert(arguments.end(), {"-depth", "8", "pam:" + output});
    if (RunProgram(arguments) != 0) return false;
    return ReadNetpbm(output, image);
}

std::string FirstDifference(const TQBitmap& expected, const TQBitmap& actual, int tolerance) {
    std::ostringstream text;
    if (expected.Width() != actual.Width() || expected.Height() != actual.Height()) {
        text << "size " << actual.Width() << "x" << actual.Height() << ", expected "
             << expected.Width() << "x" << expected.Height();
        return text.str();
    }
    for (int y = 0; y < expected.Height(); ++y) {
        for (int x = 0; x < expected.Width(); ++x) {
            const TPixel e = expected.GetPixel(x, y), a = actual.GetPixel(x, y);
            // Each pass compares one byte of the packed pixel: with tolerance 1, 0xFF102030
            // against 0xFF102032 fails on the lowest byte, which differs by 2.
            for (int shift = 0; shift < 32; shift += 8) {
                const int d = int((e >> shift) & 0xFF) - int((a >> shift) & 0xFF);
                if (d > tolerance || d < -tolerance) {
                    text << std::hex << "pixel (" << std::dec << x << ", " << y << ") is 0x"
                         << std::hex << a << ", expected 0x" << e;
                    return text.str();
                }
            }
        }
    }
    return {};
}
