// Saving without ever leaving a partial file behind: the bytes go to a new temporary file in
// the target's folder, which replaces the target only once it is complete.
#pragma once

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/byte_sink.h"

class SaveError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// A file written piece by piece into its temporary file; Commit() puts it in place of the
// target. Destroyed without Commit() (an encoder threw), it removes the temporary file and
// leaves any file that was there as it was. Errors throw SaveError naming the file.
class AtomicFileWriter : public ByteSink {
  public:
    explicit AtomicFileWriter(const std::string& fileName);
    ~AtomicFileWriter() override;
    AtomicFileWriter(const AtomicFileWriter&) = delete;
    AtomicFileWriter& operator=(const AtomicFileWriter&) = delete;

    using ByteSink::Append;
    void Append(const std::uint8_t* bytes, std::size_t count) override;
    void Commit();

  private:
    void Flush();
    [[noreturn]] void Fail();

    std::string fileName_;
    std::filesystem::path target_;
    std::filesystem::path temporary_;
    std::FILE* file_ = nullptr;
    // Whole rows are gathered here and written a large block at a time. Not cleared when
    // made: only the piece a small file fills is ever touched.
    std::unique_ptr<std::uint8_t[]> buffer_;
    std::size_t used_ = 0;
};

// Writes `bytes` to `fileName` atomically; throws SaveError (naming the file) on failure, in
// which case any file that was there before is left as it was.
void WriteFileAtomically(const std::string& fileName, std::span<const std::uint8_t> bytes);
