#include "core/atomic_file.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>
#include <system_error>

#include "core/file_names.h"

namespace fs = std::filesystem;

namespace {

// Opens a temporary file beside `target` that did not exist before (exclusive creation).
std::FILE* CreateTemporaryBeside(const fs::path& target, fs::path& temporary) {
    std::random_device random;
    for (int attempt = 0; attempt < 100; ++attempt) {
        temporary = target;
        temporary += ".tmp" + std::to_string(random() & 0xFFFFFF);
#ifdef _WIN32
        std::FILE* file = _wfopen(temporary.c_str(), L"wbx");
#else
        std::FILE* file = std::fopen(temporary.c_str(), "wbx");
#endif
        if (file) return file;
        if (errno != EEXIST) break;
    }
    return nullptr;
}

}  // namespace

void WriteFileAtomically(const std::string& fileName, std::span<const std::uint8_t> bytes) {
    const fs::path target = PathFromUtf8(fileName);
    fs::path temporary;
    std::FILE* file = CreateTemporaryBeside(target, temporary);
    if (!file) throw SaveError("Cannot create file \"" + fileName + "\"");
    const bool written = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
    const bool closed = std::fclose(file) == 0;
    std::error_code error;
    if (written && closed) fs::rename(temporary, target, error);
    if (!written || !closed || error) {
        fs::remove(temporary, error);
        throw SaveError("Cannot write file \"" + fileName + "\"");
    }
}
