/*
 * Gives each TempDir a newly made folder with a unique name under KEZ_TEST_TMP, or under kez-tests
 * in the system temporary folder, and deletes it with all its contents when the object is
 * destroyed. Write stores bytes as a file inside that folder, and ReadWholeFile returns a file's
 * bytes.
 */
#include "tests/support/temp_dir.h"

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>

namespace fs = std::filesystem;

TempDir::TempDir() {
    const char* base = std::getenv("KEZ_TEST_TMP");
    fs::path root = base ? fs::path(base) : fs::temp_directory_path() / "kez-tests";
    fs::create_directories(root);
    // Static, so it is shared by every TempDir in the process. Each name joins a random number to
    // this counter, and create_directory returns false when the name already exists, so the loop
    // simply tries another name.
    static std::atomic<int> counter{0};
    std::random_device random;
    for (;;) {
        fs::path candidate =
            root / ("t" + std::to_string(random()) + "_" + std::to_string(counter++));
        if (fs::create_directory(candidate)) {
            path_ = candidate.string();
            return;
        }
    }
}

TempDir::~TempDir() {
    // The error_code overload keeps a failed removal from throwing out of a destructor.
    std::error_code ignored;
    fs::remove_all(path_, ignored);
}

std::string TempDir::Write(const std::string& name, const std::vector<std::uint8_t>& bytes) const {
    const std::string path = File(name);
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    return path;
}

std::string TempDir::Write(const std::string& name, const std::string& bytes) const {
    return Write(name, std::vector<std::uint8_t>(bytes.begin(), bytes.end()));
}

std::vector<std::uint8_t> ReadWholeFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::vector<std::uint8_t>(std::istreambuf_iterator<char>(in), {});
}
