/*
 * Writes a file by creating a uniquely named temporary file beside the target with exclusive
 * creation, filling it through a 1 MiB buffer, and renaming it over the target only after it
 * closes without error. On any failure the temporary file is removed and SaveError is thrown.
 * After Fail or Commit, file_ is null, so the destructor has nothing left to remove and later
 * calls to Append or Commit throw.
 */
#include "core/atomic_file.h"

#include <cerrno>
#include <chrono>
#include <cstring>
#include <functional>
#include <random>
#include <system_error>
#include <thread>

#include "core/file_names.h"

namespace fs = std::filesystem;

namespace {

constexpr std::size_t kBufferBytes = std::size_t(1) << 20;

// Names for temporary files. Seeded once per thread: asking the system for entropy on every
// save costs more than the rest of saving a small picture.
std::uint32_t NextTemporaryNumber() {
    // The seed mixes device entropy, the clock and the thread id, so threads seeded at the same
    // moment still get different sequences.
    thread_local std::minstd_rand generator([] {
        std::random_device device;
        const auto now = std::chrono::steady_clock::now().time_since_epoch().count();
        return std::uint32_t(device()) ^ std::uint32_t(now) ^
               std::uint32_t(std::hash<std::thread::id>()(std::this_thread::get_id()));
    }());
    return std::uint32_t(generator());
}

// Opens a temporary file beside `target` that did not exist before (exclusive creation).
std::FILE* CreateTemporaryBeside(const fs::path& target, fs::path& temporary) {
    for (int attempt = 0; attempt < 100; ++attempt) {
        temporary = target;
        // Keeps 24 bits, so photo.png gets a sibling named like photo.png.tmp5021993, with at most
        // 8 digits.
        temporary += ".tmp" + std::to_string(NextTemporaryNumber() & 0xFFFFFF);
#ifdef _WIN32
        // The wide form keeps non-ASCII Windows paths intact; with "x", opening fails if the name
        // already exists.
        std::FILE* file = _wfopen(temporary.c_str(), L"wbx");
#else
        std::FILE* file = std::fopen(temporary.c_str(), "wbx");
#endif
        if (file) return file;
        // A name clash retries with a new number, up to 100 attempts; any other error stops at
        // once.
        if (errno != EEXIST) break;
    }
    return nullptr;
}

}  // namespace

AtomicFileWriter::AtomicFileWriter(const std::string& fileName)
    : fileName_(fileName), target_(PathFromUtf8(fileName)) {
    file_ = CreateTemporaryBeside(target_, temporary_);
    if (!file_) throw SaveError("Cannot create file \"" + fileName + "\"");
    // The data is already gathered in buffer_, so stdio buffering would only copy it a second
    // time.
    std::setvbuf(file_, nullptr, _IONBF, 0);  // our own buffer is the only one
}

AtomicFileWriter::~AtomicFileWriter() {
    if (!file_) return;
    std::fclose(file_);
    std::error_code error;
    // The error_code form keeps the destructor from throwing, and a failed removal is ignored.
    fs::remove(temporary_, error);
}

void AtomicFileWriter::Fail() {
    std::fclose(file_);
    file_ = nullptr;
    std::error_code error;
    fs::remove(temporary_, error);
    throw SaveError("Cannot write file \"" + fileName_ + "\"");
}

void AtomicFileWriter::Flush() {
    if (used_ > 0 && std::fwrite(buffer_.get(), 1, used_, file_) != used_) Fail();
    used_ = 0;
}

void AtomicFileWriter::Append(const std::uint8_t* bytes, std::size_t count) {
    if (!file_) throw SaveError("Cannot write file \"" + fileName_ + "\"");
    // Flushes first whenever the new bytes would overflow the buffer, which keeps the output in
    // order. A piece of 1 MiB or more bypasses the buffer after that flush; for example, with 1000
    // bytes buffered, a 2 MiB append writes the 1000 bytes and then the 2 MiB directly.
    if (used_ + count > kBufferBytes) Flush();
    if (count >= kBufferBytes) {
        if (std::fwrite(bytes, 1, count, file_) != count) Fail();
        return;
    }
    // The buffer is allocated only on the first piece that goes through it.
    if (!buffer_) buffer_ = std::make_unique_for_overwrite<std::uint8_t[]>(kBufferBytes);
    std::memcpy(buffer_.get() + used_, bytes, count);
    used_ += count;
}

void AtomicFileWriter::Commit() {
    if (!file_) throw SaveError("Cannot write file \"" + fileName_ + "\"");
    Flush();
    // fclose can report a write error that shows up late, so the rename happens only if the close
    // succeeded.
    const bool closed = std::fclose(file_) == 0;
    file_ = nullptr;
    std::error_code error;
    // std::filesystem::rename replaces an existing target.
    if (closed) fs::rename(temporary_, target_, error);
    if (!closed || error) {
        // The same error_code is reused, and a failure to remove is ignored.
        fs::remove(temporary_, error);
        throw SaveError("Cannot write file \"" + fileName_ + "\"");
    }
}

void WriteFileAtomically(const std::string& fileName, std::span<const std::uint8_t> bytes) {
    AtomicFileWriter file(fileName);
    file.Append(bytes);
    file.Commit();
}
