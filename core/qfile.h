// TQFile: the byte stream through which readers read and writers write. A file opened with "r"
// is mapped into memory whole (small files are read in one call) and its handle closed at
// once; ":memory" is a growable buffer; "w" creates a disk file written directly. No read ever
// touches memory outside the bytes: reads at the end consume what is left and fill the rest of
// their value with zero bytes.
#pragma once

#include <cstdint>
#include <cstdio>
#include <memory>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

using ByteArr = std::vector<std::uint8_t>;
// Read-only bytes of a stream: data(), size(), [], begin() and end() as on a ByteArr.
using ByteView = std::span<const std::uint8_t>;

class MappedFile;

// Raised when a file cannot be opened or created; the message names the file.
class TQFileOpenError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// Raised by CopyFrom when the source holds fewer bytes than asked for; run-length unpackers
// rely on it to abandon truncated data.
class TQFileReadError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

class TQFile {
  public:
    static constexpr const char* kMemoryName = ":memory";
    // A memory stream never grows beyond this; a write past it throws std::bad_alloc.
    static constexpr std::int64_t kMaxMemorySize = std::int64_t(1) << 30;

    // ":memory" gives an empty buffer (mode not looked at); mode "w" creates or truncates a
    // disk file; any other mode maps the whole file into memory. Throws TQFileOpenError, and
    // std::bad_alloc for a file over kMaxMemorySize.
    TQFile(const std::string& fileName, std::string_view mode);
    // A memory stream over the given bytes, positioned at 0.
    explicit TQFile(ByteArr bytes);
    ~TQFile();
    TQFile(const TQFile&) = delete;
    TQFile& operator=(const TQFile&) = delete;

    const std::string& FileName() const { return fileName_; }
    bool IsDiskWriter() const { return diskFile_ != nullptr; }

    std::int64_t Size() const { return diskFile_ ? diskSize_ : std::int64_t(bytes_.size()); }
    std::int64_t Position() const { return position_; }
    std::int64_t Remaining() const { return position_ < Size() ? Size() - position_ : 0; }
    // Negative positions are taken as 0; positions past the end are allowed (reads return
    // nothing, a write fills the gap with zeros).
    void Seek(std::int64_t position);
    void Skip(std::int64_t count) { Seek(position_ + count); }
    // End of stream ("EOF" is a C macro, hence the spelling).
    bool Eof() const { return position_ >= Size(); }

    // The bytes of a memory stream (also of a file opened for reading); empty for "w" files.
    // Valid until the next write to this stream.
    const std::uint8_t* Data() const { return bytes_.data(); }
    ByteView Bytes() const { return bytes_; }

    // Copies up to `count` bytes into `destination` and returns how many arrived.
    std::size_t Read(void* destination, std::size_t count);
    // Copies up to `count` bytes without moving the position.
    std::size_t Peek(void* destination, std::size_t count) const;

    std::uint8_t ReadByte() {
        if (position_ < std::int64_t(bytes_.size())) return bytes_[std::size_t(position_++)];
        return 0;
    }
    std::uint16_t ReadWord() { return static_cast<std::uint16_t>(ReadLittle(2)); }
    std::uint32_t ReadTriple() { return ReadLittle(3); }
    std::uint32_t ReadDWord() { return ReadLittle(4); }
    std::uint16_t ReadWordBE() { return static_cast<std::uint16_t>(ReadBig(2)); }
    std::uint32_t ReadDWordBE() { return ReadBig(4); }
    float ReadSingle();
    float ReadSingleBE();
    // One to four bytes, seven bits each, most significant group first; bit 7 says another
    // byte follows (ignored on the fourth).
    std::uint32_t ReadVarInt();

    // `count` bytes as a string; a count below 1 means count + Size(). Stops at the end of
    // the stream, so the result may be shorter.
    std::string ReadString(std::int64_t count);
    // `count` bytes; those beyond the end of the stream are 0. Throws std::bad_alloc for a
    // count no stream could satisfy (negative or over kMaxMemorySize).
    ByteArr ReadBytes(std::int64_t count);
    // Up to `count` bytes into buffer[offset...], never past the buffer's end; true when at
    // least one byte arrived.
    bool ReadBuffer(ByteArr& buffer, std::int64_t count, std::int64_t offset);
    // The next line: CR and LF each end one. Read in chunks of maxLength bytes.
    std::string ReadLine(int maxLength);
    // As ReadLine, but a space also ends the token.
    std::string ReadToken(int maxLength);
    // The text before the next `delimiter`.
    std::string ReadUntil(char delimiter);

    void WriteByte(std::uint8_t value) { WriteBytes(&value, 1); }
    void WriteWord(std::uint16_t value);
    void WriteDWord(std::uint32_t value);
    void WriteWordBE(std::uint16_t value);
    void WriteDWordBE(std::uint32_t value);
    void WriteString(std::string_view text) { WriteBytes(text.data(), text.size()); }
    void WriteBytes(const void* source, std::size_t count);

    // Seeks to `position` first when it is above 0 (callers pass -1 to stay), then copies
    // `count` bytes from the source's position. Throws TQFileReadError when the source holds
    // fewer bytes (what it had is copied first) or when count is negative.
    void CopyFrom(TQFile& source, std::int64_t count, std::int64_t position = -1);
    // Reads `count` bytes from the source once (bytes past its end count as 0) and writes them
    // `times` times.
    void Replicate(TQFile& source, std::int64_t count, std::int64_t times);

  private:
    const std::uint8_t* NextBytes(int width, std::uint8_t (&spare)[4]);
    std::uint32_t ReadLittle(int width);
    std::uint32_t ReadBig(int width);
    std::string ReadTerminated(std::size_t chunkSize, std::string_view terminators);
    void EnsureWritable(std::int64_t end);

    std::string fileName_;
    // A file opened for reading stays mapped until the first write, which copies it into data_.
    std::unique_ptr<MappedFile> mapped_;
    ByteArr data_;
    ByteView bytes_;  // the mapped file or data_
    std::int64_t position_ = 0;
    std::FILE* diskFile_ = nullptr;
    std::int64_t diskSize_ = 0;
};

std::uint32_t SwapDWord(std::uint32_t value);
float SwapSingle(std::uint32_t value);

// True for an existing file; false for a folder or a missing name.
bool FileExists(const std::string& fileName);
