#include "core/mapped_file.h"

#include <fstream>
#include <system_error>

#include "core/mapping_guard.h"

#ifndef _WIN32
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#endif

namespace {

// Below this a plain read is as quick as setting up a mapping, and the bytes stay valid
// whatever happens to the file afterwards.
constexpr std::int64_t kMapFrom = std::int64_t(1) << 20;

}  // namespace

MappedFile::~MappedFile() {
#ifndef _WIN32
    if (!mapping_) return;
    ReleaseMapping(mapping_);
    munmap(mapping_, mappingSize_);
#endif
}

#ifdef _WIN32

MappedFile::MappedFile(const std::filesystem::path& path, std::int64_t maxSize) {
    ReadWhole(path, maxSize);
}

#else

namespace {

// Reads up to `size` bytes into `buffer`; fewer arrive when the file has shrunk meanwhile.
std::size_t ReadFully(int descriptor, std::uint8_t* buffer, std::size_t size) {
    std::size_t done = 0;
    while (done < size) {
        const ssize_t n = read(descriptor, buffer + done, size - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        done += std::size_t(n);
    }
    return done;
}

}  // namespace

MappedFile::MappedFile(const std::filesystem::path& path, std::int64_t maxSize) {
    const int descriptor = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (descriptor < 0) return;
    struct stat info {};
    if (fstat(descriptor, &info) != 0 || !S_ISREG(info.st_mode)) {
        close(descriptor);
        return;
    }
    const std::int64_t size = info.st_size;
    if (size > maxSize) {
        close(descriptor);
        status_ = Status::TooBig;
        return;
    }
    status_ = Status::Ok;
    if (size >= kMapFrom) {
        int flags = MAP_PRIVATE;
#ifdef MAP_POPULATE
        flags |= MAP_POPULATE;  // one call fills the page table instead of a fault per page
#endif
        void* mapping = mmap(nullptr, std::size_t(size), PROT_READ, flags, descriptor, 0);
        if (mapping != MAP_FAILED && !GuardMapping(mapping, std::size_t(size))) {
            munmap(mapping, std::size_t(size));
            mapping = MAP_FAILED;
        }
        if (mapping != MAP_FAILED) {
            mapping_ = mapping;
            mappingSize_ = std::size_t(size);
            bytes_ = {static_cast<const std::uint8_t*>(mapping), mappingSize_};
            close(descriptor);
            return;
        }
    }
    read_.resize(std::size_t(size));
    read_.resize(ReadFully(descriptor, read_.data(), read_.size()));
    bytes_ = read_;
    close(descriptor);
}

#endif

// The portable road: one read of the whole file.
void MappedFile::ReadWhole(const std::filesystem::path& path, std::int64_t maxSize) {
    std::error_code error;
    if (!std::filesystem::is_regular_file(path, error)) return;
    const auto size = std::filesystem::file_size(path, error);
    std::ifstream in(path, std::ios::binary);
    if (!in || error) return;
    if (size > std::uint64_t(maxSize)) {
        status_ = Status::TooBig;
        return;
    }
    status_ = Status::Ok;
    read_.resize(std::size_t(size));
    in.read(reinterpret_cast<char*>(read_.data()), std::streamsize(size));
    read_.resize(std::size_t(in.gcount()));  // the file may have shrunk meanwhile
    bytes_ = read_;
}
