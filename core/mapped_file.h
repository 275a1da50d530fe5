// The whole content of a file, read-only, for as long as the object lives. Large files are
// mapped into memory, so opening one costs no copy and its pages come straight from the
// system's file cache; small files, and every file where no mapping is available, are read in
// one call into a buffer of their own. Should a mapped file shrink meanwhile, the bytes it lost
// read as zeros (see mapping_guard.h).
#pragma once

#include <cstdint>
#include <filesystem>
#include <span>
#include <vector>

class MappedFile {
  public:
    enum class Status { Ok, CannotOpen, TooBig };

    // Opens `path` (a regular file) and takes its bytes; a file larger than `maxSize` is
    // neither mapped nor read.
    MappedFile(const std::filesystem::path& path, std::int64_t maxSize);
    ~MappedFile();
    MappedFile(const MappedFile&) = delete;
    MappedFile& operator=(const MappedFile&) = delete;

    Status GetStatus() const { return status_; }
    std::span<const std::uint8_t> Bytes() const { return bytes_; }

  private:
    void ReadWhole(const std::filesystem::path& path, std::int64_t maxSize);

    Status status_ = Status::CannotOpen;
    std::span<const std::uint8_t> bytes_;
    std::vector<std::uint8_t> read_;  // the bytes of a file that was read, not mapped
    void* mapping_ = nullptr;
    std::size_t mappingSize_ = 0;
};
